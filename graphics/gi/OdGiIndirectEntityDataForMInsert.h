// OdGiIndirectEntityDataForMInsert: what the graphics system asks about a multiple insert
// beyond what it asks of any block reference.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForBlockRef.h"
#include "platform/PlatformTypes.h"

class OdGiIndirectEntityDataForMInsert : public OdGiIndirectEntityDataForBlockRef
{
public:
  // The grid in block units: the spacings divided by the reference's y and x scales, the
  // counts (a count stored as 0 or below is 1). The outputs stay unchanged for no multiple insert.
  virtual void arrayParams(const OdRxObject* reference, double& rowSpacing, double& columnSpacing,
                           OdUInt16& rows, OdUInt16& columns) const = 0;
};
