// A fast hash of a text for the flat look-up tables of the load sequence and
// the sorts: FNV-1a over the UTF-16 code units, with a final mix.
#pragma once

#include <QStringView>

inline quint32 HashText(QStringView str)
{
    quint32 h = 2166136261u;
    for (QChar c : str) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h ^ (h >> 15);
}
