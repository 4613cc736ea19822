// Loads fuzz input as a point file into a document: the component's arrays
// from the bytes, then the load sequence the open command runs.
#pragma once

#include "files/StakoraDoc.h"

#include <cstddef>
#include <cstdint>

inline void LoadPointBytes(CStakoraDoc& doc, const uint8_t* pData, size_t nSize)
{
    CPointFileReport report;
    ParsePointFileBytes(QByteArrayView(reinterpret_cast<const char*>(pData), qsizetype(nSize)),
                        doc.Graph().m_arrDHPT, report);
    doc.Graph().RebuildStakes();
    doc.RunLoadSequence();
}
