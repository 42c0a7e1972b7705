// OdVLObject: the data a "VL" (AutoLISP based) application keeps in a drawing: one text and a
// list of reals and object references. Kept as read and written back unchanged; nothing here
// reads its meaning.
#pragma once
#include "database/objects/OdDbObject.h"

class OdVLObject : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdVLObject);

  // A marker, the text's byte count, then (only when the text is not empty) the values and
  // the text's bytes.
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdVLObject(OdDbObjectImpl* impl);
  ~OdVLObject() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdVLObject> OdVLObjectPtr;
