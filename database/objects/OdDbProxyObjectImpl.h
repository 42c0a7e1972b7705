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
};
