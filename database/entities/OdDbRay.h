// OdDbRay: the ray entity: a half-infinite line from a base point along a unit direction. The
// parameter of a point is its distance from the base point along the direction (0 at the base).
#pragma once
#include "database/entities/OdDbCurve.h"
#include "database/entities/OdDbRayMembers.h"

class OdDbRay : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbRay);

  ODDB_RAY_MEMBERS

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRay(OdDbObjectImpl* impl);
  ~OdDbRay() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRay> OdDbRayPtr;
