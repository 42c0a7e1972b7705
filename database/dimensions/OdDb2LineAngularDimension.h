// OdDb2LineAngularDimension: the angular dimension between two lines.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDb2LineAngularDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDb2LineAngularDimension);
  ODDB_DECLARE_FILING;

  // A point on the dimension arc and the two lines' ends (the second line's end is the
  // definition point).
  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& value);
  OdGePoint3d xLine1Start() const;
  void setXLine1Start(const OdGePoint3d& value);
  OdGePoint3d xLine1End() const;
  void setXLine1End(const OdGePoint3d& value);
  OdGePoint3d xLine2Start() const;
  void setXLine2Start(const OdGePoint3d& value);
  OdGePoint3d xLine2End() const;
  void setXLine2End(const OdGePoint3d& value);

  // The extension arc (in extended data).
  bool isExtensionArcOn() const;
  void setExtensionArcOn(bool on);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb2LineAngularDimension(OdDbObjectImpl* impl);
  ~OdDb2LineAngularDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb2LineAngularDimension> OdDb2LineAngularDimensionPtr;
