// The point file reader with its encoding detection, on any bytes.
#include "files/PointFile.h"
#include "outside/DaoHengData.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CXYHPTArray arr;
    CPointFileReport report;
    ParsePointFileBytes(QByteArrayView(reinterpret_cast<const char*>(pData), qsizetype(nSize)), arr, report);
    for (const XYHPT& pt : arr)
        if (!(std::fabs(pt.X) <= 1e12 && std::fabs(pt.Y) <= 1e12 && std::fabs(pt.H) <= 1e12))
            std::abort();
    // What was read can be written and read back the same.
    QString strText;
    for (const XYHPT& pt : arr)
        AppendPointLine(strText, pt);
    CXYHPTArray back;
    CPointFileReport report2;
    ParsePointFileBytes(strText.toUtf8(), back, report2);
    if (back.size() != arr.size())
        std::abort();
    return 0;
}
