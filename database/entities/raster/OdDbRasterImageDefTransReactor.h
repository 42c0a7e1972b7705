// OdDbRasterImageDefTransReactor: the object reactor class of image definitions moved between
// drawings. Only its run-time class exists: nothing makes one, and a reactor of this class
// reacts to nothing (every notification is the object reactor's own, which does nothing).
#pragma once
#include "database/objects/OdDbObjectReactor.h"

class OdDbRasterImageDefTransReactor : public OdDbObjectReactor
{
public:
  KIT_RX_DECLARE(OdDbRasterImageDefTransReactor);

protected:
  OdDbRasterImageDefTransReactor() = default;
};
