// DecodePointName and RemarkText on any name.
#include "model/PointName.h"
#include "outside/UserPrompt.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CSilentPrompt prompt;
    POWSTAKE_PNT_PROP rec;
    rec.strName = QString::fromUtf8(reinterpret_cast<const char*>(pData), qsizetype(nSize));
    DecodePointName(rec, 1, &prompt);
    RemarkText(rec, 1, &prompt);
    // The same name read as UTF-16 code units, odd ones included.
    POWSTAKE_PNT_PROP rec16;
    rec16.strName = QString(reinterpret_cast<const QChar*>(pData), qsizetype(nSize / 2));
    DecodePointName(rec16, 1, &prompt);
    RemarkText(rec16, 0, &prompt);
    return 0;
}
