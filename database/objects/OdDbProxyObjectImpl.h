// OdDbProxyObjectImpl: the object state of a proxy followed by its proxy data. Internal.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"

class OdDbProxyObjectImpl : public OdDbObjectImpl, public OdProxyStuff
{
public:
  OdDbProxyObjectImpl();
  OdDbObjectPtr openOwnObject() const override;
  OdProxyStuff* proxyStuff() override { return this; }
  // The object part's steps, then the proxy's own: before a save its round-trip record for
  // R14 and older, after a load that record taken back (the proxy names its class again).
  void prepareForSave(OdDbObject* object, int saveType, int version) override
  {
    OdDbObjectImpl::prepareForSave(object, saveType, version);
    OdProxyStuff::prepareForSave(object, saveType, version);
  }
  void completeLoad(OdDbObject* object, int loadType, int version) override
  {
    OdDbObjectImpl::completeLoad(object, loadType, version);
    OdProxyStuff::completeLoad(object, loadType, version);
  }
};
ODDB_IMPL_OF(OdDbProxyObject, OdDbProxyObjectImpl);
