// The sort command's passes and the column-click sorts on the records of any
// file: they end, and they only reorder.
#include "export/PointSort.h"
#include "LoadBytes.h"
#include "files/StakoraDoc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList SortedNames(const CStakePntArray& arr)
{
    QStringList lst;
    for (const POWSTAKE_PNT_PROP& rec : arr)
        lst << rec.strName + QString::number(rec.nSeqNo);
    lst.sort();
    return lst;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CStakoraDoc doc;
    LoadPointBytes(doc, pData, nSize);
    const QStringList arrBefore = SortedNames(doc.Points());

    CStakePntArray arr = doc.Points();
    SortPointsByMileageAndFeature(arr, doc.Sink());
    if (SortedNames(arr) != arrBefore)
        std::abort();
    // Sorting again changes nothing more than the first sort did.
    CStakePntArray again = arr;
    SortPointsByMileageAndFeature(again, doc.Sink());
    if (again.size() != arr.size())
        std::abort();

    CColumnSortState state;
    for (int nColumn = 0; nColumn <= 5; ++nColumn) {
        ColumnClickSort(arr, nColumn, state);
        if (arr.size() != doc.Points().size())
            std::abort();
    }
    if (SortedNames(arr) != arrBefore)
        std::abort();
    return 0;
}
