// The reserved values at the start of a DWG header record and the viewport entity id:
// the database keeps them as read and writes them back unchanged.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

struct OdDbDwgHeaderReserved
{
  double doubles[4] = {412148564080.0, 1.0, 1.0, 1.0};
  OdString strings[4] = {OdString(u"m"), OdString(), OdString(), OdString()};
  OdInt32 ints[2] = {0, 0};
  OdInt16 shortValue = 0;
  OdDbObjectId viewportEntityId;
};
