// The proxy extension objects that the database module attaches: each answers the facts of
// the class a proxy stands for from the proxy itself.
#pragma once
#include "database/module/OdDbModuleInterfaces.h"

// Forwards to the proxy object's own accessors (static: counting does nothing).
class OdDbProxyObjectExt : public OdDbProxyExt
{
public:
  OdUInt32 proxyFlags(const OdDbObject* proxy) const override;
  OdString originalClassName(const OdDbObject* proxy) const override;
  OdString originalDxfName(const OdDbObject* proxy) const override;
  OdString originalAppName(const OdDbObject* proxy) const override;
  void references(const OdDbObject* proxy, OdArray<OdDbObjectId>& ids) const override;
};

// The one extension object of proxy objects, of static life.
OdDbProxyExt* odDbProxyObjectExt();
