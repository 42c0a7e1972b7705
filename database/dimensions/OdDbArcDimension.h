// OdDbArcDimension (DXF record "ARC_DIMENSION"): the dimension of an arc's length.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbArcDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbArcDimension);
  ODDB_DECLARE_FILING;

  // A point on the dimension arc (the definition point), the extension-line points, the arc's
  // centre, whether a part of the arc is measured, the two arc values the block's rebuild
  // uses, and the leader.
  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& value);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& value);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& value);
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& value);
  bool isPartial() const;
  void setIsPartial(bool value);
  double arcStartParam() const;
  void setArcStartParam(double value);
  double arcEndParam() const;
  void setArcEndParam(double value);
  bool hasLeader() const;
  void setHasLeader(bool value);
  OdGePoint3d leader1Point() const;
  void setLeader1Point(const OdGePoint3d& value);
  OdGePoint3d leader2Point() const;
  void setLeader2Point(const OdGePoint3d& value);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbArcDimension(OdDbObjectImpl* impl);
  ~OdDbArcDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbArcDimension> OdDbArcDimensionPtr;
