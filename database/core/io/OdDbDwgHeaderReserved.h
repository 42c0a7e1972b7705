// The values of a DWG header record that are no header variables: the reserved values at
// its start, the viewport entity id and the two orthographic UCS references. The database
// keeps them as read and writes them back unchanged. Also the paper-space block record id
// recorded by file filing.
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
  OdDbObjectId pucsOrthoRef;
  OdDbObjectId ucsOrthoRef;
  OdDbObjectId recordedPaperSpaceId;
};
