// The window's answers to CUserPrompt: real message boxes and file dialogs.
#pragma once

#include "dialogs/UserPrompt.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class CQtUserPrompt : public CUserPrompt
{
public:
    explicit CQtUserPrompt(QWidget* pOwner = nullptr) : m_pOwner(pOwner) {}

    int MessageBox(const QString& strText, const QString& strCaption, unsigned nType) override;
    int MessageBoxWithCheck(const QString& strText, const QString& strCaption, unsigned nType,
                            const QString& strCheck, bool* pbChecked) override;
    QString FileDialog(bool bOpen, const QString& strFilter, const QString& strDefExt,
                       bool bConfirmOverwrite) override;
    QString AskText(const QString& strCaption, const QString& strLabel, const QString& strText) override;

    // "Text (*.x)|*.x|All Files (*.*)|*.*||" as Qt's name filters: one per
    // pair, the patterns (';' separated) in the parentheses, "*.*" as "*"
    // (every file, with or without an extension).
    static QStringList TranslateFilter(const QString& strFilter);
    // "*.dat" or ".dat" or "dat" as a suffix without the dot ("" for none).
    static QString DefaultSuffix(const QString& strDefExt);

    // The text a box lays out: CR LF as a line break, at most SHOWN_LINES
    // lines of at most SHOWN_LINE_CHARS characters and SHOWN_CHARS in all,
    // what is cut off marked "…", control characters shown as U+FFFD.
    // Whatever a message holds, its box fits on the screen and opens at once.
    static QString ShownText(const QString& strText);
    static constexpr int SHOWN_LINES = 40;
    static constexpr int SHOWN_LINE_CHARS = 160;
    static constexpr int SHOWN_CHARS = 4000;

    // Caption of a message box that names none.
    static QString DefaultCaption() { return QStringLiteral("TqStakora"); }

private:
    int ShowBox(const QString& strText, const QString& strCaption, unsigned nType, const QString& strCheck,
                bool* pbChecked);

    QPointer<QWidget> m_pOwner;
};
