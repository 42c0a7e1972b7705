// Header-variable values taken from the result buffer that carries a new value by name, and
// values put into a buffer in the storage of its group code's kind.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/filing/OdResBuf.h"

// 5011: a copy of the colour. A 16-bit value: the colour of that index (0 by block, 256 by
// layer, 257 none), where a negative index or one above 257 counts as 0. Any other code:
// OdError eInvalidResBuf.
OdCmColor odDbColorFromResBuf(const OdResBuf* value);
// A coded (int32) variable's value: the 16-bit value, or with fromByte the 8-bit value,
// widened with its sign.
OdInt32 odDbCodedValueFromResBuf(const OdResBuf* value, bool fromByte);

// An integer read in the width of the buffer's code's kind (bool, 8, 16 or 32 bits); a
// buffer of another kind raises the buffer's error (eInvalidResBuf).
OdInt32 odDbIntegerByKind(const OdResBuf* value);

// Stores v in the storage that the buffer's group code calls for: integers in the code's
// width (32 bits for a code of no integer kind), a colour as itself under 5011 and as its
// colour index under any other code.
void odDbPutByKind(OdResBuf* value, bool v);
void odDbPutByKind(OdResBuf* value, OdUInt8 v);
void odDbPutByKind(OdResBuf* value, OdInt16 v);
void odDbPutByKind(OdResBuf* value, OdInt32 v);
void odDbPutByKind(OdResBuf* value, double v);
void odDbPutByKind(OdResBuf* value, const OdString& v);
void odDbPutByKind(OdResBuf* value, const OdDbObjectId& v);
void odDbPutByKind(OdResBuf* value, const OdCmColor& v);
