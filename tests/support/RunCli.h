// Runs the built stakora-cli and collects what it printed.
#pragma once

#include <QProcess>
#include <QStringList>

struct CRun
{
    int nExit = -1;   // -1 when it did not end normally
    QByteArray out;
    QByteArray err;
};

inline CRun RunCli(const QStringList& args)
{
    QProcess proc;
    proc.start(QStringLiteral(STAKORA_CLI), args);
    proc.waitForFinished(60000);
    CRun run;
    run.nExit = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    run.out = proc.readAllStandardOutput();
    run.err = proc.readAllStandardError();
    return run;
}
