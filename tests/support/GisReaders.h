// Readers that did not write the GIS exports: GDAL's ogrinfo, PROJ's cs2cs,
// Python's ezdxf (the Debian interpreter, where python3-ezdxf lives) and the
// command line's list. Each runs as its own process.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <array>

// Result of one tool run; nExit stays -1 when the process could not start or did not exit
// normally, so a test can tell a crash from a non-zero exit code.
struct CToolRun
{
    int nExit = -1;
    QByteArray out;
    QByteArray err;
};

// Each arrEnv entry is "NAME=value" and is added on top of the system environment; without entries
// the child inherits the environment unchanged.
inline CToolRun RunTool(const QString& strProgram, const QStringList& args, const QByteArray& input = QByteArray(),
                        const QStringList& arrEnv = QStringList())
{
    QProcess proc;
    if (!arrEnv.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The name is the text before the first '=' and the value everything after it, so "A=b=c"
        // sets A to "b=c".
        for (const QString& kv : arrEnv)
            env.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
        proc.setProcessEnvironment(env);
    }
    proc.start(strProgram, args);
    if (!input.isEmpty())
        proc.write(input);
    // The write channel is closed even without input, so a tool that reads standard input gets end
    // of file instead of waiting.
    proc.closeWriteChannel();
    // The wait is limited to 120000 ms; the output is read afterwards whether or not the process
    // finished in time.
    proc.waitForFinished(120000);
    CToolRun run;
    // The exit code counts only for a normal exit of a started process; a crash or a failed start
    // gives -1.
    run.nExit = proc.exitStatus() == QProcess::NormalExit && proc.error() != QProcess::FailedToStart
        ? proc.exitCode()
        : -1;
    run.out = proc.readAllStandardOutput();
    run.err = proc.readAllStandardError();
    return run;
}

using CXyz = std::array<double, 3>;

// One feature as ogrinfo prints it: its fields as text and its geometry.
struct COgrFeature
{
    QString strLayer;
    QMap<QString, QString> fields; // "(null)" for NULL
    QString strGeometry;           // WKT
    QVector<CXyz> Coordinates() const;
};

// Takes the text between the first '(' and the last ')' and drops the inner parentheses, so every
// ring or part of a multi geometry lands in one flat list; "POINT (1 2)" gives {1,2,0}, because
// missing coordinates stay 0 and values past the third are ignored.
inline QVector<CXyz> COgrFeature::Coordinates() const
{
    QVector<CXyz> arr;
    const qsizetype a = strGeometry.indexOf(u'(');
    const qsizetype b = strGeometry.lastIndexOf(u')');
    // Geometry without parentheses, such as an empty one, gives an empty list.
    if (a < 0 || b < a)
        return arr;
    QString s = strGeometry.mid(a + 1, b - a - 1);
    s.remove(u'(');
    s.remove(u')');
    for (const QString& p : s.split(u',')) {
        const QStringList v = p.simplified().split(u' ');
        CXyz xyz{0, 0, 0};
        for (int k = 0; k < 3 && k < v.size(); ++k)
            xyz[size_t(k)] = v[k].toDouble();
        arr.append(xyz);
    }
    return arr;
}

// Every feature of a file (or of one layer) through `ogrinfo -q -al`.
inline QVector<COgrFeature> OgrFeatures(const QString& strFile, const QString& strLayer = QString(),
                                        const QStringList& arrEnv = QStringList())
{
    // With a layer named, -al is dropped and only that layer is listed.
    QStringList args{"-q", "-al", strFile};
    if (!strLayer.isEmpty())
        args = QStringList{"-q", strFile, strLayer};
    const CToolRun run = RunTool(QStringLiteral("ogrinfo"), args, QByteArray(), arrEnv);
    QVector<COgrFeature> arr;
    // A feature header "OGRFeature(layer):id" starts a new feature and captures its layer name.
    static const QRegularExpression reFeature(QStringLiteral("^OGRFeature\\((.*)\\):-?\\d+$"));
    // Field lines are indented two spaces: name, type in parentheses, then the value as the rest
    // of the line.
    static const QRegularExpression reField(QStringLiteral("^  (\\S+) \\(\\w+\\) = (.*)$"));
    // A geometry line is an upper-case type word, optionally " Z", then '('.
    static const QRegularExpression reGeometry(QStringLiteral("^  ([A-Z]+( Z)? \\(.*)$"));
    for (const QString& line : QString::fromUtf8(run.out).split(u'\n')) {
        QRegularExpressionMatch m = reFeature.match(line);
        if (m.hasMatch()) {
            arr.append(COgrFeature());
            arr.last().strLayer = m.captured(1);
            continue;
        }
        // Lines before the first feature header, such as the layer summary, are skipped.
        if (arr.isEmpty())
            continue;
        m = reField.match(line);
        if (m.hasMatch()) {
            arr.last().fields.insert(m.captured(1), m.captured(2));
            continue;
        }
        m = reGeometry.match(line);
        if (m.hasMatch())
            arr.last().strGeometry = m.captured(1);
    }
    return arr;
}

// Longitude and latitude of plane points (X north, Y east) by PROJ's cs2cs.
inline QVector<std::array<double, 2>> Cs2csLonLat(int nEpsg, const QVector<std::array<double, 2>>& xy)
{
    // One "x y" line per point, three decimals each; cs2cs answers line by line in the same order.
    QByteArray input;
    for (const auto& p : xy)
        input += QByteArray::number(p[0], 'f', 3) + ' ' + QByteArray::number(p[1], 'f', 3) + '\n';
    // -f %.10f asks for ten decimals in the output.
    const CToolRun run = RunTool(QStringLiteral("cs2cs"),
                                 {"-f", "%.10f", QStringLiteral("EPSG:%1").arg(nEpsg), "EPSG:4326"}, input);
    QVector<std::array<double, 2>> arr;
    for (const QByteArray& line : run.out.split('\n')) {
        const QList<QByteArray> v = line.simplified().split(' ');
        // Lines with fewer than two fields, such as the trailing empty one, are skipped, so the
        // result has one entry per answered line.
        if (v.size() >= 2)
            arr.append({v[1].toDouble(), v[0].toDouble()}); // EPSG:4326 gives latitude first
    }
    return arr;
}

// The rows of `stakora-cli list`: the nine columns of each.
inline QVector<QStringList> ListRows(const QString& strCli, const QString& strFile)
{
    const CToolRun run = RunTool(strCli, {"list", strFile, "--no-warnings"});
    QVector<QStringList> rows;
    // Each non-empty line is split on tabs; the column count is not checked.
    for (const QString& line : QString::fromUtf8(run.out).split(u'\n'))
        if (!line.isEmpty())
            rows.append(line.split(u'\t'));
    return rows;
}

// A DXF file through ezdxf: the header facts and every entity of model space.
struct CDxfEntity
{
    QString strType;
    QString strLayer;
    QString strText;       // MTEXT / TEXT as plain text
    QVector<CXyz> points;  // POINT location, MTEXT insert, POLYLINE vertices
    int nColor = -1;       // ACI, 256 for by layer
};

struct CDxfReading
{
    int nExit = -1;
    QString strError;
    QString strVersion;
    int nAuditErrors = -1;
    QStringList arrLayers;
    QVector<CDxfEntity> entities;
};

inline CDxfReading ReadDxfWithEzdxf(const QString& strPython, const QString& strFile)
{
    // The script runs through -c with the DXF path as sys.argv[1]; it prints one JSON header line,
    // then one JSON line per model-space entity, and entities without a colour report 256.
    static const char* const SCRIPT = R"PY(
import json, re, sys
from ezdxf import recover
# GDAL writes the characters of texts beyond ASCII as \U+xxxx, which CAD
# programs decode; ezdxf leaves them (it knows only upper-case digits).
def unicode(s):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)
doc, auditor = recover.readfile(sys.argv[1])
print(json.dumps({"version": doc.dxfversion, "audit_errors": len(auditor.errors),
                  "layers": [l.dxf.name for l in doc.layers]}, ensure_ascii=False))
for e in doc.modelspace():
    t = e.dxftype()
    d = {"type": t, "layer": e.dxf.layer, "color": e.dxf.get("color", 256)}
    if t == "POINT":
        d["points"] = [list(e.dxf.location)]
    elif t == "MTEXT":
        d["points"] = [list(e.dxf.insert)]
        d["text"] = unicode(e.plain_text())
    elif t == "TEXT":
        d["points"] = [list(e.dxf.insert)]
        d["text"] = unicode(e.dxf.text)
    elif t in ("POLYLINE", "LWPOLYLINE"):
        d["points"] = [list(p) for p in e.points()]
    print(json.dumps(d, ensure_ascii=False))
)PY";
    const CToolRun run = RunTool(strPython, {"-c", SCRIPT, strFile});
    CDxfReading r;
    r.nExit = run.nExit;
    r.strError = QString::fromUtf8(run.err);
    // The first non-empty line is the header; every later one is an entity.
    bool bFirst = true;
    for (const QByteArray& line : run.out.split('\n')) {
        if (line.isEmpty())
            continue;
        // A line that is not a JSON object yields an empty object, which gives an entity with
        // empty strings and colour -1.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (bFirst) {
            r.strVersion = o.value("version").toString();
            r.nAuditErrors = o.value("audit_errors").toInt(-1);
            for (const auto& v : o.value("layers").toArray())
                r.arrLayers << v.toString();
            bFirst = false;
            continue;
        }
        CDxfEntity e;
        e.strType = o.value("type").toString();
        e.strLayer = o.value("layer").toString();
        e.strText = o.value("text").toString();
        e.nColor = o.value("color").toInt(-1);
        for (const auto& p : o.value("points").toArray()) {
            const QJsonArray a = p.toArray();
            // Only the first three values of each point are read; a missing value reads as 0.
            e.points.append({a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble()});
        }
        r.entities.append(e);
    }
    return r;
}
