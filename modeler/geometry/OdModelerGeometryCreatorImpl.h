// The creators of the module "ModelerGeometry": modeler bodies read into the ACIS model.
// OdModelerGeometryCreatorImpl does the reading, writing and region building, and makes every
// body it hands out through newGeometry, which gives none here: alone it reads and builds
// nothing (no body to give: 9). OdModelerGeometryCreatorABImpl makes the ACIS model's bodies
// and is the one the service dictionary names; each instance holds its module loaded.
#pragma once
#include "database/modeler/OdModelerGeometryCreator.h"
#include "runtime/OdRxModule.h"

class OdAcisModelerGeometry;

class OdModelerGeometryCreatorImpl : public OdModelerGeometryCreator
{
public:
  KIT_RX_DECLARE(OdModelerGeometryCreatorImpl);
  OdModelerGeometryPtr createFromAcis(const std::string& data, std::string& reason) const override;
  // The loops of the curves, each made a region body of SAT text of version 700; a loop whose
  // body does not build answers 5, no body from newGeometry 9, an error raised by an entity 144.
  OdResult regionsFromCurves(const OdArray<OdDbEntity*>& curves, OdArray<OdModelerGeometryPtr>& regions) const override;
  // The data set split by body (each part in the version and format read); 144 when it or a
  // part does not read, 9 when newGeometry gives no body; no body for a data set without one.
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
  // The data converted straight over its bytes (ACIS::sabToSat).
  bool sabToSat(const std::string& sab, std::string& sat) const override;
  // None: the class that makes bodies is the AB creator.
  OdModelerGeometryPtr newGeometry() const override;

private:
  // A body of newGeometry read from the data: 0; 9 when newGeometry gives no body of the ACIS
  // model, 5 when the data does not read (with the reason; the body then null).
  OdResult readBody(const std::string& data, OdModelerGeometryPtr& body, std::string& reason) const;
  // writeBodies with the merged data set's unit scale set when scale is given (non-zero).
  OdResult writeMerged(const OdArray<const OdModelerGeometry*>& bodies, OdUInt32 word, double scale, std::string& out,
                       std::string& reason) const;
};

class OdModelerGeometryCreatorABImpl : public OdModelerGeometryCreatorImpl
{
public:
  KIT_RX_DECLARE(OdModelerGeometryCreatorABImpl);
  // Takes a reference on the module that registered the class (none when it is not
  // registered), so that the module stays loaded while the creator lives.
  OdModelerGeometryCreatorABImpl();
  ~OdModelerGeometryCreatorABImpl() override;
  OdModelerGeometryCreatorABImpl(const OdModelerGeometryCreatorABImpl&) = delete;
  OdModelerGeometryCreatorABImpl& operator=(const OdModelerGeometryCreatorABImpl&) = delete;
  // An empty body of the ACIS model.
  OdModelerGeometryPtr newGeometry() const override;

private:
  // The module referenced by the constructor, released by the destructor (the class may be
  // gone from the dictionary by then).
  OdRxModule* m_module = nullptr;
};
