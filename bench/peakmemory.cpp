/*
 * Reads the process's peak resident memory (VmHWM) from /proc/self/status and starts it anew by
 * writing "5" to /proc/self/clear_refs. The whole-run figure takes the larger of itself and the
 * current peak at each restart and in wholeRunKb, but only when the stretch since the last restart
 * is counted.
 */
#include "peakmemory.h"

#include <QFile>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

qlonglong PeakMemory::current()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // The number after the tag is taken: "VmHWM:   12345 kB" gives 12345.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

bool PeakMemory::restart(bool trim)
{
    // The ending stretch's peak is folded in before the reset erases it.
    if (stretchCounted)
        whole = std::max(whole, current());
    stretchCounted = counted;
#ifdef __GLIBC__
    if (trim)
        malloc_trim(0);
#else
    Q_UNUSED(trim)
#endif
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    const bool done = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    // Once any restart fails, this stays false.
    restarted = restarted && done;
    return done;
}

qlonglong PeakMemory::wholeRunKb()
{
    if (stretchCounted)
        whole = std::max(whole, current());
    return whole;
}
