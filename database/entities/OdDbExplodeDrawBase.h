// OdDbExplodeDrawBase: the base of collectors that draw an entity for explode and take its
// geometry themselves without a conveyor (a multiline's closest point): a world draw on the
// stack (references not counted) that is its own geometry, with a model transform stack
// starting at the identity.
#pragma once
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"

class OdDbExplodeDrawBase : public OdGiWorldDrawImpl
{
public:
  OdDbExplodeDrawBase() { m_transforms.push_back(OdGeMatrix3d()); }
  void addRef() override {}
  void release() override {}

  OdGiRegenType regenType() const override { return kOdGiForExplode; }
  OdGiGeometry& rawGeometry() const override { return const_cast<OdDbExplodeDrawBase&>(*this); }
  OdGiWorldGeometry& geometry() const override { return const_cast<OdDbExplodeDrawBase&>(*this); }

  OdGeMatrix3d getModelToWorldTransform() const override { return m_transforms.back(); }
  OdGeMatrix3d getWorldToModelTransform() const override { return m_transforms.back().inverse(); }
  void pushModelTransform(const OdGeMatrix3d& m) override
  {
    OdGeMatrix3d combined = m_transforms.back();
    combined.postMultBy(m);
    m_transforms.push_back(combined);
  }
  void pushModelTransform(const OdGeVector3d& normal) override { pushModelTransform(OdGeMatrix3d::planeToWorld(normal)); }
  void popModelTransform() override
  {
    if (m_transforms.size() > 1) m_transforms.pop_back();
  }
  void setExtents(const OdGePoint3d*) override {}

protected:
  std::vector<OdGeMatrix3d> m_transforms;
};
