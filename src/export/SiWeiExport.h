// The SiWei file (*.med) of the line graph component: the points it holds,
// as plain text, one record per line (see README, "SiWei file"):
//
//   MED,1,<points>,<stakes>        header: layout version 1 and the two counts
//   Z,<k>,<X>,<Y>,<H>,<name>       the line's stakes in line order, k from 1
//   P,<i>,<X>,<Y>,<H>,<name>       every point in file order, i from 1
//   END
//
// Coordinates "%.3f"; the name is the rest of the line, unchanged.
#pragma once

#include "outside/TextCodec.h"

#include <QString>

class CDaoHengData;

// The whole file as text ("\n" line ends).
QString SiWeiText(const CDaoHengData& graph);

// Writes the file through the text writer: everything or nothing. False with
// the reason when it could not be written; the target then stays as it was.
bool ExportSiWei(const CDaoHengData& graph, const QString& strPath,
                 const CTextFormat& format = CTextFormat(), QString* pError = nullptr);
