// OdDbAlignedDimension: the linear dimension aligned with its extension points.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbAlignedDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbAlignedDimension);
  ODDB_DECLARE_FILING;

  // The extension-line points, the point the dimension line passes through (the definition
  // point) and the oblique angle of the extension lines.
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& value);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& value);
  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& value);
  double oblique() const;
  void setOblique(double value);
  // The jog symbol (in extended data): turning it on without a position places it a quarter
  // of the way from the first to the second extension-line point. Its height: the stored one,
  // else the style's (1.5 without one).
  bool isJogSymbolOn() const;
  void setJogSymbolOn(bool on);
  OdGePoint3d jogSymbolPosition() const;
  void setJogSymbolPosition(const OdGePoint3d& position);
  double jogSymbolHeight() const;
  void setJogSymbolHeight(double height);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAlignedDimension(OdDbObjectImpl* impl);
  ~OdDbAlignedDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAlignedDimension> OdDbAlignedDimensionPtr;
