/*
 * Writes each message the document reports to standard error as UTF-8 with a line feed, counting
 * them, from construction until the destructor disconnects.
 */
#include "cli/MessagePrinter.h"

#include "files/StakoraDoc.h"

#include <cstdio>

CMessagePrinter::CMessagePrinter(CStakoraDoc& doc)
{
    m_connection = QObject::connect(&doc, &CStakoraDoc::messageReported, [this](const CCheckMessage& msg) {
        const QByteArray bytes = msg.strText.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fputc('\n', stderr);
        ++m_nCount;
    });
}

CMessagePrinter::~CMessagePrinter()
{
    QObject::disconnect(m_connection);
}
