// ExCustProxyEntity: a proxy entity that draws a label after its kept graphics. Once the custom
// entity classes are installed (ExCustomEntityClasses.h) every proxy entity the kit makes
// through its class is one; it reports and files as the proxy entity.
#pragma once
#include "database/proxy/OdDbProxyEntity.h"

class ExCustProxyEntity : public OdDbProxyEntity
{
public:
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // Makes the proxy-entity class build this class (OdError 312 when it does already).
  static void install();
  // Gives the proxy-entity class its own constructor back (OdError 254 when not installed).
  static void remove();

protected:
  explicit ExCustProxyEntity(OdDbObjectImpl* impl);
  ~ExCustProxyEntity() override;
  template <class, class>
  friend class OdObjectWithImpl;

private:
  OdString m_label = OdString(u"Custom proxy");
};
