// One pair of an id mapping of a deep clone or wblock, as the object base reads and writes it.
#pragma once
#include "database/objects/OdDbObjectId.h"

struct OdDbCloneIdPair
{
  OdDbObjectId key;
  OdDbObjectId value;
  bool cloned = false;
  bool primary = false;
  bool ownerTranslated = false;
};
