// DecodePointName and RemarkText on any name.
#include "model/PointName.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Messages are reported and dropped.
    struct CDropSink : CMessageSink
    {
        void Report(CCheckMessage&&) override {}
    } sink;
    POWSTAKE_PNT_PROP rec;
    rec.strName = QString::fromUtf8(reinterpret_cast<const char*>(pData), qsizetype(nSize));
    DecodePointName(rec, &sink);
    RemarkText(rec, &sink);
    // The same name read as UTF-16 code units, odd ones included.
    POWSTAKE_PNT_PROP rec16;
    rec16.strName = QString(reinterpret_cast<const QChar*>(pData), qsizetype(nSize / 2));
    DecodePointName(rec16, &sink);
    RemarkText(rec16);
    return 0;
}
