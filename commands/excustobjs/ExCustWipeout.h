// ExCustWipeout: a wipeout that draws its label after the wipeout. Once installed every
// wipeout the kit makes through its class is one; it reports and files as the wipeout, its
// label only through the non-file filers.
#pragma once
#include "database/entities/raster/OdDbWipeout.h"

class ExCustWipeout : public OdDbWipeout
{
public:
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdRxClass* saveAsClass(OdRxClass* cls) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

  static void install();
  static void remove();

protected:
  explicit ExCustWipeout(OdDbObjectImpl* impl);
  ~ExCustWipeout() override;
  template <class, class>
  friend class OdObjectWithImpl;

private:
  OdString m_label = OdString(u"Custom wipeout");
};
