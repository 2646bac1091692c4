/*
 * Checks compareImages and iconShowsResource against icons loaded from the Qt resources. The
 * compare rows pair an actual and an expected image with whether they should count as the same.
 * edgesOffBy builds near-copies whose semi-transparent pixels differ by a chosen step in green, so
 * the rows show that steps of 1 and 2 still match and a step of 3 does not. A match's difference
 * text must be empty exactly when the images match. For a single changed pixel, that text must
 * name the pixel and the size of the change.
 */
#include "support/imagecompare.h"
#include "support/testmain.h"

#include <QIcon>

namespace {

QImage resource(const char *name)
{
    // Converting to ARGB32 gives every comparison the same pixel format, whatever format the
    // resource file decodes to.
    return QImage(QStringLiteral(":/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
}

// The picture with every semi-transparent pixel moved by `step` in its green channel,
// the rounding another CPU gives edge pixels.
QImage edgesOffBy(const QImage &image, int step)
{
    // In premultiplied form a channel may not exceed alpha, which is why the step is applied only
    // when green plus step stays at or below alpha.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = row[x];
            // Only edge pixels move: opaque and fully transparent pixels are skipped. For example,
            // alpha 128 with green 127 and step 2 would give 129, above alpha, so that pixel is
            // left as it is.
            if (qAlpha(p) > 0 && qAlpha(p) < 255 && qGreen(p) + step <= qAlpha(p))
                row[x] = qRgba(qRed(p), qGreen(p) + step, qBlue(p), qAlpha(p));
        }
    }
    return result;
}

} // namespace

class TestImageCompare : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void differenceNamesThePixel();
    void iconShowsItsOwnResourceOnly();
};

void TestImageCompare::compare_data()
{
    QTest::addColumn<QImage>("actual");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<bool>("same");

    const QImage list = resource("listIcon");
    QImage blank(list.size(), QImage::Format_ARGB32);
    blank.fill(Qt::transparent);

    QTest::newRow("the same picture") << list << list << true;
    QTest::newRow("edges off by 1") << edgesOffBy(list, 1) << list << true;
    QTest::newRow("edges off by 2") << edgesOffBy(list, 2) << list << true;
    QTest::newRow("edges off by 3") << edgesOffBy(list, 3) << list << false;
    QTest::newRow("another icon of the same size") << resource("generalIcon") << list << false;
    // Half the size: the pixels are never reached, because the sizes already differ.
    QTest::newRow("another size") << list.scaled(list.size() / 2) << list << false;
    QTest::newRow("a blank image") << blank << list << false;
    // A null actual image against a valid expected one must be reported as different, not crash.
    QTest::newRow("a null image") << QImage() << list << false;
}

void TestImageCompare::compare()
{
    QFETCH(QImage, actual);
    QFETCH(QImage, expected);
    QFETCH(bool, same);

    // Guards the fixture: a resource that failed to load would make every row compare against a
    // null image.
    QVERIFY(!expected.isNull());
    const ImageMatch match = compareImages(actual, expected);
    QCOMPARE(match.same, same);
    // The difference text and the verdict must agree: text only when the images differ.
    QCOMPARE(match.difference.isEmpty(), same);
}

void TestImageCompare::differenceNamesThePixel()
{
    QImage expected(4, 3, QImage::Format_ARGB32);
    expected.fill(qRgba(10, 20, 30, 255));
    QImage actual = expected;
    // One pixel's green goes from 20 to 25, so the text must name (2, 1) and a difference of 5.
    actual.setPixel(2, 1, qRgba(10, 25, 30, 255));

    const ImageMatch match = compareImages(actual, expected);
    QVERIFY(!match.same);
    QVERIFY2(match.difference.contains(QLatin1String("(2, 1)")), qPrintable(match.difference));
    QVERIFY2(match.difference.contains(QLatin1String("off by 5")), qPrintable(match.difference));
}

void TestImageCompare::iconShowsItsOwnResourceOnly()
{
    const QIcon list(QStringLiteral(":/listIcon"));
    const QIcon general(QStringLiteral(":/generalIcon"));

    QVERIFY(iconShowsResource(list, QStringLiteral(":/listIcon")));
    QVERIFY(iconShowsResource(general, QStringLiteral(":/generalIcon")));
    // Two icons swapped: each is told apart from the other's resource.
    QVERIFY(!iconShowsResource(list, QStringLiteral(":/generalIcon")));
    QVERIFY(!iconShowsResource(general, QStringLiteral(":/listIcon")));
    // A null icon shows no resource at all.
    QVERIFY(!iconShowsResource(QIcon(), QStringLiteral(":/listIcon")));
}

BREVANT_TEST_MAIN(TestImageCompare)
#include "tst_imagecompare.moc"
