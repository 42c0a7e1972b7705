// OdDbFullSubentPathWithHandles: a path to a sub-entity (object ids from the outermost
// container to the object, the sub-entity type and index) with a list of handles, as break
// point references keep it. Files itself in DWG: a count of ids (nothing more when 0), the
// ids as soft pointers, type, index, a count of handles and each handle as its text.
#pragma once
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

class OdDbDwgFiler;

class OdDbFullSubentPathWithHandles
{
public:
  OdArray<OdDbObjectId> m_objectIds;
  OdInt32 m_subentType = 0;
  OdInt32 m_subentIndex = 0;
  OdArray<OdDbHandle> m_handles;

  // eOk, or eObjectImproperlyRead (the path left empty) for a count the stream cannot hold.
  OdResult dwgIn(OdDbDwgFiler* filer);
  void dwgOut(OdDbDwgFiler* filer) const;
};
