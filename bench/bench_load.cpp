// bench_load FILE.dat: times the open command's load sequence (read,
// CopyGraphPoints, ValidatePoints, MarkOrientationPoints, FillPointList) on a
// point file and prints each step and the peak memory.
#include "files/StakoraDoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Resident memory now, in MiB.
double ResidentMiB()
{
    // nPages takes the first field of statm only so that the second, the resident page count, can
    // be read.
    long nPages = 0, nResident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // If both fields cannot be read, the resident count is reset to 0 and the function returns
        // 0.
        if (std::fscanf(f, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(f);
    }
    // Pages times the page size gives bytes: 25600 resident pages of 4096 bytes give 100 MiB.
    return nResident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_load FILE.dat\n", stderr);
        return 2;
    }
    CStakoraDoc doc;
    QElapsedTimer timer;
    timer.start();
    // The timer is never restarted, so each step's time is printed as the difference between two
    // consecutive readings, and the last reading is the total.
    const CPointFileReport report = doc.ReadPoints(QString::fromLocal8Bit(argv[1]), 0);
    const qint64 tRead = timer.nsecsElapsed();
    const double mRead = ResidentMiB();
    // The read's time and memory are taken before the failure check, but they are printed only on
    // success.
    if (!report.bOk) {
        std::fprintf(stderr, "%s\n", report.strError.toUtf8().constData());
        return 1;
    }
    doc.CopyGraphPoints();
    const qint64 tCopy = timer.nsecsElapsed();
    const double mCopy = ResidentMiB();
    doc.ValidatePoints();
    const qint64 tValidate = timer.nsecsElapsed();
    const double mValidate = ResidentMiB();
    doc.MarkOrientationPoints();
    const qint64 tMark = timer.nsecsElapsed();
    const double mMark = ResidentMiB();
    doc.FillPointList();
    const qint64 tFill = timer.nsecsElapsed();
    const double mFill = ResidentMiB();

    // On Linux, ru_maxrss is in kilobytes, hence the division by 1024 to print MiB.
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::printf("points %d, stakes %d\n", int(doc.Points().size()), int(doc.Stakes().size()));
    std::printf("read      %8.3f s  %7.1f MiB resident after\n", tRead / 1e9, mRead);
    std::printf("copy      %8.3f s  %7.1f MiB\n", (tCopy - tRead) / 1e9, mCopy);
    std::printf("validate  %8.3f s  %7.1f MiB\n", (tValidate - tCopy) / 1e9, mValidate);
    std::printf("orient    %8.3f s  %7.1f MiB\n", (tMark - tValidate) / 1e9, mMark);
    std::printf("fill      %8.3f s  %7.1f MiB\n", (tFill - tMark) / 1e9, mFill);
    std::printf("total     %8.3f s\n", tFill / 1e9);
    std::printf("peak RSS  %8.1f MiB\n", ru.ru_maxrss / 1024.0);
    return 0;
}
