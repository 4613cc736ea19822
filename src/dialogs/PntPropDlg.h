// The point property dialog: one point's name, coordinates, remark and the
// attributes its name encodes. Apply composes a name from the attributes;
// OK hands the fields back to the caller. The dialog changes no record and
// no list row itself.
#pragma once

#include "model/StakePoint.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct CPntNameInput;

class CPntPropDlg : public QDialog
{
    Q_OBJECT
public:
    // Control ids (also the controls' object names).
    enum
    {
        IDD = 129,
        IDC_NAME = 1001,
        IDC_X = 1002,
        IDC_Y = 1003,
        IDC_H = 1004,
        IDC_MILEAGE = 1005,
        IDC_FEATURE_TYPE = 1006,
        IDC_REMARK = 1007,
        IDC_STAKE = 1008,
        IDC_HEIGHT = 1009,
        IDC_WIDTH = 1010,
        IDC_FEATURE_NO = 1011,
        IDC_APPLY = 1012,
        IDC_POINT_CODE = 1013,
        IDC_METHOD = 1014,
        IDC_SUB_TYPE = 1015,
        IDC_ROOF = 1016,
    };

    explicit CPntPropDlg(QWidget* pParent = nullptr);

    // What the caller supplies ------------------------------------------------
    // The stake records whose names fill the stake list; null: no stake list
    // and no starting attributes (the dialog then shows 未知地物 only).
    const CStakePntArray* m_pStakeProp = nullptr;
    // Starting attributes (the window's property-dialog memory): type code,
    // stake position, sub-type position, feature number; and the roof of a
    // house, from the point's own name.
    int m_nCurType = 0;
    int m_nCurStake = 0;
    int m_nCurSubType = 0;
    QString m_strCurFeatureNo = QStringLiteral("001");
    int m_nCurRoof = 0; // house roof: 0 flat, 1 pointed
    // The measuring method (position in the type's list, -1: the first) and
    // the point code (empty: "1") the point's name tells.
    int m_nCurMethod = -1;
    QString m_strCurPointCode;

    // Fields exchanged with the controls -----------------------------------------
    QString m_strName;        // 1001
    QString m_strX;           // 1002
    QString m_strY;           // 1003
    QString m_strH;           // 1004
    QString m_strMileage;     // 1005, shown only
    QString m_strHeight;      // 1009
    QString m_strWidth;       // 1010
    QString m_strRemark;      // 1007
    QString m_strFeatureType; // 1006 selected text
    QString m_strSubType;     // 1015 selected text
    QString m_strStake;       // 1008 selected text
    QString m_strMethod;      // 1014 selected text
    QString m_strPointCode;   // 1013 text
    QString m_strFeatureNo = QStringLiteral("001"); // 1011

    // Results: those of the last Apply, else the starting attributes.
    int m_nType = 0;
    int m_nStake = 0;
    int m_nSubType = 0;

    // Controls -----------------------------------------------------------------
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtX = nullptr;
    QLineEdit* m_edtY = nullptr;
    QLineEdit* m_edtH = nullptr;
    QLineEdit* m_edtMileage = nullptr;
    QLineEdit* m_edtHeight = nullptr;
    QLineEdit* m_edtWidth = nullptr;
    QLineEdit* m_edtFeatureNo = nullptr;
    QPlainTextEdit* m_edtRemark = nullptr;
    QComboBox* m_cbFeatureType = nullptr;
    QComboBox* m_cbSubType = nullptr;
    QComboBox* m_cbStake = nullptr;
    QComboBox* m_cbMethod = nullptr;
    QComboBox* m_cbPointCode = nullptr; // editable
    QComboBox* m_cbRoof = nullptr;      // 平顶, 尖顶
    QPushButton* m_btnApply = nullptr;

    // Moves the fields into the controls (false) or the controls into the
    // fields (true).
    void UpdateData(bool bSaveAndValidate);

    // Fills the lists and sets the enable states; runs once, when the dialog
    // is first shown.
    void OnInitDialog();

    // The user's actions (also called by the list signals).
    void OnSelchangeFeatureType(); // a feature type was chosen
    void OnSelchangeMethod();      // a measurement method was chosen
    void OnApply();                // Apply: compose the name

    // Position chosen in the point-code list: the selected item, or -1 when
    // the edit holds a text that is not the selected item's (a typed code).
    int PointCodeSelection() const;

    void accept() override; // OK: fields from the controls, then close

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void FeatureTypeRule(int t);
    void FillMethods(int t);
    void FillSubTypes(int t);
    static void SelectItem(QComboBox* pCombo, int nIndex);

    bool m_bInitialised = false;
};
