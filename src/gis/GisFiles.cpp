/*
 * Routes GDAL's file access under a prefix of its own to plain stdio and POSIX calls on the real
 * path. Every failed write, flush or close is recorded in a process-wide map under a mutex.
 * InstallCheckedFiles registers the callbacks, and CheckedPath builds the prefixed path for a real
 * file. After writing, TakeWriteFailure collects and clears the failures for a folder. Each open
 * file is a CFile that caches its position, so Tell and a no-op Seek cost no system call.
 */
#include "gis/GisFiles.h"

#include <QFile>

#include <cpl_vsi.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char PREFIX[] = "/vsistakora/";
const size_t PREFIX_LENGTH = sizeof PREFIX - 2; // keeps the real path's leading '/'

std::mutex s_mutex;
// emplace never overwrites, so each path keeps the reason of its first failure until it is taken.
std::map<std::string, std::string> s_failures; // real path -> the first reason

// GDAL hands the callbacks the path after the prefix, without its leading '/'.
std::string RealPath(const char* pszFilename)
{
    // The comparison uses the whole prefix, trailing slash included: "/vsistakora/home/a.gpkg"
    // becomes "/home/a.gpkg". A path without the prefix gets a leading '/' if it lacks one.
    if (std::strncmp(pszFilename, PREFIX, PREFIX_LENGTH + 1) == 0)
        return pszFilename + PREFIX_LENGTH;
    return pszFilename[0] == '/' ? std::string(pszFilename) : '/' + std::string(pszFilename);
}

struct CFile
{
    std::FILE* fp = nullptr;
    std::string strPath;
    vsi_l_offset nPos = 0; // kept here: asking the stream costs a system call
};

void Remember(const CFile* pFile, int nErrno)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    // errno 0 means the C library gave no reason; EIO is recorded instead so that there is always
    // a message.
    s_failures.emplace(pFile->strPath, std::strerror(nErrno ? nErrno : EIO));
}

void* Open(void*, const char* pszFilename, const char* pszAccess)
{
    const std::string strPath = RealPath(pszFilename);
    std::FILE* fp = std::fopen(strPath.c_str(), pszAccess);
    if (!fp)
        return nullptr;
    auto* pFile = new CFile;
    pFile->fp = fp;
    pFile->strPath = strPath;
    // In append mode, writes go to the end, so the cached position starts there rather than at 0.
    if (std::strchr(pszAccess, 'a') && std::fseek(fp, 0, SEEK_END) == 0)
        pFile->nPos = vsi_l_offset(ftello(fp));
    return pFile;
}

vsi_l_offset Tell(void* p)
{
    return static_cast<CFile*>(p)->nPos;
}

int Seek(void* p, vsi_l_offset nOffset, int nWhence)
{
    auto* pFile = static_cast<CFile*>(p);
    // Seeking to the current position skips fseeko, which would also flush the stream's buffer.
    if (nWhence == SEEK_SET && nOffset == pFile->nPos)
        return 0;
    if (fseeko(pFile->fp, off_t(nOffset), nWhence) != 0)
        return -1;
    // After SEEK_CUR or SEEK_END, the new position is asked of the stream, since it depends on the
    // file's size.
    pFile->nPos = nWhence == SEEK_SET ? nOffset : vsi_l_offset(ftello(pFile->fp));
    return 0;
}

size_t Read(void* p, void* pBuffer, size_t nSize, size_t nCount)
{
    auto* pFile = static_cast<CFile*>(p);
    const size_t n = std::fread(pBuffer, nSize, nCount, pFile->fp);
    pFile->nPos += vsi_l_offset(n) * nSize;
    if (n < nCount && !std::feof(pFile->fp))
        pFile->nPos = vsi_l_offset(ftello(pFile->fp)); // a partial item
    return n;
}

int Eof(void* p)
{
    return std::feof(static_cast<CFile*>(p)->fp) ? 1 : 0;
}

size_t Write(void* p, const void* pBuffer, size_t nSize, size_t nCount)
{
    auto* pFile = static_cast<CFile*>(p);
    // Cleared first so that a stale errno from earlier code is not recorded as this write's
    // reason.
    errno = 0;
    const size_t n = std::fwrite(pBuffer, nSize, nCount, pFile->fp);
    pFile->nPos += vsi_l_offset(n) * nSize;
    if (n < nCount)
        Remember(pFile, errno);
    return n;
}

int Flush(void* p)
{
    auto* pFile = static_cast<CFile*>(p);
    errno = 0;
    if (std::fflush(pFile->fp) != 0) {
        Remember(pFile, errno);
        return -1;
    }
    return 0;
}

int Truncate(void* p, vsi_l_offset nNewSize)
{
    auto* pFile = static_cast<CFile*>(p);
    // Flushing first keeps buffered bytes from being written past the new end later; the cached
    // position is left as it was.
    if (Flush(p) != 0 || ftruncate(fileno(pFile->fp), off_t(nNewSize)) != 0)
        return -1;
    return 0;
}

int Close(void* p)
{
    auto* pFile = static_cast<CFile*>(p);
    errno = 0;
    // A stream with a failed write can still close "cleanly": ask it first.
    const bool bError = std::ferror(pFile->fp) != 0;
    const int nResult = std::fclose(pFile->fp);
    if (nResult != 0 || bError)
        Remember(pFile, errno);
    // The CFile is freed whether or not fclose succeeded, since the stream is gone either way.
    delete pFile;
    return nResult;
}

int Stat(void*, const char* pszFilename, VSIStatBufL* pStat, int)
{
    return stat64(RealPath(pszFilename).c_str(), pStat);
}

int Unlink(void*, const char* pszFilename)
{
    return unlink(RealPath(pszFilename).c_str());
}

int Rename(void*, const char* pszOld, const char* pszNew)
{
    return std::rename(RealPath(pszOld).c_str(), RealPath(pszNew).c_str());
}

int Mkdir(void*, const char* pszDirname, long nMode)
{
    return mkdir(RealPath(pszDirname).c_str(), mode_t(nMode));
}

int Rmdir(void*, const char* pszDirname)
{
    return rmdir(RealPath(pszDirname).c_str());
}

} // namespace

void InstallCheckedFiles()
{
    VSIFilesystemPluginCallbacksStruct* pCallbacks = VSIAllocFilesystemPluginCallbacksStruct();
    pCallbacks->open = Open;
    pCallbacks->tell = Tell;
    pCallbacks->seek = Seek;
    pCallbacks->read = Read;
    pCallbacks->eof = Eof;
    pCallbacks->write = Write;
    pCallbacks->flush = Flush;
    pCallbacks->truncate = Truncate;
    pCallbacks->close = Close;
    pCallbacks->stat = Stat;
    pCallbacks->unlink = Unlink;
    pCallbacks->rename = Rename;
    pCallbacks->mkdir = Mkdir;
    pCallbacks->rmdir = Rmdir;
    VSIInstallPluginHandler(PREFIX, pCallbacks);
    // The struct is freed right after VSIInstallPluginHandler, so this function holds no reference
    // to it afterwards.
    VSIFreeFilesystemPluginCallbacksStruct(pCallbacks);
}

QString CheckedPath(const QString& strPath)
{
    // Only the first 11 characters of the prefix are used, without the trailing slash, so
    // "/home/a.gpkg" becomes "/vsistakora/home/a.gpkg" and RealPath gives it back unchanged.
    return QString::fromLatin1(PREFIX, int(PREFIX_LENGTH)) + strPath;
}

bool TakeWriteFailure(const QString& strFolder, QString* pWhy)
{
    const std::string folder = QFile::encodeName(strFolder).toStdString();
    const std::lock_guard<std::mutex> lock(s_mutex);
    bool bFailed = false;
    // A path matches when it starts with the folder's bytes. All matches are erased, and the
    // reason shown is the first in path order, not in time.
    for (auto it = s_failures.begin(); it != s_failures.end();) {
        if (it->first.compare(0, folder.size(), folder) == 0) {
            if (!bFailed && pWhy)
                *pWhy = QString::fromLocal8Bit(it->second.c_str());
            bFailed = true;
            it = s_failures.erase(it);
        } else {
            ++it;
        }
    }
    return bFailed;
}
