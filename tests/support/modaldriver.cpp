/*
 * A 5 ms timer polls for the active modal widget while the driver lives. Each modal found is
 * recorded as a Box, then answered from a first-in, first-out script, either by clicking a
 * standard button of a QMessageBox or by passing the widget to a scripted handler. waitUntilDone
 * runs the event loop so that those timer ticks can fire.
 */
#include "modaldriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QtTest>

ModalDriver::ModalDriver(QObject *parent) : QObject(parent)
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalDriver::poll);
    // The timer starts in the constructor, so the driver must exist before the action that opens a
    // modal. Boxes are answered from inside the modal's own event loop, where the timer still
    // fires.
    timer.start();
}

ModalDriver::~ModalDriver() = default;

ModalDriver &ModalDriver::press(QMessageBox::StandardButton button)
{
    Answer answer;
    answer.button = button;
    script.enqueue(answer);
    return *this;
}

ModalDriver &ModalDriver::handle(std::function<void(QWidget *)> handler)
{
    Answer answer;
    answer.handler = std::move(handler);
    script.enqueue(answer);
    return *this;
}

QStringList ModalDriver::texts() const
{
    QStringList result;
    for (const Box &box : seen)
        result << box.text;
    return result;
}

QStringList ModalDriver::firstLines() const
{
    QStringList result;
    for (const Box &box : seen)
        result << box.text.section(QLatin1Char('\n'), 0, 0);
    return result;
}

bool ModalDriver::waitUntilDone(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // qWait processes events, which lets poll run. The result is false if answers remain when the
    // deadline passes.
    while (!script.isEmpty() && !deadline.hasExpired())
        QTest::qWait(5);
    return script.isEmpty();
}

void ModalDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Returns before recording, so a hidden modal or the progress dialog is neither added to seen
    // nor given a scripted answer.
    if (!modal || modal->inherits("progressBarForm") || !modal->isVisible())
        return;

    Box box;
    box.className = QString::fromLatin1(modal->metaObject()->className());
    box.title = modal->windowTitle();
    auto *messageBox = qobject_cast<QMessageBox *>(modal);
    if (messageBox) {
        box.icon = messageBox->icon();
        box.text = messageBox->text();
        box.textFormat = messageBox->textFormat();
        for (QAbstractButton *button : messageBox->buttons())
            box.buttons << messageBox->standardButton(button);
    }
    seen << box;

    if (script.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected modal %1: %2").arg(box.className, box.text)),
                     __FILE__, __LINE__);
        // The box's escape button is tried first; otherwise a QDialog is rejected, and any other
        // widget is closed.
        if (messageBox && messageBox->escapeButton())
            messageBox->escapeButton()->click();
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }

    const Answer answer = script.dequeue();
    if (answer.handler) {
        // The handler has to close the modal itself. If the modal stays open and visible, the next
        // tick records it again and takes the next scripted answer.
        answer.handler(modal);
        return;
    }
    // A scripted button on a modal that is not a QMessageBox, or a button the box lacks, gives
    // null and fails the test.
    QAbstractButton *button = messageBox ? messageBox->button(answer.button) : nullptr;
    if (!button) {
        QTest::qFail(qPrintable(QStringLiteral("scripted button missing on %1: %2").arg(box.className, box.text)),
                     __FILE__, __LINE__);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    button->click();
}
