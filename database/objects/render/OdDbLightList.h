// OdDbLightList: the lights of a drawing listed by handle and name. The entries are plain
// handles, not references: copies and clones keep them as they are. Saves to R12, and to
// R13 up to R2000 without round-trip data, take the list out of its dictionary.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbLightList : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbLightList);

  OdInt32 version() const;
  int numLights() const;
  // The entry's handle and name; 0 and empty for an index out of range.
  OdUInt64 lightHandleAt(int index) const;
  OdString lightNameAt(int index) const;
  void appendLight(OdUInt64 handle, const OdString& name);

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The groups 90 (version), 90 (count), then 5 and 1 per entry. A later 90 announces the
  // count anew and restarts at the first entry; a handle or name beyond the count, or a record
  // without the subclass marker, gives eBadDxfSequence.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbLightList(OdDbObjectImpl* impl);
  ~OdDbLightList() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLightList> OdDbLightListPtr;
