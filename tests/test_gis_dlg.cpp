// The GIS/CAD export dialog: the system from the zone list, the Y values'
// zone number or a typed EPSG code checked at once; format, labels and path;
// the choice kept in the user's settings; the export behind its progress.
#include "dialogs/GisExportDlg.h"
#include "support/QStringPrint.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds three points 100 apart in X and 10 apart in Y from dY0, named as two stakes with one
// point between them; dY0 decides whether Y carries a zone number in front: 500000 has none, while
// 39500000 leads with 39.
CStakePntArray LineAt(double dY0)
{
    CStakePntArray arr;
    const char* const NAMES[] = {"J001", "J001_J002-001", "J002"};
    for (int i = 0; i < 3; ++i) {
        POWSTAKE_PNT_PROP rec;
        rec.dX = 3400000 + 100 * i;
        rec.dY = dY0 + 10 * i;
        rec.strName = QString::fromLatin1(NAMES[i]);
        arr.append(rec);
    }
    return arr;
}

// Reads the OK button of the dialog's button box, which the tests treat as the dialog's verdict on
// whether the current choice can be exported.
bool OkEnabled(const CGisExportDlg& dlg)
{
    return dlg.m_pButtons->button(QDialogButtonBox::Ok)->isEnabled();
}

// Selects the format by item data, which holds the EGisFormat as an int; a format missing from the
// list gives findData -1, and index -1 leaves no current item.
void ChooseFormat(CGisExportDlg& dlg, EGisFormat e)
{
    dlg.m_cbFormat->setCurrentIndex(dlg.m_cbFormat->findData(int(e)));
}

// Clears the field first so each text starts from empty, then sends real key clicks so the dialog
// reacts as it does to typing; the tests expect typing alone to switch to the EPSG radio button.
void TypeEpsg(CGisExportDlg& dlg, const QString& strText)
{
    dlg.m_edtEpsg->clear();
    QTest::keyClicks(dlg.m_edtEpsg, strText);
}

} // namespace

TEST(GisExportDlg, StartsOnTheZoneListWithAPathBesideThePointFile)
{
    // The default output path keeps the point file's folder and base name, spaces included, and
    // only the suffix follows the format.
    CGisExportDlg dlg(LineAt(500000), "/data/line 1.dat");
    EXPECT_EQ(dlg.windowTitle(), "导出GIS/CAD数据");
    EXPECT_EQ(dlg.m_cbFormat->count(), 4);
    EXPECT_EQ(dlg.m_cbZone->count(), 21);
    EXPECT_TRUE(dlg.m_rbZone->isChecked());
    // With no zone number in Y, the list starts on central meridian 117, which gives EPSG 4548.
    EXPECT_EQ(dlg.m_cbZone->currentData().toInt(), 117);
    EXPECT_EQ(dlg.Epsg(), 4548);
    EXPECT_EQ(dlg.m_lblCrs->text(), "EPSG:4548  CGCS2000 / 3-degree Gauss-Kruger CM 117E");
    EXPECT_EQ(dlg.m_lblZoneNote->text(), "Y坐标前没有带号");
    EXPECT_TRUE(OkEnabled(dlg));
    const CGisExportChoice choice = dlg.Choice();
    EXPECT_EQ(choice.options.eFormat, EGisFormat::GeoPackage);
    EXPECT_EQ(choice.options.nEpsg, 4548);
    EXPECT_FALSE(choice.options.bLabels);
    EXPECT_EQ(choice.strPath, "/data/line 1.gpkg");

    // SelectZone takes a central meridian: 75 gives 4534.
    dlg.SelectZone(75);
    EXPECT_EQ(dlg.Epsg(), 4534);
    // The path follows the format; labels are for the DXF only.
    EXPECT_FALSE(dlg.m_chkLabels->isEnabled());
    ChooseFormat(dlg, EGisFormat::Dxf);
    EXPECT_EQ(dlg.Choice().strPath, "/data/line 1.dxf");
    EXPECT_TRUE(dlg.m_chkLabels->isEnabled());
    ChooseFormat(dlg, EGisFormat::Kml);
    EXPECT_EQ(dlg.Choice().strPath, "/data/line 1.kml");
    // A typed path keeps its own name, so the format's suffix is appended after ".v2" rather than
    // replacing it: out.v2 becomes out.v2.geojson.
    dlg.m_edtPath->setText("/data/out.v2");
    ChooseFormat(dlg, EGisFormat::GeoJson);
    EXPECT_EQ(dlg.Choice().strPath, "/data/out.v2.geojson");
    dlg.m_edtPath->clear();
    EXPECT_FALSE(OkEnabled(dlg));
    EXPECT_EQ(dlg.Problem(), "请选择输出文件");
}

TEST(GisExportDlg, TheZoneNumberInFrontOfYChoosesTheSystem)
{
    // The leading 39 is read as a 3° zone number; 39 × 3 = 117, so the list shows 117, but the
    // code is 4527, the zone-numbered system, not 4548.
    CGisExportDlg dlg(LineAt(39500000), "/data/a.dat");
    EXPECT_EQ(dlg.m_lblZoneNote->text(), "Y坐标前带有带号39 (3°带)");
    EXPECT_EQ(dlg.m_cbZone->currentData().toInt(), 117);
    EXPECT_EQ(dlg.Epsg(), 4527);
    EXPECT_EQ(dlg.m_lblCrs->text(), "EPSG:4527  CGCS2000 / 3-degree Gauss-Kruger zone 39");
    // Another zone does not fit the numbers.
    dlg.SelectZone(120);
    EXPECT_EQ(dlg.Epsg(), 0);
    EXPECT_EQ(dlg.m_lblCrs->text(), "Y坐标的带号39与中央经线120°E不符,应选中央经线117°E");
    EXPECT_FALSE(OkEnabled(dlg));

    // A 6° zone number: its system as an EPSG code.
    CGisExportDlg dlg6(LineAt(20500000), "/data/a.dat");
    EXPECT_TRUE(dlg6.m_rbEpsg->isChecked());
    EXPECT_EQ(dlg6.m_edtEpsg->text(), "EPSG:4498");
    EXPECT_EQ(dlg6.Epsg(), 4498);
    dlg6.m_rbZone->setChecked(true);
    EXPECT_EQ(dlg6.Epsg(), 0);
    EXPECT_FALSE(OkEnabled(dlg6));
}

TEST(GisExportDlg, ATypedEpsgCodeIsCheckedAtOnce)
{
    CGisExportDlg dlg(LineAt(500000), "/data/a.dat");
    // Each typed text with its expected code (0 when rejected) and CRS label: the "epsg:" prefix
    // is accepted in lower case, a geographic system is rejected as not projected, an unknown code
    // is reported as unknown to PROJ, and non-digits get a format hint.
    const struct
    {
        const char* pszTyped;
        int nEpsg;
        const char* pszLabel;
    } cases[] = {
        {"2436", 2436, "EPSG:2436  Beijing 1954 / 3-degree Gauss-Kruger CM 117E"},
        {"epsg:2383", 2383, "EPSG:2383  Xian 1980 / 3-degree Gauss-Kruger CM 114E"},
        {"4326", 0, "EPSG:4326 WGS 84 不是平面坐标系"},
        {"EPSG:999999", 0, "PROJ不认识坐标系EPSG:999999"},
        {"45x8", 0, "EPSG代码应为数字,例如 4548 或 EPSG:4548"},
    };
    // One dialog serves every case; TypeEpsg clears the field each time, so a rejected text does
    // not carry into the next.
    for (const auto& c : cases) {
        TypeEpsg(dlg, QString::fromUtf8(c.pszTyped));
        EXPECT_TRUE(dlg.m_rbEpsg->isChecked());
        EXPECT_EQ(dlg.Epsg(), c.nEpsg) << c.pszTyped;
        EXPECT_EQ(dlg.m_lblCrs->text(), QString::fromUtf8(c.pszLabel));
        EXPECT_EQ(OkEnabled(dlg), c.nEpsg != 0) << c.pszTyped;
    }
    // Back to the list: its zone counts again.
    dlg.m_rbZone->setChecked(true);
    EXPECT_EQ(dlg.Epsg(), 4548);
    EXPECT_TRUE(OkEnabled(dlg));
}

TEST(GisExportDlg, TheChoiceIsRememberedInTheUsersSettings)
{
    // The settings live in an INI file inside a temporary folder, so the user's own settings are
    // never touched.
    QTemporaryDir dir;
    QSettings settings(dir.filePath("stakora.conf"), QSettings::IniFormat);
    {
        CGisExportDlg dlg(LineAt(500000), "/data/a.dat");
        dlg.LoadChoice(settings); // nothing kept yet: the defaults stay
        EXPECT_EQ(dlg.Epsg(), 4548);
        ChooseFormat(dlg, EGisFormat::Dxf);
        dlg.m_chkLabels->setChecked(true);
        TypeEpsg(dlg, "2436");
        // Kept: DXF, labels on, and the typed EPSG 2436.
        dlg.SaveChoice(settings);
    }
    {
        // A different point file: the path is rebuilt from b.dat with the remembered format's
        // suffix, not restored from the settings.
        CGisExportDlg dlg(LineAt(500000), "/data/b.dat");
        dlg.LoadChoice(settings);
        const CGisExportChoice choice = dlg.Choice();
        EXPECT_EQ(choice.options.eFormat, EGisFormat::Dxf);
        EXPECT_TRUE(choice.options.bLabels);
        EXPECT_EQ(choice.options.nEpsg, 2436);
        EXPECT_EQ(choice.strPath, "/data/b.dxf");
        // Choosing a list zone after the typed code, then saving, keeps the zone mode with
        // meridian 120.
        dlg.SelectZone(120);
        dlg.SaveChoice(settings);
    }
    {
        CGisExportDlg dlg(LineAt(500000), "/data/b.dat");
        dlg.LoadChoice(settings);
        EXPECT_TRUE(dlg.m_rbZone->isChecked());
        // Meridian 120 from the settings gives 4549.
        EXPECT_EQ(dlg.Epsg(), 4549);
        // A zone number in Y wins over the remembered system.
        CGisExportDlg zoned(LineAt(38500000), "/data/b.dat");
        zoned.LoadChoice(settings);
        // 38500000 leads with 38, so the zone-numbered code 4526 replaces the remembered meridian
        // 120.
        EXPECT_EQ(zoned.Epsg(), 4526);
    }
    // GisSettingsPath points at a file with the same name as the one this test writes.
    EXPECT_TRUE(QFileInfo(GisSettingsPath()).fileName() == "stakora.conf");
}

TEST(GisExportDlg, RunsTheExportAndSaysHowItWent)
{
    QTemporaryDir dir;
    // Points holds all three; stakes holds only the first and last, leaving the middle point
    // between stakes.
    CStakePntArray points = LineAt(500000);
    CStakePntArray stakes = {points[0], points[2]};
    CGisExportChoice choice;
    choice.options.eFormat = EGisFormat::GeoJson;
    choice.options.nEpsg = 4548;
    choice.strPath = dir.filePath("a.geojson");
    const CGisExportResult result = RunGisExport(nullptr, points, stakes, choice);
    EXPECT_TRUE(result.bOk) << result.strError.toStdString();
    EXPECT_TRUE(QFileInfo(choice.strPath).size() > 0);
    EXPECT_EQ(GisExportSuccessText(result), "导出成功!");
    // Two points off the line and one with a bad name add up to the 3 in the second line of the
    // success text, which follows a CRLF.
    CGisExportResult faults = result;
    faults.nNotOnLine = 2;
    faults.nUnreadable = 1;
    EXPECT_EQ(GisExportSuccessText(faults), "导出成功!\r\n有误的点3个已导出并标明(不在线路上2个,点名有误1个)");

    // The folder does not exist, so the file cannot be created: bOk is false and the error begins
    // with the cannot-create message.
    choice.strPath = dir.filePath("missing/a.geojson");
    const CGisExportResult failed = RunGisExport(nullptr, points, stakes, choice);
    EXPECT_FALSE(failed.bOk);
    EXPECT_TRUE(failed.strError.startsWith("无法创建文件")) << failed.strError.toStdString();
}
