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
    QString strFolder; // file dialogs: the folder they start in
    QString strCheck; // the check box's text, empty for a box without one
};

class CRecordingPrompt : public CUserPrompt
{
public:
    int MessageBox(const QString& strText, const QString& strCaption, unsigned nType) override
    {
        m_arrMessages.push_back({strText, strCaption, nType, QString(), QString()});
        if (!m_arrAnswers.empty()) {
            const int n = m_arrAnswers.front();
            m_arrAnswers.pop_front();
            return n;
        }
        return (nType & 0xF) == MB_YESNOCANCEL || (nType & 0xF) == MB_YESNO ? IDYES : IDOK;
    }

    int MessageBoxWithCheck(const QString& strText, const QString& strCaption, unsigned nType,
                            const QString& strCheck, bool* pbChecked) override
    {
        *pbChecked = false;
        if (!m_arrTicks.empty()) {
            *pbChecked = m_arrTicks.front();
            m_arrTicks.pop_front();
        }
        const int nAnswer = MessageBox(strText, strCaption, nType);
        m_arrMessages.back().strCheck = strCheck;
        return nAnswer;
    }

    QString FileDialog(bool bOpen, const QString& strFilter, const QString& strDefExt,
                       bool bConfirmOverwrite) override
    {
        m_arrFileDialogs.push_back({bOpen ? QStringLiteral("open") : QStringLiteral("save"), strFilter,
                                    bConfirmOverwrite ? 1u : 0u, m_strDialogFolder, QString()});
        (void)strDefExt;
        if (m_arrFileAnswers.empty())
            return QString();
        const QString s = m_arrFileAnswers.front();
        m_arrFileAnswers.pop_front();
        return s;
    }

    QString AskText(const QString& strCaption, const QString& strLabel, const QString& strText) override
    {
        m_arrTextQuestions.push_back({strLabel, strCaption, 0u, strText, QString()});
        if (m_arrTextAnswers.empty())
            return QString();
        const QString s = m_arrTextAnswers.front();
        m_arrTextAnswers.pop_front();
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
    std::deque<bool> m_arrTicks;        // whether the next check boxes are ticked, in order
    std::deque<QString> m_arrFileAnswers; // paths for the next file dialogs ("" = cancel)
    std::deque<CRecordedMessage> m_arrTextQuestions; // label in strText, the text offered in strFolder
    std::deque<QString> m_arrTextAnswers; // answers to the next text questions ("" = cancel)
};
