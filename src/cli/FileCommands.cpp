/*
 * Runs the save, merge and siwei commands. Each loads a point file, merge loads a second one into
 * the same document, and the result is written either as a point file or as a SiWei export. The
 * encoding and line-end names are checked against a throwaway format before anything is read. Only
 * then is the document loaded and written, and the exit status is 0, 1 for a file that could not
 * be read or written, or 2 for a usage error.
 */
#include "cli/FileCommands.h"

#include "cli/EndRun.h"
#include "cli/MessagePrinter.h"
#include "export/SiWeiExport.h"
#include "files/StakoraDoc.h"
#include "outside/TextCodec.h"

#include <cstdio>

namespace {

struct CFileOptions
{
    QStringList arrFiles;
    QString strOut;
    QString strEncoding;
    QString strEol;
    bool bNoWarnings = false;
};

// Collects file names and raw option values only; the encoding and line-end names are checked
// later by ApplyFormatOptions. A value option at the end of the arguments, or any unknown option,
// stops the parse with strError set. A lone - counts as a file.
bool ParseOptions(const QStringList& arrArgs, CFileOptions& opt, QString& strError)
{
    for (qsizetype i = 0; i < arrArgs.size(); ++i) {
        const QString& a = arrArgs.at(i);
        if (a == QLatin1String("-o") || a == QLatin1String("--encoding") || a == QLatin1String("--eol")) {
            if (i + 1 >= arrArgs.size()) {
                strError = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            const QString& v = arrArgs.at(++i);
            if (a == QLatin1String("-o"))
                opt.strOut = v;
            else if (a == QLatin1String("--encoding"))
                opt.strEncoding = v;
            else
                opt.strEol = v;
        } else if (a == QLatin1String("--no-warnings")) {
            opt.bNoWarnings = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            strError = QStringLiteral("unknown option %1").arg(a);
            return false;
        } else {
            opt.arrFiles << a;
        }
    }
    return true;
}

// The chosen format: the default, with what the options name.
bool ApplyFormatOptions(const CFileOptions& opt, CTextFormat& format, QString& strError)
{
    // An option left empty keeps the format's own field, so the caller's starting format decides
    // the default.
    if (!opt.strEncoding.isEmpty() && !EncodingFromName(opt.strEncoding, format.encoding)) {
        strError = QStringLiteral("unknown encoding %1").arg(opt.strEncoding);
        return false;
    }
    if (!opt.strEol.isEmpty() && !LineEndFromName(opt.strEol, format.lineEnd)) {
        strError = QStringLiteral("unknown line end %1").arg(opt.strEol);
        return false;
    }
    return true;
}

void PrintError(const QString& str)
{
    std::fprintf(stderr, "stakora-cli: %s\n", str.toUtf8().constData());
}

} // namespace

bool IsFileCommand(const QString& strCommand)
{
    return strCommand == QLatin1String("save") || strCommand == QLatin1String("merge")
        || strCommand == QLatin1String("siwei");
}

int RunFileCommand(const QString& strCommand, const QStringList& arrArgs, QString* pUsageError)
{
    QString strError;
    CFileOptions opt;
    if (!ParseOptions(arrArgs, opt, strError)) {
        *pUsageError = strError;
        return 2;
    }
    const bool bMerge = strCommand == QLatin1String("merge");
    const int nFiles = bMerge ? 2 : 1;
    if (opt.arrFiles.size() != nFiles) {
        *pUsageError = bMerge ? QStringLiteral("merge takes two point files")
                              : QStringLiteral("%1 takes one point file").arg(strCommand);
        return 2;
    }
    if (opt.strOut.isEmpty()) {
        *pUsageError = QStringLiteral("%1 needs -o OUT").arg(strCommand);
        return 2;
    }
    // Check the format options before anything is read.
    CTextFormat probe;
    // The probe format is thrown away afterwards, which is why the later calls can ignore the
    // result.
    if (!ApplyFormatOptions(opt, probe, strError)) {
        *pUsageError = strError;
        return 2;
    }

    CStakoraDoc doc;
    CMessagePrinter printer(doc);
    doc.Settings().bWarning = opt.bNoWarnings ? 0 : 1;
    const CPointFileReport report = doc.OpenFile(opt.arrFiles.at(0));
    if (!report.bOk) {
        PrintError(QStringLiteral("cannot read %1").arg(report.strError));
        return 1;
    }
    if (bMerge) {
        // Merge loads the second file into the same document the first was opened into.
        const CPointFileReport other = doc.MergeFile(opt.arrFiles.at(1));
        if (!other.bOk) {
            PrintError(QStringLiteral("cannot read %1").arg(other.strError));
            return 1;
        }
    }

    bool bOk;
    if (strCommand == QLatin1String("siwei")) {
        // SiWei starts from the default format, while save and merge start from the loaded file's
        // own format. That way the file's encoding and line ends carry over unless an option names
        // others.
        CTextFormat format;
        ApplyFormatOptions(opt, format, strError);
        bOk = ExportSiWei(doc.Data(), opt.strOut, format, &strError);
    } else {
        CTextFormat format = doc.FileFormat();
        ApplyFormatOptions(opt, format, strError);
        // Lines that could not be read are not in the list: say so, nothing
        // is dropped without a word.
        const qsizetype nUnread = doc.UnreadLines();
        bOk = doc.SaveFile(opt.strOut, format, &strError);
        // The note about unread lines goes out only after a successful save, as a line on standard
        // error, and does not change the exit status.
        if (bOk && nUnread > 0)
            PrintError(QStringLiteral("%1 line(s) that could not be read are not written to %2")
                           .arg(nUnread)
                           .arg(opt.strOut));
    }
    if (!bOk) {
        PrintError(QStringLiteral("cannot write %1: %2").arg(opt.strOut, strError));
        // Write failures pass through EndRun, unlike the read failures above.
        return EndRun(doc, 1);
    }
    return EndRun(doc, 0);
}
