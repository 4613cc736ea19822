// The window tests need an application object; they run offscreen. The
// windows keep their DH.ini in a temporary folder, never beside the test
// program or in the user's configuration.
#include "app/TqStakoraDlg.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    CTqStakoraDlg::SetSettingsFolders(settings.path(), settings.filePath(QStringLiteral("config")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
