// OdAcisModelerGeometry: the modeler body of the module "ModelerGeometry": one ACIS data set
// read into the ACIS model, written in the version and format each file asks.
#pragma once
#include "database/modeler/OdModelerGeometry.h"
#include <memory>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"

class OdBrepRenderer;

class OdAcisModelerGeometry : public OdModelerGeometry
{
public:
  // Reads the data set; false with the reason when it does not read or holds two bodies.
  bool read(const std::string& data, std::string& reason);

  int acisVersion() const override;
  bool writeAcis(OdUInt32 word, std::string& out, std::string& reason) const override;
  int edges(OdArray<OdModelerEdge>& out) const override;
  // Through the B-rep renderer; false when the renderer does not draw the mode or the model
  // failed on the way (what was drawn before stays).
  bool draw(OdGiCommonDraw* context, unsigned mode) const override;
  int bodyKind() const override;
  // Through the model's face copy; a copy that does not write fails with 144.
  OdResult explodeFaces(std::vector<OdModelerFacePart>& parts, std::string& reason) const override;
  // Green's sums over the loops of each planar face in its plane (a face's holes run against
  // its outer loop), scaled by the body's transform.
  OdResult getArea(double& area) const override;
  OdResult getPerimeter(double& perimeter) const override;
  OdResult getPlane(OdGePoint3d& origin, OdGeVector3d& normal) const override;
  // The matrix composed with the body's transform record; 144 for a body whose records do not
  // go to SAT text (the body then unchanged).
  OdResult transformBy(const OdGeMatrix3d& matrix, std::string& reason) override;

  const ACIS::File& file() const { return m_file; }

  OdAcisModelerGeometry();
  ~OdAcisModelerGeometry() override;

private:
  ACIS::File m_file;
  OdBrBrep m_brep;                             // on m_file
  std::unique_ptr<OdBrepRenderer> m_renderer;  // draws m_brep
};
