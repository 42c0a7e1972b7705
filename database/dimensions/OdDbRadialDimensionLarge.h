// OdDbRadialDimensionLarge (DXF record "LARGE_RADIAL_DIMENSION"): the jogged radius dimension,
// whose dimension line starts at an override centre and bends at a jog.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbRadialDimensionLarge : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbRadialDimensionLarge);
  ODDB_DECLARE_FILING;

  // The centre (the definition point), the point on the arc, the start of the dimension line
  // and the jog's position.
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& value);
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& value);
  OdGePoint3d overrideCenter() const;
  void setOverrideCenter(const OdGePoint3d& value);
  OdGePoint3d jogPoint() const;
  void setJogPoint(const OdGePoint3d& value);
  // The jog angle: the dimension's DIMJOGANG (with its override).
  double jogAngle() const;
  void setJogAngle(double angle);
  // The extension arc kept in the dimension's extended data: its start and end angles and
  // whether it is shown (setting an angle shows it).
  double radialExtension1() const;
  void setRadialExtension1(double angle);
  double radialExtension2() const;
  void setRadialExtension2(double angle);
  bool hasRadialExtension() const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRadialDimensionLarge(OdDbObjectImpl* impl);
  ~OdDbRadialDimensionLarge() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRadialDimensionLarge> OdDbRadialDimensionLargePtr;
