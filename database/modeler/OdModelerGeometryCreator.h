// OdModelerGeometryCreator: the service of the module "ModelerGeometry" that makes modeler
// bodies from ACIS data. The database finds its class under "OdModelerGeometryCreator" in the
// service dictionary (odDbModelerCreatorClass).
#pragma once
#include <string>
#include "database/modeler/OdModelerGeometry.h"

class OdModelerGeometryCreator : public OdRxObject
{
public:
  // The body of one SAT text or SAB data set; null with the reason when the data does not read
  // or holds more than one body.
  virtual OdModelerGeometryPtr createFromAcis(const std::string& data, std::string& reason) const = 0;
};
typedef OdSmartPtr<OdModelerGeometryCreator> OdModelerGeometryCreatorPtr;
