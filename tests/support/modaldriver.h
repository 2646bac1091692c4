#ifndef MODALDRIVER_H
#define MODALDRIVER_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QQueue>
#include <QTimer>

#include <functional>

// Answers the modal boxes that an action raises, so that no test hangs. Arm it before
// the action and script the answers in the order the boxes will appear: press() for a
// QMessageBox, handle() for any other modal dialog. Every box is recorded; a box with
// no scripted answer fails the test and is closed. The progress dialog is left alone.
class ModalDriver : public QObject
{
    Q_OBJECT

public:
    struct Box
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        QString title;
        Qt::TextFormat textFormat = Qt::AutoText;
        QList<QMessageBox::StandardButton> buttons; // as the box lays them out
        QString className;
    };

    explicit ModalDriver(QObject *parent = nullptr);
    ~ModalDriver() override;

    ModalDriver &press(QMessageBox::StandardButton button);
    ModalDriver &handle(std::function<void(QWidget *)> handler);

    const QList<Box> &boxes() const { return seen; }
    QStringList texts() const;
    // Each box's text up to its first line break: what a message says before the reason the
    // system or SQLite gives for it, whose words differ from one machine to another.
    QStringList firstLines() const;
    int pending() const { return script.size(); }

    // Lets events run until every scripted answer has been used or the time is up.
    bool waitUntilDone(int timeoutMs = 5000);

private slots:
    void poll();

private:
    struct Answer
    {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        std::function<void(QWidget *)> handler;
    };

    QTimer timer;
    QQueue<Answer> script;
    QList<Box> seen;
};

#endif // MODALDRIVER_H
