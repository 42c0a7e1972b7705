// OdDbFilter: the abstract base of the filters a block reference keeps in the "ACAD_FILTER"
// dictionary of its extension dictionary. It has no fields of its own.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbFilter : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbFilter);

  // The class of the index that serves this kind of filter.
  virtual OdRxClass* indexClass() const = 0;

  // The object part, then the subclass marker (and nothing after it).
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFilter(OdDbObjectImpl* impl);
  ~OdDbFilter() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFilter> OdDbFilterPtr;
