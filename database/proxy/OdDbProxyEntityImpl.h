// OdDbProxyEntityImpl: the entity state of a proxy entity followed by its proxy data. Internal.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbProxyData.h"

class OdDbProxyEntityImpl : public OdDbEntityImpl, public OdProxyStuff
{
public:
  OdDbProxyEntityImpl();
  OdDbObjectPtr openOwnObject() const override;
  // The holder of the graphics is the entity part.
  void* graphicsOwner() const override { return const_cast<OdDbProxyEntityImpl*>(this); }
  OdBinaryData* graphicsBuffer() override { return &graphicsDataForWrite(); }
  OdProxyStuff* proxyStuff() override { return this; }
  OdRxClass* saveAsClass(OdRxClass* cls) const override;
  // The entity's preparation, then, for R13 and later, the proxy data's (R12 and older have no
  // proxies: the proxy is replaced by a block of its exploded graphics there).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  OdInt32 m_graphicsMetafileType = 0;
};
ODDB_IMPL_OF(OdDbProxyEntity, OdDbProxyEntityImpl);
