#include "support/imagecompare.h"
#include "support/testmain.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPixmap>

namespace {

struct IconEntry
{
    const char *name;
    int width;
    int height;
};

const IconEntry collection[] = {
    {"addFieldIcon", 32, 32},
    {"addIcon", 48, 48},
    {"addTableIcon", 48, 48},
    {"arrowDx", 24, 24},
    {"ArrowSx", 24, 24},
    {"calcIcon", 48, 48},
    {"cancelIcon", 48, 48},
    {"changeIconIcon", 32, 32},
    {"clearAllIcon", 48, 48},
    {"clearIcon", 48, 48},
    {"dbNameIcon", 24, 24},
    {"editIcon", 32, 32},
    {"exitIcon", 32, 32},
    {"exportAllIcon", 24, 24},
    {"exportAllIconTxt", 48, 48},
    {"exportAllStructIcon", 45, 45},
    {"exportFwkIcon", 48, 48},
    {"exportIcon", 48, 48},
    {"exportSingleIcon", 48, 48},
    {"exportStructIcon", 45, 45},
    {"generalIcon", 48, 48},
    {"hideListIcon", 32, 32},
    {"imageIcon", 48, 48},
    {"importIcon", 32, 32},
    {"importTableStructureIcon", 32, 32},
    {"InfoIcon", 32, 32},
    {"ledOffIcon", 48, 48},
    {"ledOnIcon", 48, 48},
    {"listIcon", 48, 48},
    {"newDbIcon", 48, 48},
    {"nextIcon", 22, 22},
    {"okIcon", 44, 45},
    {"openDbIcon", 43, 37},
    {"pdfIcon", 32, 32},
    {"prevIcon", 22, 22},
    {"refreshCalcIcon", 48, 48},
    {"removeItemIcon", 32, 32},
    {"removeTableIcon", 48, 48},
    {"returnIcon", 22, 22},
    {"viewAreaIcon", 22, 22},
    {"zoomFitIcon", 48, 48},
    {"zoomInIcon", 48, 48},
    {"zoomOutIcon", 48, 48},
};

} // namespace

class TestIconCollection : public QObject
{
    Q_OBJECT

private slots:
    void iconLoads_data();
    void iconLoads();
    void collectionHoldsExactlyTheListedNames();
    void everyImageDiffers();
    void desktopIconIsItsOwnImage();
};

void TestIconCollection::iconLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const IconEntry &entry : collection)
        QTest::newRow(entry.name) << QString::fromLatin1(entry.name) << QSize(entry.width, entry.height);
}

void TestIconCollection::iconLoads()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const QPixmap withSlash(QStringLiteral(":/") + name);
    QVERIFY2(!withSlash.isNull(), qPrintable(name));
    QCOMPARE(withSlash.size(), size);

    // Some operations name the icons without the slash after the colon.
    const QPixmap withoutSlash(QStringLiteral(":") + name);
    QVERIFY(!withoutSlash.isNull());
    BREVANT_COMPARE_IMAGES(withoutSlash.toImage(), withSlash.toImage());

    const QImage image = withSlash.toImage();
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestIconCollection::collectionHoldsExactlyTheListedNames()
{
    QStringList expected;
    for (const IconEntry &entry : collection)
        expected << QString::fromLatin1(entry.name);
    QStringList found = QDir(QStringLiteral(":/")).entryList(QDir::Files);
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void TestIconCollection::everyImageDiffers()
{
    QList<QPair<QString, QImage>> seen;
    for (const IconEntry &entry : collection) {
        const QString name = QString::fromLatin1(entry.name);
        const QImage image(QStringLiteral(":/") + name);
        QVERIFY(!image.isNull());
        // Not even within the tolerance that tests allow for rounding.
        for (const auto &earlier : seen)
            QVERIFY2(!compareImages(image, earlier.second), qPrintable(name + QStringLiteral(" looks like ") + earlier.first));
        seen.append({name, image});
    }
}

void TestIconCollection::desktopIconIsItsOwnImage()
{
    const QString sourceDir = qEnvironmentVariable("BREVANT_SOURCE_DIR");
    if (sourceDir.isEmpty())
        QSKIP("BREVANT_SOURCE_DIR is not set");
    const QImage desktop(QDir(sourceDir).filePath(QStringLiteral("resources/brevant.png")));
    QVERIFY(!desktop.isNull());
    QCOMPARE(desktop.size(), QSize(48, 48));
    QVERIFY(desktop.hasAlphaChannel());
    QVERIFY(!compareImages(desktop, QImage(QStringLiteral(":/listIcon"))));
}

BREVANT_TEST_MAIN(TestIconCollection)
#include "tst_iconcollection.moc"
