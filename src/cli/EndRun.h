// The end of a command that loaded a line.
#pragma once

#include "files/StakoraDoc.h"

#include <cstdio>
#include <cstdlib>

// Returns nExit; for a large line the program ends here at once, once what
// it printed is out: the system takes its memory back in one go, where
// freeing a million points one by one takes a noticeable part of the run.
inline int EndRun(const CStakoraDoc& doc, int nExit)
{
    constexpr qsizetype LARGE_LINE = 100000;
    if (doc.Points().size() >= LARGE_LINE) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(nExit);
    }
    return nExit;
}
