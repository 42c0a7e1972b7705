// The implementation of the context-data base. Internal to database/.
#pragma once
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/OdDbObjectImpl.h"

class OdDbObjectContextDataImpl : public OdDbObjectImpl
{
public:
  OdInt16 m_classVersion = 3;   // DXF 70
  bool m_copyFlag = true;       // filed by in-memory filers only
  bool m_spareFlag = false;     // never filed
  bool m_defaultFlag = false;   // DXF 290
  OdDbObjectContextPtr m_pContext;  // one reference held; not filed

  // Saves to R14 and older: erased, or with SAVEROUNDTRIP on a proxy for a DXF save.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbObjectContextData, OdDbObjectContextDataImpl);
