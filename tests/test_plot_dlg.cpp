// The dialog of 导出图形 and 打印: what its choices ask the plot for.
#include "dialogs/PlotExportDlg.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

TEST(PlotExportDlg, ChoicesMakeTheRequest)
{
    CPlotExportDlg dlg(false, true, nullptr);
    // It starts on the view shown, fitted to an A3 landscape page, as a PDF.
    EXPECT_TRUE(dlg.m_pProfile->isChecked());
    EXPECT_EQ(dlg.Suffix(), QStringLiteral("pdf"));
    CPlotRequest req = dlg.Request();
    EXPECT_TRUE(req.bProfile);
    EXPECT_EQ(req.strPage, QStringLiteral("A3-landscape"));
    EXPECT_EQ(req.nScale, 0);
    EXPECT_TRUE(req.sizePixels.isEmpty());
    EXPECT_FALSE(dlg.m_pWidth->isEnabled());

    // At a scale: the profile takes both scales, the plan one.
    dlg.m_pAtScale->setChecked(true);
    dlg.m_pScale->setValue(5000);
    dlg.m_pVScale->setValue(500);
    req = dlg.Request();
    EXPECT_EQ(req.nScale, 5000);
    EXPECT_EQ(req.nVScale, 500);
    EXPECT_TRUE(req.strPage.isEmpty());
    EXPECT_TRUE(dlg.m_pVScale->isEnabled());
    dlg.m_pPlan->setChecked(true);
    EXPECT_FALSE(dlg.m_pVScale->isEnabled());
    req = dlg.Request();
    EXPECT_FALSE(req.bProfile);
    EXPECT_EQ(req.nVScale, 0);

    // A PNG has its pixel size.
    dlg.m_pFormat->setCurrentIndex(dlg.m_pFormat->findData(QStringLiteral("png")));
    EXPECT_TRUE(dlg.m_pWidth->isEnabled());
    dlg.m_pWidth->setValue(800);
    dlg.m_pHeight->setValue(600);
    EXPECT_EQ(dlg.Request().sizePixels, QSize(800, 600));

    // Printing asks neither format nor pixels.
    CPlotExportDlg print(true, false, nullptr);
    EXPECT_TRUE(print.m_pPlan->isChecked());
    EXPECT_TRUE(print.m_pFormat->isHidden());
    print.m_pPage->setCurrentIndex(print.m_pPage->findData(QStringLiteral("A4-portrait")));
    EXPECT_EQ(print.Request().strPage, QStringLiteral("A4-portrait"));
    EXPECT_TRUE(print.Request().sizePixels.isEmpty());
}
