// Draws the program's icon collection with QPainter and writes one PNG per icon.
//
//   brevant_iconpainter <outdir>
//
// Every glyph is drawn on a 48 x 48 design grid and scaled to the icon's pixel size;
// icons that are not square get the extra room as a wider or taller design box.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Three shades of one colour. Gradients start at light and end at dark, bodies use base, and
// outlines use dark, so each glyph picks one tone per part instead of choosing three colours.
struct Tone
{
    QColor light;
    QColor base;
    QColor dark;
};

// The shared palette. Every helper and icon refers to these by name, so changing a tone here
// recolours every icon that uses it.
const Tone blue{QColor(0x7c, 0xb4, 0xf2), QColor(0x37, 0x7d, 0xd6), QColor(0x22, 0x55, 0x9c)};
const Tone green{QColor(0x8a, 0xd8, 0x7e), QColor(0x3c, 0xaa, 0x48), QColor(0x25, 0x78, 0x2f)};
const Tone red{QColor(0xf3, 0x86, 0x7c), QColor(0xd9, 0x43, 0x3a), QColor(0x9c, 0x26, 0x20)};
const Tone orange{QColor(0xfb, 0xc9, 0x6a), QColor(0xee, 0x98, 0x2a), QColor(0xb0, 0x66, 0x10)};
const Tone teal{QColor(0x7d, 0xd6, 0xc8), QColor(0x22, 0x9e, 0x8c), QColor(0x14, 0x6b, 0x5f)};
const Tone purple{QColor(0xc2, 0xa2, 0xee), QColor(0x85, 0x5c, 0xc9), QColor(0x58, 0x37, 0x8e)};
const Tone slate{QColor(0xb8, 0xc4, 0xd0), QColor(0x70, 0x80, 0x90), QColor(0x44, 0x50, 0x5c)};
const Tone yellow{QColor(0xff, 0xe0, 0x8a), QColor(0xf4, 0xbe, 0x3c), QColor(0xb7, 0x84, 0x12)};

// paperLine outlines the sheets drawn by paper(); ink is the stroke colour for text lines in
// listCard and exportRecordTxt.
const QColor paperLine(0x7d, 0x8b, 0x99);
const QColor ink(0x5a, 0x67, 0x75);

// The symbols mark() can stroke. disc() and zoom() choose one per icon.
enum class Mark { Plus, Minus, Cross, Check };

// Every stroke in the collection goes through here. Round caps and joins give short strokes, such
// as the arms of a plus or the corners of a tick, rounded ends instead of square ones.
QPen line(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Runs from r's top edge to its bottom edge. Shapes that reach beyond r get the end colours.
QLinearGradient vertical(const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Same as vertical(), but from r's left edge to its right edge; led() and trash() use it for
// side-lit shading.
QLinearGradient horizontal(const QRectF &r, const QColor &left, const QColor &right)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, left);
    g.setColorAt(1, right);
    return g;
}

// Fills and outlines a path in one call. A width of 0 draws no outline at all, which is how white
// halos, glass and glows are drawn edgeless. The pen and brush stay set afterwards, so a later
// drawLine must set its own pen.
void shape(QPainter &p, const QPainterPath &path, const QBrush &fill, const QColor &edge, qreal width)
{
    p.setPen(width > 0 ? line(edge, width) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(path);
}

// The same radius on both axes, in design-grid units, so corners stay equally round whatever the
// rectangle's proportions.
QPainterPath roundRect(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Centred on c, unlike QRectF-based ellipses, so callers place discs and lenses by their middle.
QPainterPath ellipse(const QPointF &c, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// The white strokes of a mark, centred on c and sized by half-length h.
void mark(QPainter &p, Mark kind, const QPointF &c, qreal h, const QColor &color, qreal width)
{
    // The brush is cleared because the tick is an open path, and drawPath would otherwise fill the
    // wedge between its two segments.
    p.setPen(line(color, width));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case Mark::Plus:
        p.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - h), QPointF(c.x(), c.y() + h));
        break;
    case Mark::Minus:
        p.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
        break;
    case Mark::Cross: {
        // The diagonals reach about d·√2 ≈ 1.10·h from the centre, so a cross spans roughly as far
        // as a plus of the same h.
        const qreal d = h * 0.78;
        p.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
        p.drawLine(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d));
        break;
    }
    case Mark::Check: {
        QPainterPath tick;
        // The tick runs from the left, slightly below centre, down to a low point left of centre,
        // then up to the upper right. With h = 10.5 (a disc of radius 21) its points are offset by
        // (−10.5, 0.5), (−3.15, 7.56) and (10.5, −7.35).
        tick.moveTo(c.x() - h, c.y() + h * 0.05);
        tick.lineTo(c.x() - h * 0.3, c.y() + h * 0.72);
        tick.lineTo(c.x() + h, c.y() - h * 0.7);
        p.drawPath(tick);
        break;
    }
    }
}

// A glossy round button carrying a mark; the white ring lifts it off what lies below.
void disc(QPainter &p, const QPointF &c, qreal r, const Tone &tone, Mark kind, bool ring = true)
{
    // The white ring is drawn first and 1.6 units wider, so it shows only as a rim around the
    // button. The full-size buttons (addIcon, cancelIcon, okIcon) pass false because nothing lies
    // beneath them.
    if (ring)
        shape(p, ellipse(c, r + 1.6, r + 1.6), Qt::white, Qt::transparent, 0);
    // The gradient's centre sits up and to the left of the disc centre, about 0.57·r away. The far
    // rim is therefore about 1.57·r from it, so only the lower-right edge reaches the dark stop at
    // 1.5·r.
    QRadialGradient g(c.x() - r * 0.35, c.y() - r * 0.45, r * 1.5);
    g.setColorAt(0, tone.light);
    g.setColorAt(0.55, tone.base);
    g.setColorAt(1, tone.dark);
    // A radius above 10 gets a 1.4 outline, and any smaller one gets 1.0. The radius-9 and
    // radius-10 badges on small icons get 1.0; the radius-21 buttons get 1.4.
    shape(p, ellipse(c, r, r), g, tone.dark, r > 10 ? 1.4 : 1.0);
    // The mark's half-length is half the radius and its stroke is 0.3·r. For r = 10 that gives a
    // plus 10 units across drawn with 3-unit strokes.
    mark(p, kind, c, r * 0.5, Qt::white, r * 0.3);
}

// The arrow is first built lying along +x from 0 to the axis length, then turned and moved onto
// from→to. It is a rectangle of width `shaft` up to len − headLength, then a triangle `head` wide.
// From (24,38) to (47,38) with the defaults, the shaft ends at x 14 and the 15-wide head spans 14
// to 23.
QPainterPath arrowPath(const QPointF &from, const QPointF &to, qreal shaft, qreal head, qreal headLength)
{
    const QLineF axis(from, to);
    const qreal len = axis.length();
    QPainterPath path;
    path.moveTo(0, -shaft / 2);
    path.lineTo(len - headLength, -shaft / 2);
    path.lineTo(len - headLength, -head / 2);
    path.lineTo(len, 0);
    path.lineTo(len - headLength, head / 2);
    path.lineTo(len - headLength, shaft / 2);
    path.lineTo(0, shaft / 2);
    path.closeSubpath();
    QTransform t;
    t.translate(from.x(), from.y());
    // QLineF::angle counts counter-clockwise with y pointing up, while rotate() turns clockwise on
    // the y-down screen, hence the minus sign.
    t.rotate(-axis.angle());
    // The rotate is applied to the points before the translate, so the path turns about its tail
    // and then moves to `from`.
    return t.map(path);
}

void arrow(QPainter &p, const QPointF &from, const QPointF &to, const Tone &tone, qreal shaft = 6,
           qreal head = 15, qreal headLength = 9)
{
    // The outline is drawn twice. First comes a 3.2-wide white stroke; then the fill and a
    // 1.2-wide dark edge are drawn over it. The white survives only as a halo of about (3.2 − 1.2)
    // / 2 = 1 unit outside the dark edge, which parts the arrow from the paper it overlaps.
    const QPainterPath path = arrowPath(from, to, shaft, head, headLength);
    // For a level arrow this shades light at the top to base at the bottom. It spans the bounding
    // box, so the shading direction does not turn with the arrow.
    QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
    g.setColorAt(0, tone.light);
    g.setColorAt(1, tone.base);
    p.setPen(line(Qt::white, 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    shape(p, path, g, tone.dark, 1.2);
}

// A sheet with its top-right corner cut off by `fold` units, and the folded triangle drawn over
// the cut. For r = (6, 3, 30, 40) and fold 10, the cut runs from (26, 3) to (36, 13).
void paper(QPainter &p, const QRectF &r, qreal fold = 10)
{
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    shape(p, sheet, vertical(r, Qt::white, QColor(0xe8, 0xee, 0xf4)), paperLine, 1.3);

    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    shape(p, corner, QColor(0xd3, 0xdc, 0xe6), paperLine, 1.1);
}

void textLines(QPainter &p, const QRectF &r, int count, const QColor &color, qreal width = 2.2)
{
    // The line lengths cycle through six fractions of r's width, so any number of lines looks
    // ragged like text. A seventh line repeats the first length.
    static const qreal lengths[] = {0.95, 0.8, 1.0, 0.65, 0.9, 0.7};
    p.setPen(line(color, width));
    // The lines are spread evenly from r's top edge to its bottom edge. Five lines in r = (11, 12,
    // 19, 20) fall at y 12, 17, 22, 27 and 32. A single line has a step of 0 and sits at r's top.
    const qreal step = count > 1 ? r.height() / (count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        const qreal y = r.top() + i * step;
        p.drawLine(QPointF(r.left(), y), QPointF(r.left() + r.width() * lengths[i % 6], y));
    }
}

void cylinder(QPainter &p, const QRectF &r, const Tone &tone)
{
    // ry is the half-height of the end ellipses, a fifth of the width; top and bottom are their
    // bounding boxes. A width of 28 gives ry 5.6 and caps 11.2 high.
    const qreal ry = r.width() * 0.2;
    const QRectF top(r.left(), r.top(), r.width(), 2 * ry);
    const QRectF bottom(r.left(), r.bottom() - 2 * ry, r.width(), 2 * ry);

    // The outline goes down the left side, around the lower half of the bottom ellipse (180°
    // sweeping 180° through the bottom on screen), up the right side, and over the upper half of
    // the top ellipse. The front half of the top is covered later by the full cap.
    QPainterPath body;
    body.moveTo(r.left(), r.top() + ry);
    body.lineTo(r.left(), r.bottom() - ry);
    body.arcTo(bottom, 180, 180);
    body.lineTo(r.right(), r.top() + ry);
    body.arcTo(top, 0, 180);
    body.closeSubpath();

    // The brightest stop sits at 30% of the width and the darkest at the right edge, which shades
    // the body as a lit curve.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, tone.base);
    g.setColorAt(0.3, tone.light);
    g.setColorAt(0.75, tone.base);
    g.setColorAt(1, tone.dark);
    const qreal edge = r.width() > 20 ? 1.4 : 1.1;
    shape(p, body, g, tone.dark, edge);

    p.setPen(line(tone.dark, edge));
    p.setBrush(Qt::NoBrush);
    // Two rings at 36% and 64% down the straight part. Each is the lower half of an ellipse as
    // wide as the body with the same ry, so it follows the body's curve, and y is its lowest
    // point. For r = (4, 3, 28, 36), f = 0.36 gives y ≈ 3 + 5.6 + 24.8 × 0.36 ≈ 17.5.
    for (qreal f : {0.36, 0.64}) {
        const qreal y = r.top() + ry + (r.height() - 2 * ry) * f;
        QPainterPath band;
        band.moveTo(r.left(), y - ry);
        band.arcTo(QRectF(r.left(), y - 2 * ry, r.width(), 2 * ry), 180, 180);
        p.drawPath(band);
    }

    // The cap is drawn last, as a full ellipse, so it covers the upper arc of the body outline and
    // reads as the lid.
    QRadialGradient cap(top.center(), r.width() * 0.55);
    cap.setColorAt(0, Qt::white);
    cap.setColorAt(1, tone.light);
    shape(p, ellipse(top.center(), r.width() / 2, ry), cap, tone.dark, edge);
}

// A table with rows + 1 equal rows (a header, then `rows`) and `cols` equal columns. For
// addField's r = (3, 6, 40, 30) with 3 rows and 3 columns, rowH is 7.5 and colW ≈ 13.3;
// highlightCol 2 tints x from ≈ 29.7 to 43.
void grid(QPainter &p, const QRectF &r, const Tone &header, int rows, int cols, int highlightCol = -1,
          const Tone &highlight = green)
{
    const QPainterPath frame = roundRect(r, 2.5);
    shape(p, frame, Qt::white, Qt::transparent, 0);
    const qreal rowH = r.height() / (rows + 1);
    const qreal colW = r.width() / cols;

    p.save();
    // The clip keeps the tint, the header fill and the grid lines inside the rounded corners. The
    // outline is drawn after restore() so its stroke is not clipped to half its width.
    p.setClipPath(frame);
    if (highlightCol >= 0) {
        QColor tint = highlight.light;
        // Alpha 150 of 255 lets the white frame lighten the tint. The tint is laid before the
        // header fill, so the header row stays untinted.
        tint.setAlpha(150);
        p.fillRect(QRectF(r.left() + highlightCol * colW, r.top(), colW, r.height()), tint);
    }
    const QRectF head(r.left(), r.top(), r.width(), rowH);
    p.fillRect(head, vertical(head, header.light, header.base));
    p.setPen(line(QColor(0xa8, 0xb8, 0xc8), 1.0));
    // Lines at every inner row boundary, i = 1 to rows. The column lines start below the header,
    // so the header reads as one band.
    for (int i = 1; i <= rows; ++i) {
        const qreal y = r.top() + i * rowH;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    for (int j = 1; j < cols; ++j) {
        const qreal x = r.left() + j * colW;
        p.drawLine(QPointF(x, r.top() + rowH), QPointF(x, r.bottom()));
    }
    p.restore();
    shape(p, frame, Qt::NoBrush, header.dark, 1.4);
}

// A fern frond: a curved stem with leaflets that shrink toward the tip.
void frond(QPainter &p, const QPointF &base, const QPointF &tip, qreal size, const Tone &tone)
{
    // Works in a frame turned so the stem lies along +x from base to tip, the same angle negation
    // as arrowPath(). restore() at the end gives the caller's coordinates back untouched.
    const QLineF axis(base, tip);
    const qreal len = axis.length();
    p.save();
    p.translate(base);
    p.rotate(-axis.angle());
    const int pairs = 5;
    for (int i = 0; i < pairs; ++i) {
        // The five pairs sit at 0.18, 0.336, 0.492, 0.648 and 0.804 of the stem's length. Their
        // size falls by 16% of `size` per pair: 1.0, 0.84, 0.68, 0.52 and 0.36.
        const qreal t = 0.18 + i * (0.78 / pairs);
        const qreal s = size * (1.0 - i * 0.16);
        for (int side : {-1, 1}) {
            p.save();
            p.translate(len * t, 0);
            p.rotate(side * 55);
            QLinearGradient g(0, 0, s, 0);
            g.setColorAt(0, tone.base);
            g.setColorAt(1, tone.light);
            // Each leaflet is turned 55° off the stem to either side. It is an ellipse centred at
            // 0.55·s with radius 0.58·s, so it starts just behind the stem point and reaches
            // 1.13·s out.
            shape(p, ellipse(QPointF(s * 0.55, 0), s * 0.58, s * 0.24), g, tone.dark, 0.8);
            p.restore();
        }
    }
    // The end leaflet lies along the stem at 0.97 of its length. The stem is stroked last, to
    // 0.95, so it runs over the bases of all the leaflets.
    shape(p, ellipse(QPointF(len * 0.97, 0), size * 0.3, size * 0.18), tone.light, tone.dark, 0.8);
    p.setPen(line(tone.dark, 1.6));
    p.drawLine(QPointF(0, 0), QPointF(len * 0.95, 0));
    p.restore();
}

// Three linked boxes: the columns of a table as a structure.
void schema(QPainter &p, const QRectF &r, const Tone &tone)
{
    // The boxes are each 52% wide and 27% high. Box a sits top-left, b sits right at 37% down, and
    // c sits bottom-right.
    const qreal bw = r.width() * 0.52;
    const qreal bh = r.height() * 0.27;
    const QRectF a(r.left(), r.top(), bw, bh);
    const QRectF b(r.right() - bw, r.top() + r.height() * 0.37, bw, bh);
    const QRectF c(r.right() - bw, r.bottom() - bh, bw, bh);

    p.setPen(line(tone.dark, 1.4));
    p.setBrush(Qt::NoBrush);
    // One path drops from 30% across box a down to c's middle, with a branch across to b. It is
    // drawn before the boxes, so they cover its ends.
    QPainterPath link;
    const qreal x = a.left() + bw * 0.3;
    link.moveTo(x, a.bottom());
    link.lineTo(x, c.center().y());
    link.lineTo(c.left(), c.center().y());
    link.moveTo(x, b.center().y());
    link.lineTo(b.left(), b.center().y());
    p.drawPath(link);

    for (const QRectF &box : {a, b, c}) {
        shape(p, roundRect(box, 1.5), vertical(box, tone.light, tone.base), tone.dark, 1.1);
        // A translucent white bar across the middle of each box.
        p.setPen(line(QColor(255, 255, 255, 210), 1.1));
        p.drawLine(QPointF(box.left() + 2.2, box.center().y()), QPointF(box.right() - 2.2, box.center().y()));
    }
}

void picture(QPainter &p, const QRectF &r)
{
    shape(p, roundRect(r, 2), vertical(r, Qt::white, QColor(0xe6, 0xea, 0xee)), slate.dark, 1.3);
    // The sky, sun and hills are drawn inside a 3-unit inset, clipped to it. The inset border is
    // stroked after restore() so it lies over the hill edges.
    const QRectF inner = r.adjusted(3, 3, -3, -3);
    p.save();
    p.setClipRect(inner);
    p.fillRect(inner, vertical(inner, QColor(0x8e, 0xc9, 0xf5), QColor(0xd8, 0xee, 0xfc)));
    shape(p, ellipse(QPointF(inner.right() - inner.width() * 0.24, inner.top() + inner.height() * 0.28),
                     inner.height() * 0.14, inner.height() * 0.14),
          yellow.base, yellow.dark, 0.8);
    // The hills start at the bottom left, rise through two quadratic humps to the right edge, and
    // close along the bottom. The clip trims anything the curves push outside.
    QPainterPath hills;
    hills.moveTo(inner.left(), inner.bottom());
    hills.lineTo(inner.left(), inner.top() + inner.height() * 0.72);
    hills.quadTo(inner.left() + inner.width() * 0.25, inner.top() + inner.height() * 0.3,
                 inner.left() + inner.width() * 0.5, inner.top() + inner.height() * 0.7);
    hills.quadTo(inner.left() + inner.width() * 0.72, inner.top() + inner.height() * 0.45, inner.right(),
                 inner.top() + inner.height() * 0.68);
    hills.lineTo(inner.right(), inner.bottom());
    hills.closeSubpath();
    shape(p, hills, vertical(inner, green.light, green.dark), green.dark, 0.9);
    p.restore();
    p.setPen(line(slate.base, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner);
}

// A pencil lying from its tip toward its end.
void pencil(QPainter &p, const QPointF &tip, const QPointF &end, qreal width)
{
    // Works with the tip at the origin and the end along +x. The cone is 1.25 widths long, and the
    // lead fills its first 38%.
    const QLineF axis(tip, end);
    const qreal len = axis.length();
    p.save();
    p.translate(tip);
    p.rotate(-axis.angle());
    const qreal w = width / 2;
    const qreal cone = width * 1.25;

    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(cone, -w);
    wood.lineTo(cone, w);
    wood.closeSubpath();
    shape(p, wood, QColor(0xf1, 0xd4, 0xa6), QColor(0x8a, 0x64, 0x34), 1.0);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(cone * 0.38, -w * 0.38);
    lead.lineTo(cone * 0.38, w * 0.38);
    lead.closeSubpath();
    shape(p, lead, QColor(0x40, 0x40, 0x48), QColor(0x40, 0x40, 0x48), 0.6);

    // The body stops 1.1 widths short of the end: exactly the 0.45-width band plus the 0.65-width
    // rubber, so the rubber ends at `end`. For editIcon, len ≈ 55.15 and width 10: the body runs
    // 12.5 to 44.15, the band to 48.65 and the rubber to 55.15.
    const QRectF body(cone, -w, len - cone - width * 1.1, width);
    shape(p, roundRect(body, 0.5), vertical(body, orange.light, orange.dark), orange.dark, 1.0);
    p.setPen(line(QColor(255, 255, 255, 150), 0.9));
    p.drawLine(QPointF(body.left() + 1, -w * 0.25), QPointF(body.right() - 1, -w * 0.25));
    const QRectF band(body.right(), -w, width * 0.45, width);
    shape(p, roundRect(band, 0.3), vertical(band, QColor(0xe4, 0xe8, 0xec), QColor(0x90, 0x98, 0xa2)), slate.dark,
          0.9);
    const QRectF rubber(band.right(), -w, width * 0.65, width);
    shape(p, roundRect(rubber, width * 0.3), vertical(rubber, QColor(0xf8, 0xb4, 0xc0), QColor(0xd8, 0x6c, 0x80)),
          QColor(0xa0, 0x40, 0x55), 1.0);
    p.restore();
}

void eraser(QPainter &p, const QPointF &c, qreal length, qreal height, qreal angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    // The body is centred on c, then turned by `angle` degrees, where a negative angle tilts it
    // counter-clockwise on screen. The sleeve covers the right 58% of the body.
    const QRectF body(-length / 2, -height / 2, length, height);
    const QRectF sleeve(body.left() + length * 0.42, body.top(), length * 0.58, height);
    shape(p, roundRect(body, 3), vertical(body, QColor(0xfb, 0xc4, 0xcf), QColor(0xe0, 0x7c, 0x90)),
          QColor(0xa8, 0x45, 0x5a), 1.3);
    shape(p, roundRect(sleeve, 2.5), vertical(sleeve, blue.light, blue.base), blue.dark, 1.3);
    p.setPen(line(QColor(255, 255, 255, 170), 1.2));
    p.drawLine(QPointF(sleeve.left() + 2.5, sleeve.top() + 2.5), QPointF(sleeve.right() - 2.5, sleeve.top() + 2.5));
    p.restore();
}

void calculator(QPainter &p, const QRectF &r)
{
    shape(p, roundRect(r, 3.5), vertical(r, QColor(0x6a, 0x76, 0x84), QColor(0x3c, 0x46, 0x52)),
          QColor(0x2a, 0x32, 0x3c), 1.4);
    // m is a 12% margin. The screen takes 20% of the height, and the keypad fills what is left
    // between the screen and the bottom margin.
    const qreal m = r.width() * 0.12;
    const QRectF screen(r.left() + m, r.top() + m, r.width() - 2 * m, r.height() * 0.2);
    shape(p, roundRect(screen, 1.2), vertical(screen, QColor(0xd8, 0xf0, 0xd4), QColor(0xa8, 0xcc, 0xa0)),
          QColor(0x22, 0x2a, 0x30), 1.0);
    p.setPen(line(QColor(0x3a, 0x50, 0x3a), 1.4));
    p.drawLine(QPointF(screen.right() - screen.width() * 0.55, screen.center().y()),
               QPointF(screen.right() - 2, screen.center().y()));

    // For calcIcon's r = (9, 3, 30, 42): m = 3.6, the screen is (12.6, 6.6, 22.8, 8.4), and the
    // keypad starts at y 17.88 and is 23.52 high.
    const QRectF keys(screen.left(), screen.bottom() + m * 0.8, screen.width(), r.bottom() - m - screen.bottom() - m * 0.8);
    const int cols = 3;
    const int rows = 4;
    const qreal gap = keys.width() * 0.09;
    // Key size is what is left after the gaps, split evenly. Three columns in 22.8 units with gaps
    // of ≈ 2.05 give keys ≈ 6.23 wide; four rows in 23.52 give keys ≈ 4.34 high.
    const qreal kw = (keys.width() - gap * (cols - 1)) / cols;
    const qreal kh = (keys.height() - gap * (rows - 1)) / rows;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const QRectF key(keys.left() + j * (kw + gap), keys.top() + i * (kh + gap), kw, kh);
            // Only the bottom-right key takes the orange tone and its light top; all the others
            // shade from near-white to slate.
            const bool equals = i == rows - 1 && j == cols - 1;
            const Tone &t = equals ? orange : slate;
            shape(p, roundRect(key, 1), vertical(key, equals ? t.light : QColor(0xf4, 0xf6, 0xf8), t.base),
                  QColor(0x22, 0x2a, 0x30), 0.6);
        }
    }
}

void magnifier(QPainter &p, const QPointF &c, qreal r)
{
    // fromPolar counts angles counter-clockwise with y up, so −45° points down-right on screen.
    // The handle runs from 0.95·r to 1.55·r out from c. For r = 15 at (20, 20), it ends near
    // (36.4, 36.4).
    const QLineF handle = QLineF::fromPolar(r * 1.55, -45).translated(c);
    const QPointF start = QLineF::fromPolar(r * 0.95, -45).translated(c).p2();
    p.setPen(line(QColor(0x3a, 0x32, 0x2a), r * 0.42));
    p.drawLine(start, handle.p2());
    p.setPen(line(QColor(0x8a, 0x6a, 0x48), r * 0.24));
    // A narrower, lighter stroke inlaid from 25% to 92% along the dark handle leaves a dark rim
    // around it.
    p.drawLine(QLineF(start, handle.p2()).pointAt(0.25), QLineF(start, handle.p2()).pointAt(0.92));

    QRadialGradient glass(c.x() - r * 0.3, c.y() - r * 0.35, r * 1.3);
    glass.setColorAt(0, QColor(255, 255, 255, 240));
    glass.setColorAt(1, QColor(0xb6, 0xd8, 0xf4, 230));
    // The glass is drawn after the handle, so it covers the handle's inner end. The rim and a thin
    // inner highlight ring follow.
    shape(p, ellipse(c, r, r), glass, Qt::transparent, 0);
    p.setBrush(Qt::NoBrush);
    p.setPen(line(slate.dark, r * 0.24));
    p.drawEllipse(c, r, r);
    p.setPen(line(slate.light, r * 0.08));
    p.drawEllipse(c, r - r * 0.07, r - r * 0.07);
}

void folder(QPainter &p, const QRectF &r)
{
    // tab is 18% of the height. openDb() draws this back panel, then the cylinder, then
    // folderFront(), so the cylinder appears to stand inside the folder.
    const qreal tab = r.height() * 0.18;
    QPainterPath back;
    back.moveTo(r.left(), r.top() + tab);
    back.lineTo(r.left(), r.bottom());
    back.lineTo(r.right() - 2, r.bottom());
    back.lineTo(r.right() - 2, r.top() + tab * 2);
    back.lineTo(r.left() + r.width() * 0.45, r.top() + tab * 2);
    back.lineTo(r.left() + r.width() * 0.38, r.top() + tab);
    back.closeSubpath();
    shape(p, back, vertical(r, yellow.base, yellow.dark), yellow.dark, 1.3);
}

void folderFront(QPainter &p, const QRectF &r)
{
    // The front's top edge lies 2.9 tabs down and is slanted at the left, covering the lower part
    // of whatever was drawn after folder().
    const qreal tab = r.height() * 0.18;
    QPainterPath front;
    front.moveTo(r.left(), r.bottom());
    front.lineTo(r.left() + r.width() * 0.1, r.top() + tab * 2.9);
    front.lineTo(r.right(), r.top() + tab * 2.9);
    front.lineTo(r.right() - 2, r.bottom());
    front.closeSubpath();
    shape(p, front, vertical(r, yellow.light, yellow.base), yellow.dark, 1.3);
}

void led(QPainter &p, const QPointF &c, qreal r, const Tone &tone, bool lit)
{
    if (lit) {
        // Inside 60% of the radius the glow has halo alpha 150; beyond that it fades to 0. The
        // bezel covers everything within r, which is 0.76 of the glow's radius, so the visible
        // ring starts at about alpha 91 and fades outward.
        QRadialGradient glow(c, r * 1.32);
        QColor halo = tone.light;
        halo.setAlpha(150);
        glow.setColorAt(0.6, halo);
        halo.setAlpha(0);
        glow.setColorAt(1, halo);
        shape(p, ellipse(c, r * 1.32, r * 1.32), glow, Qt::transparent, 0);
    }
    shape(p, ellipse(c, r, r), horizontal(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), QColor(0xe8, 0xec, 0xf0),
                                             QColor(0x70, 0x78, 0x84)),
          QColor(0x50, 0x58, 0x62), 1.3);
    // The lens is 74% of the bezel radius. When unlit, its stops start at base and darken past
    // dark, and the highlight drawn over it is fainter (alpha 110 instead of 190).
    const qreal g = r * 0.74;
    QRadialGradient lens(c.x() - g * 0.2, c.y() - g * 0.25, g * 1.2);
    if (lit) {
        lens.setColorAt(0, Qt::white);
        lens.setColorAt(0.25, tone.light);
        lens.setColorAt(0.8, tone.base);
        lens.setColorAt(1, tone.dark);
    } else {
        lens.setColorAt(0, tone.base);
        lens.setColorAt(0.6, tone.dark);
        lens.setColorAt(1, tone.dark.darker(160));
    }
    shape(p, ellipse(c, g, g), lens, tone.dark.darker(130), 1.1);
    shape(p, ellipse(QPointF(c.x() - g * 0.25, c.y() - g * 0.45), g * 0.45, g * 0.26), QColor(255, 255, 255, lit ? 190 : 110),
          Qt::transparent, 0);
}

void listCard(QPainter &p, const QRectF &r)
{
    shape(p, roundRect(r, 2.5), vertical(r, Qt::white, QColor(0xea, 0xef, 0xf5)), slate.dark, 1.4);
    // Three rows sit at ¼, ½ and ¾ of the height, each a coloured dot and a text line. The middle
    // line is shorter, ending 28% from the right instead of 15%.
    const qreal step = r.height() / 4;
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + step * (i + 1);
        const Tone &t = i == 0 ? orange : (i == 1 ? green : red);
        shape(p, ellipse(QPointF(r.left() + r.width() * 0.2, y), 2.2, 2.2), t.base, t.dark, 0.8);
        p.setPen(line(ink, 2.0));
        p.drawLine(QPointF(r.left() + r.width() * 0.36, y), QPointF(r.right() - r.width() * (i == 1 ? 0.28 : 0.15), y));
    }
}

// The program's own picture: its data in a database, read as a list.
void brand(QPainter &p)
{
    // The card overlaps the cylinder's lower right. listIcon draws this directly, and desktopIcon
    // draws it scaled onto a tile.
    cylinder(p, QRectF(4, 3, 28, 36), blue);
    listCard(p, QRectF(19, 20, 26, 25));
}

void circularArrow(QPainter &p, const QPointF &c, qreal r, const QColor &color, qreal width)
{
    p.setPen(line(color, width));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // The arc starts at 110° and sweeps 260° counter-clockwise, ending at 370° = 10°. That leaves
    // a 100° gap in the upper right, just above which the head sits.
    arc.arcMoveTo(box, 110);
    arc.arcTo(box, 110, 260);
    p.drawPath(arc);
    const QPointF end = arc.currentPosition();
    // The head triangle is sized at 1.5 stroke widths and has a fixed shape. It is not turned to
    // the arc's direction, so it fits only this end angle.
    const qreal hs = width * 1.5;
    QPainterPath head;
    head.moveTo(end.x() - hs, end.y() - hs * 0.2);
    head.lineTo(end.x() + hs * 0.9, end.y() - hs * 0.5);
    head.lineTo(end.x() + hs * 0.1, end.y() + hs * 1.2);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

void trash(QPainter &p, const QRectF &r)
{
    const qreal lidH = r.height() * 0.12;
    // The handle is an outlined loop above the lid, 34% of the width, centred.
    const QRectF handle(r.center().x() - r.width() * 0.17, r.top(), r.width() * 0.34, lidH * 1.4);
    p.setPen(line(slate.dark, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(handle, 1.5, 1.5);
    const QRectF lid(r.left(), r.top() + lidH, r.width(), lidH);
    shape(p, roundRect(lid, 1.2), vertical(lid, slate.light, slate.base), slate.dark, 1.2);

    QPainterPath can;
    const qreal top = lid.bottom() + 1;
    // The can narrows from 8% inset at the top to 16% at the bottom. Its three ribs pull in to 85%
    // of their spacing at the bottom to follow that taper.
    can.moveTo(r.left() + r.width() * 0.08, top);
    can.lineTo(r.right() - r.width() * 0.08, top);
    can.lineTo(r.right() - r.width() * 0.16, r.bottom());
    can.lineTo(r.left() + r.width() * 0.16, r.bottom());
    can.closeSubpath();
    shape(p, can, horizontal(r, slate.light, slate.base), slate.dark, 1.3);
    p.setPen(line(slate.dark, 1.4));
    for (qreal f : {0.33, 0.5, 0.67}) {
        const qreal x = r.left() + r.width() * f;
        p.drawLine(QPointF(x, top + 3), QPointF(r.center().x() + (x - r.center().x()) * 0.85, r.bottom() - 3));
    }
}

// --- the icons ---------------------------------------------------------------------

void addField(QPainter &p)
{
    // highlightCol 2 tints the rightmost of the three columns. The badge overlaps the grid's lower
    // right, and its white ring parts the two.
    grid(p, QRectF(3, 6, 40, 30), blue, 3, 3, 2);
    disc(p, QPointF(36, 37), 9, green, Mark::Plus);
}

void addIcon(QPainter &p) { disc(p, QPointF(24, 24), 21, green, Mark::Plus, false); }

void addTable(QPainter &p)
{
    grid(p, QRectF(3, 5, 38, 32), blue, 3, 3);
    disc(p, QPointF(36, 36), 10, green, Mark::Plus);
}

// The same 13-wide shaft and 34-wide head either way; only the ends swap, so the left arrow
// mirrors the right one.
void sideArrow(QPainter &p, bool right)
{
    const QPointF a(right ? 5 : 43, 24);
    const QPointF b(right ? 44 : 4, 24);
    const QPainterPath path = arrowPath(a, b, 13, 34, 19);
    shape(p, path, vertical(path.boundingRect(), blue.light, blue.base), blue.dark, 2.2);
}

void calcIcon(QPainter &p) { calculator(p, QRectF(9, 3, 30, 42)); }

void cancelIcon(QPainter &p) { disc(p, QPointF(24, 24), 21, red, Mark::Cross, false); }

void changeIcon(QPainter &p)
{
    picture(p, QRectF(2, 6, 36, 30));
    pencil(p, QPointF(22, 42), QPointF(46, 16), 7.5);
}

void clearAll(QPainter &p)
{
    cylinder(p, QRectF(4, 3, 28, 38), blue);
    // −35° tilts the eraser up to the right across the cylinder's lower right.
    eraser(p, QPointF(31, 35), 26, 12, -35);
}

void clearIcon(QPainter &p)
{
    // Two lighter dashes and a base line drawn first, so the eraser lies over them.
    p.setPen(line(QColor(0xb0, 0xbc, 0xc8), 2.2));
    p.drawLine(QPointF(4, 42), QPointF(44, 42));
    p.setPen(line(QColor(0xc6, 0xd0, 0xda), 1.6));
    p.drawLine(QPointF(6, 37), QPointF(14, 37));
    p.drawLine(QPointF(9, 32), QPointF(15, 32));
    eraser(p, QPointF(27, 23), 36, 17, -35);
}

void dbName(QPainter &p) { cylinder(p, QRectF(8, 2, 32, 44), blue); }

void editIcon(QPainter &p)
{
    p.setPen(line(QColor(0x9a, 0xa8, 0xb6), 2.0));
    p.drawLine(QPointF(4, 44), QPointF(30, 44));
    pencil(p, QPointF(5, 43), QPointF(44, 4), 10);
}

void exitIcon(QPainter &p)
{
    const QRectF frame(5, 3, 24, 42);
    // The door is a skewed quadrilateral inside the frame, wider at the hinge edge. The arrow runs
    // from inside the doorway to x 46, near the design box's edge.
    shape(p, roundRect(frame, 1.5), QColor(0x4a, 0x3a, 0x2c), QColor(0x33, 0x26, 0x1a), 1.3);
    QPainterPath door;
    door.moveTo(frame.left() + 2, frame.top() + 2);
    door.lineTo(frame.left() + 15, frame.top() + 6);
    door.lineTo(frame.left() + 15, frame.bottom() + 1);
    door.lineTo(frame.left() + 2, frame.bottom() - 2);
    door.closeSubpath();
    shape(p, door, horizontal(frame, QColor(0xd8, 0x9c, 0x5c), QColor(0xa8, 0x6a, 0x30)), QColor(0x6a, 0x40, 0x18), 1.2);
    shape(p, ellipse(QPointF(frame.left() + 12.5, frame.center().y() + 2), 1.3, 1.3), yellow.base, yellow.dark, 0.6);
    arrow(p, QPointF(22, 24), QPointF(46, 24), red, 7, 17, 10);
}

void exportAllSmall(QPainter &p)
{
    // The back sheet is drawn first and the front sheet covers most of it; the frond and arrow go
    // on top of both.
    paper(p, QRectF(11, 2, 25, 31), 8);
    paper(p, QRectF(5, 8, 25, 33), 8);
    frond(p, QPointF(11, 36), QPointF(24, 15), 8, teal);
    arrow(p, QPointF(20, 36), QPointF(47, 36), green, 8, 19, 11);
}

void exportAllTxt(QPainter &p)
{
    paper(p, QRectF(6, 3, 30, 40));
    grid(p, QRectF(10, 14, 22, 19), slate, 3, 2);
    arrow(p, QPointF(24, 38), QPointF(47, 38), green);
}

void exportAllStruct(QPainter &p)
{
    paper(p, QRectF(12, 1, 27, 35), 9);
    paper(p, QRectF(5, 7, 28, 37), 9);
    schema(p, QRectF(9, 17, 19, 21), purple);
    arrow(p, QPointF(24, 38), QPointF(47, 38), green);
}

void exportFwk(QPainter &p)
{
    paper(p, QRectF(6, 3, 30, 40));
    frond(p, QPointF(12, 38), QPointF(30, 10), 10, teal);
    arrow(p, QPointF(24, 38), QPointF(47, 38), green);
}

void exportRecordTxt(QPainter &p)
{
    paper(p, QRectF(6, 3, 30, 40));
    // The yellow band is filled before the text lines, so they lie on it. It spans y 18 to 23 and
    // so sits under the line at y 22.
    p.fillRect(QRectF(9, 18, 24, 5), QColor(0xff, 0xe0, 0x80));
    textLines(p, QRectF(11, 12, 19, 20), 5, ink);
    arrow(p, QPointF(24, 38), QPointF(47, 38), green);
}

void exportRecordFwk(QPainter &p)
{
    paper(p, QRectF(6, 3, 30, 40));
    frond(p, QPointF(11, 24), QPointF(22, 8), 6.5, teal);
    // A teal bar under the frond, with a white stroke along its middle at y 30.5, halfway down its
    // 7 units.
    const QRectF row(10, 27, 22, 7);
    shape(p, roundRect(row, 1.5), vertical(row, teal.light, teal.base), teal.dark, 1.1);
    p.setPen(line(Qt::white, 1.4));
    p.drawLine(QPointF(13, 30.5), QPointF(27, 30.5));
    arrow(p, QPointF(24, 39), QPointF(47, 39), green);
}

void exportStruct(QPainter &p)
{
    paper(p, QRectF(6, 3, 30, 40));
    schema(p, QRectF(10, 12, 22, 24), purple);
    arrow(p, QPointF(24, 38), QPointF(47, 38), green);
}

void general(QPainter &p) { grid(p, QRectF(3, 6, 42, 36), blue, 4, 3); }

void hideList(QPainter &p)
{
    const QRectF win(2, 5, 44, 38);
    shape(p, roundRect(win, 3), Qt::white, Qt::transparent, 0);
    p.save();
    // The title bar and side panel are clipped to the window's rounded shape. The outline is
    // stroked after restore(), over the panel's edge.
    p.setClipPath(roundRect(win, 3));
    const QRectF title(win.left(), win.top(), win.width(), 7);
    p.fillRect(title, vertical(title, blue.light, blue.base));
    const QRectF side(win.left(), title.bottom(), 16, win.height() - 7);
    p.fillRect(side, QColor(0xdc, 0xe8, 0xf6));
    p.restore();
    p.setPen(line(blue.dark, 1.2));
    p.drawLine(QPointF(side.right(), side.top()), QPointF(side.right(), side.bottom()));
    textLines(p, QRectF(side.left() + 3.5, side.top() + 6, 9, 20), 4, blue.base, 2.2);
    shape(p, roundRect(win, 3), Qt::NoBrush, blue.dark, 1.5);
    p.setPen(line(slate.dark, 3.2));
    // Two chevrons pointing left, each with its tip 2 units left of x and its arms 4 units right
    // of it.
    for (qreal x : {29.0, 37.0}) {
        QPainterPath chevron;
        chevron.moveTo(x + 4, 18);
        chevron.lineTo(x - 2, 26);
        chevron.lineTo(x + 4, 34);
        p.drawPath(chevron);
    }
}

void imageIcon(QPainter &p) { picture(p, QRectF(3, 7, 42, 34)); }

void importFwk(QPainter &p)
{
    paper(p, QRectF(14, 3, 30, 41));
    frond(p, QPointF(23, 39), QPointF(38, 12), 9.5, teal);
    arrow(p, QPointF(1, 17), QPointF(25, 17), blue);
}

void importStruct(QPainter &p)
{
    paper(p, QRectF(14, 3, 30, 41));
    schema(p, QRectF(19, 14, 21, 25), purple);
    arrow(p, QPointF(1, 17), QPointF(25, 17), blue);
}

void info(QPainter &p)
{
    // The same up-left glossy gradient as roundStep(). The dot and stem are drawn white on top.
    QRadialGradient g(18, 15, 30);
    g.setColorAt(0, blue.light);
    g.setColorAt(0.6, blue.base);
    g.setColorAt(1, blue.dark);
    shape(p, ellipse(QPointF(24, 24), 21, 21), g, blue.dark, 1.4);
    shape(p, ellipse(QPointF(24, 13.5), 3.4, 3.4), Qt::white, Qt::transparent, 0);
    QPainterPath stem;
    stem.moveTo(19.5, 20);
    stem.lineTo(27, 20);
    stem.lineTo(27, 34);
    stem.lineTo(30, 34);
    stem.lineTo(30, 37.5);
    stem.lineTo(18, 37.5);
    stem.lineTo(18, 34);
    stem.lineTo(21, 34);
    stem.lineTo(21, 23.5);
    stem.lineTo(19.5, 23.5);
    stem.closeSubpath();
    shape(p, stem, Qt::white, Qt::white, 0.8);
}

void ledOff(QPainter &p) { led(p, QPointF(24, 24), 17, red, false); }

void ledOn(QPainter &p) { led(p, QPointF(24, 24), 17, green, true); }

void listIcon(QPainter &p) { brand(p); }

void newDb(QPainter &p)
{
    cylinder(p, QRectF(5, 3, 30, 40), blue);
    disc(p, QPointF(36, 36), 10, green, Mark::Plus);
}

void roundStep(QPainter &p, bool next)
{
    QRadialGradient g(18, 15, 30);
    g.setColorAt(0, teal.light);
    g.setColorAt(0.6, teal.base);
    g.setColorAt(1, teal.dark);
    shape(p, ellipse(QPointF(24, 24), 21, 21), g, teal.dark, 2.0);
    QPainterPath tri;
    // s flips the triangle about x 24. For next, the tip is at x 35 and the back at 17; for prev,
    // the tip is at 13 and the back at 31.
    const qreal s = next ? 1 : -1;
    tri.moveTo(24 - s * 7, 12);
    tri.lineTo(24 + s * 11, 24);
    tri.lineTo(24 - s * 7, 36);
    tri.closeSubpath();
    shape(p, tri, Qt::white, Qt::white, 2.5);
}

// The disc's centre sits half a unit low; okIcon's 44 × 45 size gives a design box slightly taller
// than 48.
void okIcon(QPainter &p) { disc(p, QPointF(24, 24.5), 21, green, Mark::Check, false); }

// The only glyph that uses the design box. openDbIcon is 43 × 37, so the box is about 55.8 × 48,
// starting at x ≈ −3.9. The folder is stretched to nearly that full width, with a 2-unit margin
// each side.
void openDb(QPainter &p, const QRectF &box)
{
    const QRectF r(box.left() + 2, 6, box.width() - 4, 38);
    folder(p, r);
    cylinder(p, QRectF(r.center().x() - 4, 2, 20, 28), blue);
    folderFront(p, r);
}

void pdf(QPainter &p)
{
    paper(p, QRectF(8, 2, 32, 44), 11);
    textLines(p, QRectF(13, 12, 16, 10), 3, QColor(0xb0, 0xba, 0xc4), 2.0);
    const QRectF band(4, 27, 34, 13);
    shape(p, roundRect(band, 2), vertical(band, red.light, red.base), red.dark, 1.3);
    // Three blocks stand for the type label on the band.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(9 + i * 8.5, 30.5, 6.5, 6), 1.2, 1.2);
}

void refreshCalc(QPainter &p)
{
    calculator(p, QRectF(4, 3, 28, 40));
    // A white disc 1.6 units larger, as disc() uses for its ring, lifts the green button off the
    // calculator.
    shape(p, ellipse(QPointF(35, 35), 11.6, 11.6), Qt::white, Qt::transparent, 0);
    QRadialGradient g(32, 31, 16);
    g.setColorAt(0, green.light);
    g.setColorAt(0.6, green.base);
    g.setColorAt(1, green.dark);
    shape(p, ellipse(QPointF(35, 35), 10, 10), g, green.dark, 1.2);
    circularArrow(p, QPointF(35, 35), 5.2, Qt::white, 2.4);
}

void removeItem(QPainter &p)
{
    trash(p, QRectF(8, 3, 28, 40));
    disc(p, QPointF(37, 37), 9, red, Mark::Minus);
}

void removeTable(QPainter &p)
{
    grid(p, QRectF(3, 5, 38, 32), blue, 3, 3);
    disc(p, QPointF(36, 36), 10, red, Mark::Minus);
}

void returnIcon(QPainter &p)
{
    // The hook is stroked twice: 11 wide in the dark shade, then 7 wide in base, leaving a 2-unit
    // dark edge on each side. The head starts at y 15, where the hook starts.
    p.setPen(line(orange.dark, 11));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(18, 15);
    hook.lineTo(28, 15);
    hook.cubicTo(46, 15, 46, 41, 28, 41);
    hook.lineTo(14, 41);
    p.drawPath(hook);
    p.setPen(line(orange.base, 7));
    p.drawPath(hook);
    QPainterPath head;
    head.moveTo(2, 15);
    head.lineTo(20, 3);
    head.lineTo(20, 27);
    head.closeSubpath();
    shape(p, head, orange.base, orange.dark, 2.0);
}

void viewArea(QPainter &p)
{
    const QRectF box(3, 9, 36, 36);
    shape(p, roundRect(box, 5), vertical(box, Qt::white, QColor(0xe2, 0xea, 0xf2)), blue.dark, 3.0);
    // The arrow runs from inside the box to beyond its top-right corner. The 5-wide white stroke
    // first gives a halo where it crosses the box's edge.
    const QPainterPath path = arrowPath(QPointF(14, 34), QPointF(45, 3), 8, 22, 13);
    p.setPen(line(Qt::white, 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    shape(p, path, green.base, green.dark, 2.0);
}

void zoom(QPainter &p, int kind)
{
    const QPointF c(20, 20);
    magnifier(p, c, 15);
    p.setPen(line(blue.dark, 4));
    // The sign of kind chooses: above 0 a plus, below 0 a minus, and 0 four corner brackets.
    // mark() sets its own pen, so the pen set just above matters only for the brackets' branch,
    // which replaces it anyway.
    if (kind > 0) {
        mark(p, Mark::Plus, c, 7.5, blue.dark, 4);
    } else if (kind < 0) {
        mark(p, Mark::Minus, c, 7.5, blue.dark, 4);
    } else {
        p.setPen(line(blue.dark, 2.6));
        // Each bracket is an L at the corner a = 7.5 units out from the centre, with arms b = 3.5
        // long pointing back toward it.
        const qreal a = 7.5;
        const qreal b = 3.5;
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                QPainterPath corner;
                corner.moveTo(c.x() + sx * a, c.y() + sy * (a - b));
                corner.lineTo(c.x() + sx * a, c.y() + sy * a);
                corner.lineTo(c.x() + sx * (a - b), c.y() + sy * a);
                p.drawPath(corner);
            }
        }
    }
}

void desktopIcon(QPainter &p)
{
    const QRectF tile(1, 1, 46, 46);
    shape(p, roundRect(tile, 9), vertical(tile, QColor(0xf4, 0xf8, 0xfc), QColor(0xcf, 0xdc, 0xea)),
          QColor(0x8a, 0xa0, 0xb8), 1.2);
    p.save();
    // Scaling about the centre is done by moving (24, 24) to the origin, scaling, then moving
    // back. The cylinder's corner (4, 3) lands at (6.8, 5.94), inside the tile's 9-unit rounded
    // corners.
    p.translate(24, 24);
    p.scale(0.86, 0.86);
    p.translate(-24, -24);
    brand(p);
    p.restore();
}

// name is the output file's base name, and width and height are pixels. draw receives the painter
// already scaled to the design grid, along with the design box.
struct Icon
{
    const char *name;
    int width;
    int height;
    std::function<void(QPainter &, const QRectF &)> draw;
};

// Wraps a glyph that takes only the painter, so it fits Icon::draw and ignores the box.
template <typename F>
std::function<void(QPainter &, const QRectF &)> plain(F f)
{
    return [f](QPainter &p, const QRectF &) { f(p); };
}

QImage render(const Icon &icon)
{
    QImage image(icon.width, icon.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds no defined pixels, so it is cleared to transparent before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // s maps 48 design units onto the shorter side, and w × h is the whole image in design units.
    // The translate centres the 48 grid in it. For a 45 × 45 icon, s = 0.9375 and the box is
    // exactly 48 × 48; for 43 × 37, the box is ≈ 55.8 × 48 and the grid shifts ≈ 3.9 units right.
    const qreal s = qMin(icon.width, icon.height) / 48.0;
    const qreal w = icon.width / s;
    const qreal h = icon.height / s;
    p.scale(s, s);
    p.translate((w - 48) / 2, (h - 48) / 2);
    // The box is passed in grid coordinates, so it starts at a negative x or y when the icon is
    // wider or taller than square.
    icon.draw(p, QRectF(-(w - 48) / 2, -(h - 48) / 2, w, h));
    // The painter is ended before the image is converted, so all drawing has reached the image
    // first.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char *argv[])
{
    // Exit code 2 marks wrong usage; 1 marks a directory that cannot be made or any image that
    // failed to write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <outdir>\n", argv[0]);
        return 2;
    }
    // Converted from the local 8-bit encoding because that is how the system passes argv.
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // Each name becomes `<name>.png` in the output directory, and a name used twice would
    // overwrite the earlier file. Every entry except openDbIcon ignores the design box through
    // plain().
    const Icon icons[] = {
        {"addFieldIcon", 32, 32, plain(addField)},
        {"addIcon", 48, 48, plain(addIcon)},
        {"addTableIcon", 48, 48, plain(addTable)},
        {"arrowDx", 24, 24, plain([](QPainter &p) { sideArrow(p, true); })},
        {"ArrowSx", 24, 24, plain([](QPainter &p) { sideArrow(p, false); })},
        {"calcIcon", 48, 48, plain(calcIcon)},
        {"cancelIcon", 48, 48, plain(cancelIcon)},
        {"changeIconIcon", 32, 32, plain(changeIcon)},
        {"clearAllIcon", 48, 48, plain(clearAll)},
        {"clearIcon", 48, 48, plain(clearIcon)},
        {"dbNameIcon", 24, 24, plain(dbName)},
        {"editIcon", 32, 32, plain(editIcon)},
        {"exitIcon", 32, 32, plain(exitIcon)},
        {"exportAllIcon", 24, 24, plain(exportAllSmall)},
        {"exportAllIconTxt", 48, 48, plain(exportAllTxt)},
        {"exportAllStructIcon", 45, 45, plain(exportAllStruct)},
        {"exportFwkIcon", 48, 48, plain(exportFwk)},
        {"exportIcon", 48, 48, plain(exportRecordTxt)},
        {"exportSingleIcon", 48, 48, plain(exportRecordFwk)},
        {"exportStructIcon", 45, 45, plain(exportStruct)},
        {"generalIcon", 48, 48, plain(general)},
        {"hideListIcon", 32, 32, plain(hideList)},
        {"imageIcon", 48, 48, plain(imageIcon)},
        {"importIcon", 32, 32, plain(importFwk)},
        {"importTableStructureIcon", 32, 32, plain(importStruct)},
        {"InfoIcon", 32, 32, plain(info)},
        {"ledOffIcon", 48, 48, plain(ledOff)},
        {"ledOnIcon", 48, 48, plain(ledOn)},
        {"listIcon", 48, 48, plain(listIcon)},
        {"newDbIcon", 48, 48, plain(newDb)},
        {"nextIcon", 22, 22, plain([](QPainter &p) { roundStep(p, true); })},
        {"okIcon", 44, 45, plain(okIcon)},
        {"openDbIcon", 43, 37, openDb},
        {"pdfIcon", 32, 32, plain(pdf)},
        {"prevIcon", 22, 22, plain([](QPainter &p) { roundStep(p, false); })},
        {"refreshCalcIcon", 48, 48, plain(refreshCalc)},
        {"removeItemIcon", 32, 32, plain(removeItem)},
        {"removeTableIcon", 48, 48, plain(removeTable)},
        {"returnIcon", 22, 22, plain(returnIcon)},
        {"viewAreaIcon", 22, 22, plain(viewArea)},
        {"zoomFitIcon", 48, 48, plain([](QPainter &p) { zoom(p, 0); })},
        {"zoomInIcon", 48, 48, plain([](QPainter &p) { zoom(p, 1); })},
        {"zoomOutIcon", 48, 48, plain([](QPainter &p) { zoom(p, -1); })},
        {"brevant", 48, 48, plain(desktopIcon)},
    };

    int failures = 0;
    // A failed write is reported and counted, and the loop goes on, so one run lists every icon
    // that could not be written.
    for (const Icon &icon : icons) {
        const QString path = QDir(outDir).filePath(QString::fromLatin1(icon.name) + QStringLiteral(".png"));
        QImageWriter writer(path, "png");
        // PNG compression is lossless, so this setting changes only file size and writing time,
        // not the pixels.
        writer.setCompression(100);
        if (!writer.write(render(icon))) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
