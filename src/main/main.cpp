// stakora: the desktop program. `stakora [FILE.dat]` opens the main window,
// where it was when it last closed (the first time maximised), and loads the point file named on the command line;
// `stakora --help` and `stakora --version` answer without opening a window;
// `stakora --lang en|zh` shows the window in English or Chinese for that run.
#include "app/Language.h"
#include "app/TqStakoraDlg.h"
#include "model/Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>

#include <clocale>
#include <cstdio>

// The application: runs the main window until it is closed.
class CTqStakoraApp : public QApplication
{
public:
    CTqStakoraApp(int& argc, char** argv) : QApplication(argc, argv) {}
    CTqStakoraDlg* m_pMainWnd = nullptr;
};

namespace {

// What the command line asks for.
struct CProgramArgs
{
    enum EAction { RUN, HELP, VERSION, USAGE_ERROR };
    EAction nAction = RUN;
    QString strFile;  // RUN: the point file to open, if any
    QString strLanguage; // RUN: "zh" or "en" from --lang, empty for the user's choice
    QString strText;  // HELP: the help text; USAGE_ERROR: what is wrong
};

// Reads the command line before the application object exists, so that
// --help, --version and mistakes are answered without a display. Qt's own
// options (-platform, -style, -display, ...) are known here and left for
// QApplication, which takes them out of argv.
CProgramArgs ParseProgramArgs(const QStringList& arrArgs)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words: "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Stakora: survey data of overhead transmission lines. Opens the main window and\n"
        "loads FILE.dat, a point file of X,Y,H,name lines, when one is given.\n"
        "The command line without a window: stakora-cli --help."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption language(QStringLiteral("lang"),
                                      QStringLiteral("Language of the window for this run: zh (Chinese) or en\n"
                                                     "(English). Without it, the one chosen under\n"
                                                     "Help > Language; Chinese when none was chosen."),
                                      QStringLiteral("zh|en"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(language);
    parser.addPositionalArgument(QStringLiteral("FILE.dat"), QStringLiteral("The point file to open."),
                                 QStringLiteral("[FILE.dat]"));
    for (const char* pszName : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "display", "name",
                                "visual", "style", "stylesheet", "session", "qmljsdebugger"}) {
        QCommandLineOption qtOption(QLatin1String(pszName), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char* pszName : {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"}) {
        QCommandLineOption qtOption(QString::fromLatin1(pszName));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    CProgramArgs result;
    if (!parser.parse(arrArgs)) {
        result.nAction = CProgramArgs::USAGE_ERROR;
        result.strText = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.nAction = CProgramArgs::HELP;
        // Without an application object the parser cannot name the program.
        result.strText = parser.helpText().replace(QLatin1String("<executable_name>"), QLatin1String("stakora"));
        return result;
    }
    if (parser.isSet(version)) {
        result.nAction = CProgramArgs::VERSION;
        return result;
    }
    if (parser.isSet(language)) {
        const QString strValue = parser.value(language);
        result.strLanguage = UiLanguageCode(strValue);
        if (result.strLanguage.isEmpty() || strValue.trimmed().size() != 2) {
            result.nAction = CProgramArgs::USAGE_ERROR;
            result.strText = QStringLiteral("unknown language '%1' for --lang: use zh (Chinese) or en (English).")
                                 .arg(strValue);
            return result;
        }
    }
    const QStringList arrFiles = parser.positionalArguments();
    if (arrFiles.size() > 1) {
        result.nAction = CProgramArgs::USAGE_ERROR;
        result.strText = QStringLiteral("one point file at most, not %1.").arg(arrFiles.size());
        return result;
    }
    result.strFile = arrFiles.value(0);
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arrArgs;
    for (int i = 0; i < argc; ++i)
        arrArgs << QString::fromLocal8Bit(argv[i]);
    const CProgramArgs args = ParseProgramArgs(arrArgs);
    switch (args.nAction) {
    case CProgramArgs::HELP:
        std::fputs(args.strText.toLocal8Bit().constData(), stdout);
        return 0;
    case CProgramArgs::VERSION:
        std::printf("stakora %s\n", STAKORA_VERSION);
        return 0;
    case CProgramArgs::USAGE_ERROR:
        std::fprintf(stderr, "stakora: %s\nTry 'stakora --help'.\n", args.strText.toLocal8Bit().constData());
        return 2;
    case CProgramArgs::RUN:
        break;
    }

    CTqStakoraApp app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CTqStakoraApp::setApplicationName(QStringLiteral("stakora"));
    CTqStakoraApp::setApplicationVersion(QStringLiteral(STAKORA_VERSION));
    // The language the user chose (never the system's): --lang for this run,
    // else the one kept in stakora.conf, else Chinese.
    InstallUiLanguage(args.strLanguage.isEmpty() ? SavedUiLanguage(CTqStakoraDlg::UserConfigPath())
                                                 : args.strLanguage);

    CTqStakoraDlg dlg;
    app.m_pMainWnd = &dlg;
    // Where it was when it last closed; the first time maximised (without a
    // window manager a window is not maximised: it gets the screen's size first).
    if (!dlg.RestorePlacement()) {
        if (QScreen* pScreen = dlg.screen())
            dlg.setGeometry(pScreen->availableGeometry());
        dlg.showMaximized();
    }

    if (!args.strFile.isEmpty()) {
        const QString strPath = args.strFile;
        QTimer::singleShot(0, &dlg, [&dlg, strPath]() { dlg.OpenPointFile(strPath); });
    }
    const int nResult = CTqStakoraApp::exec();
    app.m_pMainWnd = nullptr;
    return nResult;
}
