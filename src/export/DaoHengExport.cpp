/*
 * Checks the refusal, opens the data file and, when settings.bOutIND is set, the label file, lets
 * one CDaoHengWalk fill both, then prepares both before closing either. Every failure goes through
 * one lambda that stores the reason and returns false. Both file names come from DaoHengBasePath,
 * which strips an extension only from the file name itself.
 */
#include "export/DaoHengExport.h"

#include "export/DaoHengRecords.h"
#include "export/DaoHengWalk.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

bool ExportDaoHeng(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes,
                   const CStakoraSettings& settings, const CTextFormat& format, const QString& strChosenPath,
                   CMessageSink* pSink, QString* pError)
{
    // Fail keeps each error path to one line; *pError is written only when the caller passed
    // somewhere to put it.
    auto Fail = [pError](const QString& strWhy) {
        if (pError)
            *pError = strWhy;
        return false;
    };
    // The refusal is checked again here, before any Open, so a direct caller also gets nothing
    // created or truncated for an empty list or fewer than two stakes.
    const QString strRefusal = DaoHengExportRefusal(arrPoints, arrStakes);
    if (!strRefusal.isEmpty())
        return Fail(strRefusal);

    const QString strDataPath = DaoHengDataPath(strChosenPath);
    const QString strLabelPath = DaoHengLabelPath(strChosenPath);
    CDaoHengDataFile org;
    if (!org.Open(strDataPath, format))
        return Fail(QCoreApplication::translate("CDaoHengExport", "无法创建文件%1:%2").arg(strDataPath, org.ErrorString()));
    // pInd stays null when no label file is wanted, and every later step tests it before use.
    std::unique_ptr<CDaoHengLabelFile> pInd;
    if (settings.bOutIND) {
        pInd = std::make_unique<CDaoHengLabelFile>();
        if (!pInd->Open(strLabelPath, format))
            return Fail(QCoreApplication::translate("CDaoHengExport", "无法创建文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    }

    // The walk writes records into both files; it receives a null label file when settings.bOutIND
    // is off.
    CDaoHengWalk(arrPoints, arrStakes, settings, pSink, org, pInd.get()).Run();

    // Both files are complete in their temporary files before either is put
    // in place.
    if (!org.Prepare())
        return Fail(QCoreApplication::translate("CDaoHengExport", "无法写入文件%1:%2").arg(strDataPath, org.ErrorString()));
    if (pInd && !pInd->Prepare())
        return Fail(QCoreApplication::translate("CDaoHengExport", "无法写入文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    // Closing starts only after both Prepare calls succeeded, so a write failure in either file
    // returns before any target is replaced; a failure in the label file's Close still comes after
    // the data file was put in place.
    if (!org.Close())
        return Fail(QCoreApplication::translate("CDaoHengExport", "无法写入文件%1:%2").arg(strDataPath, org.ErrorString()));
    if (pInd && !pInd->Close())
        return Fail(QCoreApplication::translate("CDaoHengExport", "无法写入文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    return true;
}

QString DaoHengExportRefusal(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes)
{
    if (arrPoints.isEmpty())
        return QCoreApplication::translate("CDaoHengExport", "点列表为空,无法导出");
    if (arrStakes.size() < 2)
        return QCoreApplication::translate("CDaoHengExport", "线路桩位少于两个,无法导出");
    return QString();
}

// File names ---------------------------------------------------------------------

QString DaoHengBasePath(const QString& strChosenPath)
{
    // Only a dot of the file name counts: one in a folder name never does.
    qsizetype nName = strChosenPath.lastIndexOf(u'/') + 1;
#ifdef Q_OS_WIN
    // On Windows a backslash can also end the folder part, so the later of the two separators
    // wins.
    nName = std::max(nName, strChosenPath.lastIndexOf(u'\\') + 1);
#endif
    const qsizetype nDot = strChosenPath.lastIndexOf(u'.');
    // nDot > nName ignores a dot at the name's start or in a folder: for "/x/.cfg" nName is 3 and
    // nDot is 3, so the path stays whole; with no dot nDot is -1.
    return nDot > nName ? strChosenPath.left(nDot) : strChosenPath;
}

QString DaoHengDataPath(const QString& strChosenPath)
{
    return DaoHengBasePath(strChosenPath) + QStringLiteral(".org");
}

QString DaoHengLabelPath(const QString& strChosenPath)
{
    return DaoHengBasePath(strChosenPath) + QStringLiteral(".ind");
}
