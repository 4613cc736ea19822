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
    QString FileDialog(bool bOpen, const QString& strFilter, const QString& strDefExt,
                       bool bConfirmOverwrite) override;
    QString AskText(const QString& strCaption, const QString& strLabel, const QString& strText) override;

    // "Text (*.x)|*.x|All Files (*.*)|*.*||" as Qt's name filters: one per
    // pair, the patterns (';' separated) in the parentheses, "*.*" as "*"
    // (every file, with or without an extension).
    static QStringList TranslateFilter(const QString& strFilter);
    // "*.dat" or ".dat" or "dat" as a suffix without the dot ("" for none).
    static QString DefaultSuffix(const QString& strDefExt);

    // Caption of a message box that names none.
    static QString DefaultCaption() { return QStringLiteral("TqStakora"); }

private:
    QPointer<QWidget> m_pOwner;
};
