/*
 * Builds the point property dialog and moves string fields between member variables and controls
 * in both directions through UpdateData. Before the dialog is shown, the caller sets the stake
 * records and the starting attributes; the first showEvent uses them once to fill the lists and to
 * enable controls by feature type. Apply reads the controls into a CPntNameInput, lets
 * ComposePointName write the name, and records the chosen type, stake and sub-type positions. OK
 * copies the controls into the fields before the dialog closes. Choosing another feature type
 * enables more controls but never disables any.
 */
#include "dialogs/PntPropDlg.h"

#include "dialogs/PntNameCompose.h"
#include "model/Vocabulary.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The object name is the decimal id, so IDC_NAME gives "1001" and the control can be found by
// findChild with that text.
template <class T>
T* Named(T* pWidget, int nId)
{
    pWidget->setObjectName(QString::number(nId));
    return pWidget;
}

// A field followed by its unit label.
QWidget* WithUnit(QWidget* pField, const QString& strUnit)
{
    // The box has no parent until the grid adds it, and the layout then reparents it.
    auto* pBox = new QWidget;
    auto* pLayout = new QHBoxLayout(pBox);
    pLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the field all spare width, so the unit label stays at its natural size.
    pLayout->addWidget(pField, 1);
    pLayout->addWidget(new QLabel(strUnit));
    return pBox;
}

void AddRow(QGridLayout* pGrid, int nRow, int nCol, const QString& strLabel, QWidget* pField)
{
    auto* pLabel = new QLabel(strLabel);
    pLabel->setBuddy(pField);
    // Each logical column takes two grid columns: for nCol 1 the label goes in grid column 2 and
    // the field in column 3.
    pGrid->addWidget(pLabel, nRow, nCol * 2);
    pGrid->addWidget(pField, nRow, nCol * 2 + 1);
}

} // namespace

CPntPropDlg::CPntPropDlg(QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("点属性"));

    m_edtName = Named(new QLineEdit, IDC_NAME);
    m_cbPointCode = Named(new QComboBox, IDC_POINT_CODE);
    m_cbPointCode->setEditable(true);
    // Typed codes stay out of the list, and PointCodeSelection depends on that to tell a typed
    // code from a selected one.
    m_cbPointCode->setInsertPolicy(QComboBox::NoInsert);
    m_cbMethod = Named(new QComboBox, IDC_METHOD);
    m_edtX = Named(new QLineEdit, IDC_X);
    m_edtY = Named(new QLineEdit, IDC_Y);
    m_edtH = Named(new QLineEdit, IDC_H);
    m_edtMileage = Named(new QLineEdit, IDC_MILEAGE);
    m_edtMileage->setEnabled(false);

    m_cbFeatureType = Named(new QComboBox, IDC_FEATURE_TYPE);
    m_cbSubType = Named(new QComboBox, IDC_SUB_TYPE);
    m_cbStake = Named(new QComboBox, IDC_STAKE);
    m_edtFeatureNo = Named(new QLineEdit, IDC_FEATURE_NO);
    m_edtWidth = Named(new QLineEdit, IDC_WIDTH);
    m_edtHeight = Named(new QLineEdit, IDC_HEIGHT);
    m_cbRoof = Named(new QComboBox, IDC_ROOF);
    m_edtRemark = Named(new QPlainTextEdit, IDC_REMARK);
    m_edtRemark->setTabChangesFocus(true);
    m_edtRemark->setFixedHeight(m_edtRemark->fontMetrics().lineSpacing() * 3 + 12);

    auto* pPointBox = new QGroupBox(QStringLiteral("测点属性"));
    auto* pPointGrid = new QGridLayout(pPointBox);
    AddRow(pPointGrid, 0, 0, QStringLiteral("点名:"), m_edtName);
    AddRow(pPointGrid, 0, 1, QStringLiteral("点编号:"), m_cbPointCode);
    // Rows are added out of order; the row and column arguments alone decide placement.
    AddRow(pPointGrid, 1, 1, QStringLiteral("测量方法:"), m_cbMethod);
    AddRow(pPointGrid, 1, 0, QStringLiteral("X:"), m_edtX);
    AddRow(pPointGrid, 2, 0, QStringLiteral("Y:"), m_edtY);
    AddRow(pPointGrid, 3, 0, QStringLiteral("H:"), m_edtH);
    AddRow(pPointGrid, 2, 1, QStringLiteral("里程:"), WithUnit(m_edtMileage, QStringLiteral("(m)")));

    auto* pFeatureBox = new QGroupBox(QStringLiteral("地物属性"));
    auto* pFeatureGrid = new QGridLayout(pFeatureBox);
    AddRow(pFeatureGrid, 0, 0, QStringLiteral("地物类型:"), m_cbFeatureType);
    AddRow(pFeatureGrid, 0, 1, QStringLiteral("子地物类型:"), m_cbSubType);
    AddRow(pFeatureGrid, 1, 0, QStringLiteral("桩 号:"), m_cbStake);
    AddRow(pFeatureGrid, 1, 1, QStringLiteral("地物编号:"), m_edtFeatureNo);
    AddRow(pFeatureGrid, 2, 0, QStringLiteral("宽度:"), WithUnit(m_edtWidth, QStringLiteral("(m)")));
    AddRow(pFeatureGrid, 2, 1, QStringLiteral("高度:"), WithUnit(m_edtHeight, QStringLiteral("(m)")));
    AddRow(pFeatureGrid, 3, 0, QStringLiteral("屋顶:"), m_cbRoof);
    auto* pRemarkLabel = new QLabel(QStringLiteral("备注:"));
    pRemarkLabel->setBuddy(m_edtRemark);
    pFeatureGrid->addWidget(pRemarkLabel, 4, 0, Qt::AlignTop);
    // The remark spans grid columns 1 to 3, the field column of the left pair and both columns of
    // the right pair.
    pFeatureGrid->addWidget(m_edtRemark, 4, 1, 1, 3);

    auto* pButtons = new QDialogButtonBox;
    // OK gets object name 1 and Cancel gets 2; as the default button, OK is triggered by Enter.
    auto* pOk = Named(pButtons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole), 1);
    Named(pButtons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole), 2);
    m_btnApply = Named(pButtons->addButton(QStringLiteral("应用"), QDialogButtonBox::ApplyRole), IDC_APPLY);
    pOk->setDefault(true);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pPointBox);
    pLayout->addWidget(pFeatureBox);
    pLayout->addWidget(pButtons);

    connect(pButtons, &QDialogButtonBox::accepted, this, &CPntPropDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CPntPropDlg::reject);
    connect(m_btnApply, &QPushButton::clicked, this, &CPntPropDlg::OnApply);
    // activated fires only on user choices, not on setCurrentIndex, so the SelectItem calls in
    // OnInitDialog do not rerun these handlers.
    connect(m_cbFeatureType, &QComboBox::activated, this, &CPntPropDlg::OnSelchangeFeatureType);
    connect(m_cbMethod, &QComboBox::activated, this, &CPntPropDlg::OnSelchangeMethod);
}

void CPntPropDlg::SelectItem(QComboBox* pCombo, int nIndex)
{
    // Any index out of range, including -1 from a failed findText, clears the selection; index 5
    // in a three-item list gives -1.
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

void CPntPropDlg::UpdateData(bool bSaveAndValidate)
{
    if (bSaveAndValidate) {
        // Saving copies texts only; the position results m_nType, m_nStake and m_nSubType are left
        // alone.
        m_strName = m_edtName->text();
        m_strX = m_edtX->text();
        m_strY = m_edtY->text();
        m_strH = m_edtH->text();
        m_strMileage = m_edtMileage->text();
        m_strHeight = m_edtHeight->text();
        m_strWidth = m_edtWidth->text();
        m_strRemark = m_edtRemark->toPlainText();
        m_strFeatureType = m_cbFeatureType->currentText();
        m_strSubType = m_cbSubType->currentText();
        m_strStake = m_cbStake->currentText();
        m_strMethod = m_cbMethod->currentText();
        m_strPointCode = m_cbPointCode->currentText();
        m_strFeatureNo = m_edtFeatureNo->text();
        return;
    }
    m_edtName->setText(m_strName);
    m_edtX->setText(m_strX);
    m_edtY->setText(m_strY);
    m_edtH->setText(m_strH);
    m_edtMileage->setText(m_strMileage);
    m_edtHeight->setText(m_strHeight);
    m_edtWidth->setText(m_strWidth);
    m_edtRemark->setPlainText(m_strRemark);
    // A list shows its field only when it holds an item of that text.
    SelectItem(m_cbFeatureType, m_cbFeatureType->findText(m_strFeatureType, Qt::MatchExactly));
    SelectItem(m_cbSubType, m_cbSubType->findText(m_strSubType, Qt::MatchExactly));
    SelectItem(m_cbStake, m_cbStake->findText(m_strStake, Qt::MatchExactly));
    SelectItem(m_cbMethod, m_cbMethod->findText(m_strMethod, Qt::MatchExactly));
    // The point code goes in as edit text, so a code that is not in the list is still shown.
    m_cbPointCode->setEditText(m_strPointCode);
    m_edtFeatureNo->setText(m_strFeatureNo);
}

void CPntPropDlg::showEvent(QShowEvent* pEvent)
{
    // Setup waits for the first show, so members set after construction but before exec still
    // count.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(pEvent);
}

void CPntPropDlg::OnInitDialog()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;

    // This runs while the lists are still empty, so the feature type, sub-type, stake and method
    // lists find no item and end up cleared; their real selections are made below.
    UpdateData(false);
    if (m_pStakeProp) {
        for (const POWSTAKE_PNT_PROP& rec : *m_pStakeProp)
            m_cbStake->addItem(rec.strName);
        SelectItem(m_cbStake, 0);
    }
    m_cbFeatureType->addItems(FeatureTypeNames());
    SelectItem(m_cbFeatureType, 0);
    for (int i = 0; i < HOUSE_ROOF_COUNT; ++i)
        m_cbRoof->addItem(HouseRoofText(i));
    SelectItem(m_cbRoof, 0);

    // All attribute controls start off, and FeatureTypeRule turns on those that the starting type
    // uses.
    m_cbSubType->setEnabled(false);
    m_cbMethod->setEnabled(false);
    m_cbPointCode->setEnabled(false);
    m_edtHeight->setEnabled(false);
    m_edtWidth->setEnabled(false);
    m_cbRoof->setEnabled(false);
    // Without stake records the dialog stops here, with type 0 selected and every attribute
    // control disabled.
    if (!m_pStakeProp)
        return;

    // The starting attributes are copied into the results, so a caller gets valid positions even
    // when Apply is never pressed.
    m_nType = m_nCurType;
    m_nSubType = m_nCurSubType;
    m_nStake = m_nCurStake;
    SelectItem(m_cbFeatureType, m_nType);
    // The sub-type list is still empty at this point, so this clears it; the selection comes after
    // FillSubTypes.
    SelectItem(m_cbSubType, m_nSubType);
    SelectItem(m_cbStake, m_nStake);
    SelectItem(m_cbRoof, m_nCurRoof);
    m_strFeatureNo = m_strCurFeatureNo;

    // FeatureTypeRule fills these lists again and reselects through m_nSubType, which now holds
    // the starting sub-type.
    if (m_nType == PT_LINEAR || m_nType == PT_ROAD) {
        m_cbSubType->setEnabled(true);
        FillSubTypes(m_nType);
        SelectItem(m_cbSubType, m_nSubType);
    }
    // For types with methods, this selects method 0 and sets the point-code edit to "1", but it
    // does not fill the point-code list.
    FeatureTypeRule(m_nType);
    m_edtFeatureNo->setText(m_strFeatureNo);
    // The method and the point code of the point's own name, so that Apply
    // without changes composes the name it has.
    if (m_nCurMethod > 0 && m_nCurMethod < m_cbMethod->count()) {
        SelectItem(m_cbMethod, m_nCurMethod);
        OnSelchangeMethod();
    }
    // The method count is 0 for types without methods. A code found in the list is selected;
    // otherwise it is shown as typed text, which PointCodeSelection reports as -1.
    if (!m_strCurPointCode.isEmpty() && m_cbMethod->count() > 0) {
        const int nCode = m_cbPointCode->findText(m_strCurPointCode, Qt::MatchExactly);
        if (nCode >= 0)
            SelectItem(m_cbPointCode, nCode);
        else
            m_cbPointCode->setEditText(m_strCurPointCode);
    }
}

void CPntPropDlg::FillMethods(int t)
{
    // clear replaces the previous type's methods rather than adding to them.
    m_cbMethod->clear();
    m_cbMethod->addItems(MeasureMethodTable(t));
    SelectItem(m_cbMethod, 0);
    // Only the edit text is reset; the point-code list keeps its old items until OnSelchangeMethod
    // refills it.
    m_cbPointCode->setEditText(QStringLiteral("1"));
}

void CPntPropDlg::FillSubTypes(int t)
{
    m_cbSubType->clear();
    if (t == PT_LINEAR) {
        for (int i = 0; i < LINEAR_SUBTYPE_COUNT; ++i)
            m_cbSubType->addItem(LinearSubTypeText(i));
    } else if (t == PT_ROAD) {
        for (int i = 0; i < ROAD_KIND_COUNT; ++i)
            m_cbSubType->addItem(RoadKindText(i));
    } else {
        // For other types the list stays cleared and nothing is selected.
        return;
    }
    // A sub-type of -1 falls back to the first item; a position beyond the new list clears the
    // selection.
    SelectItem(m_cbSubType, m_nSubType == -1 ? 0 : m_nSubType);
}

void CPntPropDlg::FeatureTypeRule(int t)
{
    // Only ever enables: what an earlier type enabled or filled stays.
    switch (t) {
    case PT_LINEAR:
        FillMethods(t);
        m_cbSubType->setEnabled(true);
        m_edtHeight->setEnabled(true);
        FillSubTypes(t);
        break;
    case PT_HOUSE:
        FillMethods(t);
        m_edtHeight->setEnabled(true);
        m_edtWidth->setEnabled(true);
        m_cbMethod->setEnabled(true);
        m_cbPointCode->setEnabled(true);
        m_cbRoof->setEnabled(true);
        break;
    case PT_RIVER:
        FillMethods(t);
        m_edtWidth->setEnabled(true);
        m_cbMethod->setEnabled(true);
        m_cbPointCode->setEnabled(true);
        break;
    case PT_ROAD:
        FillMethods(t);
        FillSubTypes(t);
        m_cbSubType->setEnabled(true);
        m_edtWidth->setEnabled(true);
        m_cbMethod->setEnabled(true);
        m_cbPointCode->setEnabled(true);
        break;
    case PT_POND:
    case PT_SCARP:
        FillMethods(t);
        m_cbMethod->setEnabled(true);
        m_cbPointCode->setEnabled(true);
        break;
    default:
        break;
    }
}

void CPntPropDlg::OnSelchangeFeatureType()
{
    // The list position is passed as the type code, so the list must follow the type-code order.
    FeatureTypeRule(m_cbFeatureType->currentIndex());
}

void CPntPropDlg::OnSelchangeMethod()
{
    // Both the items and the edit text are cleared, so no code from the previous method remains.
    m_cbPointCode->clear();
    m_cbPointCode->clearEditText();
    const int n = MeasureMethodPointCount(m_cbMethod->currentText());
    m_cbPointCode->addItems(PointCodeList(n));
    // Any method with one point enables the width; a two-point method does so only for a house.
    if (n == 1)
        m_edtWidth->setEnabled(true);
    if (n == 2 && m_cbFeatureType->currentIndex() == PT_HOUSE)
        m_edtWidth->setEnabled(true);
    SelectItem(m_cbPointCode, 0);
}

int CPntPropDlg::PointCodeSelection() const
{
    const int n = m_cbPointCode->currentIndex();
    // With items "1", "2", "3" and item 1 selected, the edit shows "2" and the result is 1; if "5"
    // is typed, the index may still be 1 but the texts differ, so the result is -1.
    return n >= 0 && m_cbPointCode->itemText(n) == m_cbPointCode->currentText() ? n : -1;
}

void CPntPropDlg::OnApply()
{
    UpdateData(true);
    const int nStake = m_cbStake->currentIndex();
    // Without a stake the fields have already been read, but no name and no result is changed.
    if (nStake < 0)
        return;
    m_strStake = m_cbStake->itemText(nStake);

    CPntNameInput in;
    in.nType = m_cbFeatureType->currentIndex();
    // The composer gets every stake text so it can build span names from the next stake.
    for (int i = 0; i < m_cbStake->count(); ++i)
        in.arrStakes << m_cbStake->itemText(i);
    in.nStake = nStake;
    in.strFeatureNo = m_strFeatureNo;
    in.nSubType = m_cbSubType->currentIndex();
    in.strSubType = m_strSubType;
    in.nMethod = m_cbMethod->currentIndex();
    in.nPointCode = PointCodeSelection();
    in.strPointCode = m_strPointCode;
    in.strWidth = m_strWidth;
    in.strHeight = m_strHeight;
    in.nRoof = m_cbRoof->currentIndex();
    // When no name is composed, both the edit and m_strName keep their current values.
    if (ComposePointName(in, m_strName))
        m_edtName->setText(m_strName);

    // The results are updated even when no name was composed.
    m_nType = m_cbFeatureType->currentIndex();
    m_nStake = nStake;
    m_nSubType = m_cbSubType->currentIndex();
}

void CPntPropDlg::accept()
{
    // The fields are refreshed here, so the caller can read them once exec returns Accepted.
    UpdateData(true);
    QDialog::accept();
}
