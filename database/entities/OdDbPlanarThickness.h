// PlanarThickness: an entity implementation whose thickness is the one of its planar part.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

// Answers and stores the thickness of the planar part.
template <class TEntity>
class PlanarThickness : public TEntity, public OdDb2dEntityImpl
{
public:
  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }
};
