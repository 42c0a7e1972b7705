// The deep-clone and wblock-clone filers: memory filers that know the id mapping of the clone
// they serve, so that an object filing itself can ask how it is being copied.
#pragma once
#include "database/objects/OdDbDwgMemoryFiler.h"

class OdDbIdMapping;

class OdDbDeepCloneFiler : public OdDbDwgMemoryFiler
{
public:
  KIT_RX_DECLARE(OdDbDeepCloneFiler);
  OdDbDeepCloneFiler() { setFilerKind(kDeepCloneFiler); }

  // The mapping is not owned: the clone that creates the filer keeps it alive longer.
  OdDbIdMapping* idMapping() const { return m_pMapping; }
  void setIdMapping(OdDbIdMapping* mapping) { m_pMapping = mapping; }

private:
  OdDbIdMapping* m_pMapping = nullptr;
};
typedef OdSmartPtr<OdDbDeepCloneFiler> OdDbDeepCloneFilerPtr;

class OdDbWblockCloneFiler : public OdDbDeepCloneFiler
{
public:
  KIT_RX_DECLARE(OdDbWblockCloneFiler);
  OdDbWblockCloneFiler() { setFilerKind(kWblockCloneFiler); }
};

// The clone context of the mapping behind a wblock or deep-clone filer; -1 for another memory
// filer (it holds no mapping); OdError_NotThatKindOfClass for any other filer.
int odDbCloneFilerContext(OdDbDwgFiler* filer);
