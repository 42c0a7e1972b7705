// OdGsIndirectEntityDataForHatch: the hatch data of the drawing databases' accessor. It keeps
// no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForHatch.h"

class OdGsIndirectEntityDataForHatch : public OdGiIndirectEntityDataForHatch
{
public:
  int dataVersion() const override { return 1; }
  // Every vertex and each bulged segment's arc (a closed polyline loop's closing one too) of
  // the polyline loops; the ends of line edges, the extents of circular and elliptical arc
  // edges and the control points of spline edges.
  bool planeExtents(const OdRxObject* hatch, OdGeExtents2d& extents, double& elevation,
                    OdGeVector3d& normal) const override;
  bool isSolidFill(const OdRxObject* hatch) const override;
};
