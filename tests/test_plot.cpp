// The painting of the plan and the profile (offscreen, into images), the
// names that never overlap, the level of detail, and the plot files read
// back: SVG by Qt SVG, PDF by pdfinfo and pdftotext.
#include "export/ProfileData.h"
#include "files/StakoraDoc.h"
#include "model/Vocabulary.h"
#include "plot/PlanPlot.h"
#include "plot/PlotFile.h"
#include "plot/PlotStyle.h"
#include "plot/ProfilePlot.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// A straight line north with a spike (002) and a house far below the ground (005).
const QByteArray SMALL_LINE = "0,0,100,J01\n"
                              "100,0,105,J02\n"
                              "10,0,101,J01_J02-001\n"
                              "20,0,250,J01_J02-002\n"
                              "30,0,102,J01_J02-003\n"
                              "40,0,103,J01-004v35h12\n"
                              "50,0,40,J01-005f1w8h6t0\n"
                              "60,0,104,J01_J02-006\n";

// Whether a colour is within a few steps of another.
bool Near(QRgb a, const QColor& b, int nTol = 40)
{
    return std::abs(qRed(a) - b.red()) <= nTol && std::abs(qGreen(a) - b.green()) <= nTol
        && std::abs(qBlue(a) - b.blue()) <= nTol;
}

// Whether some pixel of the square around pt has the colour.
bool HasColorAround(const QImage& img, const QPointF& pt, int nRadius, const QColor& cr, int nTol = 40)
{
    for (int y = int(pt.y()) - nRadius; y <= int(pt.y()) + nRadius; ++y)
        for (int x = int(pt.x()) - nRadius; x <= int(pt.x()) + nRadius; ++x)
            if (img.rect().contains(x, y) && Near(img.pixel(x, y), cr, nTol))
                return true;
    return false;
}

class Plot : public ::testing::Test
{
protected:
    void Open(const QByteArray& bytes)
    {
        m_strPath = m_dir.filePath(QStringLiteral("small.dat"));
        WriteBytes(m_strPath, bytes);
        ASSERT_TRUE(m_doc.OpenFile(m_strPath).bOk);
        m_plan.SetData(&m_doc.Data().m_arrDHPT, &m_doc.Data().m_arrStakePT, PlanPointTypes(m_doc));
        m_profile.SetData(BuildProfile(m_doc, 30));
    }
    QImage Image(int w = 800, int h = 500)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }
    int ProfileIndexOf(const QString& strName) const
    {
        const CProfileData& d = m_profile.Data();
        for (size_t i = 0; i < d.arrPoints.size(); ++i)
            if (m_doc.Points().at(d.arrPoints[i].nRecord).strName == strName)
                return int(i);
        return -1;
    }

    QTemporaryDir m_dir;
    QString m_strPath;
    CStakoraDoc m_doc;
    CPlanScene m_plan;
    CProfileScene m_profile;
};

} // namespace

TEST_F(Plot, ProfileDrawsEveryKindWhereItBelongs)
{
    Open(SMALL_LINE);
    QImage img = Image();
    const QRectF rc(0, 0, img.width(), img.height());
    const CProfileView view = FitProfile(m_profile, rc, 2);
    {
        QPainter painter(&img);
        PaintProfile(painter, rc, m_profile, view, CProfileOptions{});
    }
    const CProfileData& d = m_profile.Data();
    const auto At = [&](const QString& strName, double dUp = 0) {
        const CProfilePoint& p = d.arrPoints[size_t(ProfileIndexOf(strName))];
        return ProfileToScreen(rc, view, p.dMileage, p.dH + dUp);
    };
    // The spike and the house are red; the detail point beside the spike is not.
    EXPECT_TRUE(HasColorAround(img, At("J01_J02-002"), 8, plot::FLAG_COLOR, 30));
    EXPECT_TRUE(HasColorAround(img, At("J01-005f1w8h6t0"), 8, plot::FLAG_COLOR, 30));
    EXPECT_FALSE(HasColorAround(img, At("J01_J02-003"), 2, plot::FLAG_COLOR, 30));
    // The ground line passes through the ordinary detail point.
    EXPECT_TRUE(HasColorAround(img, At("J01_J02-003"), 2, plot::GROUND_COLOR, 40));
    // The power line's marker sits at its height above the ground, in its type's colour.
    EXPECT_TRUE(HasColorAround(img, At("J01-004v35h12", 12) + QPointF(0, -4), 3, plot::TypeColor(PT_LINEAR), 30));
    // The stakes: yellow on the ground line, red names along the top.
    EXPECT_TRUE(HasColorAround(img, At("J01"), 2, plot::STAKE_FILL, 30));
    ASSERT_GE(PaintProfile(*std::make_unique<QPainter>(&img), rc, m_profile, view, CProfileOptions{}).arrLabels.size(),
              2u);

    // A click on a drawn point finds it.
    EXPECT_EQ(HitProfile(m_profile, rc, view, At("J01_J02-003") + QPointF(2, 1), 6), ProfileIndexOf("J01_J02-003"));
    EXPECT_EQ(HitProfile(m_profile, rc, view, QPointF(2, 2), 6), -1);
}

// The profile's note follows the user's language in the window only; a file
// keeps the program's own text whatever language the window shows.
TEST_F(Plot, ProfileNoteInTheUsersLanguageOnlyInTheWindow)
{
    class COtherLanguage : public QTranslator
    {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* pszContext, const char*, const char*, int) const override
        {
            return qstrcmp(pszContext, "CProfilePlot") == 0 ? QStringLiteral("other language %1") : QString();
        }
    };
    Open(SMALL_LINE);
    const auto Paint = [this](bool bUserLanguage) {
        QImage img = Image();
        const QRectF rc(0, 0, img.width(), img.height());
        CProfileOptions opt;
        opt.bUserLanguage = bUserLanguage;
        QPainter painter(&img);
        PaintProfile(painter, rc, m_profile, FitProfile(m_profile, rc, 2), opt);
        painter.end();
        return img;
    };
    const QImage own = Paint(false);
    COtherLanguage other;
    QCoreApplication::installTranslator(&other);
    const QImage file = Paint(false);
    const QImage window = Paint(true);
    QCoreApplication::removeTranslator(&other);
    EXPECT_EQ(file, own);
    EXPECT_NE(window, own);
    EXPECT_EQ(Paint(true), own); // without a translator the window shows the program's own text
}

TEST_F(Plot, PlanMarksStakesAndTheCurrentPoint)
{
    Open(SMALL_LINE);
    QImage img = Image(400, 600);
    const QRectF rc(0, 0, img.width(), img.height());
    const CPlanView view = FitPlan(m_plan, rc, 30);
    CPlanOptions opt;
    opt.bHasCur = true;
    opt.dCurX = 30;
    opt.dCurY = 0;
    {
        QPainter painter(&img);
        PaintPlan(painter, rc, m_plan, view, opt);
    }
    const auto At = [&](double X, double Y) {
        return QPointF(rc.center().x() + (Y - view.dCenterY) * view.dScale,
                       rc.center().y() - (X - view.dCenterX) * view.dScale);
    };
    EXPECT_TRUE(HasColorAround(img, At(0, 0), 2, plot::STAKE_FILL, 30));    // J01 at the bottom
    EXPECT_TRUE(HasColorAround(img, At(100, 0), 2, plot::STAKE_FILL, 30));  // J02 at the top
    EXPECT_GT(At(0, 0).y(), At(100, 0).y());
    EXPECT_TRUE(HasColorAround(img, At(70, 0), 1, plot::LINE_COLOR, 40));   // the line between them
    EXPECT_TRUE(HasColorAround(img, At(30, 0) + QPointF(9, 0), 2, plot::CUR_COLOR, 30));
}

// Hundreds of names in a small space: each name is written only where no
// other is (stakes first), at any zoom.
TEST_F(Plot, NamesNeverOverlap)
{
    QByteArray bytes = "0,0,100,J01\n40,0,100,J02\n";
    for (int i = 1; i <= 400; ++i)
        bytes += QByteArray::number(0.1 * i) + ",0.5," + QByteArray::number(100 + i % 7) + ",J01_J02-"
            + QByteArray::number(i).rightJustified(3, '0') + "\n";
    Open(bytes);
    QImage img = Image(500, 400);
    const QRectF rc(0, 0, img.width(), img.height());
    for (double dZoom : {1.0, 4.0, 30.0}) {
        CPlanView view = FitPlan(m_plan, rc, 30);
        view.dScale *= dZoom;
        CPlanOptions opt;
        opt.bShowNames = true;
        QPainter painter(&img);
        const CPlanPaintResult res = PaintPlan(painter, rc, m_plan, view, opt);
        ASSERT_GE(res.arrLabels.size(), 2u) << dZoom;
        EXPECT_LT(res.arrLabels.size(), 400u) << dZoom;
        for (size_t a = 0; a < res.arrLabels.size(); ++a)
            for (size_t b = a + 1; b < res.arrLabels.size(); ++b)
                ASSERT_FALSE(res.arrLabels[a].intersects(res.arrLabels[b])) << dZoom << " " << a << " " << b;
    }
}

// A stake at the edge of the area has its name on the side that is in sight.
TEST_F(Plot, NamesAtTheEdgeGoLeftOfTheirPoint)
{
    Open("0,0,100,J01\n0,100,100,J02\n0,50,100,J01_J02-001\n");
    QImage img = Image(400, 200);
    const QRectF rc(0, 0, img.width(), img.height());
    CPlanView view = FitPlan(m_plan, rc, 30);
    // J02 five pixels from the right edge.
    view.dCenterY = 100 - (rc.width() - 5 - rc.center().x()) / view.dScale;
    QPainter painter(&img);
    const CPlanPaintResult res = PaintPlan(painter, rc, m_plan, view, CPlanOptions{});
    ASSERT_EQ(res.arrLabels.size(), 2u);
    EXPECT_LT(res.arrLabels[0].left(), res.arrLabels[1].left());     // J01 right of its point
    EXPECT_LE(res.arrLabels[1].right(), rc.width() - 5);             // J02 left of its point
    EXPECT_TRUE(rc.contains(res.arrLabels[1]));
}

// A frame never draws more than about a dot a pixel, however many points.
TEST_F(Plot, ManyPointsAreDrawnByLevel)
{
    QByteArray bytes;
    bytes.reserve(8 << 20);
    const int nSpans = 50;
    for (int s = 0; s <= nSpans; ++s) {
        const QByteArray strStake = "S" + QByteArray::number(s).rightJustified(3, '0');
        bytes += QByteArray::number(s * 400) + ",0,100," + strStake + "\n";
        if (s == nSpans)
            break;
        const QByteArray strNext = "S" + QByteArray::number(s + 1).rightJustified(3, '0');
        for (int i = 1; i <= 2000; ++i)
            bytes += QByteArray::number(s * 400 + i * 0.2) + "," + QByteArray::number((i % 50) * 0.3 - 7) + ","
                + QByteArray::number(100 + (i % 13)) + "," + strStake + "_" + strNext + "-" + QByteArray::number(i)
                + "\n";
    }
    Open(bytes);
    ASSERT_GT(m_doc.Points().size(), 100000);
    QImage img = Image(1000, 700);
    const QRectF rc(0, 0, img.width(), img.height());
    QPainter painter(&img);
    const CPlanPaintResult plan = PaintPlan(painter, rc, m_plan, FitPlan(m_plan, rc, 30), CPlanOptions{});
    EXPECT_GE(plan.nLevel, 0);
    EXPECT_LT(plan.nDrawn, 10000);
    const CProfilePaintResult prof =
        PaintProfile(painter, rc, m_profile, FitProfile(m_profile, rc, 10), CProfileOptions{});
    EXPECT_GT(prof.nGroundLevel, 0);
    EXPECT_LT(prof.nDrawn, 10000);

    // The height range of a stretch, read from the pyramid, is the points' own.
    for (const auto& [m0, m1] : {std::pair{0.0, 20000.0}, std::pair{1234.5, 7654.3}, std::pair{399.9, 400.1}}) {
        double dLow = 1e300, dHigh = -1e300, dL, dH;
        for (const CProfilePoint& p : m_profile.Data().arrPoints)
            if (p.bGround && p.dMileage >= m0 && p.dMileage < m1) {
                dLow = std::min(dLow, p.dH);
                dHigh = std::max(dHigh, p.dH);
            }
        ASSERT_TRUE(ProfileHeightRange(m_profile, m0, m1, dL, dH)) << m0;
        EXPECT_DOUBLE_EQ(dL, dLow) << m0;
        EXPECT_DOUBLE_EQ(dH, dHigh) << m0;
    }
}

TEST_F(Plot, FilesAreValidAndHoldTheTitleBlock)
{
    Open(SMALL_LINE);
    struct
    {
        const char* pszView;
        const char* pszTitle;
        QStringList arrArgs;
        const char* pszScale;
    } const cases[] = {
        {"profile", "断面图", {"--scale", "1:2000", "--vscale", "1:200"}, "横 1:2000 纵 1:200"},
        {"plan", "平面图", {"--page", "A4-portrait"}, "1:"},
    };
    for (const auto& c : cases) {
        const QString strPdf = m_dir.filePath(QStringLiteral("out.pdf"));
        const QString strSvg = m_dir.filePath(QStringLiteral("out.svg"));
        const QString strPng = m_dir.filePath(QStringLiteral("out.png"));
        for (const QString& strOut : {strPdf, strSvg}) {
            const CRun run = RunCli(QStringList{"plot", m_strPath, "--view", c.pszView, "-o", strOut} + c.arrArgs);
            ASSERT_EQ(run.nExit, 0) << run.err.constData();
            // The profile reports its flagged heights as the check command does.
            EXPECT_EQ(run.err.count("请核实"), QByteArray(c.pszView) == "profile" ? 2 : 0) << run.err.constData();
        }
        const CRun png = RunCli({"plot", m_strPath, "--view", c.pszView, "-o", strPng, "--size", "640x480"});
        ASSERT_EQ(png.nExit, 0) << png.err.constData();
        EXPECT_EQ(QImage(strPng).size(), QSize(640, 480));

        QSvgRenderer svg(strSvg);
        EXPECT_TRUE(svg.isValid()) << c.pszView;
        EXPECT_TRUE(ReadBytes(strSvg).contains("small.dat")) << ReadBytes(strSvg).left(600).constData();

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {strPdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        ASSERT_EQ(info.exitCode(), 0) << info.readAllStandardError().constData();
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), strPdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        // pdftotext gives some CJK characters as their radicals: compare the compatibility forms.
        const QString strText = QString::fromUtf8(text.readAllStandardOutput())
                                    .normalized(QString::NormalizationForm_KC)
                                    .simplified();
        for (const QString& str : {QStringLiteral("small.dat"), QString::fromUtf8(c.pszTitle),
                                   QStringLiteral("J01 — J02"), QString::fromUtf8(c.pszScale)})
            EXPECT_TRUE(strText.contains(str)) << c.pszView << ": " << str.toStdString() << " in " << strText.toStdString();
    }
}

TEST_F(Plot, CommandLineRefusesWhatItCannotDo)
{
    Open(SMALL_LINE);
    const QString strOut = m_dir.filePath(QStringLiteral("out.png"));
    struct
    {
        QStringList arrArgs;
        int nExit;
    } const cases[] = {
        {{"plot", m_strPath, "--view", "side", "-o", strOut}, 2},
        {{"plot", m_strPath, "-o", m_dir.filePath("out.bmp")}, 2},
        {{"plot", m_strPath}, 2},
        {{"plot", m_strPath, "-o", strOut, "--scale", "1:0"}, 2},
        {{"plot", m_strPath, "-o", strOut, "--page", "A5"}, 2},
        {{"plot", m_strPath, "-o", strOut, "--size", "big"}, 2},
        {{"plot", m_dir.filePath("missing.dat"), "-o", strOut}, 1},
        {{"plot", m_strPath, "-o", m_dir.filePath("no/such/folder/out.pdf")}, 1},
    };
    for (const auto& c : cases) {
        const CRun run = RunCli(c.arrArgs);
        EXPECT_EQ(run.nExit, c.nExit) << c.arrArgs.join(' ').toStdString() << "\n" << run.err.constData();
    }
}
