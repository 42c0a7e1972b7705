// OdSiSelBaseVisitor: a spatial-index visitor of a selection, which carries the region shape of
// the query it serves.
#pragma once
#include "graphics/gs/OdSiSpatialIndex.h"

class OdSiSelBaseVisitor : public OdSiVisitor
{
public:
  virtual const OdSiShape* shape() const = 0;
  virtual void setShape(const OdSiShape* shape) = 0;
};
