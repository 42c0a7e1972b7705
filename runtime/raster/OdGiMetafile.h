// OdGiMetafile: a recorded drawing that the graphics system can replay; known here by its descriptor.
#pragma once
#include "runtime/OdRxObject.h"

class OdGiMetafile : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMetafile);
};
typedef OdSmartPtr<OdGiMetafile> OdGiMetafilePtr;
