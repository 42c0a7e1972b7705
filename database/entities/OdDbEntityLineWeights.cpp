// The lineweight index forms of entities.
#include "database/entities/OdDbEntityLineWeights.h"

namespace
{
const OdInt16 kWeights[24] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

int standardIndex(OdInt16 lineWeight)
{
  for (int i = 0; i < 24; ++i)
    if (kWeights[i] == lineWeight) return i;
  return -1;
}
}  // namespace

OdInt16 odDbEntityLineWeightOfIndex(OdUInt32 index)
{
  if (index < 24) return kWeights[index];
  switch (index) {
  case 28:
  case 29: return -1;
  case 30: return -2;
  case 31: return -3;
  default: return 0;
  }
}

OdUInt8 odDbEntityLineWeightIndex(OdInt16 lineWeight)
{
  const int standard = standardIndex(lineWeight);
  if (standard >= 0) return OdUInt8(standard);
  switch (lineWeight) {
  case -1: return 29;
  case -2: return 30;
  case -3: return 31;
  default: return 255;
  }
}
