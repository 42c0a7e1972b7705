// OdDb3PointAngularDimension: the angular dimension by a vertex and two points.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDb3PointAngularDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDb3PointAngularDimension);
  ODDB_DECLARE_FILING;

  // A point on the dimension arc (the definition point), the extension-line points and the
  // vertex of the measured angle.
  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& value);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& value);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& value);
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& value);

  // The extension arc (in extended data).
  bool isExtensionArcOn() const;
  void setExtensionArcOn(bool on);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3PointAngularDimension(OdDbObjectImpl* impl);
  ~OdDb3PointAngularDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3PointAngularDimension> OdDb3PointAngularDimensionPtr;
