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
  // Each entity's body copied through SAT text of its own version, the copy stamped and
  // converted, then written as writeBodies does with the unit scale on the merged data set.
  OdResult entitiesToStream(const OdArray<OdSmartPtr<OdDbEntity>>& entities, OdUInt32 word, std::string& out,
                            std::string& reason) const override;
  // An empty body of the ACIS model.
  OdModelerGeometryPtr newGeometry() const override;

private:
  // writeBodies with the merged data set's unit scale set when scale is given (non-zero).
  OdResult writeMerged(const OdArray<const OdModelerGeometry*>& bodies, OdUInt32 word, double scale, std::string& out,
                       std::string& reason) const;
};
