// The plan and the profile on a big line: building their indexes, then zoom
// and pan frames into a 1600x1000 image at the full view and zoomed in (each
// the mean of several frames), beside the 50 ms of a frame budget and the
// 20 ms target. Usage: bench_plot FILE.dat
#include "export/ProfileData.h"
#include "files/StakoraDoc.h"
#include "plot/PlanPlot.h"
#include "plot/ProfilePlot.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <clocale>
#include <cstdio>
#include <ctime>

namespace {

double Ms(QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// The thread's processor time in milliseconds: on a busy shared machine the
// wall clock also counts the time other programs had the processor.
double CpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_plot FILE.dat\n");
        return 2;
    }
    CStakoraDoc doc;
    doc.Settings().bWarning = 0;
    QElapsedTimer t;
    t.start();
    if (!doc.OpenFile(QString::fromLocal8Bit(argv[1])).bOk)
        return 1;
    std::printf("points %lld, load %.0f ms\n", (long long)doc.Points().size(), Ms(t));

    t.restart();
    CPlanScene plan;
    plan.SetData(&doc.Data().m_arrDHPT, &doc.Data().m_arrStakePT, PlanPointTypes(doc));
    std::printf("plan index built        %8.1f ms\n", Ms(t));
    t.restart();
    CProfileScene profile;
    profile.SetData(BuildProfile(doc, 30));
    std::printf("profile data and index  %8.1f ms\n", Ms(t));

    QImage img(1600, 1000, QImage::Format_RGB32);
    const QRectF rc(0, 0, img.width(), img.height());
    const int nFrames = 10;
    double dCpu0 = 0;
    const auto Report = [&](const char* pszWhat, double dMs, qsizetype nDrawn, int nCount = 1) {
        const double dCpu = (CpuMs() - dCpu0) / nCount;
        std::printf("%-30s %7.2f ms a frame, processor %6.2f ms (%lld drawn), %.0f%% of 20 ms\n", pszWhat, dMs,
                    dCpu, (long long)nDrawn, 100 * dCpu / 20);
    };
    const CPlanView fit = FitPlan(plan, rc, 30);
    for (double dZoom : {1.0, 1.25, 10.0, 100.0, 1000.0}) {
        CPlanView v = fit;
        v.dScale *= dZoom;
        qsizetype nDrawn = 0;
        t.restart();
        dCpu0 = CpuMs();
        for (int k = 0; k < nFrames; ++k) {
            // A pan step each frame.
            v.dCenterY += 40 / v.dScale;
            QPainter painter(&img);
            nDrawn = PaintPlan(painter, rc, plan, v, CPlanOptions{}).nDrawn;
        }
        char sz[64];
        std::snprintf(sz, sizeof sz, "plan frame at %gx", dZoom);
        Report(sz, Ms(t) / nFrames, nDrawn, nFrames);
    }
    {
        CPlanView v = fit;
        CPlanOptions opt;
        opt.bShowNames = true;
        t.restart();
        dCpu0 = CpuMs();
        QPainter painter(&img);
        const CPlanPaintResult res = PaintPlan(painter, rc, plan, v, opt);
        Report("plan frame at 1x with names", Ms(t), qsizetype(res.arrLabels.size()));
    }
    const CProfileView pfit = FitProfile(profile, rc, 10);
    for (double dZoom : {1.0, 1.25, 10.0, 100.0, 1000.0}) {
        CProfileView v = pfit;
        v.dScale *= dZoom;
        qsizetype nDrawn = 0;
        t.restart();
        dCpu0 = CpuMs();
        for (int k = 0; k < nFrames; ++k) {
            v.dCenterM += 40 / v.dScale;
            QPainter painter(&img);
            nDrawn = PaintProfile(painter, rc, profile, v, CProfileOptions{}).nDrawn;
        }
        char sz[64];
        std::snprintf(sz, sizeof sz, "profile frame at %gx", dZoom);
        Report(sz, Ms(t) / nFrames, nDrawn, nFrames);
    }
    return 0;
}
