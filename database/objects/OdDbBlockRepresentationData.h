// OdDbBlockRepresentationData: which block table record a block representation of the
// dynamic-block machinery stands for (a version and the block's id). A plain data holder.
// Not registered by the database module: the classes' own rxInit and rxUninit register and
// remove it, so that drawings of this system keep such records as proxies.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbBlockRepresentationData : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbBlockRepresentationData);

  OdInt16 version() const;
  OdDbObjectId blockId() const;
  // The object must be open for write.
  void setBlockId(const OdDbObjectId& id);

  // The common object fields, the version (16 bits) and the block as a hard pointer.
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockRepresentationData(OdDbObjectImpl* impl);
  ~OdDbBlockRepresentationData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockRepresentationData> OdDbBlockRepresentationDataPtr;
