// OdDbLinkedData: a named database object with a description, the first part of every table
// content object.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdString.h"

class OdDbLinkedData : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbLinkedData);

  virtual OdString name() const;
  virtual void setName(const OdString& name);
  virtual OdString description() const;
  virtual void setDescription(const OdString& description);

  // The two texts; in DXF under "AcDbLinkedData" as groups 1 and 300 (a record without the
  // marker keeps them empty).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbLinkedData(OdDbObjectImpl* impl);
  ~OdDbLinkedData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLinkedData> OdDbLinkedDataPtr;
