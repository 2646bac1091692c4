/*
 * Tests outputDataForm, one read-only row of a record view: a label with the field's name and a
 * value shown by one of several widgets, chosen by the field's type. display selects and fills
 * those widgets, formats amounts and draws picture thumbnails from files under the database
 * folder. The row's buttons open files, mail and web addresses, whose requests the tests read back
 * from UrlRecorder's urls list, or emit goToList, goToFilter and goToSubList for the record view.
 * TempWorkDir gives each test its own folder, and relative paths made after it land inside it.
 * stateOf lets a row that was reset and set up again be compared with a newly built row.
 */
#include "records/outputdataform.h"

#include "support/testmain.h"
#include "support/tempworkdir.h"
#include "support/urlrecorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/stat.h>

namespace {

// shownValueWidgets reports names in this order, so the expected lists in display_data follow it
// too.
const QStringList valueWidgets = {"leData", "cbData", "lbUrl", "imageFrame", "pbXView",
                                  "pbMail", "pbSubTable", "pbLink", "pbViewPdf"};

// Finds a child by object name and stops the whole run with qFatal if it is missing, so a renamed
// widget fails loudly instead of being dereferenced as null.
template <typename T>
T *part(const outputDataForm &row, const QString &name)
{
    T *widget = row.findChild<T *>(name);
    if (!widget)
        qFatal("no widget %s on the row", qPrintable(name));
    return widget;
}

QStringList shownValueWidgets(const outputDataForm &row)
{
    QStringList shown;
    for (const QString &name : valueWidgets) {
        if (!part<QWidget>(row, name)->isHidden())
            shown << name;
    }
    return shown;
}

// QImage::save does not create folders, so the parent path is made first. The picture is one solid
// colour, since only its size matters to the tests.
void writePng(const QString &path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path, "PNG"));
}

// The link a rich-text label hands back when clicked, and the text it shows.
QString hrefOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    // document.begin() is the first block, and its begin() walks that block's text fragments. Only
    // the first block is searched, and the first non-empty anchor wins.
    for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it) {
        const QString href = it.fragment().charFormat().anchorHref();
        if (!href.isEmpty())
            return href;
    }
    return QString();
}

// Gives the text as the label displays it, with markup removed and entities decoded, so a stored
// value can be compared with what the user reads.
QString plainOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// How the record view sets a row up for one field: the record, the relation (when
// `linkedTable` is set) and, for a row that is shown, the label and the value.
struct RowSetUp
{
    // The field type; it also decides the row's record id and table name in apply.
    QString type;
    QString value;
    QString linkedTable;
    bool shown = true;

    void apply(outputDataForm &row, const QString &dbFolder) const
    {
        // Ids come from text lengths, so different setups get different numbers: "IMAGE" gives
        // record 5, and "Roma" linked to "Citta" gives linked record 4.
        row.setRecordId(type.size());
        row.setTable("Tabella" + type);
        row.setRecordTitle("Titolo " + value);
        if (!linkedTable.isEmpty()) {
            row.setLinkedRecord(linkedTable, value.size());
            row.setGoToVisible(true);
        }
        // A row that is not shown keeps its record and relation but never gets a label, a folder
        // or a value.
        if (!shown)
            return;
        row.setLabel(true, "Campo_" + type);
        row.setDbFolder(dbFolder);
        row.display(type, value);
    }
};

// Everything of a row that a user or a slot can see: each part's visibility, texts, tool
// tip, formats, sizes, check state, and what its navigation buttons emit.
QStringList stateOf(outputDataForm &row)
{
    // One line per child widget, in findChildren order, so two rows built from the same form can
    // be compared line by line. Visibility, tool tip, size limits, focus policy, mouse
    // transparency and each kind's texts all count.
    QStringList state;
    for (QWidget *widget : row.findChildren<QWidget *>()) {
        QString line = widget->objectName() + (widget->isHidden() ? " hidden" : " shown") + " tip=" + widget->toolTip()
                       + QString(" min=%1x%2").arg(widget->minimumWidth()).arg(widget->minimumHeight())
                       + QString(" max=%1x%2").arg(widget->maximumWidth()).arg(widget->maximumHeight())
                       + QString(" focus=%1").arg(widget->focusPolicy())
                       + QString(" mouse=%1").arg(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
        if (auto *label = qobject_cast<QLabel *>(widget))
            line += " text=" + label->text() + QString(" format=%1 flags=%2 picture=%3x%4")
                                                   .arg(label->textFormat())
                                                   .arg(label->textInteractionFlags())
                                                   .arg(label->pixmap(Qt::ReturnByValue).width())
                                                   .arg(label->pixmap(Qt::ReturnByValue).height());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            line += " text=" + edit->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            line += " text=" + button->text() + QString(" checked=%1").arg(button->isChecked());
        state << line;
    }
    // The spies are attached only after every widget line is written, so the clicks below cannot
    // change the recorded state.
    QSignalSpy toList(&row, &outputDataForm::goToList);
    QSignalSpy toFilter(&row, &outputDataForm::goToFilter);
    QSignalSpy toSubList(&row, &outputDataForm::goToSubList);
    for (const char *name : {"pbXView", "pbLink", "pbSubTable"})
        part<QPushButton>(row, name)->click();
    // QSignalSpy is a list of argument lists, so the three spies can be joined. Emissions are
    // listed by signal (list, filter, sub-list), not in click order, and each one is written as
    // "emitted" followed by its arguments joined with commas.
    for (const QList<QVariant> &emitted : toList + toFilter + toSubList) {
        QStringList arguments;
        for (const QVariant &argument : emitted)
            arguments << argument.toString();
        state << "emitted " + arguments.join(',');
    }
    return state;
}

} // namespace

class TestOutputDataForm : public QObject
{
    Q_OBJECT

private slots:
    void newRowShowsOnlyItsLabel();
    void buttonTextsAndToolTips();
    void display_data();
    void display();
    void checkBoxIgnoresTheMouse();
    void label_data();
    void label();
    void thumbnail_data();
    void thumbnail();
    void navigationSignals();
    void filesOpenThroughTheDesktop();
    void hostileFilesOpenNothing_data();
    void hostileFilesOpenNothing();
    void mailAddress_data();
    void mailAddress();
    void webAddress_data();
    void webAddress();
    void subTableName_data();
    void subTableName();
    void resetRowIsSetUpAsANewOne_data();
    void resetRowIsSetUpAsANewOne();
};

// Until display runs, every value widget stays hidden. Only the label and its separator line show,
// and the text field is already read-only.
void TestOutputDataForm::newRowShowsOnlyItsLabel()
{
    outputDataForm row;
    QVERIFY(shownValueWidgets(row).isEmpty());
    QVERIFY(!part<QLabel>(row, "lbTitle")->isHidden());
    QVERIFY(!part<QFrame>(row, "line")->isHidden());
    QVERIFY(part<QLineEdit>(row, "leData")->isReadOnly());
}

// The mail button's text starts with a blank and has no tool tip; the image button has a tool tip
// but no text.
void TestOutputDataForm::buttonTextsAndToolTips()
{
    outputDataForm row;
    const struct
    {
        const char *name;
        const char *text;
        const char *toolTip;
    } buttons[] = {
        {"pbViewImage", "", "Visualizza Immagine"}, {"pbViewPdf", "Visualizza", "Visualizza Pdf"},
        {"pbXView", "VAI", "Vai al Record"},        {"pbLink", "Trova", "Trova Records"},
        {"pbSubTable", "Apri", "Apri la tabella"},  {"pbMail", " Send Mail", ""},
    };
    for (const auto &button : buttons) {
        auto *widget = part<QPushButton>(row, button.name);
        QCOMPARE(widget->text(), QString::fromUtf8(button.text));
        QCOMPARE(widget->toolTip(), QString::fromUtf8(button.toolTip));
    }
}

// Each case gives a type, a stored value, the value widgets expected to show and the text expected
// in leData. Types with no special handling, such as "_XDTX_", show in the line edit as stored.
void TestOutputDataForm::display_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("text");

    const QStringList line{"leData"};
    QTest::newRow("string") << "STRING" << "Mario Rossi" << line << "Mario Rossi";
    QTest::newRow("long string") << "LONGSTRING" << "TABLES_DOC/Clienti_Rossi" << line << "TABLES_DOC/Clienti_Rossi";
    QTest::newRow("date as stored") << "DATE" << "01/02/2003" << line << "01/02/2003";
    QTest::newRow("integer as stored") << "INTEGER" << "42" << line << "42";
    QTest::newRow("real as stored") << "REAL" << "1.500000" << line << "1.500000";
    QTest::newRow("relation type") << "_XDTX_" << "Rossi" << line << "Rossi";
    // Amounts are parsed as numbers and shown with two decimals and a euro sign, so "12.499"
    // becomes "12.50€". Text that does not parse, a decimal comma included, is shown unchanged.
    QTest::newRow("money") << "MONEY" << "3.500000" << line << QString::fromUtf8("3.50€");
    QTest::newRow("money rounds") << "MONEY" << "12.499" << line << QString::fromUtf8("12.50€");
    // A text that is no amount shows as it is stored, not as 0.00.
    QTest::newRow("money not a number") << "MONEY" << "abc" << line << "abc";
    QTest::newRow("money with a decimal comma") << "MONEY" << "12,50" << line << "12,50";
    QTest::newRow("money empty") << "MONEY" << "" << line << "";
    // Image and PDF fields show only the file name after the last slash. The image frame shows
    // even though no file exists at that path.
    QTest::newRow("image") << "IMAGE" << "TABLES_DOC/Clienti_Rossi/foto.png" << QStringList{"leData", "imageFrame"}
                           << "foto.png";
    QTest::newRow("image without folder") << "IMAGE" << "foto.png" << QStringList{"leData", "imageFrame"} << "foto.png";
    QTest::newRow("pdf") << "PDF" << "TABLES_DOC/Clienti_Rossi/fattura.pdf" << QStringList{"leData", "pbViewPdf"}
                         << "fattura.pdf";
    QTest::newRow("mail") << "MAIL" << "mario@example.it" << QStringList{"leData", "pbMail"} << "mario@example.it";
    QTest::newRow("bool true") << "BOOL" << "TRUE" << QStringList{"cbData"} << "";
    QTest::newRow("bool false") << "BOOL" << "FALSE" << QStringList{"cbData"} << "";
    QTest::newRow("link") << "LINK" << "Ordini" << QStringList{"pbLink"} << "";
    QTest::newRow("url") << "URL" << "www.example.it" << QStringList{"lbUrl"} << "";
    QTest::newRow("sub-table") << "SUBTABLE" << "anything" << QStringList{"pbSubTable"} << "";
    QTest::newRow("sub-table empty") << "SUBTABLE" << "" << QStringList{"pbSubTable"} << "";
}

// The folder ends with a slash, since the rows pass it and the stored relative path on together.
// The line edit's tool tip must repeat its text.
void TestOutputDataForm::display()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QStringList, shown);
    QFETCH(QString, text);

    TempWorkDir work;
    outputDataForm row;
    row.setLabel(true, "Campo");
    row.setDbFolder(work.path() + "/");
    row.display(type, value);

    QCOMPARE(shownValueWidgets(row), shown);
    if (shown.contains("leData")) {
        QCOMPARE(part<QLineEdit>(row, "leData")->text(), text);
        QCOMPARE(part<QLineEdit>(row, "leData")->toolTip(), text);
    }
    if (type == "BOOL")
        QCOMPARE(part<QCheckBox>(row, "cbData")->isChecked(), value == "TRUE");
    if (type == "URL")
        QCOMPARE(plainOf(part<QLabel>(row, "lbUrl")->text()), value);
}

// The check box only displays the value: it takes no focus, has no text and ignores the mouse
// through WA_TransparentForMouseEvents.
void TestOutputDataForm::checkBoxIgnoresTheMouse()
{
    outputDataForm row;
    row.display("BOOL", QVariant(QString("TRUE")));
    auto *box = part<QCheckBox>(row, "cbData");
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QCOMPARE(box->text(), QString());
    row.show();
    // The window must be on screen before a synthetic click can reach the box through the window.
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    QStyleOptionButton option;
    option.initFrom(box);
    // The click aims at the centre of the indicator as the current style draws it, mapped into the
    // row's coordinates, so it hits the box whatever the style.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QPoint target = box->mapTo(&row, indicator.center());
    QTest::mouseClick(row.windowHandle(), Qt::LeftButton, Qt::NoModifier, target);
    QVERIFY(box->isChecked());

    // The same click toggles a box that takes the mouse, so the one above was aimed right.
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    QTest::mouseClick(row.windowHandle(), Qt::LeftButton, Qt::NoModifier, target);
    QVERIFY(!box->isChecked());
}

// Underscores become blanks, and the first "_XMLTYX_" joins what follows it, so "Nome_XMLTYX_2"
// shows "Nome2" and any later suffix is dropped. Markup is shown as literal text.
void TestOutputDataForm::label_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("underscores read as blanks") << "Data_di_nascita" << "Data di nascita";
    QTest::newRow("repeat suffix joined") << "Nome_XMLTYX_2" << "Nome2";
    QTest::newRow("only the first suffix counts") << "Nome_XMLTYX_2_XMLTYX_3" << "Nome2";
    QTest::newRow("double underscore") << "Note__varie" << "Note  varie";
    QTest::newRow("markup stays text") << "<b>x</b>" << "<b>x</b>";
}

void TestOutputDataForm::label()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);

    outputDataForm row;
    row.setLabel(true, name);
    auto *title = part<QLabel>(row, "lbTitle");
    QCOMPARE(title->text(), shown);
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QVERIFY(!title->isHidden());

    // Passing false hides the label whatever name comes with it.
    row.setLabel(false, name);
    QVERIFY(title->isHidden());
}

// The thumbnail keeps the picture's proportions. Portrait and square pictures fit within 60x100
// and landscape ones within 120x100: 6x10 becomes 60x100, 10x10 becomes 60x60, 12x10 becomes
// 120x100, and 240x10 is held to width 120, giving 120x5.
void TestOutputDataForm::thumbnail_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<QSize>("thumbnail");

    QTest::newRow("portrait") << QSize(6, 10) << false << QSize(60, 100);
    QTest::newRow("square") << QSize(10, 10) << false << QSize(60, 60);
    QTest::newRow("landscape") << QSize(12, 10) << false << QSize(120, 100);
    QTest::newRow("wide landscape") << QSize(240, 10) << false << QSize(120, 5);
    // An empty database folder leaves the stored path relative, so the picture is found from the
    // current folder, which TempWorkDir set to the work folder.
    QTest::newRow("working folder as database folder") << QSize(12, 10) << true << QSize(120, 100);
}

void TestOutputDataForm::thumbnail()
{
    QFETCH(QSize, picture);
    QFETCH(bool, inWorkingFolder);
    QFETCH(QSize, thumbnail);

    TempWorkDir work;
    const QString stored = "TABLES_DOC/Clienti_Rossi/foto.png";
    writePng(work.filePath(stored), picture.width(), picture.height());

    outputDataForm row;
    row.setDbFolder(inWorkingFolder ? QString() : work.path() + "/");
    row.display("IMAGE", stored);

    auto *label = part<QLabel>(row, "lbImage");
    // The label's size limits stay 60x100 to 120x100 whatever the picture, and its tool tip shows
    // the stored path, not the file name.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), thumbnail);
    QCOMPARE(label->toolTip(), stored);
    QCOMPARE(label->minimumSize(), QSize(60, 100));
    QCOMPARE(label->maximumSize(), QSize(120, 100));
}

// pbXView emits goToList with the linked table and linked record id, and pbLink emits goToFilter
// with the link's target table and the row's own record id. Neither one emits goToSubList.
void TestOutputDataForm::navigationSignals()
{
    outputDataForm row;
    row.setRecordId(7);
    row.setTable("Clienti");
    row.setLinkedRecord("Citta", 3);
    row.setGoToVisible(true);
    row.display("LINK", "Ordini");
    QVERIFY(!part<QPushButton>(row, "pbXView")->isHidden());

    QSignalSpy toList(&row, &outputDataForm::goToList);
    QSignalSpy toFilter(&row, &outputDataForm::goToFilter);
    QSignalSpy toSubList(&row, &outputDataForm::goToSubList);

    part<QPushButton>(row, "pbXView")->click();
    QCOMPARE(toList.count(), 1);
    QCOMPARE(toList.first(), (QVariantList{"Citta", 3}));

    part<QPushButton>(row, "pbLink")->click();
    QCOMPARE(toFilter.count(), 1);
    QCOMPARE(toFilter.first(), (QVariantList{"Ordini", 7}));
    QCOMPARE(toSubList.count(), 0);

    row.setGoToVisible(false);
    QVERIFY(part<QPushButton>(row, "pbXView")->isHidden());
}

void TestOutputDataForm::filesOpenThroughTheDesktop()
{
    UrlRecorder desktop;
    TempWorkDir work;
    QDir().mkpath("archivio/TABLES_DOC/Clienti_Rossi");
    writePng("archivio/TABLES_DOC/Clienti_Rossi/foto.png", 4, 4);
    // Opening for writing makes an empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile("archivio/TABLES_DOC/Clienti_Rossi/fattura.pdf").open(QIODevice::WriteOnly);
    // Opened as found once every link on the way is followed.
    const QString folder = QFileInfo(work.filePath("archivio")).canonicalFilePath() + "/";

    outputDataForm image;
    image.setDbFolder(folder);
    image.display("IMAGE", "TABLES_DOC/Clienti_Rossi/foto.png");
    part<QPushButton>(image, "pbViewImage")->click();

    outputDataForm pdf;
    pdf.setDbFolder(folder);
    pdf.display("PDF", "TABLES_DOC/Clienti_Rossi/fattura.pdf");
    part<QPushButton>(pdf, "pbViewPdf")->click();

    // Both files are opened as local-file URLs in click order. The encoded form is compared as
    // well, so the URL is built from the file path and not parsed from text.
    QCOMPARE(desktop.urls, (QList<QUrl>{QUrl::fromLocalFile(folder + "TABLES_DOC/Clienti_Rossi/foto.png"),
                                        QUrl::fromLocalFile(folder + "TABLES_DOC/Clienti_Rossi/fattura.pdf")}));
    QCOMPARE(desktop.urls.first().toEncoded(),
             QUrl::fromLocalFile(folder + "TABLES_DOC/Clienti_Rossi/foto.png").toEncoded());
}

// Every path here leads outside the database folder or to something that is not a plain file, so
// nothing may be opened or loaded. The same paths are used for images and PDFs.
void TestOutputDataForm::hostileFilesOpenNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("stored");

    // A picture lies one level above the database folder, so an unchecked path would load it.
    for (const char *type : {"IMAGE", "PDF"}) {
        const QByteArray prefix = QByteArray(type) + ": ";
        QTest::newRow(prefix + "parent folder") << type << "../x.png";
        QTest::newRow(prefix + "two levels up") << type << "../../x.png";
        QTest::newRow(prefix + "climbs inside the path") << type << "TABLES_DOC/../../x.png";
        QTest::newRow(prefix + "backslashes") << type << "..\\x.png";
        QTest::newRow(prefix + "absolute") << type << "@ABSOLUTE@";
        QTest::newRow(prefix + "system file") << type << "/etc/passwd";
        QTest::newRow(prefix + "scheme") << type << "file:///etc/passwd";
        QTest::newRow(prefix + "drive") << type << "C:/x.png";
        QTest::newRow(prefix + "resource") << type << ":/x.png";
        QTest::newRow(prefix + "linked folder leading out") << type << "TABLES_DOC/fuori/x.png";
        QTest::newRow(prefix + "linked file leading out") << type << "TABLES_DOC/collegato.png";
        QTest::newRow(prefix + "FIFO") << type << "TABLES_DOC/coda.png";
    }
}

void TestOutputDataForm::hostileFilesOpenNothing()
{
    QFETCH(QString, type);
    QFETCH(QString, stored);

    // x.png sits in the work folder, one level above "db", and is the file each path tries to
    // reach.
    TempWorkDir work;
    writePng(work.filePath("x.png"), 12, 10);
    QDir().mkpath(work.filePath("db/TABLES_DOC"));
    // Inside the documents folder by their text, outside through a link.
    QVERIFY(QFile::link(work.path(), work.filePath("db/TABLES_DOC/fuori")));
    QVERIFY(QFile::link(work.filePath("x.png"), work.filePath("db/TABLES_DOC/collegato.png")));
    QCOMPARE(::mkfifo(qPrintable(work.filePath("db/TABLES_DOC/coda.png")), 0600), 0);
    // The absolute case uses the full path of the picture just written, which exists only once the
    // work folder does.
    if (stored == "@ABSOLUTE@")
        stored = work.filePath("x.png");

    UrlRecorder desktop;
    outputDataForm row;
    row.setDbFolder(work.filePath("db") + "/");
    row.display(type, stored);
    // Clicking the view button is what would open the file, so it is clicked even when the path
    // was refused.
    part<QPushButton>(row, type == "IMAGE" ? "pbViewImage" : "pbViewPdf")->click();

    QVERIFY(desktop.urls.isEmpty());
    // A refused image still shows its frame with no picture, and its tool tip keeps the stored
    // text unchanged.
    if (type == "IMAGE") {
        auto *label = part<QLabel>(row, "lbImage");
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!part<QFrame>(row, "imageFrame")->isHidden());
        QCOMPARE(label->toolTip(), stored);
    }
}

// The address becomes the path of a mailto URL. "?", "&" and "#" are percent-encoded so they
// cannot start a query or fragment, and a "%" becomes "%25", so the decoded path equals the stored
// address exactly.
void TestOutputDataForm::mailAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("url");

    QTest::newRow("plain") << "mario@example.it" << QByteArray("mailto:mario@example.it");
    QTest::newRow("plus tag") << "mario+ordini@example.it" << QByteArray("mailto:mario+ordini@example.it");
    QTest::newRow("query") << "a@b.it?attach=/x" << QByteArray("mailto:a@b.it%3Fattach=/x");
    QTest::newRow("extra header") << "a@b.it&cc=c@d.it" << QByteArray("mailto:a@b.it%26cc=c@d.it");
    QTest::newRow("fragment") << "a@b.it#x" << QByteArray("mailto:a@b.it%23x");
    QTest::newRow("percent stays a percent") << "a%3Fb@c.it" << QByteArray("mailto:a%253Fb@c.it");
}

void TestOutputDataForm::mailAddress()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, url);

    UrlRecorder desktop;
    outputDataForm row;
    row.display("MAIL", address);
    part<QPushButton>(row, "pbMail")->click();

    QCOMPARE(desktop.urls.size(), 1);
    const QUrl sent = desktop.urls.first();
    QCOMPARE(sent.toEncoded(), url);
    QCOMPARE(sent.scheme(), QString("mailto"));
    QVERIFY(!sent.hasQuery());
    QVERIFY(!sent.hasFragment());
    QCOMPARE(sent.path(QUrl::FullyDecoded), address);
}

void TestOutputDataForm::webAddress_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened"); // empty: nothing is opened

    QTest::newRow("no scheme") << "www.example.it" << "http://www.example.it";
    QTest::newRow("http") << "http://www.example.it/a?b=1" << "http://www.example.it/a?b=1";
    QTest::newRow("https") << "https://www.example.it" << "https://www.example.it";
    QTest::newRow("capital scheme") << "HTTPS://www.example.it" << "https://www.example.it";
    QTest::newRow("ampersand") << "http://x.it/?a=1&b=2" << "http://x.it/?a=1&b=2";
    QTest::newRow("local file") << "file:///etc/passwd" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("mail") << "mailto:a@b.it" << "";
    QTest::newRow("ftp") << "ftp://example.it" << "";
    QTest::newRow("markup") << "<b>x</b>" << "";
    // The href must come back whole, quote included, so a quote in the address stays inside the
    // link and adds no attribute.
    QTest::newRow("quote breaks no attribute") << "http://x.it/\" onclick=\"y" << "http://x.it/\" onclick=\"y";
}

void TestOutputDataForm::webAddress()
{
    QFETCH(QString, stored);
    QFETCH(QString, opened);

    UrlRecorder desktop;
    outputDataForm row;
    row.display("URL", stored);

    auto *label = part<QLabel>(row, "lbUrl");
    // The label shows the stored text and links to the stored text, whatever gets opened later.
    QCOMPARE(plainOf(label->text()), stored);
    QCOMPARE(hrefOf(label->text()), stored);
    QVERIFY(label->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    QVERIFY(label->textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard));
    QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    // Emitting linkActivated with the label's own href does what a click on the link does, without
    // a window.
    emit label->linkActivated(hrefOf(label->text()));
    if (opened.isEmpty()) {
        QVERIFY(desktop.urls.isEmpty());
    } else {
        QCOMPARE(desktop.urls.size(), 1);
        // Opened addresses are compared as tolerant QUrls, so encoding differences do not matter.
        QCOMPARE(desktop.urls.first(), QUrl(opened, QUrl::TolerantMode));
    }
}

// The name is "HIDDENTABLE_", the table, "_XSBTX_SUBTABLEFORMAT_", the field, "_XSBTUSRX_" and the
// record title. The title is trimmed, and each run of blanks becomes one underscore, so "  Rossi
// Mario" gives "Rossi_Mario". The field keeps its underscores and joins its "_XMLTYX_" suffix.
void TestOutputDataForm::subTableName_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "Ordini" << "Righe" << "Rossi  Mario"
                           << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi_Mario";
    QTest::newRow("blanks around the title") << "Ordini" << "Righe" << "  Rossi   Mario"
                                             << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi_Mario";
    QTest::newRow("field keeps its underscores") << "Ordini" << "Note__varie" << "Rossi"
                                                 << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Note__varie_XSBTUSRX_Rossi";
    QTest::newRow("repeat suffix joined") << "Ordini" << "Righe_XMLTYX_2" << "Rossi"
                                          << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe2_XSBTUSRX_Rossi";
    QTest::newRow("relation title is the Id") << "Ordini" << "Righe" << "12"
                                              << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_12";
    QTest::newRow("empty title") << "Ordini" << "Righe" << ""
                                 << "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_";
}

void TestOutputDataForm::subTableName()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, name);

    outputDataForm row;
    // The record id is set but does not appear in the sub-table name.
    row.setRecordId(4);
    row.setTable(table);
    row.setRecordTitle(title);
    row.setLabel(true, field);
    row.display("SUBTABLE", QVariant());

    QSignalSpy toSubList(&row, &outputDataForm::goToSubList);
    part<QPushButton>(row, "pbSubTable")->click();
    QCOMPARE(toSubList.count(), 1);
    QCOMPARE(toSubList.first().first().toString(), name);
}

// The remaining members are still defined after the main and the moc include. RowSetUp is declared
// as a metatype just below, so the data function can use it as a column.
BREVANT_TEST_MAIN(TestOutputDataForm)
#include "tst_outputdataform.moc"

Q_DECLARE_METATYPE(RowSetUp)

void TestOutputDataForm::resetRowIsSetUpAsANewOne_data()
{
    QTest::addColumn<RowSetUp>("before");
    QTest::addColumn<RowSetUp>("after");

    // Aggregates fill type, value and linked table in order, and shown stays true. Only "related"
    // sets a linked table, which also shows the go-to button.
    const RowSetUp picture{"IMAGE", "TABLES_DOC/Rossi/foto.png", QString()};
    const RowSetUp check{"BOOL", "TRUE", QString()};
    const RowSetUp web{"URL", "www.example.it", QString()};
    const RowSetUp text{"STRING", "Mario Rossi", QString()};
    const RowSetUp related{"STRING", "Roma", "Citta"};
    const RowSetUp link{"LINK", "Ordini", QString()};
    const RowSetUp mail{"MAIL", "rossi@example.it", QString()};
    const RowSetUp pdf{"PDF", "TABLES_DOC/Rossi/fattura.pdf", QString()};
    const RowSetUp sub{"SUBTABLE", "", QString()};
    // Copies the text setup and leaves it off the page, so the row gets its record data but is
    // never displayed.
    RowSetUp offPage = text;
    offPage.shown = false;

    // Each pair sets a row up one way, resets it and sets it up the other way. The cases cover
    // reusing the same type, changing to a different type, and rows with and without a display.
    QTest::newRow("picture, then text") << picture << text;
    QTest::newRow("picture, then picture") << picture << picture;
    QTest::newRow("check box, then text") << check << text;
    QTest::newRow("web address, then text") << web << text;
    QTest::newRow("related value, then plain text") << related << text;
    QTest::newRow("link, then mail") << link << mail;
    QTest::newRow("mail, then sub-table") << mail << sub;
    QTest::newRow("pdf, then check box") << pdf << check;
    QTest::newRow("text, then a row left off the page") << text << offPage;
    QTest::newRow("a row left off the page, then a picture") << offPage << picture;
}

// The reset row must match a new row set up the same way in every visible detail, signals
// included, so nothing left over from before shows through. The picture the image setups point at
// is written first, so both rows draw the same thumbnail.
void TestOutputDataForm::resetRowIsSetUpAsANewOne()
{
    QFETCH(RowSetUp, before);
    QFETCH(RowSetUp, after);

    TempWorkDir work;
    writePng(work.filePath("TABLES_DOC/Rossi/foto.png"), 12, 10);
    const QString folder = work.path() + "/";
    UrlRecorder desktop;

    outputDataForm reused;
    before.apply(reused, folder);
    reused.reset();
    after.apply(reused, folder);

    outputDataForm fresh;
    after.apply(fresh, folder);
    QCOMPARE(stateOf(reused), stateOf(fresh));
}
