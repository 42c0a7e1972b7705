// OdDbLoftedSurface: the surface lofted through cross-section curves, optionally steered by
// guide curves or a path; it keeps the curves, the transform applied since and the loft options
// beside the body.
#pragma once
#include "database/modeler/OdDbSurface.h"

class OdDbLoftOptions;

class OdDbLoftedSurface : public OdDbSurface
{
public:
  KIT_RX_DECLARE(OdDbLoftedSurface);
  ODDB_DECLARE_FILING;

  int crossSectionCount() const;
  int guideCount() const;
  bool hasPath() const;
  void getLoftOptions(OdDbLoftOptions& options) const;

protected:
  explicit OdDbLoftedSurface(OdDbObjectImpl* impl);
  ~OdDbLoftedSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLoftedSurface> OdDbLoftedSurfacePtr;
