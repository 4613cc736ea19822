// bench_export FILE.dat: times the open command's load of a point file and
// then the DaoHeng export of the loaded line (sort, data file, and once more
// with the label file), and prints the ratios to the load.
#include "export/DaoHengCommand.h"
#include "export/DaoHengExport.h"
#include "files/StakoraDoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_export FILE.dat\n", stderr);
        return 2;
    }
    CStakoraDoc doc;
    QElapsedTimer timer;
    timer.start();
    const CPointFileReport report = doc.OpenFile(QString::fromLocal8Bit(argv[1]));
    const double tLoad = timer.nsecsElapsed() / 1e9;
    if (!report.bOk) {
        std::fprintf(stderr, "%s\n", report.strError.toUtf8().constData());
        return 1;
    }
    QTemporaryDir dir;
    const QString strOut = dir.filePath(QStringLiteral("line.org"));
    QString strError;

    timer.restart();
    if (!ExportDaoHengDocument(doc, CTextFormat(), strOut, &strError)) {
        std::fprintf(stderr, "%s\n", strError.toUtf8().constData());
        return 1;
    }
    const double tExport = timer.nsecsElapsed() / 1e9;
    const qint64 nOrgBytes = QFileInfo(strOut).size();

    // Again on the sorted list, with labels.
    doc.Settings().bOutIND = 1;
    timer.restart();
    if (!ExportDaoHengDocument(doc, CTextFormat(), strOut, &strError)) {
        std::fprintf(stderr, "%s\n", strError.toUtf8().constData());
        return 1;
    }
    const double tExportInd = timer.nsecsElapsed() / 1e9;
    const qint64 nIndBytes = QFileInfo(dir.filePath(QStringLiteral("line.ind"))).size();

    std::printf("points %d, stakes %d\n", int(doc.Points().size()), int(doc.Stakes().size()));
    std::printf("load              %8.3f s\n", tLoad);
    std::printf("export .org       %8.3f s  (%.1f MB)   export / load %.2f\n", tExport, nOrgBytes / 1e6,
                tExport / tLoad);
    std::printf("export .org .ind  %8.3f s  (%.1f MB)   export / load %.2f\n", tExportInd, nIndBytes / 1e6,
                tExportInd / tLoad);
    std::printf("target: export / load at most 1\n");
    return 0;
}
