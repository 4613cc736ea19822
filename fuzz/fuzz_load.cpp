// The whole load sequence on the points of any file: copy, validation and
// mileage, orientation points, the list fill, then the save's rebuild.
#include "LoadBytes.h"
#include "files/StakoraDoc.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CStakoraDoc doc;
    LoadPointBytes(doc, pData, nSize);
    if (doc.List().GetItemCount() != doc.Points().size())
        std::abort();
    for (const POWSTAKE_PNT_PROP& rec : std::as_const(doc.Points()))
        if (!std::isfinite(rec.dMileage))
            std::abort();
    for (int r = 0; r < doc.List().GetItemCount(); ++r)
        for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
            doc.List().GetItemText(r, c);
    if (doc.List().GetItemCount() > 0) {
        doc.List().MoveItem(0, doc.List().GetItemCount() - 1);
        doc.List().InsertEmptyRow(0);
    }
    const int nRows = doc.List().GetItemCount();
    doc.RebuildFromList();
    if (doc.Points().size() != nRows)
        std::abort();
    return 0;
}
