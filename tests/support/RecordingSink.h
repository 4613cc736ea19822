// Records check messages: as the sink of a model function, or attached to a
// document (every message it reports).
#pragma once

#include "files/StakoraDoc.h"
#include "model/CheckMessage.h"

#include <QStringList>
#include <deque>

// Collects CCheckMessage values in m_arrMessages from two sources: Report calls made on it
// directly as a CMessageSink, and the messageReported signal of the document it is attached to.
class CRecordingSink : public CMessageSink
{
public:
    CRecordingSink() = default;
    explicit CRecordingSink(CStakoraDoc& doc) { Attach(doc); }
    // The lambda captures this, so the connection is dropped here; a signal arriving after
    // destruction would otherwise push into a freed deque.
    ~CRecordingSink() override { QObject::disconnect(m_connection); }
    CRecordingSink(const CRecordingSink&) = delete;
    CRecordingSink& operator=(const CRecordingSink&) = delete;

    void Attach(CStakoraDoc& doc)
    {
        // Any earlier connection is dropped first, so attaching to a second document never records
        // messages from both documents or records them twice.
        QObject::disconnect(m_connection);
        m_connection = QObject::connect(&doc, &CStakoraDoc::messageReported,
                                        [this](const CCheckMessage& msg) { m_arrMessages.push_back(msg); });
    }

    void Report(CCheckMessage&& msg) override { m_arrMessages.push_back(std::move(msg)); }

    QStringList Texts() const
    {
        QStringList lst;
        for (const CCheckMessage& m : m_arrMessages)
            lst << m.strText;
        return lst;
    }

    std::deque<CCheckMessage> m_arrMessages;

private:
    QMetaObject::Connection m_connection;
};
