// bench_panel CLEAN.dat FAULTY.dat [OTHER.dat ...]: the main window, offscreen,
// opening files whose check messages go to the check results panel. For each
// file: the open command until the window is usable again (the list and the
// panel painted), the part of it after the load itself (the messages handed
// to the panel, the boxes, the painting), and the messages. The faulty file
// is opened three ways: with the setting 检查结果只在面板中显示, with message
// boxes whose first one gets 本次不再提示 ticked, and with the panel setting
// again; the first figure over the clean file's is the ratio to hold (at
// most 3). Further files (a million unreadable lines, one line of 200 MB)
// are opened with the default boxes, the first box ticked.
#include "app/TqStakoraDlg.h"
#include "dialogs/UserPrompt.h"
#include "panels/CheckPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

// Answers OK, ticking every check box it is offered.
class CTickingPrompt : public CUserPrompt
{
public:
    int MessageBox(const QString&, const QString&, unsigned) override
    {
        ++m_nBoxes;
        return IDOK;
    }
    int MessageBoxWithCheck(const QString&, const QString&, unsigned, const QString&, bool* pbChecked) override
    {
        ++m_nBoxes;
        *pbChecked = true;
        return IDOK;
    }
    int m_nBoxes = 0;
};

struct CFigures
{
    double dOpen = 0;       // the whole open command until the window is painted
    double dAfterLoad = 0;  // of it, the part after the document's load
    qsizetype nMessages = 0;
    int nBoxes = 0;
};

CFigures OpenAndPaint(CTqStakoraDlg& dlg, CTickingPrompt& prompt, const QString& strPath)
{
    dlg.History().Clear();
    dlg.Doc().SetModified(false);
    prompt.m_nBoxes = 0;
    QElapsedTimer t;
    qint64 nLoaded = -1;
    const QMetaObject::Connection c =
        QObject::connect(&dlg.Doc(), &CStakoraDoc::pointsReloaded, [&]() { nLoaded = t.nsecsElapsed(); });
    t.start();
    dlg.OpenPointFile(strPath);
    QApplication::processEvents();
    dlg.m_wndList.viewport()->repaint();
    dlg.CheckPanel()->View()->viewport()->repaint();
    const qint64 nEnd = t.nsecsElapsed();
    QObject::disconnect(c);
    CFigures f;
    f.dOpen = double(nEnd) / 1e6;
    f.dAfterLoad = nLoaded >= 0 ? double(nEnd - nLoaded) / 1e6 : f.dOpen;
    f.nMessages = dlg.CheckPanel()->Model().Count();
    f.nBoxes = prompt.m_nBoxes;
    return f;
}

void Print(const char* pszWhat, const CFigures& f)
{
    std::printf("%-44s %9.1f ms  after the load %8.1f ms  messages %8lld  boxes %d\n", pszWhat, f.dOpen,
                f.dAfterLoad, static_cast<long long>(f.nMessages), f.nBoxes);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_panel CLEAN.dat FAULTY.dat [OTHER.dat ...]\n");
        return 2;
    }
    QTemporaryDir settings;
    CTqStakoraDlg::SetSettingsFolders(settings.path(), settings.filePath(QStringLiteral("config")));
    CTickingPrompt prompt;
    CTqStakoraDlg dlg(&prompt);
    dlg.resize(1600, 1000);
    dlg.show();
    QApplication::processEvents();

    const QString strClean = QString::fromLocal8Bit(argv[1]);
    const QString strFaulty = QString::fromLocal8Bit(argv[2]);
    dlg.SetChecksInPanelOnly(true);
    // A first open warms the page cache and the allocator.
    OpenAndPaint(dlg, prompt, strClean);
    const CFigures clean = OpenAndPaint(dlg, prompt, strClean);
    Print("clean file, panel setting", clean);
    const CFigures faulty = OpenAndPaint(dlg, prompt, strFaulty);
    Print("faulty file, panel setting", faulty);
    dlg.SetChecksInPanelOnly(false);
    Print("faulty file, boxes, first box ticked", OpenAndPaint(dlg, prompt, strFaulty));
    dlg.SetChecksInPanelOnly(true);
    const CFigures again = OpenAndPaint(dlg, prompt, strFaulty);
    Print("faulty file, panel setting again", again);
    std::printf("ratio faulty / clean (panel setting): %.2f  (target: at most 3)\n",
                qMin(faulty.dOpen, again.dOpen) / clean.dOpen);

    dlg.SetChecksInPanelOnly(false);
    for (int i = 3; i < argc; ++i) {
        const QByteArray name = QByteArray("boxes, first ticked: ") + QByteArray(argv[i]).split('/').last();
        Print(name.constData(), OpenAndPaint(dlg, prompt, QString::fromLocal8Bit(argv[i])));
    }
    std::printf("target after the load: under 1000 ms\n");
    return 0;
}
