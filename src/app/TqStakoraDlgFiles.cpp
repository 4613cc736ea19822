// The main window's file commands: open, save, save as, merge import, the
// exports and the exit, with the questions that keep work from being lost.
#include "app/TqStakoraDlg.h"

#include "commands/EditCommands.h"
#include "dialogs/GisExportDlg.h"
#include "dialogs/UserPrompt.h"
#include "export/DaoHengCommand.h"
#include "export/DaoHengExport.h"
#include "export/SiWeiExport.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <QCoreApplication>
#include <QSettings>

#include <algorithm>

namespace {

const char* const DAT_FILTER = QT_TRANSLATE_NOOP("CTqStakoraDlg", "Dat 格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||");
const char* const MERGE_FILTER = QT_TRANSLATE_NOOP("CTqStakoraDlg", "Dat合并格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||");
const char* const ORG_FILTER = QT_TRANSLATE_NOOP("CTqStakoraDlg", "道亨 格式文件 (*.org)|*.org|All Files (*.*)|*.*||");
const char* const MED_FILTER = QT_TRANSLATE_NOOP("CTqStakoraDlg", "思维 格式文件 (*.med)|*.med|All Files (*.*)|*.*||");
const char16_t* const SAVE_ERROR = u"Save file Open Error, for Test";

QString Text(const char16_t* psz)
{
    return QString::fromUtf16(psz);
}

// A text of this file's tables in the user's language.
QString Text(const char* psz)
{
    return QCoreApplication::translate("CTqStakoraDlg", psz);
}

} // namespace

// Files -----------------------------------------------------------------------

bool CTqStakoraDlg::AskSaveBeforeReplacing()
{
    if (!m_doc.IsModified())
        return true;
    const QString& strPath = m_doc.FilePath();
    const QString strAsk = strPath.isEmpty()
        ? tr("当前数据已编辑，\r\n打开其他文件前是否保存修改？")
        : tr("文件%1已编辑，\r\n打开其他文件前是否保存修改？").arg(strPath);
    const int nAnswer = m_pPrompt->MessageBox(strAsk, tr("系统提示"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nAnswer == IDNO)
        return true;
    if (nAnswer != IDYES)
        return false;
    return SaveEdits();
}

bool CTqStakoraDlg::OpenPointFile(const QString& strPath)
{
    CMessageBatch batch(*this);
    if (!AskSaveBeforeReplacing())
        return false;
    return LoadPointFile(strPath);
}

bool CTqStakoraDlg::LoadPointFile(const QString& strPath)
{
    // The title and the questions show the full path, however the file was named.
    const QString strFull = QFileInfo(strPath).absoluteFilePath();
    const CPointFileReport report = m_doc.OpenFile(strFull);
    if (!report.bOk) {
        // Nothing was loaded: path, title, list and records stay as they were.
        m_pPrompt->MessageBox(tr("文件无法读取，未打开:\r\n%1").arg(report.strError),
                              tr("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    m_history.Clear();
    AddRecentFile(strFull);
    UpdateTitle();
    UpdateCommandUI();
    FitGraph();
    return true;
}

void CTqStakoraDlg::OnFileOpen()
{
    if (!AskSaveBeforeReplacing())
        return;
    const QString strPath = AskFile(true, Text(DAT_FILTER), QStringLiteral("*.dat"), false);
    if (strPath.isEmpty())
        return;
    // The edits were saved or given up above.
    LoadPointFile(strPath);
}

bool CTqStakoraDlg::AskBeforeSave(const QString& strPath)
{
    if (m_doc.UnreadLines() > 0) {
        const QString strAsk = tr("打开的文件中有%1行数据无法读取，未载入列表，\r\n"
                                              "保存后文件中将不再有这些行。\r\n是否继续保存？")
                                   .arg(m_doc.UnreadLines());
        if (m_pPrompt->MessageBox(strAsk, tr("保存提示"), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return false;
    }
    if (strPath == m_doc.FilePath() && m_doc.FileChangedOnDisk()) {
        const QString strAsk = tr("文件%1在打开后已被其他程序修改或替换，\r\n"
                                              "保存将覆盖它。\r\n是否继续保存？")
                                   .arg(strPath);
        if (m_pPrompt->MessageBox(strAsk, tr("保存提示"), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return false;
    }
    return true;
}

bool CTqStakoraDlg::SaveTo(const QString& strPath)
{
    if (!AskBeforeSave(strPath))
        return false;
    QString strReason;
    if (!m_doc.SaveFile(strPath, m_doc.FileFormat(), &strReason)) {
        // The first line is the program's own; the reason and the file follow.
        m_pPrompt->MessageBox(Text(SAVE_ERROR) + QStringLiteral("\r\n") + strReason + QStringLiteral("\r\n")
                              + QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath()));
        return false;
    }
    m_history.MarkSaved();
    return true;
}

bool CTqStakoraDlg::SaveCurrentFile()
{
    if (m_doc.FilePath().isEmpty())
        return true;
    return SaveTo(m_doc.FilePath());
}

void CTqStakoraDlg::OnFileSave()
{
    SaveCurrentFile();
}

bool CTqStakoraDlg::SaveEdits()
{
    if (m_doc.FilePath().isEmpty()) {
        // No file yet (points merged into an empty window): save as.
        OnFileSaveAs();
        return !m_doc.FilePath().isEmpty() && !m_doc.IsModified();
    }
    return SaveCurrentFile();
}

void CTqStakoraDlg::OnFileSaveAs()
{
    const QString strPath = AskFile(false, Text(DAT_FILTER), QStringLiteral("*.dat"), true);
    if (strPath.isEmpty())
        return;
    if (!SaveTo(strPath))
        return;
    m_doc.SetFilePath(strPath);
    AddRecentFile(strPath);
    UpdateTitle();
    UpdateCommandUI();
}

void CTqStakoraDlg::OnFileMerge()
{
    MergePointFile(QString());
}

void CTqStakoraDlg::MergePointFile(const QString& strFile)
{
    CMessageBatch batch(*this);
    if (m_doc.IsModified()) {
        const QString strAsk =
            tr("文件%1已编辑，\r\n需先保存当前文件，才能导入合并\r\n是否保存？").arg(m_doc.FilePath());
        const int nAnswer =
            m_pPrompt->MessageBox(strAsk, tr("更改保存提示"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (nAnswer != IDYES && nAnswer != IDNO)
            return;
        // The merge reloads the list from the file's points: edits that are
        // to be kept must be written first, so a failed save ends the merge.
        // Edits given up stay in the history.
        if (nAnswer == IDYES && !SaveEdits())
            return;
    }
    const QString strPath =
        strFile.isEmpty() ? AskFile(true, Text(MERGE_FILTER), QStringLiteral("*.dat"), false) : strFile;
    if (strPath.isEmpty())
        return;
    CDocState before;
    const CPointFileReport report = m_doc.MergeFile(strPath, &before);
    if (!report.bOk) {
        m_pPrompt->MessageBox(tr("文件无法读取，未合并:\r\n%1").arg(report.strError),
                              tr("提示"), MB_OK | MB_ICONERROR);
        return;
    }
    Push(new CMergeCommand(m_doc, strPath, std::move(before)));
    FitGraph();
}

bool CTqStakoraDlg::AskSortQuestion()
{
    if (!m_doc.IsModified())
        return true;
    return m_pPrompt->MessageBox(tr("先前未保存的编辑将无法恢复,是否继续?"), tr("提示"),
                                 MB_OKCANCEL)
        == IDOK;
}

void CTqStakoraDlg::OnExportDaoHeng()
{
    if (m_doc.FilePath().isEmpty())
        return;
    const QString strPath = AskFile(false, Text(ORG_FILTER), QStringLiteral("*.org"), true);
    if (strPath.isEmpty())
        return;
    // The export sorts first (an edit of its own, in the history); when the
    // user refuses the sort's question it goes on with the points as they are.
    QString strError = DaoHengExportRefusal(m_doc.Points(), m_doc.Stakes());
    bool bOk = strError.isEmpty();
    if (bOk) {
        if (AskSortQuestion())
            Push(new CSortCommand(m_doc));
        bOk = ExportDaoHengDocument(m_doc, CTextFormat(), strPath, &strError, false);
    }
    if (bOk)
        m_pPrompt->MessageBox(tr("导出成功!"), tr("提示"), MB_OK | MB_ICONINFORMATION);
    else
        m_pPrompt->MessageBox(tr("导出失败!\r\n%1").arg(strError), tr("提示"),
                              MB_OK | MB_ICONERROR);
}

void CTqStakoraDlg::OnExportSiWei()
{
    if (m_doc.FilePath().isEmpty())
        return;
    const QString strPath = AskFile(false, Text(MED_FILTER), QStringLiteral("*.med"), true);
    if (strPath.isEmpty())
        return;
    QString strError;
    if (ExportSiWei(m_doc.Data(), strPath, CTextFormat(), &strError))
        m_pPrompt->MessageBox(tr("导出成功!"), tr("提示"), MB_OK | MB_ICONINFORMATION);
    else
        m_pPrompt->MessageBox(tr("导出失败!\r\n%1").arg(strError), tr("提示"),
                              MB_OK | MB_ICONERROR);
}

void CTqStakoraDlg::OnExportGis()
{
    if (m_doc.FilePath().isEmpty())
        return;
    // The choice is the user's, kept in the configuration folder (not DH.ini).
    QSettings settings(UserConfigPath(), QSettings::IniFormat);
    CGisExportDlg dlg(m_doc.Points(), m_doc.FilePath(), this);
    dlg.LoadChoice(settings);
    if (dlg.exec() != QDialog::Accepted)
        return;
    dlg.SaveChoice(settings);
    const CGisExportResult result = RunGisExport(this, m_doc.Points(), m_doc.Stakes(), dlg.Choice());
    if (result.bOk)
        m_pPrompt->MessageBox(GisExportSuccessText(result), tr("提示"), MB_OK | MB_ICONINFORMATION);
    else if (result.bCancelled)
        m_pPrompt->MessageBox(tr("导出已取消,文件未写入"), tr("提示"), MB_OK | MB_ICONINFORMATION);
    else
        m_pPrompt->MessageBox(tr("导出失败!\r\n%1").arg(result.strError), tr("提示"),
                              MB_OK | MB_ICONERROR);
}

// Exit --------------------------------------------------------------------------

void CTqStakoraDlg::OnExit()
{
    if (AskExit())
        CloseWindow();
}

bool CTqStakoraDlg::AskExit()
{
    CMessageBatch batch(*this);
    const QString strCaption = tr("系统提示");
    if (m_doc.IsModified()) {
        const int nAnswer = m_pPrompt->MessageBox(tr("保存修改并退出软件?"), strCaption,
                                                  MB_YESNOCANCEL | MB_ICONQUESTION);
        if (nAnswer == IDNO)
            return true;
        if (nAnswer != IDYES)
            return false;
        // A failed save keeps the window open, and so the edits. Without a
        // file the edits go to a file the user chooses, or the window stays.
        return SaveEdits();
    }
    return m_pPrompt->MessageBox(tr("是否退出软件?"), strCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CTqStakoraDlg::CloseWindow()
{
    m_bCloseApproved = true;
    close();
}

void CTqStakoraDlg::closeEvent(QCloseEvent* pEvent)
{
    // The title bar's close button is the exit command.
    if (m_bCloseApproved || AskExit()) {
        m_bCloseApproved = true;
        pEvent->accept();
    } else {
        pEvent->ignore();
    }
}

void CTqStakoraDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // Enter does nothing in the main window.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        pEvent->accept();
        return;
    }
    QMainWindow::keyPressEvent(pEvent);
}


// Files the window remembers ------------------------------------------------------

QString CTqStakoraDlg::DialogFolder() const
{
    return m_doc.FilePath().isEmpty() ? m_strLastFolder : QFileInfo(m_doc.FilePath()).absolutePath();
}

QString CTqStakoraDlg::AskFile(bool bOpen, const QString& strFilter, const QString& strDefExt, bool bConfirmOverwrite)
{
    m_pPrompt->SetDialogFolder(DialogFolder());
    const QString strPath = m_pPrompt->FileDialog(bOpen, strFilter, strDefExt, bConfirmOverwrite);
    if (!strPath.isEmpty())
        m_strLastFolder = QFileInfo(strPath).absolutePath();
    return strPath;
}

void CTqStakoraDlg::AddRecentFile(const QString& strPath)
{
    const QString strFull = QFileInfo(strPath).absoluteFilePath();
    m_arrRecent.removeAll(strFull);
    m_arrRecent.prepend(strFull);
    while (m_arrRecent.size() > RECENT_COUNT)
        m_arrRecent.removeLast();
}

void CTqStakoraDlg::ShowRecentMenu(QMenu* pMenu)
{
    // Built each time it opens: a file that is gone shows greyed.
    pMenu->clear();
    for (int i = 0; i < m_arrRecent.size(); ++i) {
        const QString strPath = m_arrRecent.at(i);
        QAction* pAction = pMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(strPath).fileName()));
        pAction->setToolTip(strPath);
        pAction->setStatusTip(strPath);
        pAction->setEnabled(QFileInfo(strPath).isFile());
        connect(pAction, &QAction::triggered, this, [this, strPath]() {
            CMessageBatch batch(*this);
            OpenPointFile(strPath);
        });
    }
    if (m_arrRecent.isEmpty()) {
        pMenu->addAction(tr("(无)"))->setEnabled(false);
        return;
    }
    pMenu->addSeparator();
    QAction* pClean = pMenu->addAction(tr("移除不存在的文件"));
    connect(pClean, &QAction::triggered, this, [this]() {
        m_arrRecent.erase(std::remove_if(m_arrRecent.begin(), m_arrRecent.end(),
                                         [](const QString& s) { return !QFileInfo(s).isFile(); }),
                          m_arrRecent.end());
    });
    QAction* pClear = pMenu->addAction(tr("清空列表"));
    connect(pClear, &QAction::triggered, this, [this]() { m_arrRecent.clear(); });
}

namespace {

// The one local file of a drag, or nothing.
QString DroppedFile(const QMimeData* pData)
{
    if (!pData || !pData->hasUrls() || pData->urls().size() != 1 || !pData->urls().first().isLocalFile())
        return QString();
    return pData->urls().first().toLocalFile();
}

} // namespace

void CTqStakoraDlg::dragEnterEvent(QDragEnterEvent* pEvent)
{
    const QString strPath = DroppedFile(pEvent->mimeData());
    if (!strPath.isEmpty() && QFileInfo(strPath).isFile())
        pEvent->acceptProposedAction();
}

void CTqStakoraDlg::dropEvent(QDropEvent* pEvent)
{
    const QString strPath = DroppedFile(pEvent->mimeData());
    if (strPath.isEmpty())
        return;
    pEvent->acceptProposedAction();
    // With Ctrl held the file is merged, else opened.
    if (pEvent->modifiers() & Qt::ControlModifier)
        MergePointFile(strPath);
    else
        OpenPointFile(strPath);
}
