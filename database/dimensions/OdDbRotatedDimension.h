// OdDbRotatedDimension: the linear dimension at a rotation.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbRotatedDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbRotatedDimension);
  ODDB_DECLARE_FILING;

  // The extension-line points, the point the dimension line passes through (the definition
  // point), the oblique angle of the extension lines and the dimension line's rotation in the
  // dimension plane.
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& value);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& value);
  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& value);
  double oblique() const;
  void setOblique(double value);
  double rotation() const;
  void setRotation(double value);
  // The jog (in extended data): whether its position was set, the position (setting it shows
  // the jog), its angle; resetJogPoint puts it a quarter of the way from the first to the
  // second extension-line point; the effective angle is the stored one, else the style's
  // (1.5 without one).
  bool isJogPositionSet() const;
  OdGePoint3d jogPosition() const;
  void setJogPosition(const OdGePoint3d& position);
  void setJogAngle(double angle);
  void resetJogPoint();
  double effectiveJogAngle() const;
  // The jog shown or not, as on the aligned dimension: turning it on without a position puts
  // it at the point resetJogPoint gives.
  bool isJogSymbolOn() const;
  void setJogSymbolOn(bool on);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRotatedDimension(OdDbObjectImpl* impl);
  ~OdDbRotatedDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;
