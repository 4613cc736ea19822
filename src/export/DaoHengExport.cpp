#include "export/DaoHengExport.h"

#include "export/DaoHengRecords.h"
#include "export/DaoHengWalk.h"
#include "export/PointSort.h"
#include "files/StakoraDoc.h"
#include "outside/UserPrompt.h"

#include <algorithm>
#include <memory>

bool ExportDaoHeng(CStakoraDoc& doc, const CDaoHengSettings& settings, const QString& strChosenPath,
                   QString* pError)
{
    auto Fail = [pError](const QString& strWhy) {
        if (pError)
            *pError = strWhy;
        return false;
    };
    if (doc.m_arrPntProp.isEmpty())
        return Fail(QStringLiteral("点列表为空,无法导出"));
    if (doc.m_arrStakeProp.size() < 2)
        return Fail(QStringLiteral("线路桩位少于两个,无法导出"));

    // The list is sorted first; when the user refuses, the export goes on
    // with the list as it is.
    RunSortCommand(doc);

    const QString strDataPath = DaoHengDataPath(strChosenPath);
    const QString strLabelPath = DaoHengLabelPath(strChosenPath);
    CDaoHengDataFile org;
    if (!org.Open(strDataPath, settings.format))
        return Fail(QStringLiteral("无法创建文件%1:%2").arg(strDataPath, org.ErrorString()));
    std::unique_ptr<CDaoHengLabelFile> pInd;
    if (settings.bOutIND) {
        pInd = std::make_unique<CDaoHengLabelFile>();
        if (!pInd->Open(strLabelPath, settings.format))
            return Fail(QStringLiteral("无法创建文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    }

    CDaoHengWalkSettings walkSettings;
    walkSettings.nInitVal = settings.nInitVal;
    walkSettings.nTypePos = settings.nTypePos;
    walkSettings.nNotePos = settings.nNotePos;
    CDaoHengWalk::FnSkipped fnSkipped;
    if (doc.m_bWarning && doc.Prompt())
        fnSkipped = [pPrompt = doc.Prompt()](int, const QString& strMessage) { pPrompt->MessageBox(strMessage); };
    CDaoHengWalk(doc.m_arrPntProp, doc.m_arrStakeProp, walkSettings, org, pInd.get(), fnSkipped).Run();

    // Both files are complete in their temporary files before either is put
    // in place.
    if (!org.Prepare())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strDataPath, org.ErrorString()));
    if (pInd && !pInd->Prepare())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    if (!org.Close())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strDataPath, org.ErrorString()));
    if (pInd && !pInd->Close())
        return Fail(QStringLiteral("无法写入文件%1:%2").arg(strLabelPath, pInd->ErrorString()));
    return true;
}

// File names ---------------------------------------------------------------------

QString DaoHengBasePath(const QString& strChosenPath)
{
    // Only a dot of the file name counts: one in a folder name never does.
    qsizetype nName = strChosenPath.lastIndexOf(u'/') + 1;
#ifdef Q_OS_WIN
    nName = std::max(nName, strChosenPath.lastIndexOf(u'\\') + 1);
#endif
    const qsizetype nDot = strChosenPath.lastIndexOf(u'.');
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
