// Files that are not regular files: a device that never ends, a pipe that
// blocks whoever opens it for reading, a socket, and a link to a device.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Makes them in dir (the socket stays bound while the test runs: its
// descriptor is left open).
inline QStringList NonRegularFiles(const QTemporaryDir& dir)
{
    const QString strFifo = dir.filePath(QStringLiteral("pipe.dat"));
    mkfifo(QFile::encodeName(strFifo).constData(), 0666);

    const QString strSocket = dir.filePath(QStringLiteral("socket.dat"));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(strSocket);
    std::strncpy(addr.sun_path, socketPath.constData(), sizeof addr.sun_path - 1);
    if (fd >= 0)
        bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);

    const QString strLink = dir.filePath(QStringLiteral("zero.dat"));
    QFile::link(QStringLiteral("/dev/zero"), strLink);
    return {QStringLiteral("/dev/zero"), strFifo, strSocket, strLink};
}
