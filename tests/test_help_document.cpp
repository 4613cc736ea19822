// The help guides: built beside the program with every character searchable
// and copyable, found in the working directory, beside the program or in the
// installed data folder, and a plain message when no PDF viewer is installed.
#include "dialogs/HelpDocument.h"
#include "support/QStringPrint.h"
#include "support/RecordingPrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct CGuide
{
    const char* pszLanguage;
    const char* pszHtml;
    const char* pszPdf;
    const char* pszTitle;
};

const CGuide GUIDES[] = {
    {"zh", STAKORA_HELP_SOURCE "/StakoraHelp.html", STAKORA_HELP_PDF, "Stakora 用户手册"},
    {"en", STAKORA_HELP_SOURCE "/StakoraHelp_en.html", STAKORA_HELP_PDF_EN, "Stakora User Guide"},
};

// Runs a poppler tool on a PDF; its standard output in UTF-8.
QString Poppler(const QString& strTool, QStringList arrArgs)
{
    QProcess proc;
    proc.start(strTool, arrArgs);
    if (!proc.waitForFinished(60000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        ADD_FAILURE() << strTool.toStdString() << " failed (poppler-utils installed?): "
                      << proc.errorString().toStdString() << proc.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(proc.readAllStandardOutput());
}

QString WithoutSpace(const QString& str)
{
    QString strOut;
    strOut.reserve(str.size());
    for (QChar c : str)
        if (!c.isSpace())
            strOut += c;
    return strOut;
}

// The text of a PDF as copying it gives, in the order it was set, without
// the page numbers at the foot of the pages and without white space.
QString CopiedText(const QString& strPdf)
{
    const QStringList arrPages = Poppler(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          strPdf, QStringLiteral("-")})
                                     .split(u'\f');
    QString strText;
    for (int i = 0; i < arrPages.size(); ++i) {
        QString strPage = arrPages[i].trimmed();
        const QString strNumber = QString::number(i + 1);
        if (strPage.endsWith(strNumber))
            strPage.chop(strNumber.size());
        strText += strPage;
    }
    return WithoutSpace(strText);
}

// The text of the guide's HTML as the document the PDF was set from shows
// it: every paragraph and table cell in order, numbered items with their
// numbers, without white space.
QString GuideText(const QString& strHtml)
{
    QFile file(strHtml);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strHtml.toStdString();
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    QString strText;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Bullets are drawn, numbers written.
        if (block.textList() && block.textList()->format().style() <= QTextListFormat::ListDecimal)
            strText += block.textList()->itemText(block);
        strText += block.text();
    }
    return WithoutSpace(strText);
}

// Sets environment variables for as long as it lives, then back.
class CScopedEnv
{
public:
    void Set(const char* pszName, const QString& strValue)
    {
        m_arrOld.push_back({pszName, qEnvironmentVariableIsSet(pszName)
                                         ? std::optional<QByteArray>(qgetenv(pszName))
                                         : std::nullopt});
        qputenv(pszName, strValue.toLocal8Bit());
    }
    ~CScopedEnv()
    {
        for (auto it = m_arrOld.rbegin(); it != m_arrOld.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_arrOld;
};

// A desktop of our own: applications and configuration folders in a
// temporary folder, none of the machine's.
class CTestDesktop
{
public:
    CTestDesktop()
    {
        m_env.Set("XDG_DATA_HOME", Path(QStringLiteral("home/share")));
        m_env.Set("XDG_DATA_DIRS", Path(QStringLiteral("usr/share")));
        m_env.Set("XDG_CONFIG_HOME", Path(QStringLiteral("home/config")));
        m_env.Set("XDG_CONFIG_DIRS", Path(QStringLiteral("etc/xdg")));
    }
    QString Path(const QString& strRelative) const { return m_dir.filePath(strRelative); }
    void Write(const QString& strRelative, const QByteArray& text) const
    {
        const QString strPath = Path(strRelative);
        QDir().mkpath(QFileInfo(strPath).path());
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir m_dir;
    CScopedEnv m_env;
};

// Runs in a working directory of its own for as long as it lives.
class CScopedWorkingDir
{
public:
    CScopedWorkingDir() : m_strOld(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~CScopedWorkingDir() { QDir::setCurrent(m_strOld); }
    QString FilePath(const QString& strName) const { return QDir(m_dir.path()).filePath(strName); }

private:
    QString m_strOld;
    QTemporaryDir m_dir;
};

} // namespace

// The guides --------------------------------------------------------------------------------

TEST(HelpGuide, EmbedsEveryFontWithTheTextOfItsGlyphs)
{
    for (const CGuide& guide : GUIDES) {
        SCOPED_TRACE(guide.pszLanguage);
        QFile pdf(QString::fromUtf8(guide.pszPdf));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << guide.pszPdf;
        EXPECT_TRUE(pdf.read(5) == "%PDF-");

        // name, type, encoding, emb, sub, uni, object, generation
        const QStringList arrLines = Poppler(QStringLiteral("pdffonts"), {QString::fromUtf8(guide.pszPdf)})
                                         .split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(arrLines.size(), 3);
        for (const QString& strLine : arrLines.mid(2)) {
            const QStringList arrFields = strLine.split(QRegularExpression(QStringLiteral("\\s+")));
            ASSERT_GE(arrFields.size(), 8) << strLine.toStdString();
            EXPECT_EQ(arrFields[arrFields.size() - 5], QStringLiteral("yes")) << "not embedded: " << strLine.toStdString();
            EXPECT_EQ(arrFields[arrFields.size() - 3], QStringLiteral("yes")) << "no text map: " << strLine.toStdString();
        }
    }
}

TEST(HelpGuide, EveryCharacterCanBeSearchedAndCopied)
{
    for (const CGuide& guide : GUIDES) {
        SCOPED_TRACE(guide.pszLanguage);
        const QString strCopied = CopiedText(QString::fromUtf8(guide.pszPdf));
        const QString strGuide = GuideText(QString::fromUtf8(guide.pszHtml));
        // Digits after Latin letters, and ideographs that the fonts also
        // draw as radicals ("用", "户", "角"), were lost or changed.
        for (const char* pszFound : {"F10", "J12-z001", "UTF-8", "GB18030", "Ctrl+F5", "stakora-cli--version"})
            EXPECT_TRUE(strCopied.contains(QLatin1String(pszFound))) << pszFound;
        EXPECT_TRUE(strCopied.startsWith(WithoutSpace(QString::fromUtf8(guide.pszTitle))));
        // Every character, as often as the guide has it (table cells that
        // wrap come out line by line across the row, so the order is not
        // compared).
        QMap<QChar, int> mapCount;
        for (QChar c : strGuide)
            ++mapCount[c];
        for (QChar c : strCopied)
            --mapCount[c];
        QString strMissing, strExtra;
        for (auto it = mapCount.cbegin(); it != mapCount.cend(); ++it) {
            if (it.value() > 0)
                strMissing += QString(it.value(), it.key());
            else if (it.value() < 0)
                strExtra += QString(-it.value(), it.key());
        }
        EXPECT_TRUE(strMissing.isEmpty()) << "characters of the guide missing from the copied text: "
                                          << strMissing.toStdString();
        EXPECT_TRUE(strExtra.isEmpty()) << "characters in the copied text that the guide does not have: "
                                        << strExtra.toStdString();
    }
}

// Where the guides are ----------------------------------------------------------------------

TEST(HelpDocument, WorkingDirectoryThenBesideTheProgramThenTheInstalledDataFolder)
{
    EXPECT_EQ(HelpDocumentName(), QStringLiteral("StakoraHelp.pdf"));
    EXPECT_EQ(HelpDocumentName(QStringLiteral("zh_CN")), QStringLiteral("StakoraHelp.pdf"));
    EXPECT_EQ(HelpDocumentName(QStringLiteral("en")), QStringLiteral("StakoraHelp_en.pdf"));
    EXPECT_EQ(HelpDocumentName(QStringLiteral("en_GB")), QStringLiteral("StakoraHelp_en.pdf"));

    const QString strApp = QCoreApplication::applicationDirPath();
    EXPECT_EQ(HelpDocumentFolders(), HelpDocumentFolders(strApp));
    EXPECT_EQ(HelpDocumentFolders(QStringLiteral("/opt/x/bin")),
              QStringList({QDir::currentPath(), QStringLiteral("/opt/x/bin"), QStringLiteral("/opt/x/share/stakora")}));

    // Folders of our own stand for them: nothing is ever put beside the test
    // program, which other tests of the build share.
    QTemporaryDir work;
    QTemporaryDir program;
    QTemporaryDir data;
    ASSERT_TRUE(work.isValid() && program.isValid() && data.isValid());
    const QStringList arrFolders = {work.path(), program.path(), data.path()};
    auto put = [](const QTemporaryDir& dir, const QString& strName) {
        const QString strPath = dir.filePath(strName);
        EXPECT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), strPath));
        return strPath;
    };
    EXPECT_EQ(FindHelpDocument(arrFolders), QString());
    EXPECT_EQ(FindHelpDocument(arrFolders, QStringLiteral("en")), QString());
    const QString strData = put(data, QStringLiteral("StakoraHelp.pdf"));
    EXPECT_EQ(FindHelpDocument(arrFolders), strData);
    // No English guide anywhere: the Chinese one.
    EXPECT_EQ(FindHelpDocument(arrFolders, QStringLiteral("en")), strData);
    const QString strDataEn = put(data, QStringLiteral("StakoraHelp_en.pdf"));
    const QString strBeside = put(program, QStringLiteral("StakoraHelp.pdf"));
    EXPECT_EQ(FindHelpDocument(arrFolders), strBeside);
    // An English guide in a later folder comes before a Chinese one in an earlier.
    EXPECT_EQ(FindHelpDocument(arrFolders, QStringLiteral("en")), strDataEn);
    const QString strWork = put(work, QStringLiteral("StakoraHelp.pdf"));
    EXPECT_EQ(FindHelpDocument(arrFolders), strWork);
}

// Is there a viewer? ------------------------------------------------------------------------

TEST(HelpDocument, APdfViewerIsADesktopEntryForPdfOrOneChosenForIt)
{
    const struct
    {
        const char* pszWhat;
        std::vector<std::pair<const char*, const char*>> arrFiles;
        bool bViewer;
    } cases[] = {
        {"nothing installed", {}, false},
        {"an image viewer only",
         {{"usr/share/applications/img.desktop", "[Desktop Entry]\nName=Img\nMimeType=image/png;image/jpeg;\n"}},
         false},
        {"a PDF viewer",
         {{"usr/share/applications/org.example.Pdf.desktop",
           "[Desktop Entry]\nName=Pdf\nExec=pdf %f\nMimeType=image/png;application/pdf;\n"}},
         true},
        {"the old type name, in a user's subfolder",
         {{"home/share/applications/kde/viewer.desktop", "[Desktop Entry]\nMimeType=application/x-pdf\n"}},
         true},
        {"a hidden entry",
         {{"usr/share/applications/pdf.desktop", "[Desktop Entry]\nMimeType=application/pdf;\nHidden=true\n"}},
         false},
        {"the type in another group",
         {{"usr/share/applications/pdf.desktop",
           "[Desktop Entry]\nName=P\n[Desktop Action new]\nMimeType=application/pdf;\n"}},
         false},
        {"a browser chosen for PDF",
         {{"usr/share/applications/browser.desktop", "[Desktop Entry]\nMimeType=text/html;\n"},
          {"home/config/mimeapps.list", "[Default Applications]\napplication/pdf=browser.desktop\n"}},
         true},
        {"an association added by the system",
         {{"usr/share/applications/browser.desktop", "[Desktop Entry]\nMimeType=text/html;\n"},
          {"usr/share/applications/mimeapps.list", "[Added Associations]\napplication/pdf=gone.desktop;browser.desktop;\n"}},
         true},
        {"a chosen program that is gone",
         {{"home/config/mimeapps.list", "[Default Applications]\napplication/pdf=gone.desktop\n"}},
         false},
        {"a removed association",
         {{"usr/share/applications/browser.desktop", "[Desktop Entry]\nMimeType=text/html;\n"},
          {"home/config/mimeapps.list", "[Removed Associations]\napplication/pdf=browser.desktop\n"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CTestDesktop desktop;
        for (const auto& file : c.arrFiles)
            desktop.Write(QString::fromUtf8(file.first), file.second);
        EXPECT_EQ(HasPdfViewer(), c.bViewer);
    }
}

// Opening -----------------------------------------------------------------------------------

TEST(HelpDocument, WithoutAPdfViewerSaysSoAndNamesTheGuidesPath)
{
    CScopedWorkingDir cwd;
    ASSERT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(HelpDocumentName())));
    CTestDesktop desktop; // no viewer
    const QString strGuide = cwd.FilePath(HelpDocumentName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), strGuide));

    CRecordingPrompt prompt;
    EXPECT_FALSE(OpenHelpDocument(&prompt));
    ASSERT_EQ(prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(prompt.m_arrMessages[0].strText,
              QStringLiteral("系统中没有安装PDF阅读器，无法打开帮助文档。\r\n"
                             "请安装PDF阅读器，或用其他方式打开帮助文档:\r\n")
                  + QDir::toNativeSeparators(strGuide));
    EXPECT_EQ(prompt.m_arrMessages[0].strCaption, QStringLiteral("系统提示"));

    // Asked for the English guide, which is not there: the Chinese one's path.
    EXPECT_FALSE(OpenHelpDocument(&prompt, CHelpOpener(), QStringLiteral("en")));
    ASSERT_EQ(prompt.m_arrMessages.size(), 2u);
    EXPECT_TRUE(prompt.m_arrMessages[1].strText.endsWith(strGuide));
    const QString strGuideEn = cwd.FilePath(HelpDocumentName(QStringLiteral("en")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF_EN), strGuideEn));
    EXPECT_FALSE(OpenHelpDocument(&prompt, CHelpOpener(), QStringLiteral("en")));
    ASSERT_EQ(prompt.m_arrMessages.size(), 3u);
    EXPECT_TRUE(prompt.m_arrMessages[2].strText.endsWith(strGuideEn));
}

TEST(HelpDocument, SaysSoWhenItIsNowhereAndHandsTheFoundOneToTheViewer)
{
    CScopedWorkingDir cwd;
    ASSERT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(HelpDocumentName())));
    ASSERT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(
        QStringLiteral(STAKORA_DATA_FROM_BIN "/") + HelpDocumentName())));

    CRecordingPrompt prompt;
    QStringList arrOpened;
    const CHelpOpener fnOpen = [&arrOpened](const QString& strPath) {
        arrOpened << strPath;
        return true;
    };
    EXPECT_EQ(FindHelpDocument(), QString());
    EXPECT_FALSE(OpenHelpDocument(&prompt, fnOpen));
    ASSERT_EQ(prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(prompt.m_arrMessages[0].strText, QStringLiteral("找不到帮助文档StakoraHelp.pdf"));
    EXPECT_FALSE(OpenHelpDocument(&prompt, fnOpen, QStringLiteral("en")));
    EXPECT_EQ(prompt.m_arrMessages.back().strText, QStringLiteral("找不到帮助文档StakoraHelp_en.pdf"));
    EXPECT_TRUE(arrOpened.isEmpty());

    const QString strHere = cwd.FilePath(HelpDocumentName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), strHere));
    EXPECT_TRUE(OpenHelpDocument(&prompt, fnOpen));
    EXPECT_EQ(arrOpened, QStringList({strHere}));
    // A viewer that fails is reported.
    EXPECT_FALSE(OpenHelpDocument(&prompt, [](const QString&) { return false; }));
    ASSERT_EQ(prompt.m_arrMessages.size(), 3u);
    EXPECT_EQ(prompt.m_arrMessages[2].strText, QStringLiteral("无法打开帮助文档") + QDir::toNativeSeparators(strHere));
}
