// OdDbDiametricDimension: the diameter dimension.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbDiametricDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbDiametricDimension);
  ODDB_DECLARE_FILING;

  // The two ends of the measured diameter (the far one is the definition point) and the
  // leader length.
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& value);
  OdGePoint3d farChordPoint() const;
  void setFarChordPoint(const OdGePoint3d& value);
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
  explicit OdDbDiametricDimension(OdDbObjectImpl* impl);
  ~OdDbDiametricDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDiametricDimension> OdDbDiametricDimensionPtr;
