// bench_history FILE.dat: the history of edits on a big line. Times undoing
// and redoing a sort, a column-click sort and a delete, and measures what a
// history of 100 mixed edits keeps (its own count of bytes and the growth of
// the resident memory). Targets: each undo and redo under 0.3 s; 100 edits
// under 50 MB.
#include "commands/EditCommands.h"
#include "commands/EditHistory.h"
#include "files/StakoraDoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <random>
#include <unistd.h>

namespace {

double ResidentMiB()
{
    long nPages = 0, nResident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(f);
    }
    return nResident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Seconds(const std::function<void()>& fn)
{
    QElapsedTimer timer;
    timer.start();
    fn();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_history FILE.dat\n", stderr);
        return 2;
    }
    CStakoraDoc doc;
    doc.Settings().bWarning = 0;
    if (!doc.OpenFile(QString::fromLocal8Bit(argv[1])).bOk) {
        std::fputs("cannot read the file\n", stderr);
        return 1;
    }
    const int n = doc.List().GetItemCount();
    std::printf("points %d\n", n);
    CEditHistory history(doc);

    struct
    {
        const char* pszWhat;
        std::function<CEditCommand*()> fnMake;
    } edits[] = {
        {"column-click sort (by name)", [&] { return new CColumnSortCommand(doc, COL_NAME); }},
        {"sort command", [&] { return new CSortCommand(doc); }},
        {"delete a row in the middle", [&] { return new CDeleteRowCommand(doc, n / 2); }},
    };
    double dWorst = 0;
    for (const auto& e : edits) {
        const qsizetype nCost = history.Cost();
        const double dDo = Seconds([&] { history.Push(e.fnMake()); });
        const double dUndo = Seconds([&] { history.Undo(); });
        const double dRedo = Seconds([&] { history.Redo(); });
        dWorst = std::max({dWorst, dUndo, dRedo});
        std::printf("%-28s do %7.3f s   undo %7.3f s   redo %7.3f s   keeps %6.1f MB\n", e.pszWhat, dDo, dUndo,
                    dRedo, (history.Cost() - nCost) / 1e6);
    }
    std::printf("slowest undo or redo %.3f s (target under 0.3 s)\n", dWorst);

    // A session of 100 edits: rows moved, deleted, inserted and renamed, two
    // sort commands and two clicks on a heading (a sort, then its reverse).
    history.Clear();
    const double dBefore = ResidentMiB();
    std::mt19937 rng(11);
    for (int i = 0; i < 100; ++i) {
        const int nRows = doc.List().GetItemCount();
        const int r = std::uniform_int_distribution<int>(1, nRows - 2)(rng);
        if (i == 20 || i == 70) {
            history.Push(new CSortCommand(doc));
        } else if (i == 40 || i == 41) {
            history.Push(new CColumnSortCommand(doc, COL_X));
        } else if (i % 4 == 0) {
            history.Push(new CDeleteRowCommand(doc, r));
        } else if (i % 10 == 1) {
            history.Push(new CInsertRowCommand(doc, r));
        } else if (i % 3 == 0) {
            QString arrTexts[LIST_COLUMN_COUNT];
            arrTexts[COL_NAME] = QStringLiteral("E%1-001a1").arg(i);
            history.Push(new CSetRowCommand(doc, r, arrTexts, 1u << COL_NAME));
        } else {
            history.Push(new CMoveRowCommand(doc, r, r + 1));
        }
    }
    const double dAfter = ResidentMiB();
    std::printf("100 edits: history keeps %.1f MB, resident memory grew %.1f MiB (target under 50 MB)\n",
                history.Cost() / 1e6, dAfter - dBefore);

    return 0;
}
