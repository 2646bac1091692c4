/*
 * Compares two images pixel by pixel after converting both to premultiplied ARGB32. It reports
 * either the first pixel whose largest channel gap exceeds the tolerance, or a null or size
 * mismatch found before any pixel is read. iconShowsResource loads a resource image, renders the
 * icon at that image's size and runs the same comparison, prefixing the resource path to any
 * difference.
 */
#include "imagecompare.h"

#include <QIcon>
#include <QtGlobal>

#include <cstdlib>

namespace {

QString hex(QRgb pixel)
{
    // Prints eight zero-padded hex digits in aarrggbb order, so an opaque pure red prints as
    // ffff0000.
    return QStringLiteral("%1").arg(pixel, 8, 16, QLatin1Char('0'));
}

int channelDistance(QRgb a, QRgb b)
{
    // Returns the largest single-channel gap, not a sum. For example, pixels that differ by 1 in
    // red and 2 in blue give 2, which is within the default tolerance of 2.
    return qMax(qMax(std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b))),
                qMax(std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))));
}

} // namespace

ImageMatch compareImages(const QImage &actual, const QImage &expected, int tolerance)
{
    ImageMatch match;
    // Null images are checked first because two null images share the size 0x0. They would
    // otherwise reach the end of the function with no pixel compared and count as the same.
    if (actual.isNull() || expected.isNull()) {
        match.difference = QStringLiteral("a null image (actual %1, expected %2)")
                               .arg(actual.isNull() ? "null" : "set", expected.isNull() ? "null" : "set");
        return match;
    }
    if (actual.size() != expected.size()) {
        match.difference = QStringLiteral("size %1x%2, expected %3x%4")
                               .arg(actual.width())
                               .arg(actual.height())
                               .arg(expected.width())
                               .arg(expected.height());
        return match;
    }

    // Compared premultiplied, as pixmaps hold them: there a rounding step moves a channel
    // by one, while unpremultiplying a faint pixel would blow that step up.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowE = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int distance = channelDistance(rowA[x], rowE[x]);
            // Scanning runs row by row from the top left and stops at the first pixel past the
            // tolerance, so the message names only that one pixel.
            if (distance > tolerance) {
                match.difference = QStringLiteral("pixel (%1, %2) is %3, expected %4: off by %5, tolerance %6")
                                       .arg(x)
                                       .arg(y)
                                       .arg(hex(rowA[x]), hex(rowE[x]))
                                       .arg(distance)
                                       .arg(tolerance);
                return match;
            }
        }
    }
    // same defaults to false, so only a full scan with no pixel past the tolerance reaches this
    // point.
    match.same = true;
    return match;
}

ImageMatch iconShowsResource(const QIcon &icon, const QString &resource, int tolerance)
{
    const QImage expected(resource);
    if (icon.isNull()) {
        ImageMatch match;
        match.difference = QStringLiteral("the icon is null, expected %1").arg(resource);
        return match;
    }
    if (expected.isNull()) {
        ImageMatch match;
        match.difference = QStringLiteral("no image at %1").arg(resource);
        return match;
    }
    // The icon is asked for a pixmap at the resource's own size so the two sizes can match. If the
    // icon gives back a smaller pixmap, the comparison fails on size rather than on pixels.
    ImageMatch match = compareImages(icon.pixmap(expected.size()).toImage(), expected, tolerance);
    if (!match.same)
        match.difference = resource + QStringLiteral(": ") + match.difference;
    return match;
}
