// The check command's JSON document (check FILE --json): the summary figures
// and every message with its kind, row, line, point name and text, for
// scripts and tests.
#pragma once

#include "model/CheckMessage.h"

#include <QMetaObject>
#include <QString>

#include <cstdio>
#include <vector>

class CStakoraDoc;

// Keeps the messages of a document as they come, in order.
class CMessageCollector
{
public:
    explicit CMessageCollector(CStakoraDoc& doc);
    ~CMessageCollector();
    CMessageCollector(const CMessageCollector&) = delete;
    CMessageCollector& operator=(const CMessageCollector&) = delete;

    const std::vector<CCheckMessage>& Messages() const { return m_arrMessages; }

private:
    QMetaObject::Connection m_connection;
    std::vector<CCheckMessage> m_arrMessages;
};

// A text as a JSON string, quotes included.
QByteArray JsonString(const QString& str);

// Writes the document, ending with a line feed:
//   {"file": ..., "points": N, "stakes": N, "stakeLine": L, "messageCount": N,
//    "counts": {"kind": N, ...}, "messages": [{"kind": ..., "row": R, "line": N,
//    "name": ..., "text": ...}, ...]}
// row is null for a message about no row, line null for one about no line of
// the file; stakeLine has three decimals, as the plain summary prints it.
void WriteCheckJson(std::FILE* pOut, const QString& strFile, CStakoraDoc& doc,
                    const std::vector<CCheckMessage>& arrMessages);
