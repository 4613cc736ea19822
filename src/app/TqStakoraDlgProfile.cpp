// The window's profile view (below the plan or in a tab in its place), and
// the plots: 文件 → 导出图形 and 文件 → 打印.
#include "app/TqStakoraDlg.h"

#include "dialogs/PlotExportDlg.h"
#include "dialogs/UserPrompt.h"
#include "export/ProfileData.h"
#include "graph/ProfileGraph.h"
#include "plot/PlanPlot.h"
#include "plot/PlotFile.h"
#include "plot/ProfilePlot.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabBar>

// Builds the profile view and the plan/profile tab strip, both hidden; PlaceProfileView decides
// later which of them show. Tab 1 is the profile, so the strip starts on it.
void CTqStakoraDlg::CreateProfileView()
{
    m_pProfile = new CProfileGraph(m_pWorkArea);
    m_pProfile->hide();
    m_pViewTabs = new QTabBar(m_pWorkArea);
    m_pViewTabs->setObjectName(QStringLiteral("viewTabs"));
    m_pViewTabs->addTab(tr("平面图"));
    m_pViewTabs->addTab(tr("断面图"));
    m_pViewTabs->setCurrentIndex(1);
    m_pViewTabs->hide();
    // Switching tabs reruns the whole layout, which ends in PlaceProfileView showing the view of
    // the new tab.
    connect(m_pViewTabs, &QTabBar::currentChanged, this, [this]() { LayoutWindow(m_bGraphAbove); });
    // A click on a record in the profile selects that record's list row. The record index goes
    // through RowOfRecord because list edits can leave rows away from their records' positions.
    connect(m_pProfile, &CProfileGraph::recordClicked, this,
            [this](int nRecord) { SelectAndShowRow(RowOfRecord(nRecord)); });
    for (int nId : {int(ID_VIEW_PROFILE), int(ID_VIEW_PROFILE_TAB)})
        if (QAction* pAction = CommandAction(nId))
            pAction->setCheckable(true);
}

// Returns the list row that shows record nRecord, or -1 when no row does or nRecord is negative.
// The row with the same index is tried first, which saves the scan while rows still sit in their
// loaded order; otherwise every row is scanned.
int CTqStakoraDlg::RowOfRecord(int nRecord) const
{
    const CPointListModel& list = m_doc.List();
    if (nRecord < 0)
        return -1;
    if (nRecord < list.GetItemCount() && list.Row(nRecord).nRecord == nRecord)
        return nRecord;
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (list.Row(r).nRecord == nRecord)
            return r;
    return -1;
}

void CTqStakoraDlg::PlaceProfileView()
{
    // There is nothing to place until both the profile view and the plan graph exist.
    if (!m_pProfile || !m_bGraphCreated)
        return;
    // The menu checks follow the two flags, whichever command changed them.
    if (QAction* pAction = CommandAction(ID_VIEW_PROFILE))
        pAction->setChecked(m_bProfileShown);
    if (QAction* pAction = CommandAction(ID_VIEW_PROFILE_TAB))
        pAction->setChecked(m_bProfileAsTab);
    // The room the window has just given the plan: shared with the profile.
    const QRect rc = m_graph.geometry();
    // The tab strip is hidden first and shown again only in tab mode.
    m_pViewTabs->hide();
    if (!m_bProfileShown) {
        m_pProfile->hide();
        m_graph.setGeometry(rc);
        m_graph.show();
        return;
    }
    // In tab mode the strip takes its natural height at the top and both views share the rest,
    // with only the current tab's view visible. The shared height is clamped at 0 for a very short
    // area.
    if (m_bProfileAsTab) {
        const int hTabs = m_pViewTabs->sizeHint().height();
        m_pViewTabs->setGeometry(rc.left(), rc.top(), rc.width(), hTabs);
        m_pViewTabs->show();
        const QRect rcView(rc.left(), rc.top() + hTabs, rc.width(), qMax(0, rc.height() - hTabs));
        const bool bProfile = m_pViewTabs->currentIndex() == 1;
        m_graph.setGeometry(rcView);
        m_pProfile->setGeometry(rcView);
        m_graph.setVisible(!bProfile);
        m_pProfile->setVisible(bProfile);
        // Raised so that it is drawn over the plan graph, which has the same rectangle.
        if (bProfile)
            m_pProfile->raise();
    } else {
        // In split mode the plan keeps 55 percent of the height and the profile takes the rest
        // after a 3-pixel gap. For a 400-pixel area the plan gets 220, and the profile starts 223
        // down and is 177 high.
        const int hPlan = rc.height() * 55 / 100;
        m_graph.setGeometry(rc.left(), rc.top(), rc.width(), hPlan);
        m_pProfile->setGeometry(rc.left(), rc.top() + hPlan + 3, rc.width(), qMax(0, rc.height() - hPlan - 3));
        m_graph.show();
        m_pProfile->show();
    }
}

// Rebuilds the profile from the document, using the height flag from the settings, and zooms to
// fit it. With bReport, the height-flag checks are first reported through the document's sink.
void CTqStakoraDlg::UpdateProfile(bool bReport)
{
    if (!m_pProfile)
        return;
    CProfileData data = BuildProfile(m_doc, m_doc.Settings().nHeightFlag);
    if (bReport)
        ReportHeightFlags(data, m_doc.Points(), m_doc.Sink());
    m_pProfile->SetProfile(std::move(data));
    m_pProfile->ZoomAll();
}

// Toggles the profile. Turning it on also selects the profile tab, so the profile is in view when
// tab mode is on.
void CTqStakoraDlg::OnViewProfile()
{
    m_bProfileShown = !m_bProfileShown;
    if (m_bProfileShown && m_pViewTabs)
        m_pViewTabs->setCurrentIndex(1);
    LayoutWindow(m_bGraphAbove);
    if (m_bProfileShown)
        m_pProfile->ZoomAll();
}

// Toggles between tab and split mode and shows the profile in either case, then fits it to its new
// size.
void CTqStakoraDlg::OnViewProfileTab()
{
    m_bProfileAsTab = !m_bProfileAsTab;
    m_bProfileShown = 1;
    LayoutWindow(m_bGraphAbove);
    m_pProfile->ZoomAll();
}

namespace {

// What a plot of the document draws: built afresh, so it shows the points
// as they are now.
struct CPlotScenes
{
    CPlanScene plan;
    CProfileScene profile;
    // src points into plan or profile of this same object, so the scenes must stay alive as long
    // as src is used.
    CPlotSource src;
};

// Fills only the scene the plot asks for and points src at it; the other pointer is left as it
// was. The file name, without its folder, goes into src.
void MakeScenes(CStakoraDoc& doc, bool bProfile, CPlotScenes& s)
{
    s.src.strFile = QFileInfo(doc.FilePath()).fileName();
    if (bProfile) {
        s.profile.SetData(BuildProfile(doc, doc.Settings().nHeightFlag));
        s.src.pProfile = &s.profile;
    } else {
        s.plan.SetData(&doc.Data().m_arrDHPT, &doc.Data().m_arrStakePT, PlanPointTypes(doc));
        s.src.pPlan = &s.plan;
    }
}

} // namespace

void CTqStakoraDlg::OnExportPlot()
{
    // The profile counts as what is on screen when it is shown and, in tab mode, its tab is the
    // current one. This choice is handed to the dialog.
    const bool bProfileNow = m_bProfileShown && m_pProfile && m_pProfile->isVisible()
        && (!m_bProfileAsTab || m_pViewTabs->currentIndex() == 1);
    CPlotExportDlg dlg(false, bProfileNow, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString strSuffix = dlg.Suffix();
    // Any suffix other than png or svg gets the PDF filter.
    const QString strFilter = strSuffix == QLatin1String("png")   ? tr("PNG 图片 (*.png)")
                              : strSuffix == QLatin1String("svg") ? tr("SVG 矢量图 (*.svg)")
                                                                  : tr("PDF 文档 (*.pdf)");
    const QString strPath = AskFile(false, strFilter, QStringLiteral("*.") + strSuffix, true);
    if (strPath.isEmpty())
        return;
    const CPlotRequest req = dlg.Request();
    CPlotScenes scenes;
    MakeScenes(m_doc, req.bProfile, scenes);
    QString strError;
    // The wait cursor covers only the writing and is restored before any error message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bOk = WritePlotFile(strPath, scenes.src, req, &strError);
    QApplication::restoreOverrideCursor();
    if (!bOk)
        m_pPrompt->MessageBox(tr("图形无法导出:\n%1").arg(strError));
}

void CTqStakoraDlg::OnPrint()
{
    const bool bProfileNow = m_bProfileShown && m_pProfile && m_pProfile->isVisible()
        && (!m_bProfileAsTab || m_pViewTabs->currentIndex() == 1);
    CPlotExportDlg dlg(true, bProfileNow, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    CPlotRequest req = dlg.Request();
    CPlotScenes scenes;
    MakeScenes(m_doc, req.bProfile, scenes);
    QPrinter printer(QPrinter::HighResolution);
    // The plot's page size is in millimetres. The page size is given shorter side first and the
    // orientation is set separately, so 420 by 297 becomes a 297 by 420 page printed landscape.
    const QSizeF sizeMm = PlotPageMm(scenes.src, req);
    printer.setPageSize(QPageSize(sizeMm.width() <= sizeMm.height() ? sizeMm : sizeMm.transposed(),
                                  QPageSize::Millimeter));
    printer.setPageOrientation(sizeMm.width() > sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // With no margins, the full page rectangle used below is exactly the plot's page.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(scenes.src.strFile);
    // The printer's page is the page: the same painting as the PDF.
    req.strPage.clear();
    QPrintPreviewDialog preview(&printer, this);
    // The preview calls this on each repaint. The lambda holds scenes and req by reference, and
    // both stay alive until preview.exec returns.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* pPrinter) {
        QPainter painter(pPrinter);
        const QRectF rcPage = pPrinter->pageLayout().fullRectPixels(pPrinter->resolution());
        // Millimetres map to device pixels by resolution / 25.4; at 1200 dpi one millimetre is
        // about 47.2 pixels.
        PaintPlotPage(painter, rcPage, pPrinter->resolution() / 25.4, scenes.src, req);
    });
    preview.exec();
}
