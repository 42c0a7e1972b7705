// The proxy extension objects.
#include "database/module/OdDbProxyExtensions.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Forwards each question to the proxy's accessor of the same meaning. The caller passes an
// object of the class the extension was found on: no class check.
template <class Proxy>
class ProxyExtOf : public OdDbProxyExt
{
public:
  OdUInt32 proxyFlags(const OdDbObject* proxy) const override { return OdUInt32(of(proxy)->proxyFlags()); }
  OdString originalClassName(const OdDbObject* proxy) const override { return of(proxy)->originalClassName(); }
  OdString originalDxfName(const OdDbObject* proxy) const override { return of(proxy)->originalDxfName(); }
  OdString originalAppName(const OdDbObject* proxy) const override { return of(proxy)->applicationDescription(); }
  void references(const OdDbObject* proxy, OdArray<OdDbObjectId>& ids) const override { of(proxy)->getReferences(ids); }

private:
  static const Proxy* of(const OdDbObject* proxy) { return static_cast<const Proxy*>(proxy); }
};
}  // namespace

OdDbProxyExt* odDbProxyObjectExt()
{
  static OdStaticRxObject<ProxyExtOf<OdDbProxyObject>> s_extension;
  return &s_extension;
}

OdDbProxyExt* odDbProxyEntityExt()
{
  static OdStaticRxObject<ProxyExtOf<OdDbProxyEntity>> s_extension;
  return &s_extension;
}
