// The dialog of 文件 → 导出图形 and 文件 → 打印: the plan or the profile, the
// file format (PNG with its pixel size, SVG, PDF), and a scale or a page to
// fit (A4/A3, portrait/landscape). For printing the format and the pixel
// size are not asked: the printer's page is the page.
#pragma once

#include "plot/PlotFile.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;
class QLabel;

class CPlotExportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPlotExportDlg(bool bPrint, bool bProfile, QWidget* pParent = nullptr);

    // What the dialog's choices ask for.
    CPlotRequest Request() const;
    // The suffix of the chosen format: "png", "svg" or "pdf".
    QString Suffix() const;

    QRadioButton* m_pPlan = nullptr;
    QRadioButton* m_pProfile = nullptr;
    QComboBox* m_pFormat = nullptr;
    QSpinBox* m_pWidth = nullptr;
    QSpinBox* m_pHeight = nullptr;
    QRadioButton* m_pFitPage = nullptr;
    QRadioButton* m_pAtScale = nullptr;
    QComboBox* m_pPage = nullptr;
    QSpinBox* m_pScale = nullptr;
    QSpinBox* m_pVScale = nullptr;

private:
    void UpdateEnabled();
    bool m_bPrint;
    QLabel* m_pVScaleLabel = nullptr;
};
