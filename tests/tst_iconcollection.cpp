/*
 * Checks the icon resources and how they are shared. Each entry of collection must load as :/name,
 * :name and :/png/name.png at its listed size, with a transparent top-left pixel and the same
 * pixels under all three spellings. The resource folders must hold exactly those names, and no two
 * pictures may match. collectionIcon must hand back one decoded icon for every spelling of a name,
 * and two freshly built record forms must show buttons whose icons share a cache key.
 */
#include "mainwindow/iconcollection.h"
#include "records/inputdataform.h"
#include "records/outputdataform.h"
#include "support/imagecompare.h"
#include "support/testmain.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <memory>

namespace {

// Resource name of one icon and the pixel size it must load at.
struct IconEntry
{
    const char *name;
    int width;
    int height;
};

// The full list of icons: both :/ and :/png must hold exactly these names, so an icon added to or
// removed from the resources needs its entry here. Names compare with their exact case, as ArrowSx
// and InfoIcon show.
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
    void collectionIconIsDecodedOnce();
    void rowButtonsShareTheirIcons_data();
    void rowButtonsShareTheirIcons();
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

    // The forms and collectionIcon() name it by its file.
    const QPixmap byFile(QStringLiteral(":/png/") + name + QStringLiteral(".png"));
    QVERIFY(!byFile.isNull());
    BREVANT_COMPARE_IMAGES(byFile.toImage(), withSlash.toImage());

    // Each icon must carry alpha and have a fully transparent top-left pixel.
    const QImage image = withSlash.toImage();
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestIconCollection::collectionHoldsExactlyTheListedNames()
{
    QStringList expected;
    for (const IconEntry &entry : collection)
        expected << QString::fromLatin1(entry.name);
    // Lists the aliases at the root of the resources; both lists are sorted before comparing,
    // since entryList order need not follow the table.
    QStringList found = QDir(QStringLiteral(":/")).entryList(QDir::Files);
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);

    QStringList files = QDir(QStringLiteral(":/png")).entryList(QDir::Files);
    // Strips the extension so that the file names compare with the bare names.
    files.replaceInStrings(QStringLiteral(".png"), QString());
    files.sort();
    QCOMPARE(files, expected);
}

void TestIconCollection::everyImageDiffers()
{
    QList<QPair<QString, QImage>> seen;
    // Compares every icon with each earlier one, so 43 entries give 903 pairs.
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
    // Reads the desktop icon from the source tree named by an environment variable, and skips when
    // that variable is unset.
    const QString sourceDir = qEnvironmentVariable("BREVANT_SOURCE_DIR");
    if (sourceDir.isEmpty())
        QSKIP("BREVANT_SOURCE_DIR is not set");
    const QImage desktop(QDir(sourceDir).filePath(QStringLiteral("resources/brevant.png")));
    QVERIFY(!desktop.isNull());
    QCOMPARE(desktop.size(), QSize(48, 48));
    QVERIFY(desktop.hasAlphaChannel());
    // The desktop icon has the same 48 × 48 size as listIcon but must not reuse its picture.
    QVERIFY(!compareImages(desktop, QImage(QStringLiteral(":/listIcon"))));
}

// Every way of naming an icon reaches the same decoded pictures.
void TestIconCollection::collectionIconIsDecodedOnce()
{
    const QIcon first = collectionIcon(QStringLiteral(":/ledOnIcon"));
    BREVANT_VERIFY_ICON(first, QStringLiteral(":/ledOnIcon"));
    // Equal cache keys mean the same icon data, so the three spellings reach one decoded icon
    // rather than three.
    for (const QString &name : {QStringLiteral(":/ledOnIcon"), QStringLiteral(":ledOnIcon"), QStringLiteral("ledOnIcon")})
        QCOMPARE(collectionIcon(name).cacheKey(), first.cacheKey());
    // A different name gives a different key, so the cache keeps separate names apart.
    QVERIFY(collectionIcon(QStringLiteral(":ledOffIcon")).cacheKey() != first.cacheKey());
}

// Pages build these rows at every change of table: two rows show the same pictures, not
// copies decoded for each.
void TestIconCollection::rowButtonsShareTheirIcons_data()
{
    // viewRow picks the view form (outputDataForm) or the editor form (inputDataForm); button is a
    // child's object name and resource the picture it must show. Several view buttons share
    // viewAreaIcon.
    QTest::addColumn<bool>("viewRow");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("resource");

    QTest::newRow("view: VAI") << true << "pbXView" << ":/viewAreaIcon";
    QTest::newRow("view: mail") << true << "pbMail" << ":/addIcon";
    QTest::newRow("view: sub-table") << true << "pbSubTable" << ":/viewAreaIcon";
    QTest::newRow("view: Trova") << true << "pbLink" << ":/viewAreaIcon";
    QTest::newRow("view: PDF") << true << "pbViewPdf" << ":/pdfIcon";
    QTest::newRow("view: image") << true << "pbViewImage" << ":/imageIcon";
    QTest::newRow("editor: image") << false << "pbViewImage" << ":/imageIcon";
    QTest::newRow("editor: PDF") << false << "pbViewPdf" << ":/pdfIcon";
}

void TestIconCollection::rowButtonsShareTheirIcons()
{
    QFETCH(bool, viewRow);
    QFETCH(QString, button);
    QFETCH(QString, resource);

    // Each call builds a new form, so the two rows below are separate widgets, each owned by its
    // pointer.
    const auto makeRow = [viewRow]() -> std::unique_ptr<QWidget> {
        if (viewRow)
            return std::make_unique<outputDataForm>();
        return std::make_unique<inputDataForm>();
    };
    const std::unique_ptr<QWidget> first = makeRow();
    const std::unique_ptr<QWidget> second = makeRow();
    const QIcon icon = first->findChild<QPushButton *>(button)->icon();
    BREVANT_VERIFY_ICON(icon, resource);
    // The second form's button must carry the first one's icon data, not a fresh copy with its own
    // key.
    QCOMPARE(second->findChild<QPushButton *>(button)->icon().cacheKey(), icon.cacheKey());
}

BREVANT_TEST_MAIN(TestIconCollection)
#include "tst_iconcollection.moc"
