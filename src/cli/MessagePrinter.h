// Prints the check messages of a document to standard error as they come,
// in UTF-8, each followed by a line feed (a message's own CR LF is kept).
#pragma once

#include <QMetaObject>

class CStakoraDoc;

class CMessagePrinter
{
public:
    explicit CMessagePrinter(CStakoraDoc& doc);
    ~CMessagePrinter();
    CMessagePrinter(const CMessagePrinter&) = delete;
    CMessagePrinter& operator=(const CMessagePrinter&) = delete;

    // Messages printed so far.
    int Count() const { return m_nCount; }

private:
    QMetaObject::Connection m_connection;
    int m_nCount = 0;
};
