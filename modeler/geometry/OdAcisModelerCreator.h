// OdAcisModelerCreator: the creator service of the module "ModelerGeometry": modeler bodies
// read into the ACIS model.
#pragma once
#include "database/modeler/OdModelerGeometryCreator.h"

class OdAcisModelerCreator : public OdModelerGeometryCreator
{
public:
  KIT_RX_DECLARE(OdAcisModelerCreator);
  OdModelerGeometryPtr createFromAcis(const std::string& data, std::string& reason) const override;
};
