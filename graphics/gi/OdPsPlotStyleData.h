// The plot style record a graphics context fills for an object's colour index or plot style
// name: what the plot style table makes of the object's colour, lineweight and screening. The
// default record (no plot style) leaves the object as it is.
#pragma once
#include "platform/PlatformTypes.h"

class OdPsPlotStyleData
{
public:
  enum Flags : OdUInt32
  {
    kGrayscale = 0x2,  // the colour becomes its grey
    kNotWhite = 0x4    // set for every resolved colour but pure white
  };
  // RGB white with the true-colour method: the object's own colour.
  static const OdUInt32 kObjectColor = 0xC2FFFFFF;

  OdUInt32 color = kObjectColor;  // a packed colour, method byte on top
  OdUInt32 flags = 0;
  OdUInt16 screening = 100;       // percent of the colour over the background
  double lineweight = -1.0;       // millimetres; negative: the object's own lineweight
  OdUInt32 endStyle = 73;
};
