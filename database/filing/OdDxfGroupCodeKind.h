// The value kind of every DXF group code.
#pragma once
#include "platform/PlatformTypes.h"

enum OdDxfCodeKind : int
{
  kDxfNone = 0,
  kDxfName = 1,
  kDxfString = 2,
  kDxfBool = 3,
  kDxfInt8 = 4,
  kDxfInt16 = 5,
  kDxfInt32 = 6,
  kDxfDouble = 7,
  kDxfAngle = 8,
  kDxfPoint = 9,
  kDxfBinaryChunk = 10,
  kDxfLayerName = 11,
  kDxfHandle = 12,
  kDxfObjectId = 13,
  kDxfSoftPointerId = 14,
  kDxfHardPointerId = 15,
  kDxfSoftOwnershipId = 16,
  kDxfHardOwnershipId = 17,
  kDxfInt64 = 18,
};

// The kind of a group code; 0 for every code outside -6..479, 1000..1071 and 5000..5020.
OdDxfCodeKind odDxfGroupCodeKind(int groupCode);

// Kind groupings used by readers and writers.
inline bool odDxfIsTextKind(int kind) { return kind == kDxfName || kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle; }
inline bool odDxfIsIdKind(int kind) { return kind >= kDxfObjectId && kind <= kDxfHardOwnershipId; }
