/*
 * Builds the export and print dialog, keeps the enabled state of its controls in step with the
 * radio buttons and the format, and turns the final choices into a CPlotRequest. Suffix reads the
 * item data of the format list, and that value decides both which controls are enabled and whether
 * a pixel size goes into the request. In print mode the format and size controls still exist but
 * are hidden and never added to the form, so they keep their defaults and Request never sets a
 * pixel size. Every toggle or format change goes through UpdateEnabled.
 */
#include "dialogs/PlotExportDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CPlotExportDlg::CPlotExportDlg(bool bPrint, bool bProfile, QWidget* pParent)
    : QDialog(pParent), m_bPrint(bPrint)
{
    setWindowTitle(bPrint ? tr("打印") : tr("导出图形"));
    setObjectName(QStringLiteral("plotExportDialog"));
    auto* pLayout = new QVBoxLayout(this);

    auto* pViewBox = new QGroupBox(tr("图形"), this);
    auto* pViewLayout = new QHBoxLayout(pViewBox);
    m_pPlan = new QRadioButton(tr("平面图"), pViewBox);
    m_pProfile = new QRadioButton(tr("断面图"), pViewBox);
    (bProfile ? m_pProfile : m_pPlan)->setChecked(true);
    pViewLayout->addWidget(m_pPlan);
    pViewLayout->addWidget(m_pProfile);
    pLayout->addWidget(pViewBox);

    auto* pForm = new QFormLayout;
    m_pFormat = new QComboBox(this);
    // The item data holds the suffix and the visible text is translated, so Suffix compares the
    // data and never the label.
    m_pFormat->addItem(tr("PNG 图片"), QStringLiteral("png"));
    m_pFormat->addItem(tr("SVG 矢量图"), QStringLiteral("svg"));
    m_pFormat->addItem(tr("PDF 文档"), QStringLiteral("pdf"));
    // PDF (index 2) starts selected, so width and height start disabled.
    m_pFormat->setCurrentIndex(2);
    auto* pSize = new QHBoxLayout;
    m_pWidth = new QSpinBox(this);
    m_pHeight = new QSpinBox(this);
    // Each side is limited to 16 to 12000 pixels; the default is 2400 by 1600.
    for (QSpinBox* p : {m_pWidth, m_pHeight})
        p->setRange(16, 12000);
    m_pWidth->setValue(2400);
    m_pHeight->setValue(1600);
    pSize->addWidget(m_pWidth);
    auto* pTimes = new QLabel(QStringLiteral("×"), this);
    pSize->addWidget(pTimes);
    pSize->addWidget(m_pHeight);
    // Printing hides the controls rather than leaving them out, so Suffix and UpdateEnabled still
    // have widgets to read.
    if (!bPrint) {
        pForm->addRow(tr("格式:"), m_pFormat);
        pForm->addRow(tr("像素:"), pSize);
    } else {
        m_pFormat->hide();
        m_pWidth->hide();
        m_pHeight->hide();
        pTimes->hide();
    }
    pLayout->addLayout(pForm);

    auto* pScaleBox = new QGroupBox(tr("比例"), this);
    auto* pScaleForm = new QFormLayout(pScaleBox);
    m_pFitPage = new QRadioButton(tr("适合页面"), pScaleBox);
    m_pAtScale = new QRadioButton(tr("按比例"), pScaleBox);
    m_pFitPage->setChecked(true);
    m_pPage = new QComboBox(pScaleBox);
    for (const char* psz : {"A3-landscape", "A3-portrait", "A4-landscape", "A4-portrait"})
        m_pPage->addItem(QString::fromLatin1(psz), QString::fromLatin1(psz));
    m_pPage->setItemText(0, tr("A3 横向"));
    m_pPage->setItemText(1, tr("A3 纵向"));
    m_pPage->setItemText(2, tr("A4 横向"));
    m_pPage->setItemText(3, tr("A4 纵向"));
    m_pScale = new QSpinBox(pScaleBox);
    m_pVScale = new QSpinBox(pScaleBox);
    for (QSpinBox* p : {m_pScale, m_pVScale}) {
        // The value is the denominator: 2000 is shown as "1:2000".
        p->setRange(1, 10000000);
        p->setPrefix(QStringLiteral("1:"));
    }
    m_pScale->setValue(2000);
    m_pVScale->setValue(200);
    // The radio buttons serve as row labels, so each choice sits beside the field it controls.
    pScaleForm->addRow(m_pFitPage, m_pPage);
    pScaleForm->addRow(m_pAtScale, m_pScale);
    m_pVScaleLabel = new QLabel(tr("纵向:"), pScaleBox);
    pScaleForm->addRow(m_pVScaleLabel, m_pVScale);
    pLayout->addWidget(pScaleBox);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);

    // The casts give the initializer list a single element type.
    for (QAbstractButton* p : {static_cast<QAbstractButton*>(m_pPlan), static_cast<QAbstractButton*>(m_pProfile),
                               static_cast<QAbstractButton*>(m_pFitPage), static_cast<QAbstractButton*>(m_pAtScale)})
        connect(p, &QAbstractButton::toggled, this, [this]() { UpdateEnabled(); });
    connect(m_pFormat, &QComboBox::currentIndexChanged, this, [this]() { UpdateEnabled(); });
    // Sets the starting states before the dialog is first shown: PDF and page-fit leave only the
    // page list enabled.
    UpdateEnabled();
}

void CPlotExportDlg::UpdateEnabled()
{
    const bool bPng = Suffix() == QLatin1String("png");
    m_pWidth->setEnabled(bPng);
    m_pHeight->setEnabled(bPng);
    // A PNG has its pixel size; its page only sets the proportions of the
    // margins. Files at a scale take the drawing's own size.
    m_pPage->setEnabled(m_pFitPage->isChecked());
    m_pScale->setEnabled(m_pAtScale->isChecked());
    // The vertical scale applies only to a profile drawn at a scale.
    m_pVScale->setEnabled(m_pAtScale->isChecked() && m_pProfile->isChecked());
    m_pVScaleLabel->setEnabled(m_pVScale->isEnabled());
}

QString CPlotExportDlg::Suffix() const
{
    return m_pFormat->currentData().toString();
}

CPlotRequest CPlotExportDlg::Request() const
{
    CPlotRequest req;
    req.bProfile = m_pProfile->isChecked();
    // A request carries either scales or a page, never both; nVScale is set only for the profile.
    if (m_pAtScale->isChecked()) {
        req.nScale = m_pScale->value();
        if (req.bProfile)
            req.nVScale = m_pVScale->value();
    } else {
        req.strPage = m_pPage->currentData().toString();
    }
    // The pixel size is sent only for a PNG export, for example 2400 by 1600.
    if (!m_bPrint && Suffix() == QLatin1String("png"))
        req.sizePixels = QSize(m_pWidth->value(), m_pHeight->value());
    return req;
}
