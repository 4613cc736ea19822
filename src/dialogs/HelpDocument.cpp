#include "dialogs/HelpDocument.h"

#include "outside/IniFile.h"
#include "dialogs/UserPrompt.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpDocumentName()
{
    return QStringLiteral("StakoraHelp.pdf");
}

QStringList HelpDocumentFolders()
{
    return {QDir::currentPath(), strGetExeFilePath()};
}

QString FindHelpDocument()
{
    return FindHelpDocument(HelpDocumentFolders());
}

QString FindHelpDocument(const QStringList& arrFolders)
{
    for (const QString& strDir : arrFolders) {
        const QFileInfo fi(QDir(strDir).filePath(HelpDocumentName()));
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    return QString();
}

bool OpenHelpDocument(CUserPrompt* pPrompt)
{
    return OpenHelpDocument(pPrompt, CHelpOpener());
}

bool OpenHelpDocument(CUserPrompt* pPrompt, const CHelpOpener& fnOpen)
{
    const QString strPath = FindHelpDocument();
    if (strPath.isEmpty()) {
        if (pPrompt)
            pPrompt->MessageBox(QStringLiteral("找不到帮助文档%1").arg(HelpDocumentName()),
                                QStringLiteral("系统提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    const bool bOpened = fnOpen ? fnOpen(strPath) : QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
    if (!bOpened) {
        if (pPrompt)
            pPrompt->MessageBox(QStringLiteral("无法打开帮助文档%1").arg(QDir::toNativeSeparators(strPath)),
                                QStringLiteral("系统提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}
