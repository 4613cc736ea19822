// Helpers for tests that write files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Failures are silent: a path that cannot be opened writes nothing, and ReadBytes then returns an
// empty array.
inline void WriteBytes(const QString& strPath, const QByteArray& bytes)
{
    QFile f(strPath);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

inline QByteArray ReadBytes(const QString& strPath)
{
    QFile f(strPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
