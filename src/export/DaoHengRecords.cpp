/*
 * Formats every record of the two DaoHeng files as a line of comma-separated fields. CRecordOutput
 * holds a file's pending output: for GB18030, UTF-8 and UTF-8 with BOM, records are encoded
 * straight into a 128 KiB byte buffer; for any other encoding they collect in a QString handed to
 * the file as text. Pending output goes to CStdioFileEx when a record end leaves 64 KiB or more
 * waiting, and on Prepare. CDaoHengRecordFile owns one CRecordOutput through a pointer and
 * forwards Open, Prepare, Close and ErrorString; the data and label classes add one method per
 * record kind, each ending with EndRecord.
 */
#include "export/DaoHengRecords.h"

#include "model/NumberText.h"
#include "outside/StdioFileEx.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

// The buffer of one file: records are built in it and handed to the writer
// in large pieces.
class CRecordOutput
{
public:
    // m_p is the write position inside the buffer and m_pEnd its end; the buffer lives as long as
    // the object.
    CRecordOutput()
        : m_buf(new char[BUFFER_SIZE]), m_p(m_buf.get()), m_pEnd(m_buf.get() + BUFFER_SIZE)
    {
    }

    bool Open(const QString& strPath, const CTextFormat& format)
    {
        m_encoding = format.encoding;
        // Only these three encodings take the byte path, which copies ASCII unchanged and encodes
        // other characters one at a time.
        m_bBytes = format.encoding == ETextEncoding::Gb18030 || format.encoding == ETextEncoding::Utf8
            || format.encoding == ETextEncoding::Utf8Bom;
        // m_bCrLf is read only on the byte path; in text mode EndRecord always appends '\n'.
        m_bCrLf = format.lineEnd == ELineEnd::CrLf;
        // The mode is recorded before the file is opened, so it is set even when opening fails.
        return m_file.Open(strPath, format);
    }
    QString ErrorString() const { return m_file.ErrorString(); }

    // ASCII text (a literal).
    template<size_t N>
    CRecordOutput& operator<<(const char (&szAscii)[N])
    {
        // N - 1 leaves out the literal's terminating null.
        Put(szAscii, N - 1);
        return *this;
    }
    CRecordOutput& operator<<(QStringView str)
    {
        if (m_bBytes)
            AppendEncoded(str);
        else
            m_text.append(str);
        return *this;
    }
    CRecordOutput& operator<<(long long n)
    {
        char buf[24];
        // 24 characters hold any long long with its sign (at most 20), so to_chars cannot run out
        // of room.
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        Put(buf, size_t(r.ptr - buf));
        return *this;
    }
    CRecordOutput& operator<<(int n) { return *this << static_cast<long long>(n); }
    // "%.4f" / "%.3f"
    CRecordOutput& Fix(double x, int nDecimals)
    {
        if (m_bBytes) {
            // Room flushes first when fewer than FIXED_TEXT_ROOM bytes remain, since WriteFixed is
            // given only the write position.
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
            // In text mode the threshold counts UTF-16 units of m_text, not bytes.
            if (size_t(m_text.size()) >= FLUSH_SIZE)
                Flush();
            return;
        }
        if (m_bCrLf)
            Put("\r\n", 2);
        else
            Put("\n", 1);
        // Flushing at 64 KiB pending keeps at least 64 KiB free when the next record starts, so
        // the flushes inside Put, Room and AppendEncoded are reached only by very long records.
        if (size_t(m_p - m_buf.get()) >= FLUSH_SIZE)
            Flush();
    }
    bool Prepare()
    {
        // Prepare flushes first: anything still in the buffer or m_text would otherwise be missing
        // from the temporary file.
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
            // A piece larger than the whole buffer goes straight to the file after the flush, so
            // it still follows what was pending.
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
        // Each file uses only one of the two stores, by m_bBytes; Flush empties whichever holds
        // data and resets it.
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
        // The loop writes at most 4 bytes per UTF-16 unit, since the cache keeps at most 4 per
        // character, so this one check covers the whole string.
        const size_t nMost = size_t(str.size()) * 4;
        if (size_t(m_pEnd - m_p) < nMost) {
            Flush();
            // A string too long for an empty buffer is encoded whole and written directly.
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
            // On the first surrogate the bytes written so far for this string are dropped: p is
            // local and m_p has not moved, so the whole string, encoded at once, overwrites them
            // from m_p.
            if (QChar::isSurrogate(c)) {
                // Pairs (and strays) are left to the encoder, with the whole text.
                const QByteArray bytes = EncodeText(str.toString(), m_encoding);
                std::memcpy(m_p, bytes.constData(), size_t(bytes.size()));
                m_p += bytes.size();
                return;
            }
            // The 65536 entries are allocated only when a non-ASCII character first appears, so
            // pure ASCII output never pays for them.
            if (m_arrCharBytes.empty())
                m_arrCharBytes.assign(0x10000, CCharBytes());
            CCharBytes& e = m_arrCharBytes[c];
            // nSize 0 marks an entry not yet encoded; a character that encodes to no bytes is
            // therefore encoded again each time it appears.
            if (e.nSize == 0) {
                const QByteArray bytes = EncodeText(QString(ch), m_encoding);
                e.nSize = quint8(std::min<qsizetype>(bytes.size(), 4));
                std::memcpy(e.bytes, bytes.constData(), e.nSize);
            }
            // Copying all 4 bytes but advancing by nSize is possible because the check at the top
            // left 4 free bytes per unit; the extra bytes are overwritten by what follows.
            std::memcpy(p, e.bytes, 4);
            p += e.nSize;
        }
        m_p = p;
    }

    // One cache entry: how many of the bytes are the character's encoding (0 before it is first
    // met) and the bytes themselves.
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
    // Pending output in text mode only; it stays empty on the byte path.
    QString m_text;
    std::vector<CCharBytes> m_arrCharBytes; // by UTF-16 code unit, filled as met
};

// Files ----------------------------------------------------------------------

CDaoHengRecordFile::CDaoHengRecordFile()
    : m_pOut(std::make_unique<CRecordOutput>())
{
}

// Defaulted here, where CRecordOutput is complete, so the unique_ptr can destroy it.
CDaoHengRecordFile::~CDaoHengRecordFile() = default;

bool CDaoHengRecordFile::Open(const QString& strPath, const CTextFormat& format)
{
    return m_pOut->Open(strPath, format);
}

bool CDaoHengRecordFile::Prepare()
{
    return m_pOut->Prepare();
}

bool CDaoHengRecordFile::Close()
{
    return m_pOut->Close();
}

QString CDaoHengRecordFile::ErrorString() const
{
    return m_pOut->ErrorString();
}

// The data file ----------------------------------------------------------------

void CDaoHengDataFile::FirstStake(QStringView strName, double dHeight)
{
    // Names are written as given, so a comma inside a name lands in the record as another field
    // separator.
    CRecordOutput& o = *m_pOut;
    o << "0," << strName << ",0,0,";
    o.Fix(dHeight, 4) << ",8288 = 01 + 96,0,0";
    o.EndRecord();
}

void CDaoHengDataFile::FirstStakeLink(QStringView strName)
{
    CRecordOutput& o = *m_pOut;
    // The first stake's link has a fixed number in the field where StakeLink writes the previous
    // stake's name.
    o << "6," << strName << ",0,65001,0";
    o.EndRecord();
}

void CDaoHengDataFile::StakeLink(QStringView strName, QStringView strPrevious)
{
    CRecordOutput& o = *m_pOut;
    o << "6," << strName << ",0," << strPrevious << ",0";
    o.EndRecord();
}

void CDaoHengDataFile::StakeProfile(QStringView strName, double dDist, double dHeight)
{
    CRecordOutput& o = *m_pOut;
    // The angle fields are the fixed texts 180 and 90, as in PointOnLine.
    o << "%," << strName << ",0,180,90,";
    o.Fix(dDist, 4) << ",";
    o.Fix(dHeight, 4) << ",0,0,180";
    o.EndRecord();
}

void CDaoHengDataFile::PlanEntry(QStringView strName)
{
    CRecordOutput& o = *m_pOut;
    o << "f," << strName << ",8193=01+   1,0,0,0,0,0,0";
    o.EndRecord();
}

void CDaoHengDataFile::PlanEntry(long long nNumber)
{
    CRecordOutput& o = *m_pOut;
    // Same record as the name form, with the number written as a plain decimal integer.
    o << "f," << nNumber << ",8193=01+   1,0,0,0,0,0,0";
    o.EndRecord();
}

void CDaoHengDataFile::TurningAngleAt(QStringView strStake, int nSide, double dAngle)
{
    CRecordOutput& o = *m_pOut;
    o << "q," << strStake << ",";
    // Side 1 writes the angle in the first column and 0 in the second; any other side, 2 included,
    // writes 0 first and the angle second.
    if (nSide == 1) {
        o.Fix(dAngle, 4) << ",0";
    } else {
        o << "0,";
        o.Fix(dAngle, 4);
    }
    o.EndRecord();
}

void CDaoHengDataFile::PointOffLine(long long nNumber, double dAngle, double dDist, double dHeight)
{
    CRecordOutput& o = *m_pOut;
    o << "3," << nNumber << ",";
    o.Fix(dAngle, 4) << ",90,";
    o.Fix(dDist, 4) << ",";
    o.Fix(dHeight, 4) << ",8287=01+  95,0,0,0";
    o.EndRecord();
}

void CDaoHengDataFile::PointOnLine(long long nNumber, double dDist, double dHeight)
{
    CRecordOutput& o = *m_pOut;
    // Unlike PointOffLine the angle is always 180, the value Locate gives a point on the line.
    o << "3," << nNumber << ",180,90,";
    o.Fix(dDist, 4) << ",";
    o.Fix(dHeight, 4) << ",8205=01+  13,0,0,0";
    o.EndRecord();
}

void CDaoHengDataFile::SinglePointFeature(long long nNumber, double dAngle, double dDist, double dHeight)
{
    CRecordOutput& o = *m_pOut;
    o << "3," << nNumber << ",";
    o.Fix(dAngle, 4) << ",90,";
    o.Fix(dDist, 4) << ",";
    o.Fix(dHeight, 4) << ",8510=01+ 318,0,0,0";
    o.EndRecord();
}

void CDaoHengDataFile::LetterBPoint(long long nNumber, double dAngle, double dDist, double dHeight)
{
    CRecordOutput& o = *m_pOut;
    o << "3," << nNumber << ",";
    o.Fix(dAngle, 4) << ",90,";
    o.Fix(dDist, 4) << ",";
    o.Fix(dHeight, 4) << ",8219=01+  27,0,0,0";
    o.EndRecord();
}

void CDaoHengDataFile::LinearCrossing(long long nNumber, double dDist, double dHeight, int nWireHeight)
{
    CRecordOutput& o = *m_pOut;
    o << "~," << nNumber << ",180,90,";
    o.Fix(dDist, 4) << ",";
    // The wire height is written negated, so 5 appears as -5; widening to long long first keeps
    // the negation of the most negative int from overflowing.
    o.Fix(dHeight, 4) << ",8205=01+  13," << -static_cast<long long>(nWireHeight) << ",41=00+  41,0";
    o.EndRecord();
}

void CDaoHengDataFile::LinearFeature(long long nFirst, int nClass, long long nLastOffLine, int nCode)
{
    CRecordOutput& o = *m_pOut;
    // Fields: first point, class, a fixed 3, last point off the line, 0, code, 0.
    o << "*," << nFirst << "," << nClass << ",3," << nLastOffLine << ",0," << nCode << ",0";
    o.EndRecord();
}

void CDaoHengDataFile::DitchBanks(long long nBank1, long long nLastOffLine, long long nBank2)
{
    CRecordOutput& o = *m_pOut;
    o << "r," << nBank1 << ",70=00   +70," << nLastOffLine << "," << nBank2 << ",60=00+  60,0,0,0,191";
    o.EndRecord();
}

void CDaoHengDataFile::DitchOfWidth(long long nBank, long long nLastOffLine, int nWidth)
{
    CRecordOutput& o = *m_pOut;
    // With one bank the second bank's field is written as 0 and the width follows two fields
    // later; DitchBanks writes 0 there instead.
    o << "r," << nBank << ",70=00   +70," << nLastOffLine << ",0,60=00+  60,0," << nWidth << ",0,191";
    o.EndRecord();
}

void CDaoHengDataFile::RoadEdges(long long nEdge1, long long nLastOffLine, long long nEdge2, int nRoadCode)
{
    CRecordOutput& o = *m_pOut;
    o << "r," << nEdge1 << ",13=00   +13," << nLastOffLine << "," << nEdge2 << ",13=00   +13,0,0,0," << nRoadCode;
    o.EndRecord();
}

void CDaoHengDataFile::RoadOfWidth(long long nEdge, long long nLastOffLine, int nWidth, int nRoadCode)
{
    CRecordOutput& o = *m_pOut;
    // As in RoadEdges, but the second edge's field is 0 and the width takes the field RoadEdges
    // leaves at 0.
    o << "r," << nEdge << ",13=00   +13," << nLastOffLine << ",0,13=00   +13,0," << nWidth << ",0," << nRoadCode;
    o.EndRecord();
}

void CDaoHengDataFile::RoadOneEdge(long long nEdge, long long nLastOffLine)
{
    CRecordOutput& o = *m_pOut;
    o << "s," << nEdge << "," << nLastOffLine << ",0,430,0,3";
    o.EndRecord();
}

void CDaoHengDataFile::PondSide(long long nFrom, long long nTo)
{
    CRecordOutput& o = *m_pOut;
    o << "c," << nFrom << "," << nTo << ",0,0";
    o.EndRecord();
}

void CDaoHengDataFile::ScarpSide(long long nFrom, long long nTo)
{
    CRecordOutput& o = *m_pOut;
    // ScarpSide and HouseSide write identical records; PondSide differs only in its last field.
    o << "c," << nFrom << "," << nTo << ",0,201";
    o.EndRecord();
}

void CDaoHengDataFile::HouseSide(long long nFrom, long long nTo)
{
    CRecordOutput& o = *m_pOut;
    o << "c," << nFrom << "," << nTo << ",0,201";
    o.EndRecord();
}

void CDaoHengDataFile::ScarpFoot(long long nNumber, double dLateral, double dMileage, double dHeight)
{
    CRecordOutput& o = *m_pOut;
    // Unlike the "3" records, the first number field holds the lateral offset and the second the
    // mileage, not angle and distance.
    o << "b," << nNumber << ",";
    o.Fix(dLateral, 4) << ",";
    o.Fix(dMileage, 4) << ",";
    o.Fix(dHeight, 4) << ",8287=01+  95,1,0,11";
    o.EndRecord();
}

void CDaoHengDataFile::FivePointHouse(long long nNumber, const long long (&arrCorner)[7], int nHeight, int nKind)
{
    const long long* c = arrCorner;
    CRecordOutput& o = *m_pOut;
    // Corners go out in the order 1, 6, 2, 3, 4, so the completed sixth corner follows the first;
    // arrCorner[0] and arrCorner[5] are never written.
    o << "x," << nNumber << "," << c[1] << "," << c[6] << "," << c[2] << "," << c[3] << "," << c[4] << ","
      << nHeight << "," << nKind << ",0.00";
    o.EndRecord();
}

void CDaoHengDataFile::ThreePointHouse(long long nNumber, long long nCorner1, long long nCorner2,
                                       long long nCorner3)
{
    CRecordOutput& o = *m_pOut;
    o << "L," << nNumber << "," << nCorner1 << "," << nCorner2 << "," << nCorner3 << ",0,201";
    o.EndRecord();
}

void CDaoHengDataFile::TwoPointHouse(long long nNumber, long long nCorner1, long long nCorner2, int nWidth)
{
    CRecordOutput& o = *m_pOut;
    // The fixed -1 sits between the corners and the width.
    o << "l," << nNumber << "," << nCorner1 << "," << nCorner2 << ",-1," << nWidth << ",0,201";
    o.EndRecord();
}

// The label file -----------------------------------------------------------------

namespace {

const QString& LabelTail()
{
    // A function-local static, so the QString is built once on first use and shared by every label
    // record.
    static const QString strTail = QStringLiteral(",5,0,0,0.000000,0.000000,0,宋体,HZ_MARK,0,0");
    return strTail;
}

} // namespace

void CDaoHengLabelFile::LabelAtStart(QStringView strText, int nRow)
{
    CRecordOutput& o = *m_pOut;
    // A start label has its place written as the integer 0, not as a fixed-point number.
    o << "H,0,0,0," << nRow << "," << strText << LabelTail();
    o.EndRecord();
}

void CDaoHengLabelFile::Label(QStringView strText, int nRow, double dPlace)
{
    CRecordOutput& o = *m_pOut;
    o << "H,0,0,";
    // Places get three decimals, unlike the four of the data file's numbers.
    o.Fix(dPlace, 3) << "," << nRow << "," << strText << LabelTail();
    o.EndRecord();
}
