// OdDbXline: the construction line entity: the infinite line through a base point along a unit
// direction. The parameter of a point is its signed distance from the base point.
#pragma once
#include "database/entities/OdDbCurve.h"
#include "database/entities/OdDbRayMembers.h"

class OdDbXline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbXline);

  ODDB_RAY_MEMBERS

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbXline(OdDbObjectImpl* impl);
  ~OdDbXline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
