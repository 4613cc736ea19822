// stakora-cli: the program's commands without the window.
#include "cli/CheckJson.h"
#include "cli/EndRun.h"
#include "cli/ExportCommand.h"
#include "cli/FileCommands.h"
#include "cli/GisCommand.h"
#include "cli/MessagePrinter.h"
#include "cli/PlotCommand.h"
#include "export/PointSort.h"
#include "export/ProfileData.h"
#include "files/StakoraDoc.h"
#include "model/NumberText.h"
#include "model/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// This text is printed to standard output for help and to standard error after each usage error.
const char* const USAGE =
    "Usage: stakora-cli COMMAND FILE.dat [options]\n"
    "\n"
    "Commands:\n"
    "  list FILE.dat [--sort] [--no-warnings]\n"
    "      Load FILE as the open command does and print the point list: one line\n"
    "      per row, the columns 序号, 点名, X, Y, H, 里程, 里程差, 点类型, 备注\n"
    "      separated by a TAB (UTF-8). --sort: run the sort command first.\n"
    "  check FILE.dat [--no-warnings] [--json]\n"
    "      Load FILE and print one summary line: points, stakes, length of the\n"
    "      stake line and the number of messages. --json: print one JSON\n"
    "      document instead, with the figures and every message (kind, row,\n"
    "      line, point name, text); the messages then go there only.\n"
    "  save FILE.dat -o OUT.dat [--encoding NAME] [--eol crlf|lf]\n"
    "      Load FILE, then save it as the Save command does (rebuild from the\n"
    "      list, revalidate, write) into OUT. Default format: the one FILE was\n"
    "      read with. NAME: gb18030, utf-8, utf-8-bom, utf-16le, utf-16be.\n"
    "  merge FILE.dat OTHER.dat -o OUT.dat [--encoding NAME] [--eol crlf|lf]\n"
    "      Load FILE, merge OTHER after it as the merge import does, and save\n"
    "      the result into OUT (format as for save).\n"
    "  siwei FILE.dat -o OUT.med [--encoding NAME] [--eol crlf|lf]\n"
    "      Load FILE and write the SiWei file OUT (default GB18030, CR LF).\n"
    "  export FILE.dat -o OUT [--init-val N] [--ind] [--type-pos N] [--note-pos N]\n"
    "         [--encoding gb18030|utf-8] [--eol crlf|lf] [--no-warnings]\n"
    "      Load FILE, sort it as the sort command does and write the DaoHeng\n"
    "      data file: OUT without the extension of its file name (a dot in a\n"
    "      folder name does not count), plus .org (with --ind also the label\n"
    "      file .ind). --init-val: first record number (default 1);\n"
    "      --type-pos, --note-pos: label rows (default -90, -100). Both files\n"
    "      GB18030 with CR LF unless --encoding / --eol say otherwise.\n"
    "  gis FILE.dat -o OUT.kml|gpkg|geojson|dxf [--crs EPSG:NNNN | --cm DEG] [--labels]\n"
    "      [--no-warnings]\n"
    "      Load FILE and export it for Google Earth (KML), GIS (GeoPackage), web\n"
    "      maps (GeoJSON) or CAD (DXF), by the suffix of OUT. The point file's\n"
    "      plane system: --crs EPSG:NNNN, or --cm DEG for the CGCS2000 3-degree\n"
    "      zone of central meridian DEG (zone number in front of Y when the Y\n"
    "      values carry it); without either, the zone number in front of Y.\n"
    "      --labels: the points' names as text in the DXF. Prints one summary\n"
    "      line with the number of points written with faults.\n"
    "\n"
    "Check messages and lines that cannot be read go to standard error, one per\n"
    "line, in the order the program shows them. --no-warnings turns the check\n"
    "messages off (as the setting Warning = 0).\n"
    "\n"
    "Exit status: 0 success, 1 the file cannot be read or written, 2 usage error.\n";

// Holds the options of the list and check commands only. The other commands parse their own
// arguments.
struct COptions
{
    QString strCommand;
    QStringList arrFiles;
    bool bNoWarnings = false;
    bool bSort = false; // list: run the sort command before printing
    bool bJson = false; // check: one JSON document on standard output
};

// Prints the reason, a blank line and the whole usage text, then returns 2 so that callers can
// return the result directly.
int UsageError(const QString& strWhat)
{
    std::fprintf(stderr, "stakora-cli: %s\n\n%s", strWhat.toUtf8().constData(), USAGE);
    return 2;
}

// Collects the output in a buffer of about 1 MiB and writes it out each time it reaches that size,
// so a long list takes few writes. The remainder and a flush follow the loop.
void PrintList(const CPointListModel& list)
{
    std::string out;
    out.reserve(1 << 20);
    QString strLine;
    // Each row is made of the LIST_COLUMN_COUNT column texts joined by TAB, ended by a line feed
    // and converted to UTF-8.
    for (int r = 0; r < list.GetItemCount(); ++r) {
        strLine.clear();
        for (int c = 0; c < LIST_COLUMN_COUNT; ++c) {
            if (c)
                strLine += u'\t';
            strLine += list.GetItemText(r, c);
        }
        strLine += u'\n';
        out += strLine.toUtf8().toStdString();
        if (out.size() >= (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

// Returns 0 when the file was read. Otherwise it prints the reason and returns 1, so callers can
// write if (int rc = LoadFile(...)) return rc.
int LoadFile(CStakoraDoc& doc, const QString& strPath)
{
    const CPointFileReport report = doc.OpenFile(strPath);
    if (!report.bOk) {
        std::fprintf(stderr, "stakora-cli: cannot read %s\n", report.strError.toUtf8().constData());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The plot command draws with Qt GUI on the offscreen platform, so no
    // display is needed; every other command needs Qt Core only.
    std::unique_ptr<QCoreApplication> pApp;
    if (IsPlotCommand(argc, argv)) {
        // This must be set before the QGuiApplication below is made, because the platform plugin
        // is chosen when it starts.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform's notes about the session (no runtime
        // folder, no display) are not the command's business.
        qInstallMessageHandler([](QtMsgType nType, const QMessageLogContext&, const QString& str) {
            // Only critical and fatal messages reach standard error. Debug, info and warning
            // messages are dropped.
            if (nType == QtCriticalMsg || nType == QtFatalMsg)
                std::fprintf(stderr, "%s\n", str.toLocal8Bit().constData());
        });
        pApp = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        pApp = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *pApp;
    // Numbers are formatted and parsed with a C decimal point whatever the user's locale. This
    // call comes after the application object, which can take the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
    static char errBuf[1 << 16];
    // Standard error is fully buffered in a static 64 KiB array so that many messages go out in
    // few writes. The array is static so it outlives main. Because of this buffering, the command
    // paths below flush stderr before returning.
    std::setvbuf(stderr, errBuf, _IOFBF, sizeof errBuf);

    // The program's own options come before the command; everything from the
    // command on is the command's.
    QCommandLineParser parser;
    // In this mode the first positional argument stops option parsing, so a command's own options,
    // such as -o, reach the command unchanged.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(app.arguments()))
        return UsageError(parser.errorText());
    QStringList args = parser.positionalArguments();
    // -h or --help anywhere after the command also shows the help, because such words arrive as
    // positional arguments.
    if (parser.isSet(help) || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("stakora-cli %s\n", STAKORA_VERSION);
        return 0;
    }
    if (args.isEmpty())
        return UsageError(QStringLiteral("no command given"));

    COptions opt;
    // The command name is taken out, so args holds only the command's own arguments.
    opt.strCommand = args.takeFirst();
    if (IsFileCommand(opt.strCommand)) {
        QString strUsage;
        const int rc = RunFileCommand(opt.strCommand, args, &strUsage);
        // Status 2 means a usage error whose reason is in strUsage; any other status is returned
        // as it is.
        return rc == 2 ? UsageError(strUsage) : rc;
    }
    if (opt.strCommand == QLatin1String("export")) {
        QString strUsage;
        const int rc = RunExportCommand(args, &strUsage);
        std::fflush(stderr);
        return rc == 2 ? UsageError(strUsage) : rc;
    }
    if (opt.strCommand == QLatin1String("plot")) {
        QString strUsage;
        const int rc = RunPlotCommand(args, &strUsage);
        std::fflush(stderr);
        return rc == 2 ? UsageError(strUsage) : rc;
    }
    if (opt.strCommand == QLatin1String("gis")) {
        QString strUsage;
        const int rc = RunGisCommand(args, &strUsage);
        std::fflush(stderr);
        return rc == 2 ? UsageError(strUsage) : rc;
    }
    // List and check share this loop. --sort counts only for list and --json only for check; with
    // any other command they fall into the unknown-option branch.
    for (const QString& a : std::as_const(args)) {
        if (a == QLatin1String("--no-warnings"))
            opt.bNoWarnings = true;
        else if (a == QLatin1String("--sort") && opt.strCommand == QLatin1String("list"))
            opt.bSort = true;
        else if (a == QLatin1String("--json") && opt.strCommand == QLatin1String("check"))
            opt.bJson = true;
        else if (a.startsWith(QLatin1String("--")))
            return UsageError(QStringLiteral("unknown option %1").arg(a));
        else
            opt.arrFiles << a;
    }

    CStakoraDoc doc;
    doc.Settings().bWarning = opt.bNoWarnings ? 0 : 1;
    doc.SetKeepFilePoints(false); // check and list read the records only

    // On this path the collector gathers the messages for the JSON document, and no printer is
    // made.
    if (opt.bJson) {
        if (opt.arrFiles.size() != 1)
            return UsageError(QStringLiteral("%1 takes one point file").arg(opt.strCommand));
        CMessageCollector messages(doc);
        if (int rc = LoadFile(doc, opt.arrFiles.first()))
            return rc;
        // The height-flag check runs here just as in check without --json, so both forms report
        // the same messages.
        ReportHeightFlags(BuildProfile(doc, doc.Settings().nHeightFlag), doc.Points(), doc.Sink());
        WriteCheckJson(stdout, opt.arrFiles.first(), doc, messages.Messages());
        return EndRun(doc, 0);
    }

    // The printer is made before the load so messages print as they are reported, and its count
    // goes into the summary line.
    CMessagePrinter printer(doc);
    if (opt.strCommand == QLatin1String("list") || opt.strCommand == QLatin1String("check")) {
        if (opt.arrFiles.size() != 1)
            return UsageError(QStringLiteral("%1 takes one point file").arg(opt.strCommand));
        if (int rc = LoadFile(doc, opt.arrFiles.first()))
            return rc;
        if (opt.strCommand == QLatin1String("list")) {
            if (opt.bSort)
                RunSortCommand(doc);
            PrintList(doc.List());
        } else {
            ReportHeightFlags(BuildProfile(doc, doc.Settings().nHeightFlag), doc.Points(), doc.Sink());
            std::printf("points %d, stakes %d, stake line %s m, messages %d\n",
                        int(doc.Points().size()), int(doc.Stakes().size()),
                        FormatFixed(doc.StakeLineLength(), 3).toUtf8().constData(), printer.Count());
        }
        std::fflush(stderr);
        return EndRun(doc, 0);
    }
    // An unknown command is reported only here, after the loop, so an unknown option among its
    // arguments is reported first.
    return UsageError(QStringLiteral("unknown command %1").arg(opt.strCommand));
}
