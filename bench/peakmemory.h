#ifndef PEAKMEMORY_H
#define PEAKMEMORY_H

#include <QtGlobal>

// The process's peak resident memory (VmHWM), started anew before each timed run, so
// that the peak an operation reaches is its own; the peak of the whole run is kept as
// well, without the stretches the caller leaves out (what the bench holds for a floor).
class PeakMemory
{
public:
    // In kB; -1 when the system does not say.
    static qlonglong current();

    // Starts the peak anew; `trim` first hands freed memory back to the system, so that
    // what an earlier operation let go of is not counted again. False when the system
    // cannot start the peak anew: then every figure is the peak since the process began.
    bool restart(bool trim);
    // Whether the stretch from the next restart on counts for the whole run.
    void countFromNextRestart(bool on) { counted = on; }
    // Over every counted stretch, up to now.
    qlonglong wholeRunKb();
    bool restartsWork() const { return restarted; }

private:
    qlonglong whole = -1;
    bool counted = true;
    bool stretchCounted = true; // the stretch since the last restart
    bool restarted = true;
};

#endif // PEAKMEMORY_H
