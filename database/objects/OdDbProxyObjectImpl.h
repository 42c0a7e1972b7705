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
  // The proxy's own save preparation (its round-trip record for R14 and older).
  void prepareForSave(OdDbObject* object, int saveType, int version) override
  {
    OdProxyStuff::prepareForSave(object, saveType, version);
  }
};
ODDB_IMPL_OF(OdDbProxyObject, OdDbProxyObjectImpl);
