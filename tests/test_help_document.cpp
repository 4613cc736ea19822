// The help document: built beside the program, found in the working
// directory first, then beside the executable.
#include "dialogs/HelpDocument.h"
#include "support/RecordingPrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HelpDocument, IsARealPdfWithItsFont)
{
    QFile pdf(QStringLiteral(STAKORA_HELP_PDF));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << STAKORA_HELP_PDF;
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 5);
    EXPECT_TRUE(bytes.contains("/FontFile")); // the CJK font is embedded
}

TEST(HelpDocument, WorkingDirectoryFirstThenBesideTheProgram)
{
    EXPECT_EQ(HelpDocumentFolders(),
              QStringList({QDir::currentPath(), QCoreApplication::applicationDirPath()}));

    // Two folders of our own stand for them: nothing is ever put beside the
    // test program, which other tests of the build share.
    QTemporaryDir work;
    QTemporaryDir program;
    ASSERT_TRUE(work.isValid() && program.isValid());
    const QStringList arrFolders = {work.path(), program.path()};
    EXPECT_EQ(FindHelpDocument(arrFolders), QString());
    const QString strBeside = QDir(program.path()).filePath(HelpDocumentName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), strBeside));
    EXPECT_EQ(FindHelpDocument(arrFolders), strBeside);
    const QString strWork = QDir(work.path()).filePath(HelpDocumentName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), strWork));
    EXPECT_EQ(FindHelpDocument(arrFolders), strWork);
}

TEST(HelpDocument, SaysSoWhenItIsNowhereAndHandsTheFoundOneToTheViewer)
{
    const QString strOld = QDir::currentPath();
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    ASSERT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(HelpDocumentName())));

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
    EXPECT_TRUE(arrOpened.isEmpty());

    const QString strHere = QDir(cwd.path()).filePath(HelpDocumentName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), strHere));
    EXPECT_TRUE(OpenHelpDocument(&prompt, fnOpen));
    EXPECT_EQ(arrOpened, QStringList({strHere}));
    // A viewer that fails is reported.
    EXPECT_FALSE(OpenHelpDocument(&prompt, [](const QString&) { return false; }));
    ASSERT_EQ(prompt.m_arrMessages.size(), 2u);
    EXPECT_TRUE(prompt.m_arrMessages[1].strText.startsWith(QStringLiteral("无法打开帮助文档")));

    QDir::setCurrent(strOld);
}
