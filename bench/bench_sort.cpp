// bench_sort FILE.dat: times the sort command's two passes (mileage, then
// features) on the loaded line: as loaded, after shuffling the records, and
// on features of many points in reverse order (the worst case of the
// one-move-at-a-time pass).
#include "export/PointSort.h"
#include "files/StakoraDoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

double TimeSort(CStakePntArray& arr)
{
    QElapsedTimer timer;
    timer.start();
    SortPointsByMileageAndFeature(arr, nullptr);
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_sort FILE.dat\n", stderr);
        return 2;
    }
    CStakoraDoc doc;
    doc.Settings().bWarning = 0;
    const CPointFileReport report = doc.OpenFile(QString::fromLocal8Bit(argv[1]));
    if (!report.bOk) {
        std::fprintf(stderr, "%s\n", report.strError.toUtf8().constData());
        return 1;
    }
    const int n = int(doc.Points().size());
    std::printf("points %d\n", n);

    CStakePntArray arr = doc.Points();
    std::printf("as loaded            %8.3f s\n", TimeSort(arr));

    std::mt19937 rng(1);
    arr = doc.Points();
    std::shuffle(arr.begin(), arr.end(), rng);
    std::printf("shuffled             %8.3f s\n", TimeSort(arr));

    // Features of 1000 points each, in reverse point order, all at one mileage.
    CStakePntArray worst;
    worst.reserve(n);
    POWSTAKE_PNT_PROP rec;
    for (int i = 0; i < n; ++i) {
        if (i % 1000 == 0)
            rec.strFeature = QStringLiteral("F%1-001").arg(i / 1000);
        rec.nPointNo = 1000 - i % 1000;
        worst.append(rec);
    }
    std::printf("reversed features    %8.3f s\n", TimeSort(worst));

    // The whole command on the document: passes, list fill.
    arr = doc.Points();
    std::shuffle(arr.begin(), arr.end(), rng);
    doc.SetRecords(std::move(arr), doc.Stakes());
    QElapsedTimer timer;
    timer.start();
    RunSortCommand(doc);
    std::printf("sort command + fill  %8.3f s\n", timer.nsecsElapsed() / 1e9);
    std::printf("target: well under 2 s\n");
    return 0;
}
