// OdDbObject: the base of every persistent class: identity, open state, erase and close.
#pragma once
#include "database/objects/OdDbHandle.h"
#include "database/filers/OdResBuf.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbObjectImpl;
class OdGeMatrix3d;

class OdDbObject : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObject);

  enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

  // The count lives in the implementation. Releasing the reference next to the stub's
  // closes a resident object; the last reference of a non-resident one deletes it.
  void addRef() override;
  void release() override;
  OdInt32 numRefs() const override;

  // Each raises OdError 61 (not opened for read) unless the object is read-enabled.
  OdDbObjectId objectId() const;
  OdDbObjectId ownerId() const;
  // Write check first; OdError 138 when the object is not resident.
  virtual void setOwnerId(const OdDbObjectId& owner);
  OdDbDatabase* database() const;
  OdDbHandle handle() const;
  bool isDatabaseResident() const;
  bool isErased() const;
  bool isEraseStatusToggled() const;

  // Flag queries without an open check.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isNotifying() const;
  bool isUndoing() const;
  bool isNewObject() const;
  bool isModified() const;
  bool isModifiedGraphics() const;
  bool isFilledByCopy() const;
  void setFilledByCopy();

  // OdError 61 unless read-enabled; returns the implementation.
  OdDbObjectImpl* assertReadEnabled() const;
  // OdError 62 unless write-enabled; then records the change.
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  // OdError 12 (invalid open state) unless notify-enabled.
  void assertNotifyEnabled() const;
  // True counts one more suppression of undo recording, false one less (not below 0).
  void disableUndoRecording(bool disable);
  // 62 unless write-enabled, 61 unless read-enabled; null without a database undo filer.
  OdDbDwgFiler* undoFiler();

  // The extended data of one application (all for an empty name), or null; 61 unless read-enabled.
  OdResBufPtr xData(const OdString& application = OdString()) const;
  // Replaces the data of each application in the chain (each starts at a 1001); 62 unless
  // write-enabled, 68 when the chain does not start with a 1001.
  OdResult setXData(const OdResBuf* chain);
  // Transforms the positional extended-data items; 61 unless read-enabled, 62 unless
  // write-enabled when there is extended data.
  void xDataTransformBy(const OdGeMatrix3d& m);

  void upgradeOpen();
  void downgradeOpen();
  // 122 without an id; a code from the erase hook unchanged.
  OdResult erase(bool erasing = true);

  // Called before every open through the id; a non-zero code refuses it.
  virtual OdResult subOpen(OpenMode mode);
  // Called when a write-open object goes back to read or closes.
  virtual void subClose();
  // Called before erase or un-erase; a non-zero code stops it.
  virtual OdResult subErase(bool erasing);
  // The sequence run when an object open for write is closed.
  virtual void closeAfterWrite();

protected:
  explicit OdDbObject(OdDbObjectImpl* impl);
  ~OdDbObject() override;

  template <class, class>
  friend class OdObjectWithImpl;
  friend class OdDbObjectImpl;
  OdDbObjectImpl* m_pImpl;
};
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;
