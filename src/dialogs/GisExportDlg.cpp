/*
 * Collects a GIS/CAD export choice and runs the export. After each edit of zone, EPSG text or
 * path, UpdateState recomputes m_nEpsg and m_strCrsProblem, shows the system's name or the
 * problem, and enables Export only when Problem() is empty. Choice() packs the result for
 * RunGisExport. LoadChoice and SaveChoice keep format, system and labels in QSettings under the
 * GisExport keys. RunGisExport calls ExportGis on a worker thread while a local event loop keeps a
 * progress dialog live, and GisExportSuccessText turns the result into the closing message.
 */
#include "dialogs/GisExportDlg.h"

#include "gis/GisCrs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

namespace {

const char* const KEY_FORMAT = "GisExport/Format";
const char* const KEY_CRS = "GisExport/Crs"; // "CM:117" or "EPSG:2436"
const char* const KEY_LABELS = "GisExport/Labels";

struct CFormatItem
{
    EGisFormat eFormat;
    const char* pszText;   // source texts in the dialog's translation context
    const char* pszFilter;
};

// The order matters: the combo box items follow it, and index 1 (GeoPackage) is both the
// constructor's default and FormatItem's fallback. QT_TRANSLATE_NOOP only marks the texts; tr()
// translates them where they are used.
const CFormatItem FORMATS[] = {
    {EGisFormat::Kml, QT_TRANSLATE_NOOP("CGisExportDlg", "KML (Google Earth)"), QT_TRANSLATE_NOOP("CGisExportDlg", "KML 文件 (*.kml)")},
    {EGisFormat::GeoPackage, QT_TRANSLATE_NOOP("CGisExportDlg", "GeoPackage (GIS)"), QT_TRANSLATE_NOOP("CGisExportDlg", "GeoPackage 文件 (*.gpkg)")},
    {EGisFormat::GeoJson, QT_TRANSLATE_NOOP("CGisExportDlg", "GeoJSON (网络地图)"), QT_TRANSLATE_NOOP("CGisExportDlg", "GeoJSON 文件 (*.geojson)")},
    {EGisFormat::Dxf, QT_TRANSLATE_NOOP("CGisExportDlg", "DXF (CAD)"), QT_TRANSLATE_NOOP("CGisExportDlg", "DXF 文件 (*.dxf)")},
};

const CFormatItem& FormatItem(EGisFormat eFormat)
{
    for (const CFormatItem& item : FORMATS)
        if (item.eFormat == eFormat)
            return item;
    // An unlisted format falls back to GeoPackage.
    return FORMATS[1];
}

// The path with the suffix of a format: a suffix of one of the formats is
// replaced, any other kept.
QString WithSuffix(const QString& strPath, EGisFormat eFormat)
{
    // An empty path stays empty instead of becoming a bare suffix.
    if (strPath.isEmpty())
        return strPath;
    EGisFormat eOld;
    QString strBase = strPath;
    if (GisFormatOfPath(strPath, &eOld))
        strBase.chop(QFileInfo(strPath).suffix().size() + 1);
    return strBase + u'.' + GisFormatSuffix(eFormat);
}

} // namespace

// The zone number is taken from the points in the initialiser list, before the widgets that show
// it are made.
CGisExportDlg::CGisExportDlg(const CStakePntArray& points, const QString& strPointFile, QWidget* pParent)
    : QDialog(pParent), m_nZoneNumber(ZoneNumberOfY(points))
{
    setWindowTitle(tr("导出GIS/CAD数据"));

    m_cbFormat = new QComboBox(this);
    for (const CFormatItem& item : FORMATS)
        m_cbFormat->addItem(tr(item.pszText), int(item.eFormat));
    // GeoPackage is selected by default, which matches the .gpkg suffix given to the path below.
    m_cbFormat->setCurrentIndex(1);

    m_rbZone = new QRadioButton(tr("CGCS2000 3°带"), this);
    m_cbZone = new QComboBox(this);
    for (int k = 0; k < CGCS2000_ZONE_COUNT; ++k) {
        const int nCm = Cgcs2000ZoneMeridian(k);
        // Each item holds its central meridian as data, and the label shows meridian/3 as the zone
        // number, so 117 shows as zone 39.
        m_cbZone->addItem(tr("中央经线 %1°E (%2带)").arg(nCm).arg(nCm / 3), nCm);
    }
    m_rbEpsg = new QRadioButton(tr("EPSG代码"), this);
    m_edtEpsg = new QLineEdit(this);
    m_edtEpsg->setPlaceholderText(tr("例如 4548 或 EPSG:2436"));
    m_lblCrs = new QLabel(this);
    m_lblCrs->setWordWrap(true);
    m_lblCrs->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblZoneNote = new QLabel(this);
    m_lblZoneNote->setWordWrap(true);
    if (m_nZoneNumber)
        m_lblZoneNote->setText(tr("Y坐标前带有带号%1 (%2)")
                                   .arg(m_nZoneNumber)
                                   .arg(m_nZoneNumber >= 25 ? tr("3°带") : tr("6°带")));
    else
        m_lblZoneNote->setText(tr("Y坐标前没有带号"));
    m_rbZone->setChecked(true);
    // Runs before the connections below, so no slot reacts; 117°E is the default meridian.
    SelectZone(117);

    m_chkLabels = new QCheckBox(tr("注记点名 (DXF)"), this);

    m_edtPath = new QLineEdit(this);
    m_edtPath->setMinimumWidth(360);
    if (!strPointFile.isEmpty()) {
        const QFileInfo info(strPointFile);
        // The default output sits beside the point file, with the same base name and the .gpkg
        // suffix.
        m_edtPath->setText(QDir::toNativeSeparators(info.dir().filePath(info.completeBaseName()))
                           + QStringLiteral(".gpkg"));
    }
    m_btnBrowse = new QPushButton(tr("浏览..."), this);

    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pButtons->button(QDialogButtonBox::Ok)->setText(tr("导出"));
    m_pButtons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));

    auto* pCrs = new QGridLayout;
    pCrs->addWidget(m_rbZone, 0, 0);
    pCrs->addWidget(m_cbZone, 0, 1);
    pCrs->addWidget(m_rbEpsg, 1, 0);
    pCrs->addWidget(m_edtEpsg, 1, 1);
    pCrs->addWidget(m_lblCrs, 2, 0, 1, 2);
    pCrs->addWidget(m_lblZoneNote, 3, 0, 1, 2);
    auto* pPath = new QHBoxLayout;
    pPath->addWidget(m_edtPath, 1);
    pPath->addWidget(m_btnBrowse);
    auto* pForm = new QFormLayout;
    pForm->addRow(tr("格式:"), m_cbFormat);
    pForm->addRow(tr("坐标系:"), pCrs);
    pForm->addRow(QString(), m_chkLabels);
    pForm->addRow(tr("输出文件:"), pPath);
    auto* pMain = new QVBoxLayout(this);
    pMain->addLayout(pForm);
    pMain->addWidget(m_pButtons);

    connect(m_cbFormat, &QComboBox::currentIndexChanged, this, &CGisExportDlg::OnFormatChanged);
    connect(m_cbZone, &QComboBox::currentIndexChanged, this, [this] {
        m_rbZone->setChecked(true);
        UpdateState();
    });
    // The two radio buttons share a parent and exclude each other, so this toggled signal fires
    // whichever one gets checked, and one connection covers both.
    connect(m_rbZone, &QRadioButton::toggled, this, &CGisExportDlg::UpdateState);
    // textEdited fires only when the user types, so the setText calls in this file do not check
    // the EPSG button by themselves; they check it explicitly.
    connect(m_edtEpsg, &QLineEdit::textEdited, this, [this] {
        m_rbEpsg->setChecked(true);
        UpdateState();
    });
    connect(m_edtPath, &QLineEdit::textChanged, this, &CGisExportDlg::UpdateState);
    connect(m_btnBrowse, &QPushButton::clicked, this, &CGisExportDlg::OnBrowse);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A zone number in front of Y tells the system.
    if (m_nZoneNumber >= 25) {
        // Zone numbers of 25 and above are taken as 3° zones with a central meridian of three
        // times the number, so 39 gives 117°E.
        SelectZone(m_nZoneNumber * 3);
    } else if (m_nZoneNumber) {
        // A smaller, nonzero zone number gets an EPSG code guessed from the Y values instead.
        m_edtEpsg->setText(EpsgText(GuessEpsgFromY(points)));
        m_rbEpsg->setChecked(true);
    }
    // Also runs UpdateState, so the label and the Export button are right when the dialog opens.
    OnFormatChanged();
}

void CGisExportDlg::SelectZone(int nCentralMeridian)
{
    // A meridian that is not in the list, such as a stored "CM:999", leaves the current zone
    // unchanged.
    const int k = m_cbZone->findData(nCentralMeridian);
    if (k >= 0)
        m_cbZone->setCurrentIndex(k);
}

EGisFormat CGisExportDlg::Format() const
{
    return EGisFormat(m_cbFormat->currentData().toInt());
}

void CGisExportDlg::OnFormatChanged()
{
    // Only DXF can carry labels; the check state is kept while the box is disabled.
    m_chkLabels->setEnabled(Format() == EGisFormat::Dxf);
    m_edtPath->setText(WithSuffix(m_edtPath->text(), Format()));
    UpdateState();
}

void CGisExportDlg::OnBrowse()
{
    const CFormatItem& item = FormatItem(Format());
    // Cancelling returns an empty path, which leaves the field as it was; a chosen path is given
    // the format's suffix.
    const QString strPath = QFileDialog::getSaveFileName(this, tr("导出GIS/CAD数据"), m_edtPath->text(),
                                                         tr(item.pszFilter));
    if (!strPath.isEmpty())
        m_edtPath->setText(QDir::toNativeSeparators(WithSuffix(strPath, Format())));
}

void CGisExportDlg::UpdateState()
{
    // Every call starts from no valid system, so an earlier code never survives an edit.
    m_nEpsg = 0;
    m_strCrsProblem.clear();
    QString strName;
    if (m_rbZone->isChecked()) {
        const int nCm = m_cbZone->currentData().toInt();
        // With a zone number in Y the meridian must match it: zone 39 with 114°E is refused with a
        // hint for 117°E, while any zone number below 25 asks for an EPSG code.
        if (m_nZoneNumber && m_nZoneNumber * 3 != nCm) {
            m_strCrsProblem = m_nZoneNumber >= 25
                ? tr("Y坐标的带号%1与中央经线%2°E不符,应选中央经线%3°E")
                      .arg(m_nZoneNumber)
                      .arg(nCm)
                      .arg(m_nZoneNumber * 3)
                : tr("Y坐标带有6°带的带号%1,请输入EPSG代码").arg(m_nZoneNumber);
        } else {
            // The second argument tells whether Y carries the zone number. DescribeEpsg supplies
            // either the name or the problem, and the code is kept only when it succeeds.
            const int nEpsg = Cgcs2000Zone3Epsg(nCm, m_nZoneNumber != 0);
            if (DescribeEpsg(nEpsg, &strName, &m_strCrsProblem))
                m_nEpsg = nEpsg;
        }
    } else {
        int nEpsg = 0;
        // Empty text, text that does not parse and a code that DescribeEpsg rejects each give
        // their own problem.
        if (m_edtEpsg->text().trimmed().isEmpty())
            m_strCrsProblem = tr("请输入EPSG代码");
        else if (!ParseEpsgText(m_edtEpsg->text(), &nEpsg))
            m_strCrsProblem = tr("EPSG代码应为数字,例如 4548 或 EPSG:4548");
        else if (DescribeEpsg(nEpsg, &strName, &m_strCrsProblem))
            m_nEpsg = nEpsg;
    }
    if (m_nEpsg) {
        m_lblCrs->setText(EpsgText(m_nEpsg) + QStringLiteral("  ") + strName);
        m_lblCrs->setStyleSheet(QString());
    } else {
        m_lblCrs->setText(m_strCrsProblem);
        // An invalid system shows its problem in red; a valid one clears that style.
        m_lblCrs->setStyleSheet(QStringLiteral("color: #C00000;"));
    }
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(Problem().isEmpty());
}

int CGisExportDlg::Epsg() const
{
    return m_nEpsg;
}

QString CGisExportDlg::Problem() const
{
    // The system's problem is reported before a missing path.
    if (!m_nEpsg)
        return m_strCrsProblem;
    if (m_edtPath->text().trimmed().isEmpty())
        return tr("请选择输出文件");
    return QString();
}

CGisExportChoice CGisExportDlg::Choice() const
{
    CGisExportChoice choice;
    choice.options.eFormat = Format();
    choice.options.nEpsg = m_nEpsg;
    choice.options.bLabels = m_chkLabels->isChecked();
    // The path is trimmed and stored with '/' separators, whatever the field shows.
    choice.strPath = QDir::fromNativeSeparators(m_edtPath->text().trimmed());
    return choice;
}

void CGisExportDlg::LoadChoice(QSettings& settings)
{
    EGisFormat eFormat;
    // The format is stored as its suffix and checked through a dummy file name by the same path
    // test the dialog uses; an unknown value leaves the format as it is.
    if (GisFormatOfPath(QStringLiteral("x.") + settings.value(KEY_FORMAT).toString(), &eFormat))
        m_cbFormat->setCurrentIndex(m_cbFormat->findData(int(eFormat)));
    m_chkLabels->setChecked(settings.value(KEY_LABELS, false).toBool());
    // When Y carries a zone number, the system chosen in the constructor stays and the stored one
    // is ignored.
    if (!m_nZoneNumber) {
        const QString strCrs = settings.value(KEY_CRS).toString();
        int nEpsg = 0;
        if (strCrs.startsWith(QLatin1String("CM:"))) {
            m_rbZone->setChecked(true);
            SelectZone(strCrs.mid(3).toInt());
        } else if (ParseEpsgText(strCrs, &nEpsg)) {
            m_edtEpsg->setText(EpsgText(nEpsg));
            m_rbEpsg->setChecked(true);
        }
    }
    // Re-suffixes the path for the restored format and refreshes the state.
    OnFormatChanged();
}

void CGisExportDlg::SaveChoice(QSettings& settings) const
{
    settings.setValue(KEY_FORMAT, GisFormatSuffix(Format()));
    settings.setValue(KEY_LABELS, m_chkLabels->isChecked());
    if (m_rbZone->isChecked())
        settings.setValue(KEY_CRS, QStringLiteral("CM:%1").arg(m_cbZone->currentData().toInt()));
    else if (m_nEpsg)
        settings.setValue(KEY_CRS, EpsgText(m_nEpsg));
    settings.sync();
}

QString GisSettingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("stakora.conf"));
}

CGisExportResult RunGisExport(QWidget* pParent, const CStakePntArray& points, const CStakePntArray& stakes,
                              const CGisExportChoice& choice)
{
    // Progress runs in thousandths. The dialog appears only after 400 ms, and with auto reset and
    // auto close off it stays up at 1000 until it is closed below.
    QProgressDialog progress(CGisExportDlg::tr("正在导出 %1 ...").arg(QFileInfo(choice.strPath).fileName()),
                             CGisExportDlg::tr("取消"), 0, 1000, pParent);
    progress.setWindowTitle(CGisExportDlg::tr("导出GIS/CAD数据"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);

    // These atomics are shared by the worker's callback and by the timer and cancel slots on the
    // GUI thread.
    std::atomic<qint64> nDone{0};
    std::atomic<qint64> nTotal{0};
    std::atomic<bool> bCancel{false};
    CGisExportResult result;
    QEventLoop loop;
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        bCancel = true;
        progress.setLabelText(CGisExportDlg::tr("正在取消 ..."));
    });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        const qint64 n = nTotal;
        // Every 50 ms the timer maps done/total to thousandths, so 250 of 1000 gives 250; it skips
        // while the total is unknown and after a cancel.
        if (n > 0 && !bCancel)
            progress.setValue(int(nDone * 1000 / n));
    });
    timer.start(50);
    // The worker's own shares of the records: whatever the window does to its
    // arrays meanwhile makes copies of them, never touching these.
    const CStakePntArray arrPoints = points;
    const CStakePntArray arrStakes = stakes;
    std::thread worker([&] {
        // The callback stores the progress and returns false once Cancel has been pressed.
        result = ExportGis(arrPoints, arrStakes, choice.options, choice.strPath, [&](qint64 d, qint64 t) {
            nDone = d;
            nTotal = t;
            return !bCancel;
        });
        // The quit is queued to the loop's thread, so it is handled on the GUI thread even when
        // posted before exec starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Joining only after the loop ends means result is read after the worker has written it.
    worker.join();
    timer.stop();
    progress.close();
    return result;
}

QString GisExportSuccessText(const CGisExportResult& result)
{
    QString s = CGisExportDlg::tr("导出成功!");
    // The fault line is added only when there are faults, and "\r\n" puts it on a line of its own.
    if (result.FaultCount())
        s += CGisExportDlg::tr("\r\n有误的点%1个已导出并标明(不在线路上%2个,点名有误%3个)")
                 .arg(result.FaultCount())
                 .arg(result.nNotOnLine)
                 .arg(result.nUnreadable);
    return s;
}
