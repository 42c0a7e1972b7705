// OdBrShellFaceTraverser: the faces of a shell.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrShell;
class OdBrFace;

class OdBrShellFaceTraverser : public OdBrTraverser
{
public:
  OdBrShellFaceTraverser();
  // Starts at the first face: 2 when the handle is not a shell, 5 when it has no face.
  int setShell(const OdBrShell& shell);
  // Starts again at face under the same shell: 5 without a shell or a face.
  int setFace(const OdBrFace& face);
  // Starts at face under its shell: 5 when it is not a face or has no shell.
  int setShellAndFace(const OdBrFace& face);
  OdBrShell getShell() const;
  OdBrFace getFace() const;
};
