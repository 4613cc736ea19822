/*
 * Maps each check kind to a fixed key and a translated title, and flattens any text into one
 * bounded line for a table cell.
 */
#include "model/CheckMessage.h"

#include <QCoreApplication>

const char* CheckKindKey(ECheckKind nKind)
{
    switch (nKind) {
    // The switch names every enumerator, so "other" is reached only for a value outside them, such
    // as one made by a cast.
    case ECheckKind::UnreadLine: return "unread-line";
    case ECheckKind::UndecodedName: return "undecoded-name";
    case ECheckKind::MalformedName: return "malformed-name";
    case ECheckKind::NotOnLine: return "not-on-line";
    case ECheckKind::HouseKind: return "house-kind";
    case ECheckKind::RepeatedFeature: return "repeated-feature";
    case ECheckKind::UnknownName: return "unknown-name";
    case ECheckKind::HeightOutlier: return "height-outlier";
    }
    return "other";
}

QString CheckKindTitle(ECheckKind nKind)
{
    // QT_TRANSLATE_NOOP only marks the literals for extraction; the translation happens in the
    // return, whose context must stay "CheckKind" to match.
    const char* psz = QT_TRANSLATE_NOOP("CheckKind", "其他");
    switch (nKind) {
    case ECheckKind::UnreadLine: psz = QT_TRANSLATE_NOOP("CheckKind", "无法读取的行"); break;
    case ECheckKind::UndecodedName: psz = QT_TRANSLATE_NOOP("CheckKind", "无法解码的点名"); break;
    case ECheckKind::MalformedName: psz = QT_TRANSLATE_NOOP("CheckKind", "点名有误"); break;
    case ECheckKind::NotOnLine: psz = QT_TRANSLATE_NOOP("CheckKind", "不属于线路"); break;
    case ECheckKind::HouseKind: psz = QT_TRANSLATE_NOOP("CheckKind", "房屋类型有误"); break;
    case ECheckKind::RepeatedFeature: psz = QT_TRANSLATE_NOOP("CheckKind", "重复地物名称"); break;
    case ECheckKind::UnknownName: psz = QT_TRANSLATE_NOOP("CheckKind", "点名不识别"); break;
    case ECheckKind::HeightOutlier: psz = QT_TRANSLATE_NOOP("CheckKind", "高程异常"); break;
    }
    return QCoreApplication::translate("CheckKind", psz);
}

QString OneLineText(QStringView str, qsizetype nMaxChars)
{
    const bool bCut = str.size() > nMaxChars;
    if (bCut) {
        // The cut counts UTF-16 units. With nMaxChars 3, "ab😀c" is 5 units and unit 2 is a high
        // surrogate, so only "ab" is kept, giving "ab…".
        qsizetype n = nMaxChars;
        // A pair of surrogates stays whole or goes whole.
        if (n > 0 && str[n - 1].isHighSurrogate())
            --n;
        str = str.left(n);
    }
    QString strOut;
    // The extra 1 is room for the ellipsis.
    strOut.reserve(str.size() + 1);
    for (qsizetype i = 0; i < str.size(); ++i) {
        const char16_t c = str[i].unicode();
        if (c == u'\r') {
            strOut += u' ';
            // CR LF becomes one space, not two.
            if (i + 1 < str.size() && str[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            strOut += u' ';
        } else if ((c < 0x20 && c != u'\t') || c == 0x7F) {
            strOut += QChar(QChar::ReplacementCharacter);
        } else {
            strOut += QChar(c);
        }
    }
    if (bCut)
        strOut += u'…';
    return strOut;
}
