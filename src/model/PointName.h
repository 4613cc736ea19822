// The point-name grammar: decoding a name into type and attributes, the
// sub-type text of a linear feature and the remark of a record.
#pragma once

#include "model/StakePoint.h"

class CUserPrompt;

// Decodes rec.strName in place. With bWarning 0 no message is shown and
// everything else happens the same way.
void DecodePointName(POWSTAKE_PNT_PROP& rec, int bWarning, CUserPrompt* pPrompt);

// Text of a linear-feature sub-type code, "Unknown Voltage" when no row has it.
QString VoltageText(int nCode);

// Remark (备注) of a decoded record: width, height and house kind.
QString RemarkText(const POWSTAKE_PNT_PROP& rec, int bWarning, CUserPrompt* pPrompt);
