// Points the main window's DH.ini at a folder of the test for as long as it
// lives (configuration folder: "config" inside it), then back.
#pragma once

#include "app/TqStakoraDlg.h"

#include <QDir>

class CScopedSettingsFolders
{
public:
    explicit CScopedSettingsFolders(const QString& strDir)
        : m_strOldExe(CTqStakoraDlg::SettingsExeFolder()),
          m_strOldConfig(CTqStakoraDlg::SettingsConfigFolder())
    {
        CTqStakoraDlg::SetSettingsFolders(strDir, QDir(strDir).filePath(QStringLiteral("config")));
    }
    ~CScopedSettingsFolders() { CTqStakoraDlg::SetSettingsFolders(m_strOldExe, m_strOldConfig); }
    CScopedSettingsFolders(const CScopedSettingsFolders&) = delete;
    CScopedSettingsFolders& operator=(const CScopedSettingsFolders&) = delete;

private:
    QString m_strOldExe;
    QString m_strOldConfig;
};
