// ExCustCircle: a circle that draws its label after the circle. Once installed every circle
// the kit makes through the circle class is one; it reports, and is written to files as, the
// circle. Its label travels through the non-file filers (copy, undo), never through files.
#pragma once
#include "commands/excustobjs/ExCustBaseCircle.h"

class ExCustCircle : public ExCustBaseCircle
{
public:
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdRxClass* saveAsClass(OdRxClass* cls) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

  const OdString& label() const { return m_label; }

  static void install();
  static void remove();

protected:
  explicit ExCustCircle(OdDbObjectImpl* impl);
  ~ExCustCircle() override;
  template <class, class>
  friend class OdObjectWithImpl;

private:
  OdString m_label = OdString(u"Custom circle");
};
