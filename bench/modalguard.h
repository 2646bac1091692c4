#ifndef MODALGUARD_H
#define MODALGUARD_H

#include <QObject>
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

private slots:
    void poll();

private:
    QTimer timer;
    QStringList seen;
};

#endif // MODALGUARD_H
