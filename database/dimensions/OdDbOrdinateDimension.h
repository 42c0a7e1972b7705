// OdDbOrdinateDimension: the ordinate dimension.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbOrdinateDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbOrdinateDimension);
  ODDB_DECLARE_FILING;

  // The origin (the definition point), the measured point and the leader's end.
  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& value);
  OdGePoint3d definingPoint() const;
  void setDefiningPoint(const OdGePoint3d& value);
  OdGePoint3d leaderEndPoint() const;
  void setLeaderEndPoint(const OdGePoint3d& value);
  // Whether it measures along X (else along Y).
  bool isUsingXAxis() const;
  bool isUsingYAxis() const;
  void useXAxis();
  void useYAxis();

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbOrdinateDimension(OdDbObjectImpl* impl);
  ~OdDbOrdinateDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbOrdinateDimension> OdDbOrdinateDimensionPtr;
