// Files that GDAL writes for the exports go through a file system of our own
// (/vsistakora/ in front of the real path): plain buffered files, but every
// failed write, flush or close is remembered. Some of GDAL's drivers do not
// check their writes, so a full disk would otherwise leave a cut-off file
// that looks written.
#pragma once

#include <QString>

// Registers the file system with GDAL (once; InitGdal does it).
void InstallCheckedFiles();

// The path through which GDAL writes the real file strPath.
QString CheckedPath(const QString& strPath);

// Whether a write to a file in strFolder (or below) failed since the last
// call; *pWhy says why. Forgets those failures.
bool TakeWriteFailure(const QString& strFolder, QString* pWhy);
