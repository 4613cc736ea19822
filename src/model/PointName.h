// The point-name grammar: decoding a name into type and attributes, the
// sub-type text of a linear feature and the remark of a record.
#pragma once

#include "model/CheckMessage.h"
#include "model/StakePoint.h"

// Decodes rec.strName in place. Faults of the name are reported to pSink
// (about row nRow); without a sink nothing is reported and everything else
// happens the same way.
void DecodePointName(POWSTAKE_PNT_PROP& rec, CMessageSink* pSink = nullptr, int nRow = -1);

// Text of a linear-feature sub-type code, "Unknown Voltage" when no row has it.
QString VoltageText(int nCode);

// Remark (备注) of a decoded record: width, height and house kind. A house
// kind the vocabulary does not know is reported to pSink (when given).
QString RemarkText(const POWSTAKE_PNT_PROP& rec, CMessageSink* pSink = nullptr, int nRow = -1);

// Whether RemarkText reports the record's house kind.
bool HasHouseKindFault(const POWSTAKE_PNT_PROP& rec);
