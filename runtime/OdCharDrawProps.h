// OdCharDrawProps: the text properties of one character request, copied by value into
// every character operation of a font.
#pragma once
#include "platform/PlatformTypes.h"

struct OdCharDrawProps
{
  enum Flags : OdUInt16
  {
    kVertical = 0x02,       // vertical text: shape code 14 prefixes run
    kUnderline = 0x04,
    kOverline = 0x08,
    kIncludePenUps = 0x40,  // pen-up moves count for the box
    kPlainShell = 0x80,     // TrueType: shell without face data
    kPolyDraw = 0x100,      // TrueType: outlines with path types
  };

  OdUInt16 flags = 0;
  OdInt32 reserved1 = 0;
  double trackingFactor = 0.0;  // multiplies the advance's x
  OdUInt16 quality = 50;        // text quality in percent
  OdInt32 reserved2 = 0;
};
