// OdBinaryData: a copy-on-write byte array.
#pragma once
#include "runtime/OdArray.h"
#include "platform/PlatformTypes.h"

typedef OdArray<OdUInt8> OdBinaryData;
