// Header-variable values taken from the result buffer that carries a new value by name.
#pragma once
#include "database/containers/OdCmColor.h"
#include "database/filers/OdResBuf.h"

// 5011: a copy of the colour. A 16-bit value: the colour of that index (0 by block, 256 by
// layer, 257 none), where a negative index or one above 257 counts as 0. Any other code:
// OdError 68.
OdCmColor odDbColorFromResBuf(const OdResBuf* value);
// A coded (int32) variable's value: the 16-bit value, or with fromByte the 8-bit value,
// widened with its sign.
OdInt32 odDbCodedValueFromResBuf(const OdResBuf* value, bool fromByte);
