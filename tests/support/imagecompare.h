#ifndef IMAGECOMPARE_H
#define IMAGECOMPARE_H

#include <QImage>
#include <QString>

class QIcon;

// Rendered pictures differ by rounding from one CPU to the next (premultiplied alpha
// takes different SIMD paths), so tests compare them channel by channel within a
// small tolerance instead of byte for byte.
struct ImageMatch
{
    bool same = false;
    QString difference; // empty when same: the size mismatch or the first pixel beyond the tolerance

    explicit operator bool() const { return same; }
};

constexpr int defaultImageTolerance = 2;

ImageMatch compareImages(const QImage &actual, const QImage &expected, int tolerance = defaultImageTolerance);

// Whether the icon, drawn at the resource's own size, shows that resource image.
ImageMatch iconShowsResource(const QIcon &icon, const QString &resource, int tolerance = defaultImageTolerance);

// Fails the test with the difference when the two pictures do not match.
#define BREVANT_COMPARE_IMAGES(actual, expected)                                                                   \
    do {                                                                                                            \
        const ImageMatch brevantMatch_ = compareImages((actual), (expected));                                       \
        QVERIFY2(brevantMatch_.same, qPrintable(brevantMatch_.difference));                                         \
    } while (false)

// Fails the test when the icon does not show that resource image.
#define BREVANT_VERIFY_ICON(icon, resource)                                                                        \
    do {                                                                                                            \
        const ImageMatch brevantMatch_ = iconShowsResource((icon), (resource));                                     \
        QVERIFY2(brevantMatch_.same, qPrintable(brevantMatch_.difference));                                         \
    } while (false)

#endif // IMAGECOMPARE_H
