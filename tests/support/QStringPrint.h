// Prints texts readably in test failures. Include it in every source of a
// test program that compares QString values, so that all of them print the
// same way.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& str, std::ostream* os)
{
    *os << '"' << str.toStdString() << '"';
}
