/*
 * Parses the plot command's arguments into a CPlotRequest and a view, loads the single point file
 * into a new document that prints its check messages to standard error, builds a plan or a profile
 * scene from it, and passes the scene to WritePlotFile. All usage errors are caught before any
 * file is read, so exit status 2 never comes after a load. The scenes live on the stack next to
 * CPlotSource, which only points at one of them, so both must outlive the write.
 */
#include "cli/PlotCommand.h"

#include "cli/MessagePrinter.h"
#include "export/ProfileData.h"
#include "files/StakoraDoc.h"
#include "plot/PlanPlot.h"
#include "plot/PlotFile.h"
#include "plot/ProfilePlot.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>

bool IsPlotCommand(int argc, char* argv[])
{
    // Only argv[1] is compared, so the command name counts only as the very first argument.
    return argc > 1 && std::strcmp(argv[1], "plot") == 0;
}

int RunPlotCommand(const QStringList& arrArgs, QString* pUsageError)
{
    QStringList arrFiles;
    QString strOut, strView = QStringLiteral("plan");
    CPlotRequest req;
    bool bNoWarnings = false;
    for (qsizetype i = 0; i < arrArgs.size(); ++i) {
        const QString& a = arrArgs[i];
        // Value copies the next argument into str and moves i past it. At the end of the list it
        // returns false and leaves str unchanged, and each caller turns that into a usage error.
        const auto Value = [&](QString& str) {
            if (i + 1 >= arrArgs.size())
                return false;
            str = arrArgs[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("-o")) {
            if (!Value(strOut)) {
                *pUsageError = QStringLiteral("-o needs a file name");
                return 2;
            }
        } else if (a == QLatin1String("--view")) {
            if (!Value(strView) || (strView != QLatin1String("plan") && strView != QLatin1String("profile"))) {
                *pUsageError = QStringLiteral("--view takes plan or profile");
                return 2;
            }
        } else if (a == QLatin1String("--scale") || a == QLatin1String("--vscale")) {
            // A missing value and one that ParsePlotScale rejects both give n = 0 here, so both
            // lead to the same usage error.
            const int n = Value(v) ? ParsePlotScale(v) : 0;
            if (n <= 0) {
                *pUsageError = QStringLiteral("%1 takes a scale such as 1:2000").arg(a);
                return 2;
            }
            (a == QLatin1String("--scale") ? req.nScale : req.nVScale) = n;
        } else if (a == QLatin1String("--size")) {
            // Each side must have 1 to 5 digits and be at least 16, with a lowercase x between
            // them. For example, 2400x1600 passes, but 8x8 and 2400X1600 do not.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(Value(v) ? v : QString());
            if (!m.hasMatch() || m.captured(1).toInt() < 16 || m.captured(2).toInt() < 16) {
                *pUsageError = QStringLiteral("--size takes WIDTHxHEIGHT in pixels, such as 2400x1600");
                return 2;
            }
            req.sizePixels = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (a == QLatin1String("--page")) {
            // A page name is accepted only when PlotPageSizeMm gives a non-empty size for it.
            if (!Value(req.strPage) || PlotPageSizeMm(req.strPage).isEmpty()) {
                *pUsageError = QStringLiteral("--page takes A4 or A3, -portrait or -landscape");
                return 2;
            }
        } else if (a == QLatin1String("--no-warnings")) {
            bNoWarnings = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            *pUsageError = QStringLiteral("unknown option %1").arg(a);
            return 2;
        } else {
            // Any word that does not start with --, including a single-dash word, counts as a file
            // name. More than one file is rejected below.
            arrFiles << a;
        }
    }
    if (arrFiles.size() != 1) {
        *pUsageError = QStringLiteral("plot takes one point file");
        return 2;
    }
    if (strOut.isEmpty()) {
        *pUsageError = QStringLiteral("plot needs -o OUT.png|svg|pdf");
        return 2;
    }
    const QString strSuffix = QFileInfo(strOut).suffix().toLower();
    if (strSuffix != QLatin1String("png") && strSuffix != QLatin1String("svg") && strSuffix != QLatin1String("pdf")) {
        *pUsageError = QStringLiteral("the output must end in .png, .svg or .pdf");
        return 2;
    }
    // A vertical scale on its own is refused: --vscale 1:200 without --scale is a usage error.
    if (req.nVScale > 0 && req.nScale <= 0) {
        *pUsageError = QStringLiteral("--vscale goes with --scale");
        return 2;
    }
    req.bProfile = strView == QLatin1String("profile");

    CStakoraDoc doc;
    doc.Settings().bWarning = bNoWarnings ? 0 : 1;
    // The printer is made before the load, so messages raised while the file is read already reach
    // standard error.
    CMessagePrinter printer(doc);
    const CPointFileReport report = doc.OpenFile(arrFiles.first());
    if (!report.bOk) {
        std::fprintf(stderr, "stakora-cli: cannot read %s\n", report.strError.toUtf8().constData());
        return 1;
    }
    CPlanScene plan;
    CProfileScene profile;
    CPlotSource src;
    src.strFile = QFileInfo(arrFiles.first()).fileName();
    if (req.bProfile) {
        // The height flags are reported from data before it is moved into the scene.
        CProfileData data = BuildProfile(doc, doc.Settings().nHeightFlag);
        ReportHeightFlags(data, doc.Points(), doc.Sink());
        profile.SetData(std::move(data));
        src.pProfile = &profile;
    } else {
        // The plan scene gets pointers into the document's arrays, so doc must stay alive until
        // the write below.
        plan.SetData(&doc.Data().m_arrDHPT, &doc.Data().m_arrStakePT, PlanPointTypes(doc));
        src.pPlan = &plan;
    }
    QString strError;
    if (!WritePlotFile(strOut, src, req, &strError)) {
        std::fprintf(stderr, "stakora-cli: %s\n", strError.toUtf8().constData());
        return 1;
    }
    return 0;
}
