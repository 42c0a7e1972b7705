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
  // Every body of one SAT text or SAB data set, each a modeler body of its own in the order
  // of the data: 0, or the failure with the reason (bodies then unspecified).
  virtual OdResult bodiesFromAcis(const std::string& data, OdArray<OdModelerGeometryPtr>& bodies,
                                  std::string& reason) const
  {
    reason = "the modeler does not read data sets of several bodies";
    return eNotImplementedYet;
  }
  // The bodies as one data set in the ACIS version and format of the word (as
  // OdModelerGeometry::writeAcis's; 0x80000000 numbers the SAT records), in their order; no
  // body gives a data set of none. 0, or the failure with the reason (out then unspecified).
  virtual OdResult writeBodies(const OdArray<const OdModelerGeometry*>& bodies, OdUInt32 word, std::string& out,
                               std::string& reason) const
  {
    reason = "the modeler does not write data sets of several bodies";
    return eNotImplementedYet;
  }
};
typedef OdSmartPtr<OdModelerGeometryCreator> OdModelerGeometryCreatorPtr;
