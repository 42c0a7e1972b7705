// OdBrLoop: a loop handle and its face.
#include "modeler/brep/OdBrLoop.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/brep/OdBrFace.h"

// The face handle is built from the loop's owning face and takes over this handle's object-id
// path.
OdBrLoop::~OdBrLoop() = default;

OdBrFace OdBrLoop::getFace() const
{
  OdBrFace face;
  if (const auto* loop = dynamic_cast<const OdIBrLoop*>(checked())) face.setModelEntity(loop->owningFace());
  face.setObjectIdPath(objectIdPath());
  return face;
}
