// The proxy extension objects.
#include "database/module/OdDbProxyExtensions.h"
#include "database/objects/OdDbProxyObject.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// The caller passes an object of the class the extension was found on: no class check.
const OdDbProxyObject* asProxy(const OdDbObject* proxy)
{
  return static_cast<const OdDbProxyObject*>(proxy);
}
}  // namespace

OdUInt32 OdDbProxyObjectExt::proxyFlags(const OdDbObject* proxy) const
{
  return OdUInt32(asProxy(proxy)->proxyFlags());
}

OdString OdDbProxyObjectExt::originalClassName(const OdDbObject* proxy) const
{
  return asProxy(proxy)->originalClassName();
}

OdString OdDbProxyObjectExt::originalDxfName(const OdDbObject* proxy) const
{
  return asProxy(proxy)->originalDxfName();
}

OdString OdDbProxyObjectExt::originalAppName(const OdDbObject* proxy) const
{
  return asProxy(proxy)->applicationDescription();
}

void OdDbProxyObjectExt::references(const OdDbObject* proxy, OdArray<OdDbObjectId>& ids) const
{
  asProxy(proxy)->getReferences(ids);
}

OdDbProxyExt* odDbProxyObjectExt()
{
  static OdStaticRxObject<OdDbProxyObjectExt> s_extension;
  return &s_extension;
}
