// The one-byte DWG form of an entity's lineweight (2004 files on); the index kept in the
// round-trip data of older releases is the shared lineweightToIndex. Internal to database/.
#pragma once
#include "platform/PlatformTypes.h"

// Reading: 0 to 23 the standard weights, 24 to 27 give 0, 28 and 29 by layer (-1), 30 by
// block (-2), 31 default (-3), anything above 31 gives 0.
OdInt16 odDbEntityLineWeightOfIndex(OdUInt32 index);
// Writing: the first index of the weight (by layer is 29), 255 for a weight not listed.
OdUInt8 odDbEntityLineWeightIndex(OdInt16 lineWeight);
