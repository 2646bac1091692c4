/*
 * Drives the ImageBox dialog through its child widgets, found by object name, inside a temporary
 * working folder. A stored path is shown relative to the base path and scaled down to fit 350
 * pixels, while paths that lead outside the base folder by .., by an absolute path or by a
 * symbolic link show nothing. The zoom buttons double and halve within limits, fit scales into the
 * frame, and picking goes through a fake file chooser. On OK a picked file is copied into the
 * folder name under the base path and acceptedFile gives its relative path. A folder outside the
 * base, or a copy that leaves no file, gives refusedFile with the picked path and a reason, and
 * cancelling or having nothing picked gives neither.
 */
#include "records/imagebox.h"

#include "support/endlessfiles.h"
#include "support/fakefilechooser.h"
#include "support/hangguard.h"
#include "support/tempworkdir.h"
#include "support/imagecompare.h"
#include "support/testmain.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A gradient, so that a picture scaled from another one can be told apart by its pixels.
void writePng(const QString &path, int width, int height)
{
    // Makes the parent folders first, since tests write into folders that do not exist yet. Red
    // and green follow x and y: pixel (20, 1) has red 260 % 256 = 4 and green 17.
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 13 % 256, y * 17 % 256, 90));
    }
    QVERIFY(picture.save(path, "PNG"));
}

// A missing or unreadable file gives a 0 × 0 size, which never equals the picture sizes the tests
// expect.
QSize pictureSize(const QString &path)
{
    return QImage(path).size();
}

QPixmap shown(const ImageBox &box)
{
    // The picture the dialog shows, null when it shows none.
    return box.findChild<QLabel *>("lbImage")->pixmap(Qt::ReturnByValue);
}

QString pathText(const ImageBox &box)
{
    return box.findChild<QLineEdit *>("leImage")->text();
}

void press(const ImageBox &box, const char *button)
{
    box.findChild<QPushButton *>(button)->click();
}

void pressOk(const ImageBox &box)
{
    box.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void pressCancel(const ImageBox &box)
{
    box.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

} // namespace

class TestImageBox : public QObject
{
    Q_OBJECT

private slots:
    void newDialog();
    void storedImage_data();
    void storedImage();
    void storedImageThatCannotBeShown_data();
    void storedImageThatCannotBeShown();
    void zoomInLimit_data();
    void zoomInLimit();
    void zoomOutStopsAtFourPixels();
    void zoomInStartsFromTheLoadedImage();
    void fit_data();
    void fit();
    void pickAndAccept_data();
    void pickAndAccept();
    void emptyFolderLandsInTheDatabaseFolder_data();
    void emptyFolderLandsInTheDatabaseFolder();
    void cancelKeepsThePick();
    void acceptWithoutImage_data();
    void acceptWithoutImage();
    void folderOutsideTheDatabase_data();
    void folderOutsideTheDatabase();
    void copyThatLeavesNoFile_data();
    void copyThatLeavesNoFile();
};

void TestImageBox::newDialog()
{
    ImageBox box;
    QCOMPARE(box.windowTitle(), QString("IMAGE"));
    auto *add = box.findChild<QPushButton *>("pbAddReplace");
    QCOMPARE(add->text(), QString("Aggiungi/Sostituisci"));
    QCOMPARE(add->toolTip(), QString("Aggiungi/Sostituisci Immagine"));
    QVERIFY(shown(box).isNull());
}

void TestImageBox::storedImage_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("displayed");

    // Pictures up to 350 on each side show as they are; a larger side is brought down to 350 with
    // the ratio kept, e.g. 351 × 10 gives 10 × 350 / 351 = 9.97, kept as 9.
    QTest::newRow("small") << QSize(20, 30) << QSize(20, 30);
    QTest::newRow("largest unscaled") << QSize(350, 350) << QSize(350, 350);
    QTest::newRow("one pixel too wide") << QSize(351, 10) << QSize(350, 9);
    QTest::newRow("one pixel too tall") << QSize(10, 351) << QSize(9, 350);
}

void TestImageBox::storedImage()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, displayed);

    TempWorkDir work;
    writePng(work.filePath("TABLES_DOC/Clienti_Rossi/foto.png"), picture.width(), picture.height());

    ImageBox box;
    // The base path ends with a slash; the path field then shows the stored relative path as it
    // was given.
    box.setBasePath(work.path() + "/");
    box.showImage("TABLES_DOC/Clienti_Rossi/foto.png");
    QCOMPARE(shown(box).size(), displayed);
    QCOMPARE(pathText(box), QString("TABLES_DOC/Clienti_Rossi/foto.png"));
}

void TestImageBox::storedImageThatCannotBeShown_data()
{
    QTest::addColumn<QString>("stored");

    // The picture lies just above the database folder, where an unchecked path would find it.
    QTest::newRow("missing") << "TABLES_DOC/nulla.png";
    QTest::newRow("empty") << "";
    QTest::newRow("parent folder") << "../x.png";
    QTest::newRow("absolute") << "@ABSOLUTE@";
    QTest::newRow("linked folder leading out") << "TABLES_DOC/fuori/x.png";
    QTest::newRow("linked file leading out") << "TABLES_DOC/collegato.png";
}

void TestImageBox::storedImageThatCannotBeShown()
{
    QFETCH(QString, stored);

    TempWorkDir work;
    // Lays out the escapes: x.png sits above db, fuori links back to the working folder and
    // collegato.png links to x.png, while foto.png is a valid picture inside.
    writePng(work.filePath("x.png"), 20, 20);
    writePng(work.filePath("db/TABLES_DOC/foto.png"), 20, 20);
    QVERIFY(QFile::link(work.path(), work.filePath("db/TABLES_DOC/fuori")));
    QVERIFY(QFile::link(work.filePath("x.png"), work.filePath("db/TABLES_DOC/collegato.png")));
    // An absolute path depends on the temporary folder, so the data row carries a placeholder
    // swapped in here.
    if (stored == "@ABSOLUTE@")
        stored = work.filePath("x.png");

    ImageBox box;
    box.setBasePath(work.filePath("db") + "/");
    // Showing a valid picture first proves that the next call clears it, not that nothing was ever
    // shown.
    box.showImage("TABLES_DOC/foto.png");
    QVERIFY(!shown(box).isNull());

    box.showImage(stored);
    QVERIFY(shown(box).isNull());
    QCOMPARE(pathText(box), stored);
    // Zooming in or fitting must not bring a refused picture back.
    press(box, "pbzoomplus");
    press(box, "pbZoomFit");
    QVERIFY(shown(box).isNull());
}

void TestImageBox::zoomInLimit_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("zoomed");

    // A width of 4999 still doubles, to 9998 × 2; at 5000 the picture is left as it is.
    QTest::newRow("4999 doubles") << 4999 << QSize(9998, 2);
    QTest::newRow("5000 stays") << 5000 << QSize(5000, 1);
}

void TestImageBox::zoomInLimit()
{
    QFETCH(int, width);
    QFETCH(QSize, zoomed);

    TempWorkDir work;
    writePng(work.filePath("wide.png"), width, 1);
    FakeFileChooser chooser;
    chooser.willReturn(work.filePath("wide.png"));

    // Wide enough for the picked image to be shown unscaled.
    ImageBox box;
    box.resize(5400, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The fake chooser hands back wide.png, so this press loads it with no real dialog.
    press(box, "pbAddReplace");
    QCOMPARE(shown(box).size(), QSize(width, 1));

    press(box, "pbzoomplus");
    QCOMPARE(shown(box).size(), zoomed);
}

void TestImageBox::zoomOutStopsAtFourPixels()
{
    TempWorkDir work;
    writePng(work.filePath("small.png"), 4, 4);

    ImageBox box;
    box.showImage("small.png"); // no base path: the working folder is the database folder
    QCOMPARE(shown(box).size(), QSize(4, 4));
    // 4 × 4 halves to 2 × 2, and a second press leaves 2 × 2.
    press(box, "pbzoomminus");
    QCOMPARE(shown(box).size(), QSize(2, 2));
    press(box, "pbzoomminus");
    QCOMPARE(shown(box).size(), QSize(2, 2));
}

void TestImageBox::zoomInStartsFromTheLoadedImage()
{
    TempWorkDir work;
    writePng(work.filePath("foto.png"), 16, 16);
    const QPixmap original(work.filePath("foto.png"));

    ImageBox box;
    box.setBasePath(work.path() + "/");
    box.showImage("foto.png");
    press(box, "pbzoomminus");
    press(box, "pbzoomminus");
    // 16 × 16 halved twice gives 4 × 4.
    const QPixmap twiceHalved = shown(box);
    QCOMPARE(twiceHalved.size(), QSize(4, 4));

    // The 8 × 8 result must match the original scaled down, and differ from the 4 × 4 picture
    // scaled up.
    press(box, "pbzoomplus");
    const QImage zoomed = shown(box).toImage();
    QCOMPARE(zoomed.size(), QSize(8, 8));
    BREVANT_COMPARE_IMAGES(zoomed, original.scaled(8, 8, Qt::KeepAspectRatio, Qt::FastTransformation).toImage());
    QVERIFY(!compareImages(zoomed, twiceHalved.scaled(8, 8, Qt::KeepAspectRatio, Qt::FastTransformation).toImage()));
}

void TestImageBox::fit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("larger");

    QTest::newRow("larger than the frame") << QSize(1000, 500) << true;
    QTest::newRow("smaller than the frame") << QSize(20, 20) << false;
}

void TestImageBox::fit()
{
    QFETCH(QSize, picture);
    QFETCH(bool, larger);

    TempWorkDir work;
    writePng(work.filePath("foto.png"), picture.width(), picture.height());

    ImageBox box;
    box.setBasePath(work.path() + "/");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showImage("foto.png");
    // Two zoom-ins first, so fit must undo an enlarged view.
    press(box, "pbzoomplus");
    press(box, "pbzoomplus");

    press(box, "pbZoomFit");
    // The room is the frame less 10 pixels on each axis; the check below keeps the 1000-wide case
    // really larger than it.
    const QSize room = box.findChild<QFrame *>("imageFrame")->size() - QSize(10, 10);
    QVERIFY(room.width() < 1000);
    // A larger picture is scaled into the room with its ratio kept; a smaller one is not enlarged.
    QCOMPARE(shown(box).size(), larger ? picture.scaled(room, Qt::KeepAspectRatio) : picture);
}

void TestImageBox::pickAndAccept_data()
{
    QTest::addColumn<bool>("alreadyThere");

    QTest::newRow("new file") << false;
    QTest::newRow("file of that name kept") << true;
}

void TestImageBox::pickAndAccept()
{
    QFETCH(bool, alreadyThere);

    TempWorkDir work;
    const QString picked = work.filePath("Scaricati/cat.png");
    writePng(picked, 5, 5);
    // Only TABLES_DOC exists, so the record folder Clienti_Rossi has to be made by the box.
    QDir().mkpath(work.filePath("db/TABLES_DOC"));
    const QString copy = work.filePath("db/TABLES_DOC/Clienti_Rossi/cat.png");
    // A file of the same name placed there first shows whether OK overwrites it.
    if (alreadyThere)
        writePng(copy, 3, 3);

    FakeFileChooser chooser;
    chooser.willReturn(picked);
    ImageBox box;
    QSignalSpy accepted(&box, &ImageBox::acceptedFile);
    box.setFolderName("TABLES_DOC/Clienti_Rossi");
    box.setBasePath(work.filePath("db") + "/");
    box.show();
    press(box, "pbAddReplace");

    // The chooser records each call: exactly one, with this caption, start folder and filter.
    QCOMPARE(chooser.calls().size(), 1);
    QCOMPARE(chooser.calls().first().caption, QString("Open File"));
    QCOMPARE(chooser.calls().first().dir, QString("/home"));
    QCOMPARE(chooser.calls().first().filter, QString("Images (*.png *.jpg *.jpeg *.bmp *.tif)"));
    // Before OK the path field shows the picked absolute path and the picture is already shown.
    QCOMPARE(pathText(box), picked);
    QCOMPARE(shown(box).size(), QSize(5, 5));

    pressOk(box);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(accepted.count(), 1);
    // The signal carries the path relative to the base: folder name and file name joined by a
    // slash.
    QCOMPARE(accepted.first(), QVariantList{"TABLES_DOC/Clienti_Rossi/cat.png"});
    // An existing file keeps its 3 × 3 picture, and acceptedFile is still sent.
    QCOMPARE(pictureSize(copy), alreadyThere ? QSize(3, 3) : QSize(5, 5));
}

void TestImageBox::emptyFolderLandsInTheDatabaseFolder_data()
{
    QTest::addColumn<bool>("workingFolder");

    QTest::newRow("database folder") << false;
    QTest::newRow("working folder as database folder") << true;
}

void TestImageBox::emptyFolderLandsInTheDatabaseFolder()
{
    QFETCH(bool, workingFolder);

    TempWorkDir work;
    const QString picked = work.filePath("Scaricati/cat.png");
    writePng(picked, 5, 5);
    QDir().mkpath(work.filePath("db"));
    // With an empty base path the working folder serves as the base, so the copy is looked for
    // there.
    const QString database = workingFolder ? work.path() + "/" : work.filePath("db") + "/";

    FakeFileChooser chooser;
    chooser.willReturn(picked);
    ImageBox box;
    QSignalSpy accepted(&box, &ImageBox::acceptedFile);
    box.setFolderName(QString());
    box.setBasePath(workingFolder ? QString() : database);
    press(box, "pbAddReplace");
    pressOk(box);

    QCOMPARE(accepted.count(), 1);
    // An empty folder name leaves a leading slash before the file name, and the file lands right
    // in the base folder.
    QCOMPARE(accepted.first(), QVariantList{"/cat.png"});
    QCOMPARE(pictureSize(database + "cat.png"), QSize(5, 5));
}

void TestImageBox::cancelKeepsThePick()
{
    TempWorkDir work;
    const QString picked = work.filePath("Scaricati/cat.png");
    writePng(picked, 5, 5);
    QDir().mkpath(work.filePath("TABLES_DOC"));
    const QString copy = work.filePath("TABLES_DOC/Clienti_Rossi/cat.png");

    FakeFileChooser chooser;
    chooser.willReturn(picked);
    ImageBox box;
    QSignalSpy accepted(&box, &ImageBox::acceptedFile);
    box.setFolderName("TABLES_DOC/Clienti_Rossi");
    box.setBasePath(work.path() + "/");
    box.show();
    press(box, "pbAddReplace");
    pressCancel(box);

    QVERIFY(!box.isVisible());
    QCOMPARE(accepted.count(), 0);
    // Cancel sends nothing and copies nothing.
    QVERIFY(!QFileInfo::exists(copy));

    // Shown again for the same field: OK still hands back the earlier pick.
    box.showImage("TABLES_DOC/altro.png");
    box.show();
    pressOk(box);
    QCOMPARE(accepted.count(), 1);
    // Only this OK makes the copy, into the folder set before the first pick.
    QCOMPARE(accepted.first(), QVariantList{"TABLES_DOC/Clienti_Rossi/cat.png"});
    QCOMPARE(pictureSize(copy), QSize(5, 5));
}

void TestImageBox::acceptWithoutImage_data()
{
    QTest::addColumn<QStringList>("picks"); // what each file dialog returns, "" = cancelled
    QTest::addColumn<bool>("viewOnly");

    // Cases: no pick at all, a cancelled pick, a good pick followed by a cancelled one, and a good
    // pick in view-only mode.
    QTest::newRow("never picked") << QStringList() << false;
    QTest::newRow("pick cancelled") << QStringList{""} << false;
    QTest::newRow("last pick cancelled") << QStringList{"@PICTURE@", ""} << false;
    QTest::newRow("view only") << QStringList{"@PICTURE@"} << true;
}

void TestImageBox::acceptWithoutImage()
{
    QFETCH(QStringList, picks);
    QFETCH(bool, viewOnly);

    TempWorkDir work;
    const QString picture = work.filePath("Scaricati/cat.png");
    writePng(picture, 5, 5);
    QDir().mkpath(work.filePath("db/TABLES_DOC"));

    FakeFileChooser chooser;
    for (const QString &pick : picks)
        chooser.willReturn(pick == "@PICTURE@" ? picture : pick);
    ImageBox box;
    QSignalSpy accepted(&box, &ImageBox::acceptedFile);
    QSignalSpy refused(&box, &ImageBox::refusedFile);
    box.setViewOnly(viewOnly);
    box.setFolderName("TABLES_DOC/Clienti_Rossi");
    box.setBasePath(work.filePath("db") + "/");
    box.show();
    for (int i = 0; i < picks.size(); ++i)
        press(box, "pbAddReplace");
    // A cancelled last pick clears the path field and the picture, dropping the earlier good pick.
    if (!picks.isEmpty() && picks.last().isEmpty()) {
        QCOMPARE(pathText(box), QString());
        QVERIFY(shown(box).isNull());
    }
    pressOk(box);

    QVERIFY(!box.isVisible());
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(refused.count(), 0); // nothing was picked: nothing to refuse
    // No record folder is made when nothing is copied.
    QVERIFY(!QFileInfo::exists(work.filePath("db/TABLES_DOC/Clienti_Rossi")));
}

void TestImageBox::folderOutsideTheDatabase_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("escape"); // where an unchecked copy would land, under the working folder

    // The first two rows escape with .., the absolute one names a folder outside db, C:/fuori
    // would make db/C: if taken as a relative path, and fuori under TABLES_DOC is a link leading
    // to altrove.
    QTest::newRow("parent folder") << "../fuori" << "fuori";
    QTest::newRow("climbs back out") << "TABLES_DOC/../../fuori" << "fuori";
    QTest::newRow("absolute") << "@ABSOLUTE@" << "assoluta";
    QTest::newRow("drive") << "C:/fuori" << "db/C:";
    QTest::newRow("linked folder leading out") << "TABLES_DOC/fuori" << "altrove/cat.png";
}

void TestImageBox::folderOutsideTheDatabase()
{
    QFETCH(QString, folder);
    QFETCH(QString, escape);

    TempWorkDir work;
    const QString picked = work.filePath("Scaricati/cat.png");
    writePng(picked, 5, 5);
    QDir().mkpath(work.filePath("db/TABLES_DOC"));
    QDir().mkpath(work.filePath("altrove"));
    // fuori inside the documents folder is a symbolic link to altrove, which lies outside db.
    QVERIFY(QFile::link(work.filePath("altrove"), work.filePath("db/TABLES_DOC/fuori")));
    if (folder == "@ABSOLUTE@")
        folder = work.filePath("assoluta");

    FakeFileChooser chooser;
    chooser.willReturn(picked);
    ImageBox box;
    QSignalSpy accepted(&box, &ImageBox::acceptedFile);
    QSignalSpy refused(&box, &ImageBox::refusedFile);
    box.setFolderName(folder);
    box.setBasePath(work.filePath("db") + "/");
    box.show();
    press(box, "pbAddReplace");
    pressOk(box);

    QVERIFY(!box.isVisible());
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(refused.count(), 1);
    // refusedFile carries the picked path first and a non-empty reason second.
    QCOMPARE(refused.first().first().toString(), picked);
    QVERIFY(!refused.first().at(1).toString().isEmpty()); // why, for the message
    // Nothing may appear where the unchecked copy would have gone.
    QVERIFY(!QFileInfo::exists(work.filePath(escape)));
}

void TestImageBox::copyThatLeavesNoFile_data()
{
    QTest::addColumn<QString>("picked"); // under the working folder
    QTest::addColumn<bool>("documentsRoot"); // whether db/TABLES_DOC exists
    QTest::addColumn<QString>("endless"); // the kind of endless file picked, "" for none

    // Cases where no copy can be left: a missing source, a folder picked as source, a missing
    // documents root above the record folder, and endless sources made by EndlessFiles.
    QTest::newRow("source gone") << "Scaricati/sparito.png" << true << "";
    QTest::newRow("source is a folder") << "Scaricati" << true << "";
    QTest::newRow("folder cannot be made") << "Scaricati/cat.png" << false << "";
    // Shown at once as no picture, never read.
    QTest::newRow("source is a FIFO") << "Scaricati/coda.png" << true << "fifo";
    QTest::newRow("source leads to /dev/zero") << "Scaricati/zero.png" << true << "/dev/zero";
    QTest::newRow("source leads to /dev/urandom") << "Scaricati/caso.png" << true << "/dev/urandom";
}

void TestImageBox::copyThatLeavesNoFile()
{
    QFETCH(QString, picked);
    QFETCH(bool, documentsRoot);
    QFETCH(QString, endless);

    TempWorkDir work;
    writePng(work.filePath("Scaricati/cat.png"), 5, 5);
    // In the folder case only db exists, so TABLES_DOC is missing above the record folder.
    QDir().mkpath(work.filePath(documentsRoot ? "db/TABLES_DOC" : "db"));
    if (!endless.isEmpty())
        EndlessFiles::make(endless, work.filePath(picked));

    FakeFileChooser chooser;
    chooser.willReturn(work.filePath(picked));
    ImageBox box;
    QSignalSpy accepted(&box, &ImageBox::acceptedFile);
    QSignalSpy refused(&box, &ImageBox::refusedFile);
    // One level is made: the folder of the record, not the documents root above it.
    box.setFolderName("TABLES_DOC/Clienti_Rossi");
    box.setBasePath(work.filePath("db") + "/");
    box.show();
    {
        // The pick and OK, the steps that would read the source, run under a guard labelled with
        // the picked path.
        const HangGuard guard("picking " + picked.toStdString());
        press(box, "pbAddReplace");
        // Only the real cat.png shows a picture; every other source shows none.
        QCOMPARE(shown(box).isNull(), picked != "Scaricati/cat.png");
        pressOk(box);
    }

    QVERIFY(!box.isVisible());
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(refused.count(), 1);
    // The record folder holds nothing, whether or not it was made, since entryList on a missing
    // folder is empty too.
    QCOMPARE(QDir(work.filePath("db/TABLES_DOC/Clienti_Rossi")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

BREVANT_TEST_MAIN(TestImageBox)
#include "tst_imagebox.moc"
