// OdAcisModelerCreator: the creator service of the module "ModelerGeometry": modeler bodies
// read into the ACIS model.
#pragma once
#include "database/modeler/OdModelerGeometryCreator.h"

class OdAcisModelerCreator : public OdModelerGeometryCreator
{
public:
  KIT_RX_DECLARE(OdAcisModelerCreator);
  OdModelerGeometryPtr createFromAcis(const std::string& data, std::string& reason) const override;
  // The loops of the curves, each made a region body of SAT text of version 700; a loop whose
  // body does not build answers 5, an error raised by an entity 144.
  OdResult regionsFromCurves(const OdArray<OdDbEntity*>& curves, OdArray<OdModelerGeometryPtr>& regions) const override;
  // The data set split by body (each part in the version and format read); 144 when it or a
  // part does not read; no body for a data set without one.
  OdResult bodiesFromAcis(const std::string& data, OdArray<OdModelerGeometryPtr>& bodies,
                          std::string& reason) const override;
  // Each body written in the word's version and format and the parts merged in order; 144 when
  // one cannot be written so or the whole does not read.
  OdResult writeBodies(const OdArray<const OdModelerGeometry*>& bodies, OdUInt32 word, std::string& out,
                       std::string& reason) const override;
};
