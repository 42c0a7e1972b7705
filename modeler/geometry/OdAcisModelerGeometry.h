// OdAcisModelerGeometry: the modeler body of the module "ModelerGeometry": one ACIS data set
// read into the ACIS model, written in the version and format each file asks.
#pragma once
#include "database/modeler/OdModelerGeometry.h"
#include "modeler/acis/AcisFile.h"

class OdAcisModelerGeometry : public OdModelerGeometry
{
public:
  // Reads the data set; false with the reason when it does not read or holds two bodies.
  bool read(const std::string& data, std::string& reason);

  int acisVersion() const override;
  bool writeAcis(OdUInt32 word, std::string& out, std::string& reason) const override;
  int edges(OdArray<OdModelerEdge>& out) const override;

  const ACIS::File& file() const { return m_file; }

private:
  ACIS::File m_file;
};
