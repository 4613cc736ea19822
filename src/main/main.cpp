// stakora: the desktop program. `stakora [FILE.dat]` opens the main window,
// maximised, and loads the point file named on the command line.
#include "app/TqStakoraDlg.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QScreen>
#include <QTimer>

#include <clocale>

// The application: runs the main window until it is closed.
class CTqStakoraApp : public QApplication
{
public:
    CTqStakoraApp(int& argc, char** argv) : QApplication(argc, argv) {}
    CTqStakoraDlg* m_pMainWnd = nullptr;
};

int main(int argc, char* argv[])
{
    CTqStakoraApp app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CTqStakoraApp::setApplicationName(QStringLiteral("stakora"));
    // Qt's own dialogs (file dialogs) in Chinese, like the rest of the window.
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        CTqStakoraApp::installTranslator(&translator);

    CTqStakoraDlg dlg;
    app.m_pMainWnd = &dlg;
    // Without a window manager a window is not maximised: give it the screen's size first.
    if (QScreen* pScreen = dlg.screen())
        dlg.setGeometry(pScreen->availableGeometry());
    dlg.showMaximized();

    const QStringList arrArgs = CTqStakoraApp::arguments();
    if (arrArgs.size() > 1) {
        const QString strPath = arrArgs.at(1);
        QTimer::singleShot(0, &dlg, [&dlg, strPath]() { dlg.OpenPointFile(strPath); });
    }
    const int nResult = CTqStakoraApp::exec();
    app.m_pMainWnd = nullptr;
    return nResult;
}
