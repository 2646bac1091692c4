#include "stopwatch.h"

#include "modalguard.h"
#include "peakmemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The timed work alone, under a name of its own, so that a profiler can be told to
// collect only here (valgrind --tool=callgrind --toggle-collect='timedRun*').
Q_NEVER_INLINE void timedRun(const std::function<void()> &work)
{
    work();
}

Measurement measure(const Operation &operation, int repeat, const ModalGuard &guard, PeakMemory &peak, bool floor)
{
    Measurement result;
    result.name = operation.name;
    result.unit = operation.unit;
    result.limitMs = operation.limitMs;
    result.limitRatio = operation.limitRatio;
    result.against = operation.against;
    result.floor = floor;
    std::fprintf(stderr, "  %s ...", qPrintable(operation.name));
    std::fflush(stderr);

    // A floor starts on memory handed back to the system, as it always has.
    peak.restart(floor);
    for (int i = 0; i < repeat; ++i) {
        if (operation.prepare)
            operation.prepare();
        settle();
        // The allocator keeps freed memory resident: what the preparation and earlier
        // operations let go of is handed back before an operation's first run, whose peak is
        // then the operation's own. Later runs go on with the memory the first one left,
        // as a user's next click would.
        const bool first = i == 0;
        peak.restart(first && !floor);
#ifdef Q_OS_UNIX
        // A sync of the run's own writes would otherwise wait for what earlier operations
        // and the preparation left to be written (copies of the database, export files).
        ::sync();
#endif
        const int boxesBefore = guard.count();
        QElapsedTimer clock;
        clock.start();
        timedRun(operation.run);
        const qint64 ns = clock.nsecsElapsed();
        if (first || floor)
            result.peakKb = std::max(result.peakKb, PeakMemory::current());
        if (guard.count() != boxesBefore)
            result.problems << QStringLiteral("run %1: a modal box opened").arg(i + 1);
        if (operation.check) {
            const QString wrong = operation.check();
            if (!wrong.isEmpty())
                result.problems << QStringLiteral("run %1: %2").arg(i + 1).arg(wrong);
        }
        if (operation.finish)
            operation.finish();
        result.stepMs << ns / 1e6 / operation.steps;
        std::fprintf(stderr, " %.1f", result.stepMs.last());
        std::fflush(stderr);
    }
    std::fprintf(stderr, "\n");

    QVector<double> sorted = result.stepMs;
    std::sort(sorted.begin(), sorted.end());
    const int n = sorted.size();
    result.medianMs = n == 0 ? 0 : (n % 2 ? sorted.at(n / 2) : (sorted.at(n / 2 - 1) + sorted.at(n / 2)) / 2);
    return result;
}

namespace {

QString milliseconds(double ms)
{
    return ms >= 100 ? QString::number(ms, 'f', 0) : ms >= 10 ? QString::number(ms, 'f', 1) : QString::number(ms, 'f', 2);
}

} // namespace

bool printTable(const QVector<Measurement> &measurements)
{
    if (measurements.isEmpty())
        return true;
    const double floorMs = measurements.first().medianMs;

    const QStringList header{QStringLiteral("operation"), QStringLiteral("median ms"), QStringLiteral("per"),
                             QStringLiteral("min..max ms"), QStringLiteral("x floor"), QStringLiteral("peak MB"),
                             QStringLiteral("target"), QStringLiteral("verdict")};
    QVector<QStringList> rows;
    bool allMet = true;
    for (const Measurement &m : measurements) {
        const auto [low, high] = std::minmax_element(m.stepMs.cbegin(), m.stepMs.cend());
        double referenceMs = floorMs;
        for (const Measurement &other : measurements)
            if (!m.against.isEmpty() && other.name == m.against)
                referenceMs = other.medianMs;
        const double ratio = referenceMs > 0 ? m.medianMs / referenceMs : 0;
        QStringList targets;
        bool met = true;
        if (m.limitMs > 0) {
            targets << QStringLiteral("<%1 ms").arg(m.limitMs);
            met = met && m.medianMs < m.limitMs;
        }
        if (m.limitRatio > 0) {
            targets << QStringLiteral("<=%1x").arg(m.limitRatio);
            met = met && ratio <= m.limitRatio;
        }
        QString verdict = targets.isEmpty() ? QString() : met ? QStringLiteral("met") : QStringLiteral("MISSED");
        if (!m.problems.isEmpty())
            verdict = QStringLiteral("INVALID");
        allMet = allMet && met && m.problems.isEmpty();
        rows << QStringList{m.name,
                            milliseconds(m.medianMs),
                            m.unit,
                            m.stepMs.isEmpty() ? QString() : milliseconds(*low) + QStringLiteral("..") + milliseconds(*high),
                            QString::number(ratio, 'f', ratio >= 10 ? 0 : 2),
                            m.peakKb < 0 ? QStringLiteral("?") : QString::number(m.peakKb / 1024.0, 'f', 0),
                            targets.join(QLatin1Char(' ')),
                            verdict};
    }

    QVector<int> widths(header.size());
    for (int c = 0; c < header.size(); ++c) {
        widths[c] = header.at(c).size();
        for (const QStringList &row : qAsConst(rows))
            widths[c] = std::max(widths[c], int(row.at(c).size()));
    }
    const auto printRow = [&widths](const QStringList &cells) {
        QString line;
        for (int c = 0; c < cells.size(); ++c) {
            // Text columns to the left, figures to the right.
            const bool left = c == 0 || c == 2 || c >= 6;
            line += left ? cells.at(c).leftJustified(widths[c]) : cells.at(c).rightJustified(widths[c]);
            line += QStringLiteral("  ");
        }
        std::printf("%s\n", qPrintable(line.trimmed()));
    };
    printRow(header);
    QStringList rule;
    for (int width : qAsConst(widths))
        rule << QString(width, QLatin1Char('-'));
    printRow(rule);
    for (const QStringList &row : qAsConst(rows))
        printRow(row);

    for (const Measurement &m : measurements)
        for (const QString &problem : m.problems)
            std::printf("INVALID %s: %s\n", qPrintable(m.name), qPrintable(problem));
    return allMet;
}
