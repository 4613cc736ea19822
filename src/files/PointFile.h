// The point file as written: one line "%.3f,%.3f,%.3f,%s\n" per point (X, Y,
// H, name unchanged), in list order, no header.
#pragma once

#include "model/StakePoint.h"
#include "outside/TextCodec.h"

class CStdioFileEx;

// Appends the line of one point (with "\n") to a text.
void AppendPointLine(QString& str, const XYHPT& pt);
// Whether the bytes a name was read from can be written for it in a file of
// this encoding: the name's own encoding (UTF-8 with or without a byte order
// mark alike).
bool RawNameFits(const CRawName& raw, ETextEncoding encoding);
// Writes the lines of all points to an open writer. A point that keeps the
// bytes its name was read from gets them back when they fit the writer's
// encoding, else its name is encoded.
void WritePointLines(CStdioFileEx& file, const CXYHPTArray& arrPoints);
// Writes a whole point file; false with the reason when it could not be
// written (the target then stays as it was).
bool WritePointFile(const QString& strPath, const CXYHPTArray& arrPoints, const CTextFormat& format,
                    QString* pError = nullptr);
