// OdBrVertex: the handle of a vertex.
#pragma once
#include "modeler/brep/OdBrEntity.h"

class OdGePoint3d;

class OdBrVertex : public OdBrEntity
{
public:
  ~OdBrVertex() override;
  // The vertex position into point; false when the vertex has no point. Throws OdBrException
  // (10) on a null handle.
  bool getPoint(OdGePoint3d& point) const;
};
