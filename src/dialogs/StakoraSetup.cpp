/*
 * Builds the settings dialog and moves values between its controls and the copies it holds. The
 * caller passes values in with SetValues, shows the dialog, and after OK reads them back through
 * ApplyValues and the public members. The first show fills the start-stake combo from the stake
 * array and pushes the values into the controls. OK reads the controls back and closes only when
 * all three number edits hold whole numbers.
 */
#include "dialogs/StakoraSetup.h"

#include "files/StakoraSettings.h"
#include "dialogs/UserPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Gives the widget its numeric control id as object name, so IDC_INIT_VAL becomes "1150".
template <class T>
T* Named(T* pWidget, int nId)
{
    pWidget->setObjectName(QString::number(nId));
    return pWidget;
}

// A whole number as the settings edits take it: optional sign and digits,
// blanks around allowed.
bool ReadWhole(const QLineEdit* pEdit, int& nValue)
{
    bool bOk = false;
    // The text is trimmed first, so "  -12 " gives -12. An empty text, "1.5" or a number beyond
    // int fails and leaves nValue as it was.
    const int n = pEdit->text().trimmed().toInt(&bOk, 10);
    if (bOk)
        nValue = n;
    return bOk;
}

} // namespace

CStakoraSetup::CStakoraSetup(QWidget* pParent, CUserPrompt* pPrompt)
    : QDialog(pParent)
    , m_pPrompt(pPrompt)
{
    setWindowTitle(QStringLiteral("参数设置"));
    setMinimumWidth(320);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    setFont(font);

    // These widgets are created without a parent. The dialog takes them over once the layout built
    // at the end is installed on it.
    m_edtInitVal = Named(new QLineEdit, IDC_INIT_VAL);
    m_chkMousePos = Named(new QCheckBox(QStringLiteral("鼠标移动时显示坐标")), IDC_MOUSE_POS);
    m_chkShowName = Named(new QCheckBox(QStringLiteral("显示点名")), IDC_SHOW_NAME);
    m_chkWarning = Named(new QCheckBox(QStringLiteral("点名检查警告")), IDC_WARNING);
    m_chkChecksInPanel = new QCheckBox(tr("检查结果只在面板中显示"));
    m_chkChecksInPanel->setObjectName(QStringLiteral("checksInPanel"));
    m_chkChecksInPanel->setToolTip(tr("点名检查和无法读取的行不再逐条弹出提示框，只列在检查结果面板中"));
    m_spnHeightFlag = new QSpinBox;
    m_spnHeightFlag->setObjectName(QStringLiteral("heightFlag"));
    // QSpinBox clamps, so a stored nHeightFlag outside 1 to 9999 is shown, and read back on OK, as
    // the nearest bound.
    m_spnHeightFlag->setRange(1, 9999);
    m_spnHeightFlag->setSuffix(QStringLiteral(" m"));
    m_spnHeightFlag->setToolTip(tr("碎步点或交叉跨越点的高程与前后地面点相差超过此值时，断面图中以红色显示并列为高程异常"));
    m_cbStartStake = Named(new QComboBox, IDC_START_STAKE);
    m_chkOutIND = Named(new QCheckBox(QStringLiteral("是否输出IND文件")), IDC_OUT_IND);
    m_edtTypePos = Named(new QLineEdit, IDC_TYPE_POS);
    m_edtNotePos = Named(new QLineEdit, IDC_NOTE_POS);

    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("点号的初始值:"), m_edtInitVal);
    pForm->addRow(QStringLiteral("起始桩号:"), m_cbStartStake);
    pForm->addRow(m_chkMousePos);
    pForm->addRow(m_chkShowName);
    pForm->addRow(m_chkWarning);
    pForm->addRow(m_chkChecksInPanel);
    pForm->addRow(tr("高程异常阈值:"), m_spnHeightFlag);

    auto* pIndBox = new QGroupBox(QStringLiteral("输出IND文件设置"));
    auto* pIndForm = new QFormLayout(pIndBox);
    pIndForm->addRow(m_chkOutIND);
    pIndForm->addRow(QStringLiteral("土质标注位置"), m_edtTypePos);
    pIndForm->addRow(QStringLiteral("备注标注位置"), m_edtNotePos);

    auto* pButtons = new QDialogButtonBox;
    // The buttons' ids 1 and 2 equal IDOK and IDCANCEL.
    auto* pOk = Named(pButtons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole), 1);
    Named(pButtons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole), 2);
    pOk->setDefault(true);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CStakoraSetup::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CStakoraSetup::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pIndBox);
    pLayout->addWidget(pButtons);
}

void CStakoraSetup::SetValues(const CStakoraSettings& settings, int bShowPointName, const CXYHPTArray& arrStakePT)
{
    m_settings = settings;
    m_bShowPointName = bShowPointName;
    m_nStartStake = 0;
    // Only the address is kept. The array is read when the dialog is first shown, so it must still
    // exist then.
    m_pArrStakePT = &arrStakePT;
}

void CStakoraSetup::ApplyValues(CStakoraSettings& settings) const
{
    settings = m_settings;
}

bool CStakoraSetup::UpdateData(bool bSaveAndValidate)
{
    if (!bSaveAndValidate) {
        m_edtInitVal->setText(QString::number(m_settings.nInitVal));
        m_chkMousePos->setChecked(m_settings.bDisMousePos != 0);
        m_edtNotePos->setText(QString::number(m_settings.nNotePos));
        m_edtTypePos->setText(QString::number(m_settings.nTypePos));
        m_chkOutIND->setChecked(m_settings.bOutIND != 0);
        // An index outside the combo selects nothing. With no stakes the count is 0, so the
        // default 0 becomes -1.
        m_cbStartStake->setCurrentIndex(
            m_nStartStake >= 0 && m_nStartStake < m_cbStartStake->count() ? m_nStartStake : -1);
        m_chkShowName->setChecked(m_bShowPointName != 0);
        m_chkWarning->setChecked(m_settings.bWarning != 0);
        m_chkChecksInPanel->setChecked(m_bChecksInPanel);
        m_spnHeightFlag->setValue(m_settings.nHeightFlag);
        return true;
    }
    int nInitVal = 0;
    int nNotePos = 0;
    int nTypePos = 0;
    // All three edits are read into locals before anything is stored, so a failure leaves
    // m_settings as it was. The first failing edit, in the order init value, note position, type
    // position, gets the focus with its text selected.
    for (auto [pEdit, pValue] : {std::pair{m_edtInitVal, &nInitVal}, std::pair{m_edtNotePos, &nNotePos},
                                 std::pair{m_edtTypePos, &nTypePos}}) {
        if (!ReadWhole(pEdit, *pValue)) {
            // Without a prompt the check still fails, only silently.
            if (m_pPrompt)
                m_pPrompt->MessageBox(QStringLiteral("请输入一个整数。"), windowTitle(), MB_OK | MB_ICONWARNING);
            pEdit->setFocus();
            pEdit->selectAll();
            return false;
        }
    }
    m_settings.nInitVal = nInitVal;
    m_settings.nNotePos = nNotePos;
    m_settings.nTypePos = nTypePos;
    m_settings.bDisMousePos = m_chkMousePos->isChecked() ? 1 : 0;
    m_settings.bOutIND = m_chkOutIND->isChecked() ? 1 : 0;
    // This gives -1 when the combo is empty.
    m_nStartStake = m_cbStartStake->currentIndex();
    m_bShowPointName = m_chkShowName->isChecked() ? 1 : 0;
    m_settings.bWarning = m_chkWarning->isChecked() ? 1 : 0;
    m_bChecksInPanel = m_chkChecksInPanel->isChecked();
    m_settings.nHeightFlag = m_spnHeightFlag->value();
    return true;
}

void CStakoraSetup::showEvent(QShowEvent* pEvent)
{
    // This runs before the base showEvent, so the controls hold their values before the dialog
    // appears.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(pEvent);
}

void CStakoraSetup::OnInitDialog()
{
    // This guard makes a direct second call harmless. It neither refills the combo nor overwrites
    // the controls.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    if (m_pArrStakePT)
        for (const XYHPT& pt : *m_pArrStakePT)
            m_cbStartStake->addItem(pt.name);
    UpdateData(false);
}

void CStakoraSetup::accept()
{
    // When UpdateData fails the dialog stays open, with the faulty edit focused.
    if (UpdateData(true))
        QDialog::accept();
}
