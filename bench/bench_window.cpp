// bench_window FILE.dat [--open-only]: the main window on a big line, offscreen. Prints the
// time of the open command and of the drawing that must keep the window
// fluid: the graph's point layer (whole line, zoomed in), a repaint from the
// cached layer, marking a list row on the graph, and a list scroll step.
// Each figure is also given as a share of one frame of a fluid window (50 ms).
#include "app/TqStakoraDlg.h"
#include "dialogs/UserPrompt.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <clocale>
#include <cstdio>

namespace {

constexpr double FRAME_MS = 50.0;

void Print(const char* pszWhat, double dMs)
{
    std::printf("%-34s %9.2f ms  (%.2f frames)\n", pszWhat, dMs, dMs / FRAME_MS);
}

template <typename F>
double TimeMs(int nRepeat, F fn)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < nRepeat; ++i)
        fn(i);
    return double(t.nsecsElapsed()) / 1e6 / nRepeat;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window FILE.dat\n");
        return 2;
    }
    // The window's settings (DH.ini) stay in a folder of the run.
    QTemporaryDir settings;
    CTqStakoraDlg::SetSettingsFolders(settings.path(), settings.filePath(QStringLiteral("config")));
    CSilentPrompt prompt;
    CTqStakoraDlg dlg(&prompt);
    dlg.Doc().Settings().bWarning = 0;
    dlg.resize(1600, 1000);
    dlg.show();
    QApplication::processEvents();

    // --open-only: the open until the list and the graph are painted, then
    // stop (for the memory benchmark, run_memory.sh).
    if (argc > 2 && QByteArray(argv[2]) == "--open-only") {
        QElapsedTimer t;
        t.start();
        dlg.OpenPointFile(QString::fromLocal8Bit(argv[1]));
        QApplication::processEvents();
        dlg.grab();
        std::printf("points %d\nopen %.1f\n", int(dlg.Doc().Points().size()), double(t.nsecsElapsed()) / 1e6);
        return 0;
    }

    const double dOpen = TimeMs(1, [&](int) { dlg.OpenPointFile(QString::fromLocal8Bit(argv[1])); });
    QApplication::processEvents();
    std::printf("points %d, graph %dx%d, list rows %d\n", int(dlg.Doc().Points().size()), dlg.m_graph.width(),
                dlg.m_graph.height(), dlg.Doc().List().GetItemCount());
    Print("open (read, load sequence, list)", dOpen);

    CDaoHengGraph& graph = dlg.m_graph;
    graph.vZoomAll();
    const double dAll = TimeMs(5, [&](int) {
        graph.vRedraw(1);
        graph.grab();
    });
    const int nAll = graph.PointsInView();
    const XYHPT& mid = graph.Points()[graph.Points().size() / 2];
    graph.ZoomAt(graph.WorldToScreen(mid.X, mid.Y), 200);
    const double dZoomed = TimeMs(5, [&](int) {
        graph.vRedraw(1);
        graph.grab();
    });
    const int nZoomed = graph.PointsInView();
    const double dCached = TimeMs(20, [&](int) { graph.grab(); });
    const double dWheel = TimeMs(10, [&](int i) {
        graph.MouseWheel(i % 2 ? -120 : 120);
        graph.grab();
    });
    std::printf("graph: %d points in the whole view, %d zoomed in\n", nAll, nZoomed);
    Print("graph layer, whole line", dAll);
    Print("graph layer, zoomed in", dZoomed);
    Print("graph repaint from the cache", dCached);
    Print("graph wheel step (zoomed)", dWheel);

    const int nRows = dlg.Doc().List().GetItemCount();
    QRandomGenerator rng(7);
    const double dMark = TimeMs(50, [&](int) {
        dlg.m_wndList.SetSelectionMark(int(rng.bounded(nRows)));
        graph.grab();
    });
    const double dScroll = TimeMs(50, [&](int) {
        dlg.m_wndList.scrollTo(dlg.Doc().List().index(int(rng.bounded(nRows)), 0), QAbstractItemView::PositionAtTop);
        dlg.m_wndList.viewport()->grab();
    });
    Print("mark a list row on the graph", dMark);
    Print("list scroll step and repaint", dScroll);
    return 0;
}
