// libFuzzer's custom mutator and cross-over for the targets that load a point
// file: see PointFileMutator.h.
#include "PointFileMutator.h"

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* pData, size_t nSize, size_t nMaxSize, unsigned nSeed)
{
    return MutatePointFile(pData, nSize, nMaxSize, nSeed);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* pData1, size_t nSize1, const uint8_t* pData2,
                                            size_t nSize2, uint8_t* pOut, size_t nMaxOutSize, unsigned nSeed)
{
    return CrossOverPointFiles(pData1, nSize1, pData2, nSize2, pOut, nMaxOutSize, nSeed);
}
