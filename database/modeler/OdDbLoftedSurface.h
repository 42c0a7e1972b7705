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
  // The surface lofted through the cross sections (two or more), steered by the guides and the
  // path when given, with the options and the flag filed among them: 5 for fewer cross sections
  // or a null curve, else 3 (the modeler lofts no surface; the surface unchanged).
  OdResult createLoftedSurface(const OdArray<OdDbEntity*>& crossSections, const OdArray<OdDbEntity*>& guides,
                               const OdDbEntity* path, const OdDbLoftOptions& options, bool extraFlag);
  // Lofts the surface again from its stored curves with the options, kept when that succeeds:
  // 5 without two stored cross sections, else 3 as above.
  OdResult setLoftOptions(const OdDbLoftOptions& options);

protected:
  explicit OdDbLoftedSurface(OdDbObjectImpl* impl);
  ~OdDbLoftedSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLoftedSurface> OdDbLoftedSurfacePtr;
