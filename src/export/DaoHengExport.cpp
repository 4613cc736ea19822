#include "export/DaoHengExport.h"

#include "export/PointSort.h"
#include "files/StakoraDoc.h"
#include "model/PointName.h"
#include "outside/DaoHengData.h"
#include "outside/LineArray.h"
#include "outside/NumberText.h"
#include "outside/StdioFileEx.h"
#include "outside/UserPrompt.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

// Geometry ------------------------------------------------------------------

double PackAngle(double dDegrees)
{
    const double a = std::fabs(dDegrees);
    if (!(a < 2147483647.0))
        return dDegrees; // not an angle (never produced by the export)
    int d = int(a + 0.0000001);
    double mf = (a - d) * 60;
    if (mf < 0)
        mf = 0;
    int m = int(mf + 0.0000001);
    double s = (mf - m) * 60;
    if (std::fabs(s) < 0.0000001)
        s = 0;
    char buf[64];
    int nLen;
    if (dDegrees < 0) {
        d = -d;
        m = -m;
        s = -s;
        nLen = std::snprintf(buf, sizeof buf, "%d.%.2d%.2d", d, m, int(s));
    } else {
        // "%d.%.2d%.2d": minutes 0..60 and seconds 0..59 take two digits each.
        s = std::fabs(s);
        const int nSec = int(s);
        char* p = std::to_chars(buf, buf + 16, d).ptr;
        *p++ = '.';
        *p++ = char('0' + m / 10);
        *p++ = char('0' + m % 10);
        *p++ = char('0' + nSec / 10);
        *p++ = char('0' + nSec % 10);
        nLen = int(p - buf);
    }
    double dValue = 0;
    std::from_chars(buf, buf + nLen, dValue);
    return dValue;
}

void OffsetAngle(double X1, double Y1, double X2, double Y2, double Xp, double Yp, double dTolerance,
                 double& dDist, double& dAngle)
{
    const double dX = X2 - X1;
    const bool bVertical = X2 == X1;
    double m = 0, c = 0, o;
    if (bVertical) {
        o = std::fabs(Xp - X1);
    } else {
        m = (Y2 - Y1) / dX;
        c = (X2 * Y1 - X1 * Y2) / dX;
        o = std::fabs(c + m * Xp - Yp) / std::sqrt(m * m + 1);
    }
    if (o <= dTolerance)
        o = 0;
    dDist = std::hypot(X1 - Xp, Y1 - Yp);
    if (dDist == 0) {
        dAngle = PackAngle(180);
        return;
    }
    double a;
    if (o == 0)
        a = 0;
    else if (dDist * dDist - o * o <= 0)
        a = 90;
    else
        a = std::atan(o / std::sqrt(dDist * dDist - o * o)) * 180 / 3.1415926;
    double dDeg;
    if (bVertical) {
        const double dCross = (X2 - X1) * (Yp - Y1) - (Y2 - Y1) * (Xp - X1);
        dDeg = dCross > 0 ? 180 + a : 180 - a;
    } else {
        const bool bAbove = (Yp - Y1) > (m * Xp + c - Y1);
        if (dX < 0)
            dDeg = bAbove ? 180 - a : 180 + a;
        else
            dDeg = bAbove ? 180 + a : 180 - a;
    }
    dAngle = PackAngle(dDeg);
}

void TurningAngle(double X1, double Y1, double X2, double Y2, double X3, double Y3, int& nSide,
                  double& dAngle, double& dLen23)
{
    const double dX = X2 - X1;
    const double dY = Y2 - Y1;
    const double L12 = std::hypot(dX, dY);
    const double L13 = std::hypot(X3 - X1, Y3 - Y1);
    const double L23 = std::hypot(X2 - X3, Y2 - Y3);
    dLen23 = L23;
    if (L12 == 0 || L23 == 0) {
        nSide = 1;
        dAngle = PackAngle(0);
        return;
    }
    const bool bVertical = X2 == X1;
    double m = 0, c = 0, o;
    if (bVertical) {
        o = std::fabs(X3 - X1);
    } else {
        m = dY / dX;
        c = (X2 * Y1 - X1 * Y2) / dX;
        o = std::fabs(c + X3 * m - Y3) / std::sqrt(m * m + 1);
    }
    double a;
    if (L23 * L23 - o * o <= 0)
        a = 90;
    else
        a = std::atan(o / std::sqrt(L23 * L23 - o * o)) * 180 / 3.1415926;
    const double dAlong = std::sqrt(L13 * L13 - o * o);
    const double dDeflection = dAlong < L12 ? 180 - a : a;
    if (bVertical) {
        const double dCross = (X2 - X1) * (Y3 - Y1) - (Y2 - Y1) * (X3 - X1);
        nSide = dCross > 0 ? 2 : 1;
    } else {
        const double dLineY = m * X3 + c;
        if (dX < 0)
            nSide = (dLineY - Y1) >= (Y3 - Y1) ? 2 : 1;
        else
            nSide = (dLineY - Y1) >= (Y3 - Y1) ? 1 : 2;
    }
    dAngle = PackAngle(dDeflection);
}

// File names -----------------------------------------------------------------

QString DaoHengBasePath(const QString& strChosenPath)
{
    const qsizetype nDot = strChosenPath.lastIndexOf(u'.');
    return nDot >= 1 ? strChosenPath.left(nDot) : strChosenPath;
}

QString DaoHengDataPath(const QString& strChosenPath)
{
    return DaoHengBasePath(strChosenPath) + QStringLiteral(".org");
}

QString DaoHengLabelPath(const QString& strChosenPath)
{
    return DaoHengBasePath(strChosenPath) + QStringLiteral(".ind");
}

namespace {

// The rest of a text from position n on (empty when it is shorter).
QStringView Tail(QStringView s, qsizetype n)
{
    return n < s.size() ? s.mid(n) : QStringView();
}

// One output file: records are built in a buffer that is handed to the
// writer in large pieces.
class COutput
{
public:
    bool Open(const QString& strPath, const CTextFormat& format) { return m_file.Open(strPath, format); }
    QString ErrorString() const { return m_file.ErrorString(); }

    COutput& operator<<(const char* pszAscii)
    {
        m_buf.append(QLatin1StringView(pszAscii));
        return *this;
    }
    COutput& operator<<(QStringView str)
    {
        m_buf.append(str);
        return *this;
    }
    COutput& operator<<(const QString& str)
    {
        m_buf.append(str);
        return *this;
    }
    COutput& operator<<(long long n)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        m_buf.append(QLatin1StringView(buf, r.ptr - buf));
        return *this;
    }
    COutput& operator<<(int n) { return *this << static_cast<long long>(n); }
    // "%.4f" / "%.3f"
    COutput& Fix(double x, int nDecimals)
    {
        AppendFixed(m_buf, x, nDecimals);
        return *this;
    }
    void EndRecord()
    {
        m_buf.append(u'\n');
        if (m_buf.size() >= (1 << 16))
            Flush();
    }
    void Flush()
    {
        if (!m_buf.isEmpty()) {
            m_file.WriteString(m_buf);
            m_buf.clear();
        }
    }
    bool Prepare()
    {
        Flush();
        return m_file.Prepare();
    }
    bool Close() { return m_file.Close(); }

private:
    CStdioFileEx m_file;
    QString m_buf;
};

// A sequence with insertion at any index (an implicit treap). Each entry
// holds a value and a payload; LastGreater finds the last index whose value
// is greater than a given one.
class CIndexedSeq
{
public:
    int Size() const { return m_nRoot < 0 ? 0 : m_nodes[size_t(m_nRoot)].nSize; }

    void Insert(int nIndex, double dValue, int nPayload)
    {
        CNode node;
        node.nPriority = unsigned(m_rng());
        node.dValue = dValue;
        node.dMax = dValue;
        node.nPayload = nPayload;
        m_nodes.push_back(node);
        const int t = int(m_nodes.size()) - 1;
        if (nIndex >= Size()) {
            m_nRoot = Merge(m_nRoot, t);
            return;
        }
        int a, b;
        Split(m_nRoot, nIndex, a, b);
        m_nRoot = Merge(Merge(a, t), b);
    }
    void Append(double dValue, int nPayload) { Insert(Size(), dValue, nPayload); }

    // Last index whose value is greater than d; -1 when none.
    int LastGreater(double d) const
    {
        int t = m_nRoot;
        int nOffset = 0;
        if (t < 0 || !(m_nodes[size_t(t)].dMax > d))
            return -1;
        while (t >= 0) {
            const CNode& node = m_nodes[size_t(t)];
            const int nLeft = SizeOf(node.l);
            if (node.r >= 0 && m_nodes[size_t(node.r)].dMax > d) {
                nOffset += nLeft + 1;
                t = node.r;
            } else if (node.dValue > d) {
                return nOffset + nLeft;
            } else {
                t = node.l;
            }
        }
        return -1;
    }

    // Payloads in sequence order.
    std::vector<int> Payloads() const
    {
        std::vector<int> out;
        out.reserve(size_t(Size()));
        std::vector<int> stack;
        int t = m_nRoot;
        while (t >= 0 || !stack.empty()) {
            while (t >= 0) {
                stack.push_back(t);
                t = m_nodes[size_t(t)].l;
            }
            t = stack.back();
            stack.pop_back();
            out.push_back(m_nodes[size_t(t)].nPayload);
            t = m_nodes[size_t(t)].r;
        }
        return out;
    }

private:
    struct CNode
    {
        int l = -1;
        int r = -1;
        int nSize = 1;
        unsigned nPriority = 0;
        double dValue = 0;
        double dMax = 0;
        int nPayload = 0;
    };

    int SizeOf(int t) const { return t < 0 ? 0 : m_nodes[size_t(t)].nSize; }

    void Update(int t)
    {
        CNode& node = m_nodes[size_t(t)];
        node.nSize = 1 + SizeOf(node.l) + SizeOf(node.r);
        node.dMax = node.dValue;
        if (node.l >= 0 && m_nodes[size_t(node.l)].dMax > node.dMax)
            node.dMax = m_nodes[size_t(node.l)].dMax;
        if (node.r >= 0 && m_nodes[size_t(node.r)].dMax > node.dMax)
            node.dMax = m_nodes[size_t(node.r)].dMax;
    }

    // Splits t into its first n entries (a) and the rest (b).
    void Split(int t, int n, int& a, int& b)
    {
        if (t < 0) {
            a = b = -1;
            return;
        }
        const int nLeft = SizeOf(m_nodes[size_t(t)].l);
        if (n <= nLeft) {
            int l;
            Split(m_nodes[size_t(t)].l, n, a, l);
            m_nodes[size_t(t)].l = l;
            b = t;
        } else {
            int r;
            Split(m_nodes[size_t(t)].r, n - nLeft - 1, r, b);
            m_nodes[size_t(t)].r = r;
            a = t;
        }
        Update(t);
    }

    int Merge(int a, int b)
    {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (m_nodes[size_t(a)].nPriority > m_nodes[size_t(b)].nPriority) {
            const int r = Merge(m_nodes[size_t(a)].r, b);
            m_nodes[size_t(a)].r = r;
            Update(a);
            return a;
        }
        const int l = Merge(a, m_nodes[size_t(b)].l);
        m_nodes[size_t(b)].l = l;
        Update(b);
        return b;
    }

    std::vector<CNode> m_nodes;
    int m_nRoot = -1;
    std::minstd_rand m_rng{12345};
};

constexpr int NO_LETTER = -1;
constexpr double PI = 3.14159265358979323846;

bool IsBandLetter(int c)
{
    return c == 'v' || c == 'g' || c == 'l' || c == 'k' || c == 'h' || c == 'p' || c == 'r';
}

bool IsRoadLetter(int c)
{
    return c == 'l' || c == 'k' || c == 'h' || c == 'p' || c == 'r';
}

int RoadCode(int c)
{
    switch (c) {
    case 'l': return 186;
    case 'k': return 183;
    case 'h': return 184;
    case 'p': return 185;
    default: return 71; // 'r'
    }
}

// Line code and class of a linear feature's sub-type code.
void LineCodes(int nSubType, int& nCode, int& nClass)
{
    static const int table[][3] = {
        {20, 30, 8},  {38, 31, 8},  {10, 32, 8},  {35, 33, 35}, {11, 34, 35}, {22, 35, 35},
        {33, 36, 35}, {50, 37, 35}, {66, 38, 35}, {54, 39, 35}, {12, 40, 1},  {13, 41, 1},
        {14, 42, 1},  {15, 43, 1},  {16, 44, 1},  {60, 88, 1},
    };
    for (const auto& row : table) {
        if (row[0] == nSubType) {
            nCode = row[1];
            nClass = row[2];
            return;
        }
    }
    nCode = nSubType;
    nClass = 1;
}

// Feature number of a name as the walk reads it: the leading integer of the
// first three characters after the first "-" (of the whole name without one).
int FeatureNumberOf(const QString& strName)
{
    const qsizetype nDash = strName.indexOf(u'-');
    const QStringView rest = nDash < 0 ? QStringView(strName) : Tail(strName, nDash + 1);
    return ReadLeadingInt(rest.left(3));
}

struct CXYH
{
    double X = 0;
    double Y = 0;
    double H = 0;
};

class CDaoHengWalk
{
public:
    CDaoHengWalk(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes,
                 const CDaoHengSettings& settings, int bWarning, CUserPrompt* pPrompt, COutput& org,
                 COutput* pInd)
        : m_pts(arrPoints), m_stakes(arrStakes), m_settings(settings), m_bWarning(bWarning),
          m_pPrompt(pPrompt), m_org(org), m_pInd(pInd)
    {
    }

    void Run();

private:
    void StakeRow(const POWSTAKE_PNT_PROP& rec);
    void FeaturePoint(int nIndex, const POWSTAKE_PNT_PROP& rec, QStringView rest);
    void Labels(const POWSTAKE_PNT_PROP& rec, bool bFirst, double dDist);
    void Label(const QString& strText, int nRow, bool bFirst, double dDist);
    void Place(const QString& strText, double dPlace);
    bool NextFeatureDiffers(int nIndex) const;

    // "3" records of kind A (off the line) and B (on the line).
    void RecordA(long long n, double dAngle, double dDist, double dHeight)
    {
        m_org << "3," << n << ",";
        m_org.Fix(dAngle, 4) << ",90,";
        m_org.Fix(dDist, 4) << ",";
        m_org.Fix(dHeight, 4) << ",8287=01+  95,0,0,0";
        m_org.EndRecord();
    }
    void RecordB(long long n, double dDist, double dHeight)
    {
        m_org << "3," << n << ",180,90,";
        m_org.Fix(dDist, 4) << ",";
        m_org.Fix(dHeight, 4) << ",8205=01+  13,0,0,0";
        m_org.EndRecord();
    }
    void Connect(long long a, long long b, const char* pszTail)
    {
        m_org << "c," << a << "," << b << pszTail;
        m_org.EndRecord();
    }

    const CStakePntArray& m_pts;
    const CStakePntArray& m_stakes;
    const CDaoHengSettings& m_settings;
    int m_bWarning;
    CUserPrompt* m_pPrompt;
    COutput& m_org;
    COutput* m_pInd;

    // Walk state.
    long long N = 0;
    CXYH P;
    double m_dQX = 0, m_dQY = 0;
    int k = 1;
    QString m_strPrevStake;
    double m_dCumulative = 0;  // stake line up to the last stake row
    double m_dCumulativeP = 0; // stake line up to P
    double m_dX0 = 0, m_dY0 = 0;
    std::vector<QString> m_arrPlanText;
    CIndexedSeq m_planOrder; // payload: index into m_arrPlanText
    CIndexedSeq m_planDist;

    // The current point's geometry.
    double m_dDist = 0, m_dAngle = 0, m_dLateral = 0, m_dHeight = 0;

    // Feature state.
    int m_nFeatureNo = 0, m_nPrevFeatureNo = 0;
    int m_nLetter = NO_LETTER, m_nPrevLetter = NO_LETTER;
    QStringView m_param;
    int m_nParam = 0;
    long long m_nLastOffDetail = 0;
    long long m_nLineFirst = 0;
    int m_nLineClass = 0, m_nLineCode = 0;
    long long m_nDitch1 = 0, m_nDitch2 = 0;
    long long m_nRoad1 = 0, m_nRoad2 = 0;
    long long m_nPondStart = 0, m_nPondLast = 0, m_nPondFirst = -1;
    long long m_nScarpLast = 0;
    int m_nScarpHeight = 0;
    long long m_nCorner[7] = {0, 0, 0, 0, 0, 0, 0}; // 1 to 6
    double m_dCornerX[4] = {0, 0, 0, 0}, m_dCornerY[4] = {0, 0, 0, 0}; // 1 to 3
    int m_nHouseWidth = 0, m_nHouseHeight = 0, m_nHouseKind = 0, m_bMultiHouse = 0;
};

void CDaoHengWalk::Label(const QString& strText, int nRow, bool bFirst, double dDist)
{
    COutput& ind = *m_pInd;
    ind << "H,0,0,";
    if (bFirst)
        ind << "0";
    else
        ind.Fix(dDist, 3);
    ind << "," << nRow << "," << strText << u",5,0,0,0.000000,0.000000,0,宋体,HZ_MARK,0,0";
    ind.EndRecord();
}

void CDaoHengWalk::Labels(const POWSTAKE_PNT_PROP& rec, bool bFirst, double dDist)
{
    if (!m_pInd)
        return;
    // The type label is the type text of features and orientation points,
    // the note label the remark of the list.
    if (rec.nType >= 4 && rec.nType <= 11 && !rec.strTypeName.isEmpty())
        Label(rec.strTypeName, m_settings.nTypePos, bFirst, dDist);
    const QString strNote = RemarkText(rec, 0, nullptr);
    if (!strNote.isEmpty())
        Label(strNote, m_settings.nNotePos, bFirst, dDist);
}

void CDaoHengWalk::Place(const QString& strText, double dPlace)
{
    const int i = m_planDist.LastGreater(dPlace);
    m_arrPlanText.push_back(strText);
    const int nPayload = int(m_arrPlanText.size()) - 1;
    if (i > 0) {
        m_planDist.Insert(i, dPlace, 0);
        m_planOrder.Insert(i, 0, nPayload);
    } else {
        m_planDist.Append(dPlace, 0);
        m_planOrder.Append(0, nPayload);
    }
}

bool CDaoHengWalk::NextFeatureDiffers(int nIndex) const
{
    // At the last point there is no next point: it counts as another feature.
    if (nIndex + 1 >= m_pts.size())
        return true;
    return FeatureNumberOf(m_pts[nIndex + 1].strName) != m_nFeatureNo;
}

void CDaoHengWalk::Run()
{
    const POWSTAKE_PNT_PROP& first = m_stakes[0];
    N = m_settings.nInitVal;
    P = {first.dX, first.dY, first.dH};
    m_dQX = m_stakes[1].dX;
    m_dQY = m_stakes[1].dY;
    k = 1;
    m_strPrevStake = first.strName;
    m_dX0 = first.dX;
    m_dY0 = first.dY;
    m_arrPlanText.push_back(first.strName);
    m_planOrder.Append(0, 0);

    m_org << "0," << first.strName << ",0,0,";
    m_org.Fix(m_pts[0].dH, 4) << ",8288 = 01 + 96,0,0";
    m_org.EndRecord();
    Labels(m_pts[0], true, 0);
    m_org << "6," << first.strName << ",0,65001,0";
    m_org.EndRecord();

    const int n = int(m_pts.size());
    for (int i = 1; i < n; ++i) {
        const POWSTAKE_PNT_PROP& rec = m_pts[i];
        if (CDaoHengData::IsStake(rec.strName)) {
            StakeRow(rec);
            continue;
        }
        const qsizetype nDash = rec.strName.indexOf(u'-');
        if (nDash < 0) {
            if (m_bWarning && m_pPrompt)
                m_pPrompt->MessageBox(QStringLiteral("点名不识别:%1").arg(rec.strName));
            continue;
        }
        OffsetAngle(P.X, P.Y, m_dQX, m_dQY, rec.dX, rec.dY, 1.0, m_dDist, m_dAngle);
        m_dLateral = std::sin(m_dAngle * PI / 180) * m_dDist;
        m_dHeight = P.H - rec.dH;
        Labels(rec, false, m_dCumulativeP + m_dDist);
        const QStringView rest = Tail(rec.strName, nDash + 1);
        if (rest.startsWith(u'z')) {
            // A straight-line stake: its profile record, and its place in the
            // plan order when it lies on the line.
            m_org << "%," << rest << ",0,180,90,";
            m_org.Fix(m_dDist, 4) << ",";
            m_org.Fix(m_dHeight, 4) << ",0,0,180";
            m_org.EndRecord();
            if (m_dAngle == 180)
                Place(rest.toString(), std::hypot(rec.dX - m_dX0, rec.dY - m_dY0));
            continue;
        }
        FeaturePoint(i, rec, rest);
    }

    for (int nPayload : m_planOrder.Payloads()) {
        m_org << "f," << m_arrPlanText[size_t(nPayload)] << ",8193=01+   1,0,0,0,0,0,0";
        m_org.EndRecord();
    }

    for (qsizetype i = 1; i + 1 < m_stakes.size(); ++i) {
        const POWSTAKE_PNT_PROP& a = m_stakes[i - 1];
        const POWSTAKE_PNT_PROP& b = m_stakes[i];
        const POWSTAKE_PNT_PROP& c = m_stakes[i + 1];
        int nSide = 1;
        double dAngle = 0, dLen = 0;
        TurningAngle(a.dX, a.dY, b.dX, b.dY, c.dX, c.dY, nSide, dAngle, dLen);
        m_org << "q," << b.strName << ",";
        if (nSide == 1) {
            m_org.Fix(dAngle, 4) << ",0";
        } else {
            m_org << "0,";
            m_org.Fix(dAngle, 4);
        }
        m_org.EndRecord();
    }
}

void CDaoHengWalk::StakeRow(const POWSTAKE_PNT_PROP& rec)
{
    ++k;
    const double dDist = std::hypot(rec.dX - P.X, rec.dY - P.Y);
    const double dHeight = P.H - rec.dH;
    m_org << "%," << rec.strName << ",0,180,90,";
    m_org.Fix(dDist, 4) << ",";
    m_org.Fix(dHeight, 4) << ",0,0,180";
    m_org.EndRecord();
    m_dCumulative += dDist;
    Labels(rec, false, m_dCumulative);
    m_org << "6," << rec.strName << ",0," << m_strPrevStake << ",0";
    m_org.EndRecord();
    m_strPrevStake = rec.strName;
    if (k < m_stakes.size()) {
        P = {rec.dX, rec.dY, rec.dH};
        m_dCumulativeP = m_dCumulative;
        m_dQX = m_stakes[k].dX;
        m_dQY = m_stakes[k].dY;
        m_arrPlanText.push_back(rec.strName);
        m_planOrder.Append(0, int(m_arrPlanText.size()) - 1);
    } else {
        m_dQX = rec.dX;
        m_dQY = rec.dY;
    }
}

void CDaoHengWalk::FeaturePoint(int nIndex, const POWSTAKE_PNT_PROP& rec, QStringView rest)
{
    COutput& org = m_org;

    // Stage 1: the parts of the name.
    if (m_nFeatureNo != 0)
        m_nPrevFeatureNo = m_nFeatureNo;
    m_nFeatureNo = ReadLeadingInt(rest.left(3));
    m_nPrevLetter = m_nLetter;
    m_nLetter = rest.size() >= 4 ? rest[3].unicode() : NO_LETTER;
    if (m_nPrevLetter == 't' && m_nLetter != 't' && m_nPondFirst != -1) {
        Connect(m_nPondStart, m_nPondFirst, ",0,0");
        m_nPondFirst = -1;
        m_nPondStart = 0;
    }
    m_param = Tail(rest, 4);
    m_nParam = m_param.startsWith(u'w') ? ReadLeadingInt(Tail(m_param, 1)) : ReadLeadingInt(m_param);

    // Stage 2: on or off the line. Crossings within 20 degrees of the line
    // are put onto it.
    if (IsBandLetter(m_nLetter) && std::fabs(m_dAngle - 180) < 20)
        m_dAngle = 180;
    if (m_dAngle != 180) {
        if (m_nLetter == NO_LETTER) {
            RecordA(N, m_dAngle, m_dDist, m_dHeight);
            m_nLastOffDetail = N;
            ++N;
        }
    } else {
        Place(QString::number(N), std::hypot(rec.dX - m_dX0, rec.dY - m_dY0));

        // Stage 3: records of points on the line.
        switch (m_nLetter) {
        case 'v': {
            LineCodes(ReadLeadingInt(m_param.left(2)), m_nLineCode, m_nLineClass);
            const int nHeight = m_param.size() >= 3 && m_param[2] == u'h' ? ReadLeadingInt(Tail(m_param, 3))
                                                                          : ReadLeadingInt(Tail(m_param, 2));
            org << "~," << N << ",180,90,";
            org.Fix(m_dDist, 4) << ",";
            org.Fix(m_dHeight, 4) << ",8205=01+  13," << -static_cast<long long>(nHeight) << ",41=00+  41,0";
            org.EndRecord();
            m_nLineFirst = N + 1;
            N += 2;
            break;
        }
        case 'g':
        case 'l':
        case 'k':
        case 'h':
        case 'p':
        case 'r': {
            long long& nFirst = m_nLetter == 'g' ? m_nDitch1 : m_nRoad1;
            long long& nSecond = m_nLetter == 'g' ? m_nDitch2 : m_nRoad2;
            if (m_nParam == 1) {
                RecordB(N, m_dDist, m_dHeight);
                if (nFirst == 0) {
                    nFirst = N;
                    nSecond = 0;
                } else {
                    nSecond = N;
                }
                N += 2;
            } else if (m_nParam == 0) {
                RecordB(N, m_dDist, m_dHeight);
                nFirst = N;
                N += 2;
            } else if (nFirst == 0) {
                RecordB(N, m_dDist, m_dHeight);
                nFirst = N;
                nSecond = 0;
                N += 2;
            }
            break;
        }
        case NO_LETTER:
            RecordB(N, m_dDist, m_dHeight);
            ++N;
            break;
        default:
            break;
        }
    }

    // Stage 4: point records by letter.
    if (m_nLetter == 't' && m_nParam > 0) {
        if (m_nPondFirst == -1)
            m_nPondFirst = N;
        if (m_dAngle != 180)
            RecordA(N, m_dAngle, m_dDist, m_dHeight);
        else
            RecordB(N, m_dDist, m_dHeight);
        if (m_nPondStart == 0)
            m_nPondStart = N;
        else
            m_nPondLast = N;
        ++N;
    } else if (m_nLetter == 'a') {
        if (m_nParam > 0) {
            RecordA(N, m_dAngle, m_dDist, m_dHeight);
            m_nScarpLast = N;
            const qsizetype nH = m_param.indexOf(u'h');
            if (m_nParam == 1 && nH >= 0)
                m_nScarpHeight = ReadLeadingInt(Tail(m_param, nH + 1));
            if (std::fabs(m_dLateral) < 0.5 && m_nScarpHeight != 0) {
                org << "b," << N + 1 << ",";
                org.Fix(m_dLateral, 4) << ",";
                org.Fix(rec.dMileage, 4) << ",";
                org.Fix(m_nScarpHeight + m_dHeight, 4) << ",8287=01+  95,1,0,11";
                org.EndRecord();
                N += 2;
            } else {
                ++N;
            }
        }
    } else if (m_nLetter == 'f') {
        const int nCode = ReadLeadingInt(m_param.left(1));
        if (m_param.size() > 2) {
            const qsizetype w = m_param.indexOf(u'w');
            const qsizetype h = m_param.indexOf(u'h');
            const qsizetype t = m_param.indexOf(u't');
            m_nHouseWidth = w < 0 || h < 0 ? ReadLeadingInt(Tail(m_param, 1)) : ReadLeadingInt(Tail(m_param, w + 1));
            if (!(h >= 0 && t < 0)) {
                if (h >= 0)
                    m_nHouseHeight = ReadLeadingInt(Tail(m_param, h + 1));
                if (t >= 0) {
                    m_nHouseKind = ReadLeadingInt(Tail(m_param, t + 1)) / 50;
                    if (m_nHouseKind == 1)
                        m_bMultiHouse = 1;
                }
            }
        }
        if (nCode >= 1 && nCode <= 3) {
            RecordA(N, m_dAngle, m_dDist, m_dHeight);
            m_nCorner[nCode] = N;
            m_dCornerX[nCode] = rec.dX;
            m_dCornerY[nCode] = rec.dY;
            ++N;
        } else if (nCode == 4) {
            RecordA(N, m_dAngle, m_dDist, m_dHeight);
            m_nCorner[4] = N;
            ++N;
        } else if (nCode == 5) {
            RecordA(N, m_dAngle, m_dDist, m_dHeight);
            m_nCorner[5] = N;
            // Corner 6 closes the rectangle of corners 1 and 2 with this
            // point's foot on the side through corners 2 and 3.
            XYH a, b, p, foot;
            a.X = m_dCornerX[2];
            a.Y = m_dCornerY[2];
            b.X = m_dCornerX[3];
            b.Y = m_dCornerY[3];
            p.X = rec.dX;
            p.Y = rec.dY;
            CLineArray::bPt2Line(a, b, p, foot);
            double dRX = 0, dRY = 0;
            CDaoHengData::vCalRect4thPnt(foot.X, foot.Y, m_dCornerX[2], m_dCornerY[2], m_dCornerX[1],
                                         m_dCornerY[1], dRX, dRY);
            double dDist6 = 0, dAngle6 = 0;
            OffsetAngle(P.X, P.Y, m_dQX, m_dQY, dRX, dRY, 0.3, dDist6, dAngle6);
            RecordA(N + 1, dAngle6, dDist6, m_dHeight);
            m_nCorner[6] = N + 1;
            N += 2;
        }
    }

    // Stage 5: closing records when the point continues the previous point's feature.
    if (m_nPrevFeatureNo == m_nFeatureNo) {
        if (m_nLetter == 'v') {
            org << "*," << m_nLineFirst << "," << m_nLineClass << ",3," << m_nLastOffDetail << ",0,"
                << m_nLineCode << ",0";
            org.EndRecord();
            m_nFeatureNo = 0;
        } else if (m_nLetter == 'g') {
            if (m_nDitch2 != 0 && m_nDitch1 != 0) {
                org << "r," << m_nDitch1 << ",70=00   +70," << m_nLastOffDetail << "," << m_nDitch2
                    << ",60=00+  60,0,0,0,191";
                org.EndRecord();
                m_nDitch1 = m_nDitch2 = 0;
            }
            if (m_nDitch2 == 0 && m_nDitch1 != 0 && m_nParam != 0) {
                org << "r," << m_nDitch1 << ",70=00   +70," << m_nLastOffDetail << ",0,60=00+  60,0," << m_nParam
                    << ",0,191";
                org.EndRecord();
                m_nParam = 0;
                m_nDitch1 = 0;
            }
        } else if (m_nLetter == 't') {
            if (m_nPondStart != 0 && m_nPondLast != 0) {
                Connect(m_nPondStart, m_nPondLast, ",0,0");
                m_nPondStart = m_nPondLast;
                m_nPondLast = 0;
            }
        } else if (m_nLetter == 'a') {
            Connect(m_nScarpLast - 1, m_nScarpLast, ",0,201");
            m_nScarpHeight = 0;
        }

        long long* c = m_nCorner;
        if (c[1] != 0 && c[2] != 0) {
            if (c[3] != 0 && c[4] != 0 && c[5] != 0) {
                Connect(c[1], c[2], ",0,201");
                Connect(c[2], c[3], ",0,201");
                Connect(c[3], c[4], ",0,201");
                Connect(c[4], c[5], ",0,201");
                Connect(c[5], c[6], ",0,201");
                Connect(c[6], c[1], ",0,201");
                org << "x," << N << "," << c[1] << "," << c[6] << "," << c[2] << "," << c[3] << "," << c[4] << ","
                    << m_nHouseHeight << "," << m_nHouseKind << ",0.00";
                org.EndRecord();
                c[3] = c[4] = c[5] = c[6] = 0;
                m_bMultiHouse = 0;
                N += 6;
                c[1] = c[2] = 0;
            } else if (c[3] != 0 && m_bMultiHouse == 0) {
                Connect(c[1], c[2], ",0,201");
                Connect(c[2], c[3], ",0,201");
                org << "L," << N << "," << c[1] << "," << c[2] << "," << c[3] << ",0,201";
                org.EndRecord();
                c[3] = 0;
                N += 1;
                c[1] = c[2] = 0;
            } else if (m_nHouseWidth != 0) {
                if (NextFeatureDiffers(nIndex)) {
                    org << "l," << N << "," << c[1] << "," << c[2] << ",-1," << m_nHouseWidth << ",0,201";
                    org.EndRecord();
                    m_nHouseWidth = 0;
                    N += 2;
                    c[1] = c[2] = 0;
                }
            }
        }
    }

    // Stage 6: road bands.
    if (IsRoadLetter(m_nLetter)) {
        const int nRoadCode = RoadCode(m_nLetter);
        if (m_nRoad2 != 0) {
            if (m_nRoad1 != 0) {
                org << "r," << m_nRoad1 << ",13=00   +13," << m_nLastOffDetail << "," << m_nRoad2
                    << ",13=00   +13,0,0,0," << nRoadCode;
                org.EndRecord();
                m_nRoad1 = m_nRoad2 = 0;
            }
        } else if (m_nRoad1 != 0) {
            if (m_nParam != 0) {
                org << "r," << m_nRoad1 << ",13=00   +13," << m_nLastOffDetail << ",0,13=00   +13,0," << m_nParam
                    << ",0," << nRoadCode;
                org.EndRecord();
                m_nRoad1 = 0;
            } else if (NextFeatureDiffers(nIndex)) {
                org << "s," << m_nRoad1 << "," << m_nLastOffDetail << ",0,430,0,3";
                org.EndRecord();
                m_nRoad1 = m_nRoad2 = 0;
            }
        }
    }

    // Stage 7: single-point records.
    if (m_nLetter == 'm'
        || (m_nLetter == 'b' && (m_param == QLatin1StringView("1") || m_param == QLatin1StringView("2")))) {
        org << "3," << N << ",";
        org.Fix(m_dAngle, 4) << ",90,";
        org.Fix(m_dDist, 4) << ",";
        org.Fix(m_dHeight, 4) << (m_nLetter == 'm' ? ",8510=01+ 318,0,0,0" : ",8219=01+  27,0,0,0");
        org.EndRecord();
        ++N;
    }
}

} // namespace

bool ExportDaoHeng(CStakoraDoc& doc, const CDaoHengSettings& settings, const QString& strChosenPath,
                   QString* pError)
{
    auto Fail = [pError](const QString& strWhy) {
        if (pError)
            *pError = strWhy;
        return false;
    };
    if (doc.m_arrPntProp.isEmpty())
        return Fail(QStringLiteral("点列表为空,无法导出"));
    if (doc.m_arrStakeProp.size() < 2)
        return Fail(QStringLiteral("线路桩位少于两个,无法导出"));

    // The list is sorted first; when the user refuses, the export goes on
    // with the list as it is.
    RunSortCommand(doc);

    const QString strDataPath = DaoHengDataPath(strChosenPath);
    const QString strLabelPath = DaoHengLabelPath(strChosenPath);
    COutput org;
    if (!org.Open(strDataPath, settings.format))
        return Fail(QStringLiteral("无法创建文件%1:%2").arg(strDataPath, org.ErrorString()));
    std::unique_ptr<COutput> pInd;
    if (settings.bOutIND) {
        pInd = std::make_unique<COutput>();
        if (!pInd->Open(strLabelPath, settings.format))
            return Fail(QStringLiteral("无法创建文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    }

    CDaoHengWalk walk(doc.m_arrPntProp, doc.m_arrStakeProp, settings, doc.m_bWarning, doc.Prompt(), org,
                      pInd.get());
    walk.Run();

    // Both files are complete in their temporary files before either is put
    // in place.
    if (!org.Prepare())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strDataPath, org.ErrorString()));
    if (pInd && !pInd->Prepare())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    if (!org.Close())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strDataPath, org.ErrorString()));
    if (pInd && !pInd->Close())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    return true;
}
