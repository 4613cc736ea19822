// The GIS/CAD export dialog (处理 → 导出GIS/CAD数据): format, coordinate
// system, labels and output path; and the export run behind a progress
// dialog that can cancel it.
#pragma once

#include "gis/GisExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;

// What the user chose.
struct CGisExportChoice
{
    CGisExportOptions options;
    QString strPath;
};

class CGisExportDlg : public QDialog
{
    Q_OBJECT
public:
    // points: the loaded records, whose Y values tell whether they carry a
    // zone number; strPointFile: the point file, whose folder and name give
    // the output path.
    CGisExportDlg(const CStakePntArray& points, const QString& strPointFile, QWidget* pParent = nullptr);

    // The last choice (format, system, labels) from the user's settings.
    // When the Y values carry a zone number, the system comes from it instead.
    void LoadChoice(QSettings& settings);
    void SaveChoice(QSettings& settings) const;

    CGisExportChoice Choice() const;
    // The EPSG code of the chosen system; 0 while the choice is not valid.
    int Epsg() const;
    // Why the export cannot start yet; empty when it can.
    QString Problem() const;

    // Selects the zone of a central meridian in the list.
    void SelectZone(int nCentralMeridian);

    QComboBox* m_cbFormat = nullptr;
    QRadioButton* m_rbZone = nullptr;  // a CGCS2000 3° zone of the list
    QComboBox* m_cbZone = nullptr;
    QRadioButton* m_rbEpsg = nullptr;  // any EPSG code, typed
    QLineEdit* m_edtEpsg = nullptr;
    QLabel* m_lblCrs = nullptr;        // the system's name, or why it is not valid
    QLabel* m_lblZoneNote = nullptr;   // the zone number the Y values carry
    QCheckBox* m_chkLabels = nullptr;
    QLineEdit* m_edtPath = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;

private:
    void OnFormatChanged();
    void OnBrowse();
    void UpdateState();
    EGisFormat Format() const;

    int m_nZoneNumber = 0;  // of the Y values, 0 for none
    int m_nEpsg = 0;        // checked by PROJ, 0 when not valid
    QString m_strCrsProblem;
};

// Where the dialog's choice is kept: the user's configuration folder.
QString GisSettingsPath();

// Runs the export on a worker thread behind a progress dialog whose cancel
// button stops it (the old file then stays as it was).
CGisExportResult RunGisExport(QWidget* pParent, const CStakePntArray& points, const CStakePntArray& stakes,
                              const CGisExportChoice& choice);

// The message for a finished export: "导出成功!", with the number of points
// written with faults when there are any.
QString GisExportSuccessText(const CGisExportResult& result);
