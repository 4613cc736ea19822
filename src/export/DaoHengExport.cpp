#include "export/DaoHengExport.h"

#include "export/PlanOrder.h"
#include "model/PointName.h"
#include "outside/DaoHengData.h"
#include "outside/LineArray.h"
#include "model/NumberText.h"
#include "outside/StdioFileEx.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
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
    if (dDegrees < 0) {
        // The parts are negated, and the text "%d.%.2d%.2d" reads back as
        // far as it is a number ("-12.-30-05" gives -12).
        char buf[64];
        const int nLen = std::snprintf(buf, sizeof buf, "%d.%.2d%.2d", -d, -m, int(-s));
        double dValue = 0;
        std::from_chars(buf, buf + nLen, dValue);
        return dValue;
    }
    // The text "%d.%.2d%.2d" (minutes 0..60 and seconds 0..59 take two
    // digits each) read back is the double nearest to D.MMSS, which is what
    // this one correctly rounded division gives.
    const int nSec = int(std::fabs(s));
    return double((long long)d * 10000 + m * 100 + nSec) / 10000.0;
}

namespace {

// A span from (X1, Y1) toward (X2, Y2), with what every point's distance and
// angle need of it computed once.
class CSpanGeometry
{
public:
    CSpanGeometry() = default;
    CSpanGeometry(double X1, double Y1, double X2, double Y2)
        : m_X1(X1), m_Y1(Y1), m_X2(X2), m_Y2(Y2), m_dX(X2 - X1), m_bVertical(X2 == X1)
    {
        if (!m_bVertical) {
            m_m = (Y2 - Y1) / m_dX;
            m_c = (X2 * Y1 - X1 * Y2) / m_dX;
            m_dNorm = std::sqrt(m_m * m_m + 1);
        }
    }

    void Locate(double Xp, double Yp, double dTolerance, double& dDist, double& dAngle) const
    {
        double o = m_bVertical ? std::fabs(Xp - m_X1) : std::fabs(m_c + m_m * Xp - Yp) / m_dNorm;
        if (o <= dTolerance)
            o = 0;
        dDist = std::hypot(m_X1 - Xp, m_Y1 - Yp);
        if (dDist == 0 || o == 0) {
            dAngle = 180; // a = 0 (PackAngle(180) is 180)
            return;
        }
        double a;
        if (dDist * dDist - o * o <= 0)
            a = 90;
        else
            a = std::atan(o / std::sqrt(dDist * dDist - o * o)) * 180 / 3.1415926;
        double dDeg;
        if (m_bVertical) {
            const double dCross = (m_X2 - m_X1) * (Yp - m_Y1) - (m_Y2 - m_Y1) * (Xp - m_X1);
            dDeg = dCross > 0 ? 180 + a : 180 - a;
        } else {
            const bool bAbove = (Yp - m_Y1) > (m_m * Xp + m_c - m_Y1);
            if (m_dX < 0)
                dDeg = bAbove ? 180 - a : 180 + a;
            else
                dDeg = bAbove ? 180 + a : 180 - a;
        }
        dAngle = PackAngle(dDeg);
    }

private:
    double m_X1 = 0, m_Y1 = 0, m_X2 = 0, m_Y2 = 0;
    double m_dX = 0;
    bool m_bVertical = true;
    double m_m = 0, m_c = 0, m_dNorm = 1;
};

} // namespace

void OffsetAngle(double X1, double Y1, double X2, double Y2, double Xp, double Yp, double dTolerance,
                 double& dDist, double& dAngle)
{
    CSpanGeometry(X1, Y1, X2, Y2).Locate(Xp, Yp, dTolerance, dDist, dAngle);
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

// One output file. Records are built in a buffer that is handed to the
// writer in large pieces: as bytes in the file's encoding when it writes ASCII
// as ASCII (GB18030, UTF-8), else as text.
class COutput
{
public:
    COutput()
        : m_buf(new char[BUFFER_SIZE]), m_p(m_buf.get()), m_pEnd(m_buf.get() + BUFFER_SIZE)
    {
    }

    bool Open(const QString& strPath, const CTextFormat& format)
    {
        m_encoding = format.encoding;
        m_bBytes = format.encoding == ETextEncoding::Gb18030 || format.encoding == ETextEncoding::Utf8
            || format.encoding == ETextEncoding::Utf8Bom;
        m_bCrLf = format.lineEnd == ELineEnd::CrLf;
        return m_file.Open(strPath, format);
    }
    QString ErrorString() const { return m_file.ErrorString(); }

    // ASCII text (a literal).
    template<size_t N>
    COutput& operator<<(const char (&szAscii)[N])
    {
        Put(szAscii, N - 1);
        return *this;
    }
    COutput& operator<<(QStringView str)
    {
        if (m_bBytes)
            AppendEncoded(str);
        else
            m_text.append(str);
        return *this;
    }
    COutput& operator<<(long long n)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        Put(buf, size_t(r.ptr - buf));
        return *this;
    }
    COutput& operator<<(int n) { return *this << static_cast<long long>(n); }
    // "%.4f" / "%.3f"
    COutput& Fix(double x, int nDecimals)
    {
        if (m_bBytes) {
            Room(FIXED_TEXT_ROOM);
            m_p = WriteFixed(m_p, x, nDecimals);
        } else {
            AppendFixed(m_text, x, nDecimals);
        }
        return *this;
    }
    void EndRecord()
    {
        if (!m_bBytes) {
            m_text.append(u'\n');
            if (size_t(m_text.size()) >= FLUSH_SIZE)
                Flush();
            return;
        }
        if (m_bCrLf)
            Put("\r\n", 2);
        else
            Put("\n", 1);
        if (size_t(m_p - m_buf.get()) >= FLUSH_SIZE)
            Flush();
    }
    bool Prepare()
    {
        Flush();
        return m_file.Prepare();
    }
    bool Close() { return m_file.Close(); }

private:
    static constexpr size_t BUFFER_SIZE = 1 << 17;
    static constexpr size_t FLUSH_SIZE = 1 << 16;

    void Room(size_t n)
    {
        if (size_t(m_pEnd - m_p) < n)
            Flush();
    }
    void Put(const char* p, size_t n)
    {
        if (!m_bBytes) {
            m_text.append(QLatin1StringView(p, qsizetype(n)));
            return;
        }
        if (size_t(m_pEnd - m_p) < n) {
            Flush();
            if (n > BUFFER_SIZE) {
                m_file.WriteBytes(p, qsizetype(n));
                return;
            }
        }
        std::memcpy(m_p, p, n);
        m_p += n;
    }
    void Flush()
    {
        if (m_p != m_buf.get()) {
            m_file.WriteBytes(m_buf.get(), qsizetype(m_p - m_buf.get()));
            m_p = m_buf.get();
        }
        if (!m_text.isEmpty()) {
            m_file.WriteString(m_text);
            m_text.clear();
        }
    }

    // GB18030 and UTF-8 encode each character on its own: characters other
    // than ASCII are encoded once and remembered.
    void AppendEncoded(QStringView str)
    {
        const size_t nMost = size_t(str.size()) * 4;
        if (size_t(m_pEnd - m_p) < nMost) {
            Flush();
            if (nMost > BUFFER_SIZE) {
                const QByteArray bytes = EncodeText(str.toString(), m_encoding);
                m_file.WriteBytes(bytes.constData(), bytes.size());
                return;
            }
        }
        char* p = m_p;
        for (QChar ch : str) {
            const char16_t c = ch.unicode();
            if (c < 0x80) {
                *p++ = char(c);
                continue;
            }
            if (QChar::isSurrogate(c)) {
                // Pairs (and strays) are left to the encoder, with the whole text.
                const QByteArray bytes = EncodeText(str.toString(), m_encoding);
                std::memcpy(m_p, bytes.constData(), size_t(bytes.size()));
                m_p += bytes.size();
                return;
            }
            if (m_arrCharBytes.empty())
                m_arrCharBytes.assign(0x10000, CCharBytes());
            CCharBytes& e = m_arrCharBytes[c];
            if (e.nSize == 0) {
                const QByteArray bytes = EncodeText(QString(ch), m_encoding);
                e.nSize = quint8(std::min<qsizetype>(bytes.size(), 4));
                std::memcpy(e.bytes, bytes.constData(), e.nSize);
            }
            std::memcpy(p, e.bytes, 4);
            p += e.nSize;
        }
        m_p = p;
    }

    struct CCharBytes
    {
        quint8 nSize = 0;
        char bytes[4] = {0, 0, 0, 0};
    };

    CStdioFileEx m_file;
    ETextEncoding m_encoding = ETextEncoding::Gb18030;
    bool m_bBytes = true;
    bool m_bCrLf = true;
    std::unique_ptr<char[]> m_buf;
    char* m_p;
    char* m_pEnd;
    QString m_text;
    std::vector<CCharBytes> m_arrCharBytes; // by UTF-16 code unit, filled as met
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

// The stake test of the line graph component (trimmed name of 1 to 4
// characters), without trimming names that have no white space at their ends.
bool IsStakeRow(const QString& strName)
{
    const qsizetype n = strName.size();
    if (n > 0 && !strName.front().isSpace() && !strName.back().isSpace())
        return n <= 4;
    return CDaoHengData::IsStake(strName) != 0;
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
                 const CStakoraSettings& settings, CMessageSink* pSink, COutput& org, COutput* pInd)
        : m_pts(arrPoints), m_stakes(arrStakes), m_settings(settings), m_pSink(pSink), m_org(org), m_pInd(pInd)
    {
    }

    void Run();

private:
    void StakeRow(const POWSTAKE_PNT_PROP& rec);
    void FeaturePoint(int nIndex, const POWSTAKE_PNT_PROP& rec, QStringView rest);
    void Labels(const POWSTAKE_PNT_PROP& rec, bool bFirst, double dDist);
    void Label(const QString& strText, int nRow, bool bFirst, double dDist);
    void AppendName(const QString& strName);
    void PlaceName(const QString& strName, double dPlace);
    void PlaceNumber(long long n, double dPlace);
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
    template<size_t N>
    void Connect(long long a, long long b, const char (&szTail)[N])
    {
        m_org << "c," << a << "," << b << szTail;
        m_org.EndRecord();
    }

    const CStakePntArray& m_pts;
    const CStakePntArray& m_stakes;
    const CStakoraSettings& m_settings;
    CMessageSink* m_pSink;
    COutput& m_org;
    COutput* m_pInd;

    // Walk state.
    long long N = 0;
    CXYH P;
    double m_dQX = 0, m_dQY = 0;
    CSpanGeometry m_span; // from P toward Q
    int k = 1;
    QString m_strPrevStake;
    double m_dCumulative = 0;  // stake line up to the last stake row
    double m_dCumulativeP = 0; // stake line up to P
    double m_dX0 = 0, m_dY0 = 0;
    // Plan order entries: a record number, or a name (index into m_arrPlanName).
    struct CPlanEntry
    {
        long long nNumber;
        int nName;
    };
    std::vector<CPlanEntry> m_arrPlanEntry;
    std::vector<QString> m_arrPlanName;
    CPlanOrder m_planOrder; // payload: index into m_arrPlanEntry

    // The current point's geometry.
    double m_dDist = 0, m_dAngle = 0, m_dHeight = 0;
    double m_dPointAngle = 0; // the angle as computed, before crossings are put onto the line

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
    static const QString strTail = QStringLiteral(",5,0,0,0.000000,0.000000,0,宋体,HZ_MARK,0,0");
    COutput& ind = *m_pInd;
    ind << "H,0,0,";
    if (bFirst)
        ind << "0";
    else
        ind.Fix(dDist, 3);
    ind << "," << nRow << "," << strText << strTail;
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
    const QString strNote = RemarkText(rec);
    if (!strNote.isEmpty())
        Label(strNote, m_settings.nNotePos, bFirst, dDist);
}

void CDaoHengWalk::AppendName(const QString& strName)
{
    m_arrPlanName.push_back(strName);
    m_arrPlanEntry.push_back({0, int(m_arrPlanName.size()) - 1});
    m_planOrder.Append(int(m_arrPlanEntry.size()) - 1);
}

void CDaoHengWalk::PlaceName(const QString& strName, double dPlace)
{
    m_arrPlanName.push_back(strName);
    m_arrPlanEntry.push_back({0, int(m_arrPlanName.size()) - 1});
    m_planOrder.Place(int(m_arrPlanEntry.size()) - 1, dPlace);
}

void CDaoHengWalk::PlaceNumber(long long n, double dPlace)
{
    m_arrPlanEntry.push_back({n, -1});
    m_planOrder.Place(int(m_arrPlanEntry.size()) - 1, dPlace);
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
    m_span = CSpanGeometry(P.X, P.Y, m_dQX, m_dQY);
    k = 1;
    m_strPrevStake = first.strName;
    m_dX0 = first.dX;
    m_dY0 = first.dY;
    AppendName(first.strName);

    m_org << "0," << first.strName << ",0,0,";
    m_org.Fix(m_pts[0].dH, 4) << ",8288 = 01 + 96,0,0";
    m_org.EndRecord();
    Labels(m_pts[0], true, 0);
    m_org << "6," << first.strName << ",0,65001,0";
    m_org.EndRecord();

    const int n = int(m_pts.size());
    for (int i = 1; i < n; ++i) {
        const POWSTAKE_PNT_PROP& rec = m_pts[i];
        if (IsStakeRow(rec.strName)) {
            StakeRow(rec);
            continue;
        }
        const qsizetype nDash = rec.strName.indexOf(u'-');
        if (nDash < 0) {
            ReportCheck(m_pSink, ECheckKind::UnknownName, i, rec.strName,
                        QStringLiteral("点名不识别:%1").arg(rec.strName));
            continue;
        }
        m_span.Locate(rec.dX, rec.dY, 1.0, m_dDist, m_dAngle);
        m_dPointAngle = m_dAngle;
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
                PlaceName(rest.toString(), std::hypot(rec.dX - m_dX0, rec.dY - m_dY0));
            continue;
        }
        FeaturePoint(i, rec, rest);
    }

    for (int nPayload : m_planOrder.Order()) {
        const CPlanEntry& entry = m_arrPlanEntry[size_t(nPayload)];
        m_org << "f,";
        if (entry.nName >= 0)
            m_org << m_arrPlanName[size_t(entry.nName)];
        else
            m_org << entry.nNumber;
        m_org << ",8193=01+   1,0,0,0,0,0,0";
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
        AppendName(rec.strName);
    } else {
        m_dQX = rec.dX;
        m_dQY = rec.dY;
    }
    m_span = CSpanGeometry(P.X, P.Y, m_dQX, m_dQY);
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
        PlaceNumber(N, std::hypot(rec.dX - m_dX0, rec.dY - m_dY0));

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
            // The lateral offset, from the point's angle before any snapping
            // (only scarps use it).
            const double dLateral = std::sin(m_dPointAngle * PI / 180) * m_dDist;
            if (std::fabs(dLateral) < 0.5 && m_nScarpHeight != 0) {
                org << "b," << N + 1 << ",";
                org.Fix(dLateral, 4) << ",";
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
            m_span.Locate(dRX, dRY, 0.3, dDist6, dAngle6);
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

QString DaoHengExportRefusal(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes)
{
    if (arrPoints.isEmpty())
        return QStringLiteral("点列表为空,无法导出");
    if (arrStakes.size() < 2)
        return QStringLiteral("线路桩位少于两个,无法导出");
    return QString();
}

bool ExportDaoHeng(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes,
                   const CStakoraSettings& settings, const CTextFormat& format, const QString& strChosenPath,
                   CMessageSink* pSink, QString* pError)
{
    auto Fail = [pError](const QString& strWhy) {
        if (pError)
            *pError = strWhy;
        return false;
    };
    const QString strRefusal = DaoHengExportRefusal(arrPoints, arrStakes);
    if (!strRefusal.isEmpty())
        return Fail(strRefusal);

    const QString strDataPath = DaoHengDataPath(strChosenPath);
    const QString strLabelPath = DaoHengLabelPath(strChosenPath);
    COutput org;
    if (!org.Open(strDataPath, format))
        return Fail(QStringLiteral("无法创建文件%1:%2").arg(strDataPath, org.ErrorString()));
    std::unique_ptr<COutput> pInd;
    if (settings.bOutIND) {
        pInd = std::make_unique<COutput>();
        if (!pInd->Open(strLabelPath, format))
            return Fail(QStringLiteral("无法创建文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    }

    CDaoHengWalk walk(arrPoints, arrStakes, settings, pSink, org, pInd.get());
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
