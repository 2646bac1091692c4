#ifndef THINPROGRESS_H
#define THINPROGRESS_H

#include <functional>

// A long loop's steps as (done, total), for the progress dialog.
using ProgressReport = std::function<void(int done, int total)>;

// Passes a loop's steps on only when the percentage the dialog shows changes, so that a
// loop over a million fields does not run the event loop a million times. The first
// step and the last (through finish) always pass. With `minStep`, a step passes only
// once done has grown by that much since the last one passed: for a loop whose steps
// are cheaper than a repaint of the bar.
class ThinProgress
{
public:
    explicit ThinProgress(ProgressReport report, int minStep = 0) : report(std::move(report)), minStep(minStep) {}

    void step(int done, int total)
    {
        const bool tooSoon = minStep > 0 && reported && done - lastDone < minStep;
        const int shown = tooSoon ? lastShown : percentOf(done, total);
        if (!reported || shown != lastShown) {
            report(done, total);
            reported = true;
            lastShown = shown;
            lastDone = done;
            held = false;
        } else {
            held = true;
            heldDone = done;
            heldTotal = total;
        }
    }

    // The steps first, first + stride, ... (`count` of them), as step() takes them one by one.
    // Done only grows, so when the last of them shows what the bar shows, so do the others.
    void steps(int first, int count, int stride, int total)
    {
        if (count <= 0)
            return;
        const int last = first + (count - 1) * stride;
        if (reported && percentOf(last, total) == lastShown) {
            held = true;
            heldDone = last;
            heldTotal = total;
            return;
        }
        for (int i = 0; i < count; ++i)
            step(first + i * stride, total);
    }

    void finish()
    {
        if (held)
            report(heldDone, heldTotal);
        held = false;
    }

private:
    static int percentOf(int done, int total)
    {
        return total == 0 ? -1 : static_cast<int>(static_cast<double>(done) / total * 100.0);
    }

    ProgressReport report;
    int minStep;
    bool reported = false;
    int lastShown = 0;
    int lastDone = 0;
    bool held = false;
    int heldDone = 0;
    int heldTotal = 0;
};

#endif // THINPROGRESS_H
