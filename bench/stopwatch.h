#ifndef STOPWATCH_H
#define STOPWATCH_H

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ModalGuard;
class PeakMemory;

// One measured operation. Only `run` is timed; its time is divided by `steps`, so that a
// figure is per step (or per record) where the work is a series of like steps.
struct Operation
{
    QString name;
    int steps = 1;
    QString unit = QStringLiteral("op"); // what one step is, as printed
    std::function<void()> prepare;       // before each run
    std::function<void()> run;
    std::function<QString()> check;      // after each run: empty when the result is right
    std::function<void()> finish;        // after each run
    double limitMs = 0;                  // target per step, 0 for none
    double limitRatio = 0;               // target as a multiple of the floor, 0 for none
    // The targets at 1,000,000 records, where they are set: the list, the steps through
    // it, the moves between tables, the writes of one record and the import. Other figures
    // are indicative there.
    double largeLimitMs = 0;
    double largeLimitRatio = 0;
    // A floor of its own, which later operations may be compared with (see `against`);
    // timed whenever one of them is, also when --only leaves the floor itself out.
    bool floor = false;
    QString against; // the floor this operation is compared with; empty: the first
};

struct Measurement
{
    QString name;
    QString unit;
    QVector<double> stepMs; // one figure per run
    double medianMs = 0;
    double limitMs = 0;
    double limitRatio = 0;
    QString against;
    QStringList problems; // failed checks and modal boxes: the figure is not to be trusted
    qlonglong peakKb = -1; // peak resident memory of its first timed run (of every run, for a floor)
    bool floor = false;
};

// Lets queued work finish (layouts, repaints, deferred deletes) as the event loop would
// before the user sees the result.
void settle();

void timedRun(const std::function<void()> &work);
// Each timed run starts the peak resident memory anew, after its preparation; the first
// run of an operation that is no floor starts with the memory freed until then handed back
// to the system.
Measurement measure(const Operation &operation, int repeat, const ModalGuard &guard, PeakMemory &peak, bool floor);

// Prints the figures in an aligned table; the first measurement is the floor the others
// are compared with, unless they name another. Returns false when a target is missed or a run was invalid.
bool printTable(const QVector<Measurement> &measurements);

#endif // STOPWATCH_H
