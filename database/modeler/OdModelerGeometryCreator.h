// OdModelerGeometryCreator: the service of the module "ModelerGeometry" that makes modeler
// bodies from ACIS data. The database finds its class under "OdModelerGeometryCreator" in the
// service dictionary (odDbModelerCreatorClass).
#pragma once
#include <string>
#include "database/modeler/OdModelerGeometry.h"

class OdDbEntity;

class OdModelerGeometryCreator : public OdRxObject
{
public:
  // The body of one SAT text or SAB data set; null with the reason when the data does not read
  // or holds more than one body.
  virtual OdModelerGeometryPtr createFromAcis(const std::string& data, std::string& reason) const = 0;
  // One planar region body per closed loop of the curves, appended in the order the loops
  // close (see OdDbRegion::createFromCurves): 0, or the failure with the regions made before it.
  virtual OdResult regionsFromCurves(const OdArray<OdDbEntity*>& curves, OdArray<OdModelerGeometryPtr>& regions) const
  {
    return eNotImplementedYet;
  }
};
typedef OdSmartPtr<OdModelerGeometryCreator> OdModelerGeometryCreatorPtr;
