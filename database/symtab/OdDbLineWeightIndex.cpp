/*
 * Turns a weight into its index by linear search and an index back into its weight by range tests.
 */
#include "database/symtab/OdDbLineWeightIndex.h"

namespace
{
const OdInt32 kLineWeights[32] = {0,  5,   9,   13,  15,  18,  20,  25, 30, 35, 40, 50, 53, 60, 70, 80,
                                  90, 100, 106, 120, 140, 158, 200, 211, 0, 0,  0,  0,  0,  -1, -2, -3};
}  // namespace

OdUInt32 odDbLineWeightIndex(OdInt32 lineWeight)
{
  // The first match wins, so weight 0 gives 0, not 24 to 28.
  for (OdUInt32 i = 0; i < 32; ++i)
    if (kLineWeights[i] == lineWeight) return i;
  return 31;
}

OdInt32 odDbLineWeightOfIndex(OdUInt32 index)
{
  if (index < 24) return kLineWeights[index];
  if (index < 28) return 0;
  if (index < 30) return -1;
  if (index == 30) return -2;
  return -3;
}
