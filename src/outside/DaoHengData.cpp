#include "outside/DaoHengData.h"

#include "outside/NumberText.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool IsBlankLine(QStringView line)
{
    for (QChar c : line)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

bool ParseLine(QStringView line, XYHPT& pt)
{
    const qsizetype c1 = line.indexOf(u',');
    if (c1 < 0)
        return false;
    const qsizetype c2 = line.indexOf(u',', c1 + 1);
    if (c2 < 0)
        return false;
    const qsizetype c3 = line.indexOf(u',', c2 + 1);
    if (c3 < 0)
        return false;
    if (!ParseCoordinate(line.left(c1), pt.X) || !ParseCoordinate(line.mid(c1 + 1, c2 - c1 - 1), pt.Y)
        || !ParseCoordinate(line.mid(c2 + 1, c3 - c2 - 1), pt.H))
        return false;
    pt.name = line.mid(c3 + 1).toString();
    return true;
}

} // namespace

void ParsePointFileBytes(const QByteArray& bytes, CXYHPTArray& arrPoints, CPointFileReport& report)
{
    report.format.encoding = DetectEncoding(bytes);
    const QString text = DecodeText(bytes, report.format.encoding);
    const QStringView all(text);

    const qsizetype nFirstLf = all.indexOf(u'\n');
    report.format.lineEnd = (nFirstLf > 0 && all[nFirstLf - 1] == u'\r') || nFirstLf < 0
        ? ELineEnd::CrLf
        : ELineEnd::Lf;

    // A rough count of lines saves regrowing a large array.
    arrPoints.reserve(arrPoints.size() + all.count(u'\n') + 1);

    qsizetype nPos = 0;
    int nLine = 0;
    XYHPT pt;
    while (nPos < all.size()) {
        qsizetype nEnd = all.indexOf(u'\n', nPos);
        if (nEnd < 0)
            nEnd = all.size();
        QStringView line = all.mid(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        ++nLine;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (IsBlankLine(line))
            continue;
        if (ParseLine(line, pt)) {
            arrPoints.append(pt);
            ++report.nPoints;
        } else {
            report.arrBadLines.append(
                QStringLiteral("第%1行数据无法读取:%2").arg(QString::number(nLine), line.toString()));
        }
    }
    report.bOk = true;
}

CPointFileReport ReadPointFile(const QString& strPath, CXYHPTArray& arrPoints)
{
    CPointFileReport report;
    QFile file(strPath);
    if (QFileInfo(strPath).isDir()) {
        report.strError = QStringLiteral("%1: is a directory").arg(strPath);
        return report;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report.strError = QStringLiteral("%1: %2").arg(strPath, file.errorString());
        return report;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report.strError = QStringLiteral("%1: %2").arg(strPath, file.errorString());
        return report;
    }
    ParsePointFileBytes(bytes, arrPoints, report);
    return report;
}

CPointFileReport CDaoHengData::vReadDHPTArray(const QString& strPath, int nMode)
{
    CXYHPTArray arrRead;
    CPointFileReport report = ReadPointFile(strPath, arrRead);
    if (!report.bOk)
        return report;
    if (nMode == 0) {
        m_arrDHPT = std::move(arrRead);
        m_fileFormat = report.format;
        RebuildStakes();
    } else {
        // The merged file's stakes follow the stakes already held.
        for (const XYHPT& pt : std::as_const(arrRead))
            if (IsStake(pt.name))
                m_arrStakePT.append(pt);
        m_arrDHPT.append(arrRead);
    }
    m_arrTypeText.clear();
    m_arrNoteText.clear();
    vRedraw(0);
    return report;
}

void CDaoHengData::RebuildStakes()
{
    m_arrStakePT.clear();
    for (const XYHPT& pt : std::as_const(m_arrDHPT))
        if (IsStake(pt.name))
            m_arrStakePT.append(pt);
}

int CDaoHengData::IsStake(const QString& strName)
{
    const qsizetype n = QStringView(strName).trimmed().size();
    return n >= 1 && n <= 4 ? 1 : 0;
}

void CDaoHengData::vCalRect4thPnt(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                  double& X4, double& Y4)
{
    X4 = (X1 + X3) - X2;
    Y4 = (Y1 + Y3) - Y2;
}
