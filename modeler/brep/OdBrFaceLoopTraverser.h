// OdBrFaceLoopTraverser: the loops of a face.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrFace;
class OdBrLoop;

class OdBrFaceLoopTraverser : public OdBrTraverser
{
public:
  OdBrFaceLoopTraverser();
  // Starts at the face's first loop: 2 when face is not a face, 5 when it has no loop.
  int setFace(const OdBrFace& face);
  // Starts again at loop under the same face: 5 without a face or a loop.
  int setLoop(const OdBrLoop& loop);
  // Starts at loop under its face: 5 when it is not a loop or has no face.
  int setFaceAndLoop(const OdBrLoop& loop);
  OdBrFace getFace() const;
  OdBrLoop getLoop() const;
};
