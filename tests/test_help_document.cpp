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
    const QString strOld = QDir::currentPath();
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    const QString strBeside = QDir(QCoreApplication::applicationDirPath()).filePath(HelpDocumentName());
    ASSERT_FALSE(QFile::exists(strBeside));

    CRecordingPrompt prompt;
    EXPECT_EQ(FindHelpDocument(), QString());
    EXPECT_FALSE(OpenHelpDocument(&prompt));
    ASSERT_EQ(prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(prompt.m_arrMessages[0].strText, QStringLiteral("找不到帮助文档StakoraHelp.pdf"));

    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), strBeside));
    EXPECT_EQ(FindHelpDocument(), strBeside);
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAKORA_HELP_PDF), cwd.filePath(HelpDocumentName())));
    EXPECT_EQ(FindHelpDocument(), QDir(cwd.path()).filePath(HelpDocumentName()));

    QFile::remove(strBeside);
    QDir::setCurrent(strOld);
}
