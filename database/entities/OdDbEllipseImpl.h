// The implementation of the ellipse. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGePoint3d.h"

class OdDbAuditInfo;
class OdDbObject;

// The ellipse is its own elliptical arc.
class OdDbEllipseImpl : public OdDbCurveImpl, public OdGeEllipArc3d
{
public:
  // The arc from the centre, the major axis vector, the normal, the radius ratio and the two
  // parameters of a file; raises eInvalidInput for a zero major axis. With audit information a major axis
  // that is not perpendicular to the normal is reported as adjusted.
  void setFromFile(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& normal,
                   double ratio, double startParam, double endParam, OdDbAuditInfo* info, OdDbObject* object);
  // R12 and older have no ellipses: the ellipse is replaced by its R12 parts (one entity, or a
  // reference to an anonymous block of them).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbEllipse, OdDbEllipseImpl);

// Valid radius ratios: 1e-6 to 1 + 1e-10.
bool odDbIsValidRadiusRatio(double ratio);
