// OdBrBrepFaceTraverser: the faces of a whole model, in sub-entity order.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrBrep;
class OdBrFace;

class OdBrBrepFaceTraverser : public OdBrTraverser
{
public:
  OdBrBrepFaceTraverser();
  // Starts at the model's first face: 2 when brep is not a model, 5 when it has no face.
  int setBrep(const OdBrBrep& brep);
  // Starts again at face under the same model: 5 without a model or a face.
  int setFace(const OdBrFace& face);
  // Starts at face under the model it belongs to: 5 when it is not a face or has no model.
  int setBrepAndFace(const OdBrFace& face);
  OdBrBrep getBrep() const;
  OdBrFace getFace() const;
};
