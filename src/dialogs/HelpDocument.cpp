#include "dialogs/HelpDocument.h"

#include "outside/IniFile.h"
#include "outside/UserPrompt.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpDocumentName()
{
    return QStringLiteral("StakoraHelp.pdf");
}

QString FindHelpDocument()
{
    for (const QString& strDir : {QDir::currentPath(), strGetExeFilePath()}) {
        const QFileInfo fi(QDir(strDir).filePath(HelpDocumentName()));
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    return QString();
}

bool OpenHelpDocument(CUserPrompt* pPrompt)
{
    const QString strPath = FindHelpDocument();
    if (strPath.isEmpty()) {
        if (pPrompt)
            pPrompt->MessageBox(QStringLiteral("找不到帮助文档%1").arg(HelpDocumentName()),
                                QStringLiteral("系统提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(strPath))) {
        if (pPrompt)
            pPrompt->MessageBox(QStringLiteral("无法打开帮助文档%1").arg(QDir::toNativeSeparators(strPath)),
                                QStringLiteral("系统提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}
