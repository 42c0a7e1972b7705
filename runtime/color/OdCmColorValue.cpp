// OdCmColorValue: the packed colour value helpers.
#include "runtime/color/OdCmColorValue.h"

#include "runtime/OdError.h"
#include "runtime/color/OdColorPalette.h"

void OdCmColorValue::setColorMethod(OdUInt32& value, OdUInt8 method)
{
  switch (method) {
    case kByLayer:
    case kByBlock:
    case kByColor:
    case kNone:
      value = OdUInt32(method) << 24;
      break;
    case kByACI:
    case kByPen:
    case kByDgnIndex:
      value = (OdUInt32(method) << 24) | (value & 0xFFFF);
      break;
    case kForeground:
      value = (OdUInt32(kByACI) << 24) | 7;
      break;
    default:
      throw OdError(eInvalidInput);
  }
}

int OdCmColorValue::colorIndex(OdUInt32 value)
{
  switch (colorMethod(value)) {
    case kByLayer: return kACIbyLayer;
    case kByBlock: return kACIbyBlock;
    case kByColor: return lookUpACI(red(value), green(value), blue(value));
    case kByACI:
    case kByDgnIndex: return int(value & 0xFFFF);
    case kByPen:
    case kForeground: return 7;
    case kNone: return kACInone;
    default: return 0;
  }
}

void OdCmColorValue::setColorIndex(OdUInt32& value, OdInt16 index)
{
  const OdUInt16 n = OdUInt16(index);
  if (n > kACInone) throw OdError(eInvalidInput);
  if (n == kACIbyBlock) value = OdUInt32(kByBlock) << 24;
  else if (n == kACIbyLayer) value = OdUInt32(kByLayer) << 24;
  else if (n == kACInone) value = OdUInt32(kNone) << 24;
  else value = (OdUInt32(kByACI) << 24) | n;
}

void OdCmColorValue::setColor(OdUInt32& value, OdUInt32 newValue)
{
  const OdUInt8 method = colorMethod(newValue);
  setColorMethod(value, method);
  switch (method) {
    case kByColor:
      value = (value & 0xFF000000u) | (newValue & 0x00FFFFFFu);
      break;
    case kByACI:
    case kByDgnIndex:
      setColorIndex(value, OdInt16(newValue & 0xFFFF));
      break;
    case kByPen:
      setIndexBits(value, OdUInt16(newValue & 0xFFFF));
      break;
    default:
      break;
  }
}

void OdCmColorValue::setIndexBits(OdUInt32& value, OdUInt16 index)
{
  value = (value & 0xFF000000u) | index;
}

void OdCmColorValue::convertToRGB(OdUInt32& value)
{
  const OdUInt8 method = colorMethod(value);
  if ((method == kByACI || method == kByDgnIndex) && (value & 0xFFFF) < 256) {
    value = (OdUInt32(kByColor) << 24) | lookUpRGB(OdUInt8(value & 0xFF));
  }
}

OdUInt32 OdCmColorValue::lookUpRGB(OdUInt8 index)
{
  // The colour index palette is the dark-background palette, stored red-low; turn it round.
  const OdUInt32 packed = odDarkBackgroundPalette()[index];
  return ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
}

OdUInt8 OdCmColorValue::lookUpACI(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  // Plain squared RGB distance over entries 1-255, the lowest index winning a tie.
  const OdUInt32 rgb = OdUInt32(r) | (OdUInt32(g) << 8) | (OdUInt32(b) << 16);
  return OdUInt8(odNearestWeightedIndex(rgb, odDarkBackgroundPalette(), 1, 1, 1));
}
