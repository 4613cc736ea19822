/*
 * Runs the export command: parses its options into point settings and a text format, loads the one
 * point file, and hands the document to the DaoHeng exporter. Options are checked as they are
 * read, so the first bad one is the one reported. Usage errors return 2 before any file is read.
 */
#include "cli/ExportCommand.h"

#include "cli/EndRun.h"
#include "cli/MessagePrinter.h"
#include "export/DaoHengCommand.h"
#include "files/StakoraDoc.h"

#include <cstdio>

namespace {

// Leaves nValue untouched when the text is not an integer, so the setting keeps its previous
// value.
bool ReadInt(const QString& strText, int& nValue)
{
    bool bOk = false;
    const int n = strText.toInt(&bOk);
    if (bOk)
        nValue = n;
    return bOk;
}

} // namespace

int RunExportCommand(const QStringList& arrArgs, QString* pUsageError)
{
    // Every usage error goes through here: the message is stored when there is somewhere to store
    // it, and the status is always 2.
    auto Usage = [pUsageError](const QString& strWhat) {
        if (pUsageError)
            *pUsageError = strWhat;
        return 2;
    };

    CStakoraSettings settings;
    CTextFormat format;
    bool bNoWarnings = false;
    QString strOut;
    QStringList arrFiles;
    for (qsizetype i = 0; i < arrArgs.size(); ++i) {
        const QString& a = arrArgs.at(i);
        // These options take the next argument as their value, and one at the very end is a usage
        // error. --eol is the only one left at the last branch, so its value goes straight to
        // LineEndFromName.
        const bool bTakesValue = a == QLatin1String("-o") || a == QLatin1String("--init-val")
            || a == QLatin1String("--type-pos") || a == QLatin1String("--note-pos")
            || a == QLatin1String("--encoding") || a == QLatin1String("--eol");
        if (bTakesValue) {
            if (i + 1 >= arrArgs.size())
                return Usage(QStringLiteral("%1 needs a value").arg(a));
            const QString& v = arrArgs.at(++i);
            if (a == QLatin1String("-o")) {
                strOut = v;
            } else if (a == QLatin1String("--init-val")) {
                if (!ReadInt(v, settings.nInitVal))
                    return Usage(QStringLiteral("--init-val takes an integer, not %1").arg(v));
            } else if (a == QLatin1String("--type-pos")) {
                if (!ReadInt(v, settings.nTypePos))
                    return Usage(QStringLiteral("--type-pos takes an integer, not %1").arg(v));
            } else if (a == QLatin1String("--note-pos")) {
                if (!ReadInt(v, settings.nNotePos))
                    return Usage(QStringLiteral("--note-pos takes an integer, not %1").arg(v));
            } else if (a == QLatin1String("--encoding")) {
                // Only the two names are accepted; any other value is a usage error.
                if (v == QLatin1String("gb18030"))
                    format.encoding = ETextEncoding::Gb18030;
                else if (v == QLatin1String("utf-8"))
                    format.encoding = ETextEncoding::Utf8;
                else
                    return Usage(QStringLiteral("--encoding takes gb18030 or utf-8, not %1").arg(v));
            } else if (!LineEndFromName(v, format.lineEnd)) {
                return Usage(QStringLiteral("--eol takes crlf or lf, not %1").arg(v));
            }
        } else if (a == QLatin1String("--ind")) {
            settings.bOutIND = 1;
        } else if (a == QLatin1String("--no-warnings")) {
            bNoWarnings = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            // A lone - does not count as an option and is taken as a file name.
            return Usage(QStringLiteral("unknown option %1").arg(a));
        } else {
            arrFiles << a;
        }
    }
    if (arrFiles.size() != 1)
        return Usage(QStringLiteral("export takes one point file"));
    if (strOut.isEmpty())
        return Usage(QStringLiteral("export needs -o OUT"));

    CStakoraDoc doc;
    doc.SetKeepFilePoints(false); // the export reads the records only
    CMessagePrinter printer(doc);
    // Warnings are on unless --no-warnings was given. The whole settings object then replaces the
    // document's settings before the file is loaded, so the load sees them.
    settings.bWarning = bNoWarnings ? 0 : 1;
    doc.Settings() = settings;
    const CPointFileReport report = doc.OpenFile(arrFiles.first());
    if (!report.bOk) {
        std::fprintf(stderr, "stakora-cli: cannot read %s\n", report.strError.toUtf8().constData());
        return 1;
    }
    QString strError;
    if (!ExportDaoHengDocument(doc, format, strOut, &strError)) {
        std::fprintf(stderr, "stakora-cli: %s\n", strError.toUtf8().constData());
        // A read failure returns at once, while this return and the next pass through EndRun,
        // which may end the process right there for a large line.
        return EndRun(doc, 1);
    }
    return EndRun(doc, 0);
}
