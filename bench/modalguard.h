#ifndef MODALGUARD_H
#define MODALGUARD_H

#include <QMessageBox>
#include <QObject>
#include <QPointer>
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

    // The next question with exactly this text is part of the work: it is answered Yes
    // as soon as it shows, and not counted.
    void answerYes(const QString &question);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void poll();

private:
    QTimer timer;
    QStringList seen;
    QStringList expected;
    QPointer<QMessageBox> answering; // its Yes is on its way
};

#endif // MODALGUARD_H
