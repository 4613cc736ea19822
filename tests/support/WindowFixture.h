// The main window offscreen with a recording prompt, its DH.ini in the
// test's own folder, and the small line most window tests open.
#pragma once

#include "app/TqStakoraDlg.h"
#include "support/QStringPrint.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedSettingsFolders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

// Row 2 and 3 are the two points of a house, row 4 a river point.
inline const char* const LINE_DAT =
    "1000.000,2000.000,50.000,A001\n"
    "1010.000,2005.000,50.500,A001_A002-001\n"
    "1020.000,2010.000,51.000,A001-002f1w10h5t0\n"
    "1021.000,2020.000,51.000,A001-002f2w10h5t0\n"
    "1030.000,2012.000,50.000,A001-003g1\n"
    "1050.000,2020.000,52.000,A002\n"
    "1060.000,2030.000,52.500,A002_A003-004\n"
    "1100.000,2040.000,53.000,A003\n";

inline const char* const OTHER_DAT =
    "1200.000,2050.000,54.000,A004\n"
    "1210.000,2055.000,54.500,A004_A005-001\n";

class CWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_strLine = Write(QStringLiteral("line.dat"), LINE_DAT);
        NewWindow();
    }

    // A new window in place of the one open (whose settings are written).
    void NewWindow()
    {
        m_pDlg.reset();
        m_pDlg = std::make_unique<CTqStakoraDlg>(&m_prompt);
        m_pDlg->resize(1200, 800);
        m_pDlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDlg.get()));
    }

    QString Path(const QString& strName) const { return m_dir.filePath(strName); }

    QString Write(const QString& strName, const QByteArray& bytes) const
    {
        QFile f(Path(strName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    static QByteArray Read(const QString& strPath)
    {
        QFile f(strPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The open command, answering its file dialog with strPath. Edits of an
    // earlier step are given up first (the question before an open has tests
    // of its own).
    void Open(const QString& strPath)
    {
        m_pDlg->History().Clear();
        m_prompt.m_arrFileAnswers.push_back(strPath);
        m_pDlg->OnCommand(ID_FILE_OPEN);
    }

    CTqStakoraDlg& Dlg() { return *m_pDlg; }

    QTemporaryDir m_dir;
    // Each test's windows keep their settings (DH.ini) in its own folder.
    CScopedSettingsFolders m_settings{m_dir.path()};
    QString m_strLine;
    CRecordingPrompt m_prompt;
    std::unique_ptr<CTqStakoraDlg> m_pDlg;
};
