// The DaoHeng export of the points of any file: it never fails on a line it
// accepts, writes the same bytes when the file is loaded and exported again,
// and never gives two point records the same record number.
#include "LoadBytes.h"
#include "export/DaoHengCommand.h"
#include "export/DaoHengExport.h"
#include "files/StakoraDoc.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray ReadAll(const QString& strPath)
{
    QFile f(strPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static QTemporaryDir s_dir;
    CStakoraDoc doc;
    LoadPointBytes(doc, pData, nSize);

    CStakoraSettings settings;
    settings.bOutIND = nSize % 2;
    settings.nInitVal = int(nSize % 7) - 3;
    doc.Settings() = settings;
    const QString strPath = QDir(s_dir.path()).filePath(QStringLiteral("line.org"));
    QFile::remove(strPath);
    QString strError;
    const bool bOk = ExportDaoHengDocument(doc, CTextFormat(), strPath, &strError);
    const bool bRefused = doc.Points().isEmpty() || doc.Stakes().size() < 2;
    if (bOk == bRefused)
        std::abort();
    if (!bOk) {
        if (QFile::exists(strPath) || strError.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray first = ReadAll(strPath);
    const QByteArray firstInd = ReadAll(DaoHengLabelPath(strPath));
    CStakoraDoc again;
    again.Settings() = settings;
    LoadPointBytes(again, pData, nSize);
    if (!ExportDaoHengDocument(again, CTextFormat(), strPath, &strError) || ReadAll(strPath) != first
        || ReadAll(DaoHengLabelPath(strPath)) != firstInd)
        std::abort();

    // Point records ("3", "~", "b") each take a record number of their own.
    QSet<QByteArray> numbers;
    for (const QByteArray& line : first.split('\n')) {
        if (!(line.startsWith("3,") || line.startsWith("~,") || line.startsWith("b,")))
            continue;
        const QByteArray number = line.split(',').value(1);
        if (numbers.contains(number))
            std::abort();
        numbers.insert(number);
    }
    QFile::remove(DaoHengLabelPath(strPath));
    return 0;
}
