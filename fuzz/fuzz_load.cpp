// The whole load sequence on the points of any file: copy, validation and
// mileage, orientation points, the list fill, then the save's rebuild.
#include "LoadBytes.h"
#include "files/StakoraDoc.h"
#include "outside/UserPrompt.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CSilentPrompt prompt;
    CStakoraDoc doc(&prompt);
    LoadPointBytes(doc, pData, nSize);
    if (doc.m_listPoints.GetItemCount() != doc.m_arrPntProp.size())
        std::abort();
    for (const POWSTAKE_PNT_PROP& rec : std::as_const(doc.m_arrPntProp))
        if (!std::isfinite(rec.dMileage))
            std::abort();
    for (int r = 0; r < doc.m_listPoints.GetItemCount(); ++r)
        for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
            doc.m_listPoints.GetItemText(r, c);
    if (doc.m_listPoints.GetItemCount() > 0) {
        doc.m_listPoints.MoveItem(0, doc.m_listPoints.GetItemCount() - 1);
        doc.m_listPoints.InsertEmptyRow(0);
    }
    const int nRows = doc.m_listPoints.GetItemCount();
    doc.RebuildFromList();
    if (doc.m_arrPntProp.size() != nRows)
        std::abort();
    return 0;
}
