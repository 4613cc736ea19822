// Check messages: what a load, a merge, a save, a sort or an export finds
// wrong in the points. The core reports them through a message sink and goes
// on; the window shows them, the command line prints them.
#pragma once

#include <QString>
#include <QtGlobal>

enum class ECheckKind : quint8
{
    UnreadLine,      // a line of a point file that could not be read
    UndecodedName,   // a name that held bytes that could not be decoded (shown as U+FFFD)
    MalformedName,   // a name without a stake, too short, or with a faulty feature part
    NotOnLine,       // the point's stake is not a stake of the line
    HouseKind,       // a house kind that the vocabulary does not know
    RepeatedFeature, // two points of one feature share a point number
    UnknownName,     // the export cannot place a name
    HeightOutlier,   // a height far from the ground of its neighbours in the profile
};

struct CCheckMessage
{
    ECheckKind nKind = ECheckKind::MalformedName;
    int nRow = -1;      // list row (record index) the message is about, -1 when none
    int nLine = 0;      // physical line of the file (unread lines), 0 when none
    QString strName;    // the point's name, or the start of an unread line
    QString strText;    // the message exactly as it is shown
};

class CMessageSink
{
public:
    virtual ~CMessageSink() = default;
    virtual void Report(CCheckMessage&& msg) = 0;
};

// A kind's key in files and scripts ("malformed-name"; "other" for a kind
// this build does not name).
const char* CheckKindKey(ECheckKind nKind);
// A kind's title, as the check panel and its CSV file show it.
QString CheckKindTitle(ECheckKind nKind);

// A text as one line of a table cell: a line break (CR LF, CR or LF) as a
// space, any other control character but the tab as U+FFFD, and at most
// nMaxChars characters, the rest replaced by "…".
QString OneLineText(QStringView str, qsizetype nMaxChars);

// Reports through a sink that may be null (messages switched off).
inline void ReportCheck(CMessageSink* pSink, ECheckKind nKind, int nRow, const QString& strName,
                        const QString& strText)
{
    if (pSink)
        pSink->Report(CCheckMessage{nKind, nRow, 0, strName, strText});
}
