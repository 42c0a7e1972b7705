// OdDbObjectImpl: the state of every database object: count, identity, open state and flags.
// Internal to database/.
#pragma once
#include <atomic>
#include "database/filers/OdResBuf.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbObject;
class OdDbXDataBuffer;

// Bits of the implementation flag word.
enum OdDbObjectImplFlags : OdUInt16
{
  kOdDbImplProxy = 0x1,
  kOdDbImplFilledByCopy = 0x2,
  kOdDbImplSaveWithClassVersion = 0x4,
  kOdDbImplGraphicsModified = 0x8,
  kOdDbImplXDataModified = 0x10,
  kOdDbImplNew = 0x20,
  kOdDbImplNotifyEnabled = 0x40,
  kOdDbImplNotifying = 0x80,
  kOdDbImplReadEnabled = 0x100,
  kOdDbImplUndoing = 0x200,
  kOdDbImplWriteEnabled = 0x400,
  kOdDbImplErasedAtOpen = 0x800,
  kOdDbImplModifiedInTransaction = 0x1000,
  kOdDbImplModified = 0x2000,
  kOdDbImplEraseToggledByUndo = 0x4000,
  kOdDbImplReserved = 0x8000,
  kOdDbImplKeptWhenClosed = 0x8007,
  kOdDbImplInitial = 0x2520,
};

class OdDbObjectImpl
{
public:
  OdDbObjectImpl();
  virtual ~OdDbObjectImpl();
  OdDbObjectImpl(const OdDbObjectImpl&) = delete;
  OdDbObjectImpl& operator=(const OdDbObjectImpl&) = delete;

  // -1 closed, 0 read, 1 write, 2 notify. Modes add up; only -1 removes them.
  void setOpenMode(int mode);
  // 1 when write-enabled, else 0 when read-enabled, else 2 when notify-enabled, else -1.
  int openMode() const;
  bool flag(OdUInt16 bit) const { return (m_flags & bit) != 0; }
  void setFlag(OdUInt16 bit, bool on) { m_flags = OdUInt16(on ? (m_flags | bit) : (m_flags & ~bit)); }

  // True adds the modified flag; false clears it and the xdata-modified flag.
  virtual void setModified(bool modified);
  // Base: true.
  virtual bool mayBeDroppedWhenErased() const;

  static OdDbObjectImpl* getImpl(const OdDbObject* object);

  // The extended data of one application (all for an empty name) as a chain, or null.
  OdResBufPtr xData(const OdString& application, bool handlesMode) const;
  // Replaces the data of each application in the chain; an application whose items reach the
  // size limit loses its new data. Marks the extended data modified.
  OdResult setXData(const OdResBuf* chain, bool handlesMode, unsigned limit);

  std::atomic<OdInt32> m_nRefCounter{1};
  OdDbObjectId m_id;                      // null while not resident
  OdDbDatabase* m_pDatabase = nullptr;    // no reference held
  OdInt32 m_fullUndoStep = -1;
  OdInt32 m_modificationStep = -1;
  OdInt32 m_undoSuppression = 0;          // undo is recorded only at 0
  OdUInt16 m_flags = kOdDbImplInitial;
  OdDbObjectId m_extensionDictionary;
  OdArray<OdDbObjectId> m_persistentReactors;
  OdDbXDataBuffer* m_pXData = nullptr;    // the packed extended data; owned, null when none
  void* m_pGsNode = nullptr;              // the graphics cache's node; not owned
};

// Joins a public class and its implementation in one block: the implementation lives in the
// object and the public base holds a pointer to it.
template <class TObject, class TImpl>
class OdObjectWithImpl : public TObject
{
public:
  OdObjectWithImpl() : TObject(&m_Impl) {}
  ~OdObjectWithImpl() override { this->m_pImpl = nullptr; }
  TImpl m_Impl;
};
