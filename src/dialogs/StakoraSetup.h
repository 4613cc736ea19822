// The settings dialog: the six settings of DH.ini, whether the graph shows
// point names, the start stake of the line, and whether check results go
// to the panel only (a setting of the user's configuration, not of DH.ini).
#pragma once

#include "files/StakoraSettings.h"
#include "model/StakePoint.h"

#include <QDialog>

class QSpinBox;

class QCheckBox;
class QComboBox;
class QLineEdit;
class CUserPrompt;

class CStakoraSetup : public QDialog
{
    Q_OBJECT
public:
    enum
    {
        IDD = 197,
        IDC_INIT_VAL = 1150,
        IDC_MOUSE_POS = 1175,
        IDC_SHOW_NAME = 1176,
        IDC_OUT_IND = 1229,
        IDC_TYPE_POS = 1230,
        IDC_NOTE_POS = 1231,
        IDC_WARNING = 1232,
        IDC_START_STAKE = 1261,
    };

    // pPrompt shows the message for an edit that does not hold a whole number.
    explicit CStakoraSetup(QWidget* pParent = nullptr, CUserPrompt* pPrompt = nullptr);

    // The component's stake array, whose names fill the start-stake list.
    const CXYHPTArray* m_pArrStakePT = nullptr;

    // Values exchanged with the controls: the six settings (1150 点号的初始值,
    // 1175 鼠标移动时显示坐标, 1229 是否输出IND文件, 1230 土质标注位置, 1231 备注标注位置,
    // 1232 点名检查警告) and the two that are not kept.
    CStakoraSettings m_settings;
    int m_nStartStake = 0;      // 1261 起始桩号, -1 for none
    int m_bShowPointName = 0;   // 1176 显示点名
    bool m_bChecksInPanel = false; // 检查结果只在面板中显示 (the caller keeps it)

    QLineEdit* m_edtInitVal = nullptr;
    QCheckBox* m_chkMousePos = nullptr;
    QCheckBox* m_chkShowName = nullptr;
    QCheckBox* m_chkOutIND = nullptr;
    QLineEdit* m_edtTypePos = nullptr;
    QLineEdit* m_edtNotePos = nullptr;
    QCheckBox* m_chkWarning = nullptr;
    QCheckBox* m_chkChecksInPanel = nullptr;
    QSpinBox* m_spnHeightFlag = nullptr; // the profile's height flag, metres
    QComboBox* m_cbStartStake = nullptr;

    // The settings command around the dialog: values from the settings, the
    // graph's show-names flag and the line's stakes (start stake 0) ...
    void SetValues(const CStakoraSettings& settings, int bShowPointName, const CXYHPTArray& arrStakePT);
    // ... and after OK the settings take the values; the caller applies the
    // show-names flag, the mouse position flag and the start stake to the graph.
    void ApplyValues(CStakoraSettings& settings) const;

    // Moves the values into the controls (false) or back (true). Returns
    // false, keeping the values, when an edit does not hold a whole number.
    bool UpdateData(bool bSaveAndValidate);
    // Fills the start-stake list and shows the values; runs once, when the
    // dialog is first shown.
    void OnInitDialog();

    void accept() override;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    CUserPrompt* m_pPrompt = nullptr;
    bool m_bInitialised = false;
};
