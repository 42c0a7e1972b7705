// OdGiIndirectEntityDataForHatch: what the graphics system asks about a hatch. The hatch
// argument is the hatch or a drawable that stands for it.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataBase.h"

class OdGeExtents2d;
class OdGeVector3d;
class OdRxObject;

class OdGiIndirectEntityDataForHatch : public OdGiIndirectEntityDataBase
{
public:
  // The extents of the loops in the hatch's plane, with the plane's elevation and normal;
  // false (the outputs unchanged) when the loops give no extents or for no hatch.
  virtual bool planeExtents(const OdRxObject* hatch, OdGeExtents2d& extents, double& elevation,
                            OdGeVector3d& normal) const = 0;
  // The hatch is a solid fill (false for no hatch).
  virtual bool isSolidFill(const OdRxObject* hatch) const = 0;
};
