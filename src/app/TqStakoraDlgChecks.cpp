// The main window's check results: the messages of a command shown once it
// is done, as message boxes and in the check results panel, and the panel's
// commands. (Where the panel stands is kept with the window's layout.)
#include "app/TqStakoraDlg.h"

#include "dialogs/UserPrompt.h"
#include "panels/CheckPanel.h"

#include <QAction>
#include <QDir>
#include <QLayout>
#include <QSettings>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Lines quoted by the message about the lines that could not be read, and
// by the one about the names that could not be decoded.
constexpr int SUMMARY_SHOWN = 10;

} // namespace

// The panel and its setting -------------------------------------------------------------

void CTqStakoraDlg::CreateCheckPanel()
{
    m_pCheckPanel = new CCheckPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pCheckPanel);
    m_pCheckPanel->hide();
    connect(m_pCheckPanel, &CCheckPanel::entryActivated, this, [this](int nMessage) { OnCheckEntry(nMessage); });
    connect(m_pCheckPanel, &CCheckPanel::entryOpened, this, [this](int nMessage) { OnCheckEntryOpened(nMessage); });
    connect(m_pCheckPanel, &CCheckPanel::exportRequested, this, [this]() { OnCommand(ID_CHECK_EXPORT); });
    connect(&m_pCheckPanel->Model(), &QAbstractItemModel::modelReset, this, [this]() { UpdateCommandUI(); });
    // Beside the graph and the list the panel takes room enough to read its
    // messages: at least a third of the window.
    connect(m_pCheckPanel, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        // (A window that restores where the panel stood is not shown yet.)
        if ((area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) || !isVisible())
            return;
        // Once the window has laid it out there.
        QTimer::singleShot(0, this, [this]() {
            const Qt::DockWidgetArea now = dockWidgetArea(m_pCheckPanel);
            if ((now == Qt::LeftDockWidgetArea || now == Qt::RightDockWidgetArea) && !m_pCheckPanel->isFloating()
                && m_pCheckPanel->width() < width() / 3) {
                resizeDocks({m_pCheckPanel}, {width() / 3}, Qt::Horizontal);
                layout()->activate();
            }
        });
    });
    if (QAction* pAction = CommandAction(ID_VIEW_CHECK_RESULTS)) {
        pAction->setCheckable(true);
        connect(m_pCheckPanel, &QDockWidget::visibilityChanged, pAction,
                [this, pAction]() { pAction->setChecked(!m_pCheckPanel->isHidden()); });
    }
}

void CTqStakoraDlg::SetChecksInPanelOnly(bool bOnly)
{
    if (bOnly == m_bChecksInPanelOnly)
        return;
    m_bChecksInPanelOnly = bOnly;
    if (!QDir().mkpath(SettingsConfigFolder()))
        return;
    QSettings config(UserConfigPath(), QSettings::IniFormat);
    config.setValue(KEY_CHECKS_IN_PANEL, m_bChecksInPanelOnly);
}

// Messages ------------------------------------------------------------------------

void CTqStakoraDlg::ShowPendingMessages()
{
    // Messages that come while these are shown wait for the next round.
    std::vector<CCheckMessage> arrMessages;
    arrMessages.swap(m_arrPending);
    const bool bChecked = std::exchange(m_bBatchChecked, false);
    const bool bFitted = std::exchange(m_bBatchFitted, false);
    if (!bChecked && arrMessages.empty())
        return;
    // The panel lists them all (a check that found nothing empties it).
    CCheckMessageModel& model = m_pCheckPanel->Model();
    model.SetMessages(std::move(arrMessages));
    if (model.Count() == 0)
        return;
    // The panel opens below or beside the graph: a line just fitted into the
    // graph is fitted again into the room left.
    const auto openPanel = [&]() {
        const bool bWasHidden = m_pCheckPanel->isHidden();
        ShowCheckPanel();
        if (bWasHidden && bFitted)
            m_graph.vZoomAll();
    };
    if (m_bChecksInPanelOnly) {
        openPanel();
        return;
    }
    // One box for the lines that could not be read, one for the names that
    // could not be decoded, then one per message.
    const ECheckKind arrSummed[] = {ECheckKind::UnreadLine, ECheckKind::UndecodedName};
    const auto isSummed = [&](ECheckKind nKind) {
        return std::find(std::begin(arrSummed), std::end(arrSummed), nKind) != std::end(arrSummed);
    };
    qsizetype nDue = 0;
    for (ECheckKind nKind : model.Kinds())
        nDue += isSummed(nKind) ? 1 : model.CountOf(nKind);
    const bool bOffer = nDue > 1;
    bool bTicked = false;
    for (ECheckKind nKind : arrSummed) {
        const qsizetype nCount = model.CountOf(nKind);
        if (bTicked || nCount == 0)
            continue;
        QStringList arrFirst;
        for (const CCheckMessage& msg : model.Messages()) {
            if (arrFirst.size() == SUMMARY_SHOWN || arrFirst.size() == nCount)
                break;
            if (msg.nKind == nKind)
                arrFirst << msg.strText;
        }
        const QString strHead = nKind == ECheckKind::UnreadLine
            ? tr("%1行数据无法读取，未载入:").arg(nCount)
            : tr("%1个点名含无法解码的字节(已显示为�):").arg(nCount);
        bTicked = ShowSummary(strHead, arrFirst, nCount, bOffer);
    }
    const quint64 nGeneration = model.Generation();
    for (size_t i = 0; !bTicked && model.Generation() == nGeneration && i < model.Messages().size(); ++i) {
        const CCheckMessage& msg = model.Messages()[i];
        if (!isSummed(msg.nKind))
            bTicked = ShowCheckMessage(msg.strText, bOffer);
    }
    // The rest of them are in the panel.
    if (bTicked)
        openPanel();
}

bool CTqStakoraDlg::ShowSummary(const QString& strHead, const QStringList& arrFirst, qsizetype nCount, bool bOffer)
{
    QString str = strHead;
    for (const QString& strLine : arrFirst)
        str += QStringLiteral("\r\n") + strLine;
    if (nCount > arrFirst.size())
        str += tr("\r\n……(共%1行)").arg(nCount);
    if (!bOffer) {
        m_pPrompt->MessageBox(str, tr("提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    bool bTicked = false;
    m_pPrompt->MessageBoxWithCheck(str, tr("提示"), MB_OK | MB_ICONWARNING, tr("本次不再提示"), &bTicked);
    return bTicked;
}

bool CTqStakoraDlg::ShowCheckMessage(const QString& strText, bool bOffer)
{
    if (!bOffer) {
        m_pPrompt->MessageBox(strText);
        return false;
    }
    bool bTicked = false;
    m_pPrompt->MessageBoxWithCheck(strText, QString(), MB_OK, tr("本次不再提示"), &bTicked);
    return bTicked;
}

// The panel's commands ----------------------------------------------------------------

void CTqStakoraDlg::ShowCheckPanel()
{
    if (m_pCheckPanel->isHidden()) {
        m_pCheckPanel->show();
        // The window makes room for it now, not at the next turn of the event loop.
        layout()->activate();
    }
    m_pCheckPanel->raise();
}

void CTqStakoraDlg::FitGraph()
{
    m_graph.vZoomAll();
    m_bBatchFitted = true;
}

void CTqStakoraDlg::OnViewCheckResults()
{
    if (m_pCheckPanel->isHidden())
        ShowCheckPanel();
    else
        m_pCheckPanel->hide();
}

void CTqStakoraDlg::OnNextCheckResult()
{
    ShowCheckPanel();
    m_pCheckPanel->Step(1);
}

void CTqStakoraDlg::OnPrevCheckResult()
{
    ShowCheckPanel();
    m_pCheckPanel->Step(-1);
}

void CTqStakoraDlg::OnExportCheckResults()
{
    const CCheckMessageModel& model = m_pCheckPanel->Model();
    if (model.Count() == 0)
        return;
    const QString strPath =
        AskFile(false, tr("CSV 文件 (*.csv)|*.csv|All Files (*.*)|*.*||"), QStringLiteral("*.csv"), true);
    if (strPath.isEmpty())
        return;
    QString strError;
    if (model.WriteCsv(strPath, &strError))
        m_pPrompt->MessageBox(tr("导出成功!"), tr("提示"), MB_OK | MB_ICONINFORMATION);
    else
        m_pPrompt->MessageBox(tr("导出失败!\r\n%1").arg(strError), tr("提示"),
                              MB_OK | MB_ICONERROR);
}

int CTqStakoraDlg::CheckMessageRow(const CCheckMessage& msg) const
{
    const CPointListModel& list = m_doc.List();
    const int nRows = list.GetItemCount();
    if (msg.nKind == ECheckKind::RepeatedFeature) {
        const CStakePntArray& arrPoints = m_doc.Points();
        for (int r = 0; r < nRows; ++r) {
            const int k = list.Row(r).nRecord;
            if (k >= 0 && k < arrPoints.size() && arrPoints[k].strFeature == msg.strName)
                return r;
        }
        return -1;
    }
    // A line that could not be read has no row; a name that could not be
    // decoded is known by its name only.
    if (msg.nKind == ECheckKind::UnreadLine || nRows == 0 || (msg.nRow < 0 && msg.strName.isEmpty()))
        return -1;
    const int nFrom = qMax(msg.nRow, 0);
    const auto hasName = [&](int r) { return r >= 0 && r < nRows && list.GetItemText(r, COL_NAME) == msg.strName; };
    if (hasName(nFrom))
        return nFrom;
    for (int d = 1; d < nRows; ++d) {
        if (hasName(nFrom - d))
            return nFrom - d;
        if (hasName(nFrom + d))
            return nFrom + d;
        if (nFrom - d < 0 && nFrom + d >= nRows)
            break;
    }
    return msg.nRow >= 0 && msg.nRow < nRows ? msg.nRow : -1;
}

void CTqStakoraDlg::OnCheckEntry(int nMessage)
{
    const std::vector<CCheckMessage>& arr = m_pCheckPanel->Model().Messages();
    if (nMessage < 0 || size_t(nMessage) >= arr.size())
        return;
    SelectAndShowRow(CheckMessageRow(arr[size_t(nMessage)]));
}

void CTqStakoraDlg::SelectAndShowRow(int nRow)
{
    if (nRow < 0)
        return;
    // Selected again, the row still marks its point in the graph and the profile.
    if (m_wndList.GetSelectionMark() != nRow)
        m_wndList.SetSelectionMark(nRow);
    else
        OnListItemChanged(nRow);
    m_wndList.scrollTo(m_doc.List().index(nRow, 0), QAbstractItemView::PositionAtCenter);
}

void CTqStakoraDlg::OnCheckEntryOpened(int nMessage)
{
    const std::vector<CCheckMessage>& arr = m_pCheckPanel->Model().Messages();
    if (nMessage < 0 || size_t(nMessage) >= arr.size())
        return;
    const int nRow = CheckMessageRow(arr[size_t(nMessage)]);
    if (nRow < 0)
        return;
    CMessageBatch batch(*this);
    m_wndList.SetSelectionMark(nRow);
    ShowPointProperties(nRow);
}
