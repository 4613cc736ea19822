// Turns a help guide's HTML into its PDF at build time:
//   stakora-makehelp INPUT.html OUTPUT.pdf TITLE
// The text is set in a CJK font (Noto Sans CJK SC from fonts-noto-cjk) so the
// Chinese shows on every viewer; without such a font the tool fails rather
// than write a PDF of empty boxes.
//
// Every character of the guide must also be searchable and copyable, which
// Qt's PDF writer does not give by itself with these fonts:
// - Shaping picks contextual glyphs (a digit after a Latin letter, as in
//   "F10" or "UTF-8", becomes a proportional variant) that no character of
//   the font's character map reaches, so the writer's glyph-to-text map has
//   no entry for them and the digits vanish from copied text. The text is
//   set without shaping, which Chinese and Latin text do not need.
// - The writer maps each glyph back to the lowest character drawn with it;
//   the CJK fonts draw a Kangxi radical (U+2F00...) with the same glyph as
//   the ideograph, so "用户" would copy as the radicals "⽤⼾". The maps are
//   mended after printing: a radical becomes the ideograph the font draws
//   with the same glyph.
// The tool fails when a glyph is left without text.
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString ChineseFamily()
{
    const QStringList arrFamilies = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const char* pszWanted : {"Noto Sans CJK SC", "Noto Serif CJK SC", "Noto Sans Mono CJK SC"})
        if (arrFamilies.contains(QLatin1String(pszWanted)))
            return QLatin1String(pszWanted);
    for (const QString& s : arrFamilies)
        if (s.contains(QLatin1String("CJK")) || s.contains(QLatin1String("Hei"))
            || s.contains(QLatin1String("Song")))
            return s;
    return QString();
}

QString MonoFamily(const QString& strChinese)
{
    const QString strMono = QStringLiteral("Noto Sans Mono CJK SC");
    return QFontDatabase::families().contains(strMono) ? strMono : strChinese;
}

int Fail(const QString& strText)
{
    std::fprintf(stderr, "stakora-makehelp: %s\n", qPrintable(strText));
    return 1;
}

// The PostScript name of a font (name record 6), as the PDF's BaseFont.
QString PostScriptName(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    auto u16 = [&table](int nAt) {
        return nAt + 2 <= table.size() ? (uchar(table[nAt]) << 8 | uchar(table[nAt + 1])) : 0;
    };
    const int nCount = u16(2);
    const int nStrings = u16(4);
    for (int i = 0; i < nCount; ++i) {
        const int nRec = 6 + 12 * i;
        const int nPlatform = u16(nRec);
        if (u16(nRec + 6) != 6)
            continue;
        const int nLength = u16(nRec + 8);
        const int nOffset = nStrings + u16(nRec + 10);
        if (nOffset + nLength > table.size())
            continue;
        const QByteArray bytes = table.mid(nOffset, nLength);
        if (nPlatform == 1)
            return QString::fromLatin1(bytes);
        QString str;
        for (int k = 0; k + 1 < bytes.size(); k += 2)
            str += QChar(char16_t(uchar(bytes[k]) << 8 | uchar(bytes[k + 1])));
        return str;
    }
    return QString();
}

// For one font: the ideograph (CJK Unified Ideographs and Extension A) drawn
// with each glyph, the first one where several share a glyph.
class CIdeographGlyphs
{
public:
    explicit CIdeographGlyphs(const QRawFont& font) : m_font(font)
    {
        QString strChars;
        for (char16_t c = 0x3400; c <= 0x4DBF; ++c)
            strChars += QChar(c);
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
            strChars += QChar(c);
        std::vector<quint32> arrGlyphs(size_t(strChars.size()));
        int nGlyphs = int(arrGlyphs.size());
        m_font.glyphIndexesForChars(strChars.constData(), int(strChars.size()), arrGlyphs.data(), &nGlyphs);
        for (int i = 0; i < nGlyphs; ++i)
            if (arrGlyphs[size_t(i)] && !m_mapIdeograph.contains(arrGlyphs[size_t(i)]))
                m_mapIdeograph.insert(arrGlyphs[size_t(i)], strChars[i].unicode());
    }

    // The ideograph drawn like the radical c; c itself when there is none.
    char16_t Ideograph(char16_t c) const
    {
        const QChar ch(c);
        quint32 nGlyph = 0;
        int nGlyphs = 1;
        if (!m_font.glyphIndexesForChars(&ch, 1, &nGlyph, &nGlyphs) || !nGlyph)
            return c;
        return m_mapIdeograph.value(nGlyph, c);
    }

private:
    QRawFont m_font;
    QHash<quint32, char16_t> m_mapIdeograph;
};

bool IsRadical(uint c)
{
    return c >= 0x2E80 && c <= 0x2FDF; // CJK Radicals Supplement and Kangxi Radicals
}

// Mends the glyph-to-text maps (ToUnicode CMaps) of the PDF in place: every
// radical becomes its ideograph. Each four-digit hex code is replaced by
// another, so every offset of the file stays valid. Fails when a glyph has no
// text or a map has a form this does not know.
bool MendTextMaps(QByteArray& pdf, const QList<QRawFont>& arrFonts, QString* pError)
{
    QList<QPair<QString, CIdeographGlyphs*>> arrByName;
    std::vector<std::unique_ptr<CIdeographGlyphs>> arrOwned;
    auto glyphsFor = [&](const QString& strBaseFont) -> CIdeographGlyphs* {
        for (const auto& p : std::as_const(arrByName))
            if (p.first == strBaseFont)
                return p.second;
        for (const QRawFont& font : arrFonts) {
            if (PostScriptName(font) == strBaseFont) {
                arrOwned.push_back(std::make_unique<CIdeographGlyphs>(font));
                arrByName.append({strBaseFont, arrOwned.back().get()});
                return arrOwned.back().get();
            }
        }
        return nullptr;
    };

    // The fonts: "/BaseFont /NAME ... /ToUnicode N 0 R" in one object.
    static const QRegularExpression reFont(
        QStringLiteral(R"(/Subtype /Type0\s*/BaseFont /([^\s/]+)[^>]*?/ToUnicode (\d+) 0 R)"));
    static const QRegularExpression reHex(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    const QString strPdf = QString::fromLatin1(pdf);
    int nMaps = 0;
    for (const QRegularExpressionMatch& font : reFont.globalMatch(strPdf)) {
        const QString strBaseFont = font.captured(1);
        const QByteArray objHead = "\n" + font.captured(2).toLatin1() + " 0 obj";
        const qsizetype nObj = pdf.indexOf(objHead);
        const qsizetype nBegin = nObj < 0 ? -1 : pdf.indexOf("beginbfrange", nObj);
        const qsizetype nEnd = nBegin < 0 ? -1 : pdf.indexOf("endbfrange", nBegin);
        if (nEnd < 0 || pdf.indexOf("endstream", nObj) < nEnd) {
            *pError = QStringLiteral("no text map found for the font %1").arg(strBaseFont);
            return false;
        }
        CIdeographGlyphs* pGlyphs = glyphsFor(strBaseFont);
        if (!pGlyphs) {
            *pError = QStringLiteral("the font %1 is not one of the guide's fonts").arg(strBaseFont);
            return false;
        }
        ++nMaps;

        // One entry a line: <first> <last> <code> or <first> <last> [<code> ...].
        uint nNextGlyph = 0;
        const QList<QByteArray> arrLines = pdf.mid(nBegin, nEnd - nBegin).split('\n');
        qsizetype nLineAt = nBegin;
        for (const QByteArray& line : arrLines) {
            const qsizetype nAt = nLineAt;
            nLineAt += line.size() + 1;
            const QString strLine = QString::fromLatin1(line);
            QList<QRegularExpressionMatch> arrCodes;
            for (const QRegularExpressionMatch& m : reHex.globalMatch(strLine))
                arrCodes.append(m);
            if (arrCodes.size() < 3)
                continue;
            const uint nFirst = arrCodes[0].captured(1).toUInt(nullptr, 16);
            const uint nLast = arrCodes[1].captured(1).toUInt(nullptr, 16);
            const bool bArray = strLine.contains(u'[');
            if (nFirst != nNextGlyph && nFirst > 0) {
                *pError = QStringLiteral("%1: glyphs %2 to %3 have no text")
                              .arg(strBaseFont).arg(nNextGlyph).arg(nFirst - 1);
                return false;
            }
            nNextGlyph = nLast + 1;
            if (!bArray && nFirst != nLast) {
                if (IsRadical(arrCodes[2].captured(1).toUInt(nullptr, 16))) {
                    *pError = QStringLiteral("%1: a range of radicals").arg(strBaseFont);
                    return false;
                }
                continue;
            }
            for (int i = 2; i < arrCodes.size(); ++i) {
                const uint c = arrCodes[i].captured(1).toUInt(nullptr, 16);
                if (!c && nFirst + uint(i - 2) > 0) {
                    *pError = QStringLiteral("%1: glyph %2 has no text").arg(strBaseFont).arg(nFirst + i - 2);
                    return false;
                }
                if (!IsRadical(c))
                    continue;
                const char16_t cIdeograph = pGlyphs->Ideograph(char16_t(c));
                const QByteArray hex = QByteArray::number(uint(cIdeograph), 16).toUpper().rightJustified(4, '0');
                pdf.replace(nAt + arrCodes[i].capturedStart(1), 4, hex);
            }
        }
    }
    if (!nMaps) {
        *pError = QStringLiteral("the PDF has no fonts with text maps");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arrArgs = app.arguments();
    if (arrArgs.size() != 4)
        return Fail(QStringLiteral("usage: stakora-makehelp INPUT.html OUTPUT.pdf TITLE"));
    const QString strOutput = arrArgs[2];

    QFile input(arrArgs[1]);
    if (!input.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(arrArgs[1], input.errorString()));
    const QString strHtml = QString::fromUtf8(input.readAll());

    const QString strFamily = ChineseFamily();
    if (strFamily.isEmpty())
        return Fail(QStringLiteral("no Chinese font found (install fonts-noto-cjk)"));
    const QString strMono = MonoFamily(strFamily);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(arrArgs[3]);
        writer.setCreator(QStringLiteral("Stakora"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));

        QTextDocument doc;
        QFont font(strFamily);
        font.setPointSizeF(10.5);
        font.setStyleStrategy(QFont::PreferNoShaping);
        doc.setDefaultFont(font);
        doc.setDefaultStyleSheet(QStringLiteral(
            "h1 { font-size: 20pt; margin-bottom: 6px; }"
            "h2 { font-size: 14pt; margin-top: 16px; margin-bottom: 6px; color: #1a3c6e; }"
            "h3 { font-size: 12pt; margin-top: 10px; }"
            "p, li { line-height: 140%; }"
            "th { background-color: #dfe6f0; }"
            "pre, code { font-family: '%1', monospace; }").arg(strMono));
        doc.setHtml(strHtml);
        doc.print(&writer);
    }

    QByteArray pdf = buffer.data();

    QList<QRawFont> arrFonts;
    for (const QString& strFace : {strFamily, strMono}) {
        for (QFont::Weight nWeight : {QFont::Normal, QFont::Bold}) {
            QFont face(strFace);
            face.setWeight(nWeight);
            arrFonts.append(QRawFont::fromFont(face));
        }
    }
    QString strError;
    if (!MendTextMaps(pdf, arrFonts, &strError))
        return Fail(strError);
    QSaveFile output(strOutput);
    if (!output.open(QIODevice::WriteOnly) || output.write(pdf) != pdf.size() || !output.commit())
        return Fail(QStringLiteral("cannot write %1: %2").arg(strOutput, output.errorString()));
    return 0;
}
