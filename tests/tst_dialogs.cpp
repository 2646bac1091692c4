/*
 * Tests the main window's progress, name and about dialogs, each built here with no parent so that
 * it stands alone. Slots with a matching `_data` slot run once per row and read the row through
 * QFETCH. Most slots first check the values the form is built with, then drive the dialog with
 * simulated mouse and key events and compare what it shows, the signals it emits, or the URLs a
 * UrlRecorder catches. The name dialog's queue of uses is followed through `ask`, `takeName` and
 * `askingChanged`. Two helpers find a link inside a label by hovering over it and type text one
 * character at a time.
 */
#include "support/imagecompare.h"
#include "support/testmain.h"
#include "support/urlrecorder.h"

#include "mainwindow/aboutform.h"
#include "mainwindow/choosenameform.h"
#include "mainwindow/progressbarform.h"
#include "ui_aboutform.h"
#include "ui_choosenameform.h"
#include "ui_progressbarform.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// The four ways of answering the name dialog, one per row of nameDialogAnswers; the
// Q_DECLARE_METATYPE below lets a QTest data column hold them.
enum class NameAnswer { OkButton, CancelButton, EnterKey, EscapeKey };

// The middle of the link inside a label, found by hovering along its middle line.
QPoint linkPoint(QLabel *label)
{
    // Holds the last link the label reports while hovered. The lambda captures it by reference, so
    // the connection is cut before returning and later hovers cannot write to this local.
    QString hovered;
    const auto connection = QObject::connect(label, &QLabel::linkHovered,
                                             [&hovered](const QString &link) { hovered = link; });
    // First and last x at which a link was hovered; -1 means no link has been met yet.
    int first = -1;
    int last = -1;
    // Only the label's middle row is scanned. A link that does not cross that row is never found,
    // and the result is then a null point.
    const int y = label->height() / 2;
    // Each pixel column gets one move event, from left to right, so `last` ends at the rightmost
    // hovered column.
    for (int x = 0; x < label->width(); ++x) {
        const QPoint pos(x, y);
        // A move with no button held, at the matching global position, like a real pointer passing
        // over the label.
        QMouseEvent move(QEvent::MouseMove, pos, label->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers at once, so `hovered` is already updated when it is checked just
        // below.
        QApplication::sendEvent(label, &move);
        if (!hovered.isEmpty()) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    QObject::disconnect(connection);
    // The middle of the hovered span. For example, a link hovered from x 20 to x 120 gives (70,
    // y). When nothing was hovered the result is a null QPoint, which aboutLinkOpensOnce reports
    // as "no link found".
    return first < 0 ? QPoint() : QPoint((first + last) / 2, y);
}

// Types like a user, one key per character; keyClicks() knows only ASCII keys.
void typeText(QWidget *widget, const QString &text)
{
    // Each character goes out as Key_unknown carrying the character as its text. The line edit
    // inserts that text, so letters with no key code, such as "à", still arrive.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

// Registers NameAnswer so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(NameAnswer)

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Progress dialog: built values, value range, titles, and the scoped show and hide.
    void progressDialogAsBuilt();
    void progressSetValue_data();
    void progressSetValue();
    void progressTexts();
    void progressShownForOneScope();

    // Name dialog: built values, typed and set names, the four answers, and uses queued one after
    // another.
    void nameDialogAsBuilt();
    void nameIsReturnedAsTyped_data();
    void nameIsReturnedAsTyped();
    void nameSetAndClear();
    void nameDialogAnswers_data();
    void nameDialogAnswers();
    void eachUseIsAnsweredInTurn();

    // About dialog: built values, fixed size, link opening, and closing.
    void aboutDialogAsBuilt();
    void aboutDialogKeepsItsSize();
    void aboutLinkOpensOnce_data();
    void aboutLinkOpensOnce();
    void aboutCloseButtonCloses();
};

// The values the form is built with: window modal, 400 by 112, a bold 12-point title label, a bar
// from 0 to 100 that shows its text, and hidden until shown.
void TestDialogs::progressDialogAsBuilt()
{
    progressBarForm dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("progressBarForm"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.size(), QSize(400, 112));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(dialog.ui->lbProgressTitle->text(), QStringLiteral("Title"));
    QVERIFY(dialog.ui->lbProgressTitle->font().bold());
    QCOMPARE(dialog.ui->lbProgressTitle->font().pointSize(), 12);
    QCOMPARE(dialog.ui->progressBar->minimum(), 0);
    QCOMPARE(dialog.ui->progressBar->maximum(), 100);
    QVERIFY(dialog.ui->progressBar->isTextVisible());
    QVERIFY(!dialog.isVisible());
}

// Each row gives a value to set and what the bar should show after it. Values outside 0 to 100 are
// expected to leave the 40 set before them.
void TestDialogs::progressSetValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");

    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("inside") << 28 << 28;
    QTest::newRow("full") << 100 << 100;
    QTest::newRow("negative is ignored") << -1 << 40;
    QTest::newRow("above range is ignored") << 101 << 40;
    QTest::newRow("far above range is ignored") << 120 << 40;
}

void TestDialogs::progressSetValue()
{
    QFETCH(int, value);
    QFETCH(int, shown);

    progressBarForm dialog(nullptr);
    // Setting 40 first makes an ignored value visible. If the earlier value stayed 0 or was reset,
    // the "negative is ignored" row could not tell a refused value from a cleared one.
    dialog.setValue(40);
    dialog.setValue(value);
    QCOMPARE(dialog.ui->progressBar->value(), shown);
}

// setFormTitle changes only the window title and setTitle only the label; clearing the label with
// an empty string leaves the window title as it was.
void TestDialogs::progressTexts()
{
    progressBarForm dialog(nullptr);
    dialog.setFormTitle(QStringLiteral("Esportazione"));
    dialog.setTitle(QStringLiteral("Tabella clienti"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Esportazione"));
    QCOMPARE(dialog.ui->lbProgressTitle->text(), QStringLiteral("Tabella clienti"));

    dialog.setTitle(QString());
    QCOMPARE(dialog.ui->lbProgressTitle->text(), QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Esportazione"));
}

// progressBarForm::Shown acts as a scope guard. Its constructor shows the dialog, puts its second
// argument in the window title and resets the bar to 0, and its destructor hides the dialog again.
void TestDialogs::progressShownForOneScope()
{
    progressBarForm dialog(nullptr);
    dialog.setTitle(QStringLiteral("Clienti"));
    dialog.setValue(70);
    {
        // Without a third argument the label keeps "Clienti", set before the scope; the 70 set
        // before the scope is reset to 0.
        const progressBarForm::Shown shown(dialog, QStringLiteral("Eliminazione in corso"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Eliminazione in corso"));
        QCOMPARE(dialog.ui->lbProgressTitle->text(), QStringLiteral("Clienti")); // the caller's to set
        QCOMPARE(dialog.ui->progressBar->value(), 0);
        // The 70 left here at the end of the scope is what the second scope must reset.
        dialog.setValue(70);
    }
    QVERIFY(!dialog.isVisible());
    {
        // The optional third argument replaces the label text.
        const progressBarForm::Shown shown(dialog, QStringLiteral("Elaborazione"),
                                           QStringLiteral("Importazione Ordini"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Elaborazione"));
        QCOMPARE(dialog.ui->lbProgressTitle->text(), QStringLiteral("Importazione Ordini"));
        // The bar is back at 0 even though the first scope ended at 70, so the reset happens each
        // time a Shown is made.
        QCOMPARE(dialog.ui->progressBar->value(), 0);
    }
    QVERIFY(!dialog.isVisible());
}

// As built: not modal, 400 by 87 with a minimum width of 400, a vertical policy of Maximum, no
// window title, a plain 12-point label, Ok and Cancel buttons, and an empty name.
void TestDialogs::nameDialogAsBuilt()
{
    chooseNameForm dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("chooseNameForm"));
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QVERIFY(!dialog.isModal());
    QCOMPARE(dialog.size(), QSize(400, 87));
    QCOMPARE(dialog.minimumWidth(), 400);
    QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    QCOMPARE(dialog.windowTitle(), QString());
    QCOMPARE(dialog.ui->label->text(), QStringLiteral("Chose Name"));
    QCOMPARE(dialog.ui->label->font().pointSize(), 12);
    QVERIFY(!dialog.ui->label->font().bold());
    QCOMPARE(dialog.ui->buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(dialog.name(), QString());
}

// Each row is typed key by key and must come back unchanged: no trimming of blanks, accents kept,
// and a string with underscores that the row calls marker text.
void TestDialogs::nameIsReturnedAsTyped_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("plain") << QStringLiteral("Clienti");
    QTest::newRow("blanks kept") << QStringLiteral("  due   spazi ");
    QTest::newRow("accents") << QStringLiteral("Attività è già");
    QTest::newRow("marker text") << QStringLiteral("a_XFLTRX_1");
}

void TestDialogs::nameIsReturnedAsTyped()
{
    QFETCH(QString, typed);

    chooseNameForm dialog(nullptr);
    // The dialog is shown and exposed before typing, so the key events reach a visible line edit.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    typeText(dialog.ui->leName, typed);
    QCOMPARE(dialog.name(), typed);
}

// setName writes straight into the line edit and clear empties it. A later setName replaces text
// that was typed after the clear.
void TestDialogs::nameSetAndClear()
{
    chooseNameForm dialog(nullptr);
    dialog.setName(QStringLiteral(" struttura "));
    QCOMPARE(dialog.name(), QStringLiteral(" struttura "));
    QCOMPARE(dialog.ui->leName->text(), QStringLiteral(" struttura "));

    dialog.clear();
    QCOMPARE(dialog.name(), QString());

    // A proposed name replaces whatever was typed last.
    QTest::keyClicks(dialog.ui->leName, QStringLiteral("abc"));
    dialog.setName(QStringLiteral("nuovo"));
    QCOMPARE(dialog.name(), QStringLiteral("nuovo"));
}

// The expected counts of accepted and rejected per answer: Ok and Enter accept once, Cancel and
// Escape reject once.
void TestDialogs::nameDialogAnswers_data()
{
    QTest::addColumn<NameAnswer>("answer");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("rejected");

    QTest::newRow("Ok button") << NameAnswer::OkButton << 1 << 0;
    QTest::newRow("Cancel button") << NameAnswer::CancelButton << 0 << 1;
    QTest::newRow("Enter in the line edit") << NameAnswer::EnterKey << 1 << 0;
    QTest::newRow("Escape") << NameAnswer::EscapeKey << 0 << 1;
}

void TestDialogs::nameDialogAnswers()
{
    QFETCH(NameAnswer, answer);
    QFETCH(int, accepted);
    QFETCH(int, rejected);

    chooseNameForm dialog(nullptr);
    QSignalSpy acceptedSpy(&dialog, &QDialog::accepted);
    QSignalSpy rejectedSpy(&dialog, &QDialog::rejected);
    // A sentinel value that stays in place unless the accepted handler runs; it is only compared
    // when the row expects an acceptance.
    QString nameAtAcceptance = QStringLiteral("<not read>");
    // Reads the name while `accepted` is being emitted, which shows that the name can still be
    // read at that moment.
    connect(&dialog, &QDialog::accepted, this, [&] { nameAtAcceptance = dialog.name(); });

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The focus is on the line edit, so Return and Escape start from it. Return acts through the
    // dialog's default button and Escape through QDialog's reject.
    dialog.ui->leName->setFocus();
    // The leading blank in the typed name must survive every answer.
    QTest::keyClicks(dialog.ui->leName, QStringLiteral(" Filtro 1"));

    switch (answer) {
    case NameAnswer::OkButton:
        QTest::mouseClick(dialog.ui->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        break;
    case NameAnswer::CancelButton:
        QTest::mouseClick(dialog.ui->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        break;
    case NameAnswer::EnterKey:
        QTest::keyClick(dialog.ui->leName, Qt::Key_Return);
        break;
    case NameAnswer::EscapeKey:
        QTest::keyClick(dialog.ui->leName, Qt::Key_Escape);
        break;
    }

    // Every answer closes the dialog, whether it accepts or rejects.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(acceptedSpy.count(), accepted);
    QCOMPARE(rejectedSpy.count(), rejected);
    if (accepted)
        QCOMPARE(nameAtAcceptance, QStringLiteral(" Filtro 1"));
    // The typed name is still there after a reject too.
    QCOMPARE(dialog.name(), QStringLiteral(" Filtro 1"));
}

// `ask(name, receiver, handler)` proposes a name and registers a handler that runs on Ok;
// `takeName` gives the name to that handler. `askingChanged` reports when asking begins and ends.
void TestDialogs::eachUseIsAnsweredInTurn()
{
    chooseNameForm dialog;
    QObject receiver;
    QStringList answered;
    // Makes a handler that records "use:name". `use` is captured by value, so each handler keeps
    // its own label, while `dialog` and `answered` are captured by reference.
    auto handlerOf = [&](const QString &use) {
        return [&, use] { answered << use + ":" + dialog.takeName(); };
    };
    // Each emission carries one argument, the new asking state, which is read below as
    // `first().toBool()`.
    QSignalSpy asking(&dialog, &chooseNameForm::askingChanged);

    // Cancel, then another use and Ok: only the second handler runs.
    dialog.ask(QString(), &receiver, handlerOf("filtro"));
    QVERIFY(dialog.isAsking());
    dialog.ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.isAsking());
    dialog.ask("Clienti", &receiver, handlerOf("struttura"));
    QCOMPARE(dialog.ui->leName->text(), QString("Clienti"));
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(answered, QStringList({"struttura:Clienti"}));
    // Four changes: on and off for the cancelled use, then on and off for the use answered with
    // Ok.
    QCOMPARE(asking.size(), 4);

    // Uses asked for while one is open wait for it and take the dialog in turn, each with
    // its own proposed name; a cancelled one hands it on; a use whose receiver is gone is
    // passed over; an empty name reaches the handler as it is.
    asking.clear();
    // A receiver destroyed at the `gone.reset()` below, after its use is queued and before that
    // use's turn comes.
    auto gone = std::make_unique<QObject>();
    dialog.ask(QString(), &receiver, handlerOf("primo"));
    dialog.ask("Fornitori", &receiver, handlerOf("secondo"));
    dialog.ask("Orfano", gone.get(), handlerOf("orfano"));
    dialog.ask("Ordini", &receiver, handlerOf("terzo"));
    gone.reset();
    // The first queued use proposed an empty name, so the line edit is empty; the later proposals
    // wait their turn.
    QCOMPARE(dialog.ui->leName->text(), QString());
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    // Ok on the first use passes the dialog on to the second use instead of closing it.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.ui->leName->text(), QString("Fornitori"));
    // Cancelling "secondo" hands the dialog on. The orphan's receiver is gone, so its use is
    // skipped and "Ordini" is shown next.
    dialog.ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.ui->leName->text(), QString("Ordini"));
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(dialog.isHidden());
    // "primo:" shows an empty name reaching its handler as it is.
    QCOMPARE(answered, QStringList({"struttura:Clienti", "primo:", "terzo:Ordini"}));
    // Only two changes for all four uses: the queue keeps the dialog asking between one use and
    // the next.
    QCOMPARE(asking.size(), 2); // open from the first use to the end of the last
    QCOMPARE(asking.first().first().toBool(), true);
    QCOMPARE(asking.last().first().toBool(), false);

    // Once answered, the handler is gone until the next use.
    dialog.show();
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(answered.size(), 3);
    QVERIFY(!dialog.isAsking());
}

// setTitle and setVersion fill their labels. The link label reacts like a text browser, but it
// does not open links itself; aboutLinkOpensOnce checks what happens when the link is activated.
void TestDialogs::aboutDialogAsBuilt()
{
    AboutForm dialog(nullptr);
    dialog.setTitle(QStringLiteral("Brevant"));
    dialog.setVersion(QStringLiteral("4.4.5"));

    QCOMPARE(dialog.objectName(), QStringLiteral("AboutForm"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.ui->lbTitol->text(), QStringLiteral("Brevant"));
    QCOMPARE(dialog.ui->label->text(), QStringLiteral("V"));
    QCOMPARE(dialog.ui->lbVersion->text(), QStringLiteral("4.4.5"));
    QCOMPARE(dialog.ui->label_2->text(), QStringLiteral("Developed with:"));
    QCOMPARE(dialog.ui->pbClose->text(), QStringLiteral("Chiudi"));
    QCOMPARE(dialog.ui->lbLinkQt->text(), QStringLiteral("<a href=\"https://www.qt.io\">https://www.qt.io</a>"));
    QCOMPARE(dialog.ui->lbLinkQt->textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(!dialog.ui->lbLinkQt->openExternalLinks());
    // Keyboard access to the link brings tab focus on top of the form's click focus.
    QCOMPARE(dialog.ui->lbLinkQt->focusPolicy() & Qt::StrongFocus, Qt::StrongFocus);

    // The icon is taken by value and compared with the ":/listIcon" resource image, at a fixed 50
    // by 50.
    const QPixmap picture = dialog.ui->label_5->pixmap(Qt::ReturnByValue);
    QVERIFY(!picture.isNull());
    BREVANT_COMPARE_IMAGES(picture.toImage(), QImage(QStringLiteral(":/listIcon")));
    QCOMPARE(dialog.ui->label_5->minimumSize(), QSize(50, 50));
    QCOMPARE(dialog.ui->label_5->maximumSize(), QSize(50, 50));
}

// The minimum and maximum size are both 300 by 300, so a resize to a larger or a smaller size
// leaves the window at 300 by 300.
void TestDialogs::aboutDialogKeepsItsSize()
{
    AboutForm dialog(nullptr);
    QCOMPARE(dialog.minimumSize(), QSize(300, 300));
    QCOMPARE(dialog.maximumSize(), QSize(300, 300));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(640, 480);
    QCOMPARE(dialog.size(), QSize(300, 300));
    dialog.resize(100, 100);
    QCOMPARE(dialog.size(), QSize(300, 300));
}

// The link is activated once by a mouse click and once from the keyboard.
void TestDialogs::aboutLinkOpensOnce_data()
{
    QTest::addColumn<bool>("byKeyboard");

    QTest::newRow("mouse click") << false;
    QTest::newRow("keyboard") << true;
}

void TestDialogs::aboutLinkOpensOnce()
{
    QFETCH(bool, byKeyboard);

    UrlRecorder recorder;
    AboutForm dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel *link = dialog.ui->lbLinkQt;

    // Tab inside a text-browser label moves the focus to its link, and Return then activates that
    // link.
    if (byKeyboard) {
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Tab);
        QTest::keyClick(link, Qt::Key_Return);
    } else {
        // The click lands in the middle of the link as found by hovering, not at the label's
        // centre, which may lie outside the link's text.
        const QPoint point = linkPoint(link);
        QVERIFY2(!point.isNull(), "no link found in the label");
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, point);
    }
    // Lets any handling of the activation that was queued run before the recorded URLs are read.
    QCoreApplication::processEvents();

    // Exactly one URL: a link opened twice for one activation would show up as two entries.
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.qt.io"))});
    // Opening the link leaves the About dialog open.
    QVERIFY(dialog.isVisible());
}

// The close button hides the dialog.
void TestDialogs::aboutCloseButtonCloses()
{
    AboutForm dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.ui->pbClose, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

// Generates main() for this test class.
BREVANT_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
