// A prompt that records every message and answers from a script.
#pragma once

#include "dialogs/UserPrompt.h"

#include <QStringList>
#include <deque>

struct CRecordedMessage
{
    QString strText;
    QString strCaption;
    unsigned nType = 0;
};

class CRecordingPrompt : public CUserPrompt
{
public:
    int MessageBox(const QString& strText, const QString& strCaption, unsigned nType) override
    {
        m_arrMessages.push_back({strText, strCaption, nType});
        if (!m_arrAnswers.empty()) {
            const int n = m_arrAnswers.front();
            m_arrAnswers.pop_front();
            return n;
        }
        return (nType & 0xF) == MB_YESNOCANCEL || (nType & 0xF) == MB_YESNO ? IDYES : IDOK;
    }

    QString FileDialog(bool bOpen, const QString& strFilter, const QString& strDefExt,
                       bool bConfirmOverwrite) override
    {
        m_arrFileDialogs.push_back({bOpen ? QStringLiteral("open") : QStringLiteral("save"), strFilter,
                                    bConfirmOverwrite ? 1u : 0u});
        (void)strDefExt;
        if (m_arrFileAnswers.empty())
            return QString();
        const QString s = m_arrFileAnswers.front();
        m_arrFileAnswers.pop_front();
        return s;
    }

    QStringList Texts() const
    {
        QStringList lst;
        for (const CRecordedMessage& m : m_arrMessages)
            lst << m.strText;
        return lst;
    }

    std::deque<CRecordedMessage> m_arrMessages;
    std::deque<CRecordedMessage> m_arrFileDialogs; // kind in strText, filter in strCaption
    std::deque<int> m_arrAnswers;       // answers to the next message boxes, in order
    std::deque<QString> m_arrFileAnswers; // paths for the next file dialogs ("" = cancel)
};
