#ifndef MODALGUARD_H
#define MODALGUARD_H

#include <QMessageBox>
#include <QObject>
#include <QQueue>
#include <QStringList>
#include <QTimer>

// A bench runs unattended: any message box or other modal dialog that opens is
// reported, answered with its escape (or OK) button and counted, so that a timing taken
// while it was open can be thrown out instead of hanging the run or passing unnoticed.
// The progress dialog is part of the measured work and is left alone.
class ModalGuard : public QObject
{
    Q_OBJECT

public:
    explicit ModalGuard(QObject *parent = nullptr);

    int count() const { return seen.size(); }
    const QStringList &texts() const { return seen; }

    // A question the timed work asks on purpose (a delete's confirmation): the next box
    // with exactly this text gets this answer at once and is not counted.
    void expect(const QString &text, QMessageBox::StandardButton answer);
    int expectedPending() const { return expected.size(); }

private slots:
    void poll();

private:
    struct Expected
    {
        QString text;
        QMessageBox::StandardButton answer;
    };

    QTimer timer;
    QStringList seen;
    QQueue<Expected> expected;
};

#endif // MODALGUARD_H
