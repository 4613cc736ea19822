// Turns the help document's HTML into StakoraHelp.pdf at build time:
//   stakora-makehelp INPUT.html OUTPUT.pdf
// The text is set in a CJK font (Noto Sans CJK SC from fonts-noto-cjk) so the
// Chinese shows on every viewer; without such a font the tool fails rather
// than write a PDF of empty boxes.
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

namespace {

QString ChineseFamily()
{
    const QStringList arrFamilies = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const char* pszWanted : {"Noto Sans CJK SC", "Noto Serif CJK SC", "Noto Sans Mono CJK SC"})
        if (arrFamilies.contains(QLatin1String(pszWanted)))
            return QLatin1String(pszWanted);
    for (const QString& s : arrFamilies)
        if (s.contains(QLatin1String("CJK")) || s.contains(QLatin1String("Hei"))
            || s.contains(QLatin1String("Song")))
            return s;
    return QString();
}

int Fail(const QString& strText)
{
    std::fprintf(stderr, "stakora-makehelp: %s\n", qPrintable(strText));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arrArgs = app.arguments();
    if (arrArgs.size() != 3)
        return Fail(QStringLiteral("usage: stakora-makehelp INPUT.html OUTPUT.pdf"));

    QFile input(arrArgs[1]);
    if (!input.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(arrArgs[1], input.errorString()));
    const QString strHtml = QString::fromUtf8(input.readAll());

    const QString strFamily = ChineseFamily();
    if (strFamily.isEmpty())
        return Fail(QStringLiteral("no Chinese font found (install fonts-noto-cjk)"));

    QPdfWriter writer(arrArgs[2]);
    writer.setTitle(QStringLiteral("Stakora 用户手册"));
    writer.setCreator(QStringLiteral("Stakora"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));

    QTextDocument doc;
    QFont font(strFamily);
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: 20pt; margin-bottom: 6px; }"
        "h2 { font-size: 14pt; margin-top: 16px; margin-bottom: 6px; color: #1a3c6e; }"
        "h3 { font-size: 12pt; margin-top: 10px; }"
        "p, li { line-height: 140%; }"
        "th { background-color: #dfe6f0; }"
        "pre, code { font-family: 'Noto Sans Mono CJK SC', monospace; }"));
    doc.setHtml(strHtml);
    doc.print(&writer);
    return 0;
}
