// OdDbVertex: the base of the vertices of polylines and meshes.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbVertex : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbVertex);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVertex(OdDbObjectImpl* impl);
  ~OdDbVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;
