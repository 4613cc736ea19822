/*
 * Finds the help PDF for a language in a fixed list of folders and opens it, either through a
 * caller-supplied opener or through the desktop's URL handler. Lookup tries the language's file
 * name in every folder before it falls back to the default name. On freedesktop-style Unix
 * systems, opening through the desktop first scans desktop entries and mimeapps.list files to see
 * whether any program claims PDF. The small parsing helpers read one bracketed group of such a
 * file and return the first value for a key. Each failure is reported through an optional prompt
 * and gives false.
 */
#include "dialogs/HelpDocument.h"

#include "outside/IniFile.h"
#include "dialogs/UserPrompt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

QString HelpDocumentName(const QString& strLanguage)
{
    // The match is case sensitive and needs "en" alone or "en" plus a separator: "en", "en_GB" and
    // "en-US" give the English file, while "EN", "eng" and "" give the default one.
    if (strLanguage == QLatin1String("en") || strLanguage.startsWith(QLatin1String("en_"))
        || strLanguage.startsWith(QLatin1String("en-")))
        return QStringLiteral("StakoraHelp_en.pdf");
    return QStringLiteral("StakoraHelp.pdf");
}

QStringList HelpDocumentFolders()
{
    // Uses the folder that strGetExeFilePath returns as the program folder.
    return HelpDocumentFolders(strGetExeFilePath());
}

QStringList HelpDocumentFolders(const QString& strProgramDir)
{
    // STAKORA_DATA_FROM_BIN: share/stakora seen from bin, "../share/stakora".
    return {QDir::currentPath(), strProgramDir,
            QDir::cleanPath(QDir(strProgramDir).filePath(QStringLiteral(STAKORA_DATA_FROM_BIN)))};
}

QString FindHelpDocument()
{
    return FindHelpDocument(HelpDocumentFolders());
}

QString FindHelpDocument(const QStringList& arrFolders, const QString& strLanguage)
{
    // For "" or "zh" only one name is searched; for "en" two names are searched, the English one
    // first, so duplicates are never listed.
    QStringList arrNames = {HelpDocumentName(strLanguage)};
    if (arrNames.first() != HelpDocumentName())
        arrNames << HelpDocumentName();
    // Names form the outer loop: an English guide in the last folder wins over a default guide in
    // the first folder.
    for (const QString& strName : std::as_const(arrNames)) {
        for (const QString& strDir : arrFolders) {
            const QFileInfo fi(QDir(strDir).filePath(strName));
            // isFile skips missing paths and folders with the guide's name; absoluteFilePath turns
            // a relative folder into a full path.
            if (fi.isFile())
                return fi.absoluteFilePath();
        }
    }
    // An empty result means "not found", which is the value OpenHelpDocument tests for.
    return QString();
}

namespace {

bool IsPdfType(const QString& strType)
{
    return strType == QLatin1String("application/pdf") || strType == QLatin1String("application/x-pdf");
}

// The lines of a group ("[Desktop Entry]") of a desktop entry or mimeapps.list.
QStringList GroupLines(const QString& strPath, const QString& strGroup)
{
    // A missing or unreadable file gives an empty list, which then has no keys and matches
    // nothing.
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arrLines;
    bool bIn = false;
    while (!file.atEnd()) {
        const QString strLine = QString::fromUtf8(file.readLine()).trimmed();
        // Every header line resets the state, and only an exact match of the trimmed header
        // switches it on; lines before the first header are never collected, and a repeated group
        // is collected each time it appears.
        if (strLine.startsWith(u'[')) {
            bIn = strLine == strGroup;
            continue;
        }
        if (bIn)
            arrLines << strLine;
    }
    return arrLines;
}

QString Value(const QStringList& arrLines, const QString& strKey)
{
    for (const QString& strLine : arrLines) {
        const qsizetype nEq = strLine.indexOf(u'=');
        // The first matching line wins. nEq > 0 skips lines that have no '=' or that start with
        // '='. Keys must match exactly, so "Name[de]" is not "Name".
        if (nEq > 0 && strLine.left(nEq).trimmed() == strKey)
            return strLine.mid(nEq + 1).trimmed();
    }
    return QString();
}

bool DesktopEntryOpensPdf(const QString& strPath)
{
    const QStringList arrLines = GroupLines(strPath, QStringLiteral("[Desktop Entry]"));
    // Only the exact text "true" hides an entry; "True" counts as not hidden.
    if (Value(arrLines, QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    // "image/png;application/pdf;" splits into two types because the trailing empty part is
    // dropped; the second type matches.
    const QStringList arrTypes = Value(arrLines, QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    return std::any_of(arrTypes.begin(), arrTypes.end(), IsPdfType);
}

} // namespace

bool HasPdfViewer()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    // Used on Linux and similar systems; the list holds the user's applications folder and the
    // system ones.
    const QStringList arrAppDirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& strDir : arrAppDirs) {
        // Subfolders are searched too, and the scan stops at the first entry that claims PDF.
        QDirIterator it(strDir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (DesktopEntryOpensPdf(it.next()))
                return true;
    }
    // A program the user or the system chose for PDF files whose entry does
    // not list the type itself (a web browser, say).
    QStringList arrListDirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // mimeapps.list is looked for in the configuration folders and also in the applications
    // folders.
    arrListDirs << arrAppDirs;
    for (const QString& strDir : std::as_const(arrListDirs)) {
        const QString strList = QDir(strDir).filePath(QStringLiteral("mimeapps.list"));
        // Only these two groups are read; removed associations are not consulted.
        for (const char* pszGroup : {"[Default Applications]", "[Added Associations]"}) {
            const QStringList arrLines = GroupLines(strList, QLatin1String(pszGroup));
            for (const QString& strType : {QStringLiteral("application/pdf"), QStringLiteral("application/x-pdf")}) {
                // An id such as "viewer.desktop" counts when a file of that name exists directly
                // in an applications folder; subfolders are not searched here and the entry's
                // contents are not read.
                const QStringList arrIds = Value(arrLines, strType).split(u';', Qt::SkipEmptyParts);
                for (const QString& strId : arrIds)
                    for (const QString& strAppDir : arrAppDirs)
                        if (QFileInfo(QDir(strAppDir).filePath(strId)).isFile())
                            return true;
            }
        }
    }
    return false;
#else
    // Other platforms are assumed to have a viewer, so only the open call itself can fail there.
    return true;
#endif
}

bool OpenHelpDocument(CUserPrompt* pPrompt, const CHelpOpener& fnOpen, const QString& strLanguage)
{
    // The folders are always the default ones; only the language varies.
    const QString strPath = FindHelpDocument(HelpDocumentFolders(), strLanguage);
    if (strPath.isEmpty()) {
        // With a null pPrompt every failure is silent and only the false return reports it.
        if (pPrompt)
            pPrompt->MessageBox(QCoreApplication::translate("CHelpDocument", "找不到帮助文档%1").arg(HelpDocumentName(strLanguage)),
                                QCoreApplication::translate("CHelpDocument", "系统提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Native separators are used only in the messages; the opener gets strPath unchanged.
    const QString strNative = QDir::toNativeSeparators(strPath);
    // A caller-supplied opener skips the viewer check and decides by its own result.
    if (!fnOpen && !HasPdfViewer()) {
        if (pPrompt)
            pPrompt->MessageBox(QCoreApplication::translate("CHelpDocument", "系统中没有安装PDF阅读器，无法打开帮助文档。\r\n"
                                               "请安装PDF阅读器，或用其他方式打开帮助文档:\r\n%1")
                                    .arg(strNative),
                                QCoreApplication::translate("CHelpDocument", "系统提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // fromLocalFile builds a file URL, so spaces and non-ASCII characters in the path are encoded
    // properly.
    const bool bOpened = fnOpen ? fnOpen(strPath) : QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
    if (!bOpened) {
        if (pPrompt)
            pPrompt->MessageBox(QCoreApplication::translate("CHelpDocument", "无法打开帮助文档%1").arg(strNative), QCoreApplication::translate("CHelpDocument", "系统提示"),
                                MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}
