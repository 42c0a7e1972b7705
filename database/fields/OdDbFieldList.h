// OdDbFieldList: the ids of the database-resident fields of a drawing, kept under
// "ACAD_FIELDLIST" in the named-objects dictionary; the field engine finds them there.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"

class OdDbFieldList : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbFieldList);

  OdUInt32 count() const;
  // Raises eInvalidIndex past the end.
  OdDbObjectId idAt(OdUInt32 index) const;
  // Appends the id unless it is listed already; needs write access.
  OdResult add(const OdDbObjectId& fieldId);
  // Takes the id out when listed; needs write access. The list's form of detaching a field.
  OdResult removeField(const OdDbObjectId& fieldId) override;
  using OdDbObject::removeField;
  OdResult remove(const OdDbObjectId& fieldId) { return removeField(fieldId); }

  // The common object fields, then the ids.
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFieldList(OdDbObjectImpl* impl);
  ~OdDbFieldList() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFieldList> OdDbFieldListPtr;
