// OdModelerGeometryCreator: the service of the module "ModelerGeometry" that makes modeler
// bodies from ACIS data. The database registers this interface class; the module registers
// its creators under it and names the class to make under "OdModelerGeometryCreator" in the
// service dictionary, where the database finds it (odDbModelerCreatorClass).
#pragma once
#include <string>
#include "database/modeler/OdModelerGeometry.h"

class OdDbEntity;

class OdModelerGeometryCreator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdModelerGeometryCreator);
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
  // The bodies of the 3D solids, bodies and regions of the list (other objects passed over,
  // and so is one whose body does not read or does not write) as one data set in the version
  // and format of the word (as writeBodies'), in list order. Each body goes as a copy that
  // carries its entity's colour on the faces and edges without one, and on every coloured
  // face and edge an RGB colour as well (by layer: the colour of the entity's layer). The
  // first entity in a database sets the unit scale: 1.0 for a metric drawing (MEASUREMENT 1),
  // else 25.4. 0, or the failure with the reason (out then unspecified).
  virtual OdResult entitiesToStream(const OdArray<OdSmartPtr<OdDbEntity>>& entities, OdUInt32 word, std::string& out,
                                    std::string& reason) const
  {
    reason = "the modeler does not write entities";
    return eNotImplementedYet;
  }
  // The SAT text that a body read from the SAB data (of one body) writes in its own version,
  // made without building the body; false when the creator does not take the data (a body
  // then converts it).
  virtual bool sabToSat(const std::string& sab, std::string& sat) const { return false; }
  // A new modeler body holding nothing; null when the creator makes none.
  virtual OdModelerGeometryPtr newGeometry() const { return OdModelerGeometryPtr(); }
};
typedef OdSmartPtr<OdModelerGeometryCreator> OdModelerGeometryCreatorPtr;
