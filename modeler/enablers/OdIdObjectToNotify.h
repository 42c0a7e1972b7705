// OdIdObjectToNotify: a list of references to objects of the drawing, each with a 32-bit value,
// kept as data only. DWG files carry the list; copies, undo and DXF carry only the common
// object data, so they leave it empty.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"

class OdIdObjectToNotify : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdIdObjectToNotify);
  struct Entry
  {
    OdDbObjectId object;  // filed as a soft pointer
    OdInt32 value = 0;
  };
  OdUInt32 numEntries() const;
  // The entry of an index; OdError eInvalidIndex past the end.
  Entry entryAt(OdUInt32 index) const;
  void appendEntry(const OdDbObjectId& object, OdInt32 value);

  // From a file filer the count and the entries follow the common fields and are appended to
  // the list; other filer kinds carry nothing more. A count beyond the data left answers
  // eObjectImproperlyRead before anything is allocated.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

protected:
  explicit OdIdObjectToNotify(OdDbObjectImpl* impl);
  ~OdIdObjectToNotify() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdIdObjectToNotify> OdIdObjectToNotifyPtr;
