// The DWG form of a lineweight: a 5-bit index into the list of standard weights, shared by the
// header record and the layer records.
#pragma once
#include "platform/PlatformTypes.h"

// The index of a weight: its position in the list 0, 5, 9 ... 211 (0 to 23), 29 for -1 (by
// layer), 30 for -2 (by block), 31 for -3 (default) and for any weight the list does not hold.
OdUInt32 odDbLineWeightIndex(OdInt32 lineWeight);
// The weight of an index: 24 to 27 give 0, 28 and 29 give -1, 30 gives -2, 31 and above -3.
OdInt32 odDbLineWeightOfIndex(OdUInt32 index);
