// Loads fuzz input as a point file into a document: the file's points from
// the bytes, then the load sequence the open command runs.
#pragma once

#include "files/StakoraDoc.h"

#include <cstddef>
#include <cstdint>

inline void LoadPointBytes(CStakoraDoc& doc, const uint8_t* pData, size_t nSize)
{
    CPointFileReport report;
    CXYHPTArray arrPoints;
    ParsePointFileBytes(QByteArrayView(reinterpret_cast<const char*>(pData), qsizetype(nSize)), arrPoints, report);
    doc.LoadPoints(std::move(arrPoints));
}
