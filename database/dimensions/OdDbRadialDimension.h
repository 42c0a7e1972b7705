// OdDbRadialDimension: the radius dimension.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbRadialDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbRadialDimension);
  ODDB_DECLARE_FILING;

  // The centre (the definition point), the point on the curve and the leader length.
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& value);
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& value);
  double leaderLength() const;
  void setLeaderLength(double value);

  // The extension arc (in extended data): its start and end angles; setting one shows it.
  bool isExtensionArcOn() const;
  double extensionArcStartAngle() const;
  void setExtensionArcStartAngle(double angle);
  double extensionArcEndAngle() const;
  void setExtensionArcEndAngle(double angle);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRadialDimension(OdDbObjectImpl* impl);
  ~OdDbRadialDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRadialDimension> OdDbRadialDimensionPtr;
