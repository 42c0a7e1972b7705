// OdDbObjectImpl: the state of every database object: count, identity, open state and flags,
// reactors, extension dictionary and extended data. Internal to database/.
#pragma once
#include <atomic>
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObjectExtras.h"
#include "database/objects/OdDbObjectId.h"
#include "database/objects/OdDbObjectReactor.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdArray.h"
#include "runtime/OdSlabPool.h"

class OdDbAuditInfo;
class OdDbContextDataManager;
class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbFiler;
class OdDbObject;
class OdDbXDataBuffer;
class OdEntityContainer;
class OdEntitySeqEndContainer;
class OdProxyStuff;
class OdRxClass;

// The implementation class of an object class, named once beside it:
// ODDB_IMPL_OF(OdDbLayout, OdDbLayoutImpl). implOf, readImpl and writeImpl below find it.
template <class Object>
struct OdDbImplOf;
#define ODDB_IMPL_OF(Object, Impl) \
  class Object;                    \
  template <>                      \
  struct OdDbImplOf<Object>        \
  {                                \
    typedef Impl type;             \
  }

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

// Opcodes of the object base's undo records.
enum OdDbObjectUndoOpcode : OdInt16
{
  kOdDbUndoErase = 0,
  kOdDbUndoUnerase = 1,
  kOdDbUndoUneraseToggled = 2,
  kOdDbUndoEraseToggled = 3,
  kOdDbUndoHandOver = 4,
  kOdDbUndoSwapIds = 5,  // + 1 with extended data, + 2 with the extension dictionary
  kOdDbUndoSteps = 9,
  kOdDbUndoXlateIds = 10,
  kOdDbUndoMarker = 11,
};

// The object of an id as it stands in memory, for reading a field without opening it; null when
// an open would have more to do: the id is null or leads nowhere, the object must be loaded,
// its database shares objects between threads, or object overrules are installed. The caller
// then opens the object.
const OdDbObject* odDbObjectInMemory(const OdDbObjectId& id);

// The class of an undo record, kept in the undo stream as the descriptor's address.
void odDbWriteUndoClass(OdDbDwgFiler* filer, const OdRxClass* cls);
OdRxClass* odDbReadUndoClass(OdDbDwgFiler* filer);

class OdDbDictionary;
// Opens the id as a dictionary in the mode, raising the open's error, or the not-that-kind
// error when it holds another class. The extension dictionary and field code share it.
OdSmartPtr<OdDbDictionary> odDbOpenDictionary(const OdDbObjectId& id, int mode, bool openErased = false);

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
  // Whether extended data goes to DXF for a file version: there is some and the version is above 13.
  virtual bool hasXDataFor(OdInt32 version) const;
  // Base: true.
  virtual bool mayBeDroppedWhenErased() const;
  // Whether a change of the object can change what entities measure (their extents): true
  // but for objects that only say how the drawing is viewed or plotted.
  virtual bool changesMeasures() const { return true; }
  // The class written as the object's class; base: the class given.
  virtual OdRxClass* saveAsClass(OdRxClass* cls) const;
  // Checks of the extension dictionary and persistent reactors, then of the extended data.
  virtual void audit(OdDbAuditInfo* info);
  virtual void auditXData(OdDbAuditInfo* info);
  // Called with the owner and its changed sub-object; base: nothing.
  virtual void subObjModified(OdDbObject* owner, const OdDbObject* subObject);
  // Called before the object is written to DXF; base: nothing.
  virtual void beforeDxfOut(OdDbDxfFiler* filer) const;
  // Every common-part DXF group that the base does not take; base: ignored, 0.
  virtual OdResult readUnknownDxfGroup(OdDbDxfFiler* filer, int groupCode, int reserved);
  // The stored data of a proxy; base: none.
  virtual OdProxyStuff* proxyStuff() { return nullptr; }
  // The list of entities the object owns (a block's, a polyline's), or null.
  virtual OdEntityContainer* entityContainer() { return nullptr; }
  // The sequence-ended list of the sub-entities the object owns (a polyline's vertices, a
  // reference's attributes), or null; with make, a reference without one makes its list.
  virtual OdEntitySeqEndContainer* subEntityList(bool make)
  {
    (void)make;
    return nullptr;
  }
  // Before a save (save type 0 DWG, 1 text DXF, 2 binary DXF) and after a load: data the
  // version cannot hold goes to its round-trip form and comes back. Base, before a save: once
  // per save, the object gives its identity to what stands for it in the version (unless
  // its class does that after its own steps), its extension dictionary loses its
  // "ACAD_FIELD" entry for R2000 and older when SAVEROUNDTRIP is off and prepares itself, and
  // the conversion's meter moves on; after a load from R13 or later: the extension dictionary
  // completes itself, and an id that names no dictionary goes.
  virtual void prepareForSave(OdDbObject* object, int saveType, int version);
  virtual void completeLoad(OdDbObject* object, int loadType, int version);
  // Whether this save has prepared the object already (the base preparation marks its stub).
  static bool isPreparedForSave(const OdDbObject* object);
  // The object's preparation, unless this save has prepared it already: an object reached by
  // two walks of a save (its dictionary's and the save's own) is prepared once.
  static void prepareOnceForSave(OdDbObject* object, int saveType, int version);
  // The object's identity, extended data as it chooses and extension dictionary go to the
  // object that its decomposeForSave returns for the version (or names by id); true when
  // there was one.
  bool replaceForSave(OdDbObject* object, int version);
  // Whether the class's own hook gives the identity away after its own steps (whose data the
  // replacement takes along) instead of the base preparation doing it first. Base: false.
  virtual bool replacesAfterOwnSteps() const { return false; }
  // The annotation context data of the object, or null (annotative entities hold one).
  virtual OdDbContextDataManager* contextDataManager() const { return nullptr; }
  // The same without making a map that an entity makes on demand.
  virtual OdDbContextDataManager* contextDataManagerIfMade() const { return nullptr; }

  static OdDbObjectImpl* getImpl(const OdDbObject* object);

  // The extended data of one application (all for an empty name) as a chain, or null.
  OdResBufPtr xData(const OdString& application, bool handlesMode) const;
  // Replaces the data of each application in the chain (each starts at a 1001 with its name,
  // or at a 5006 with its id when byId); an application whose items reach the size limit
  // loses its new data. Marks the extended data modified.
  OdResult setXData(const OdResBuf* chain, bool handlesMode, unsigned limit, bool byId = false);
  // Takes the extended data built aside and marks it modified.
  void storeXData(const OdDbXDataBuffer& updated);

  // The common DWG references (persistent reactors, extension dictionary) and extended data.
  void writeDwgReferences(OdDbDwgFiler* filer) const;
  void readDwgReferences(OdDbDwgFiler* filer);
  void writeDwgXData(OdDbDwgFiler* filer) const;
  void readDwgXData(OdDbDwgFiler* filer, OdDbObject* object);
  void writeDxfXData(OdDbDxfFiler* filer, const OdDbObject* object) const;
  void readDxfXData(OdDbDxfFiler* filer, OdDbObject* object, bool clear);
  // Sizes below 32768 pass; a larger one is reported and false returned.
  bool checkXDataSize(OdDbFiler* filer, OdDbObject* object, unsigned size) const;
  void setOwnerId(const OdDbObjectId& owner);

private:
  OdInt32 keptStep(int which) const;
  // Drops the record when both steps are -1 again.
  void setKeptStep(int which, OdInt32 step);

public:
  // The members go by size, the 16-bit flags and the steps bit last, so that no padding falls
  // between them and a derived implementation's small members fill the room after them.
  std::atomic<OdInt32> m_nRefCounter{1};
  OdInt32 m_undoSuppression = 0;          // undo is recorded only at 0
  OdDbObjectId m_id;                      // null while not resident
  OdDbObjectId m_extensionDictionary;
  OdDbXDataBuffer* m_pXData = nullptr;    // the packed extended data; owned, null when none
  OdDbObjectExtras* m_pExtras = nullptr;  // owned, null until a rarely used field is set
  OdUInt16 m_flags = kOdDbImplInitial;
  bool m_stepsKept = false;               // the open's steps are in the side table

  // The undo and transaction steps of the open (-1: none yet). Only objects open under undo
  // or a transaction have other values, so they are kept beside the objects while they do.
  OdInt32 fullUndoStep() const { return m_stepsKept ? keptStep(0) : -1; }
  OdInt32 modificationStep() const { return m_stepsKept ? keptStep(1) : -1; }
  void setFullUndoStep(OdInt32 step)
  {
    if (step != -1 || m_stepsKept) setKeptStep(0, step);
  }
  void setModificationStep(OdInt32 step)
  {
    if (step != -1 || m_stepsKept) setKeptStep(1, step);
  }
  // Both steps in one look-up of the side table, and both stored at once.
  void getOpenSteps(OdInt32& fullUndo, OdInt32& modification) const;
  void setOpenSteps(OdInt32 fullUndo, OdInt32 modification);

  // The object's database (no reference held): its stub's while resident, else the one given
  // to it (kept in the extras: few objects are given one before they are resident).
  OdDbDatabase* database() const
  {
    if (m_pExtras && m_pExtras->m_databaseGiven) return m_pExtras->m_pDatabase;
    return m_id.isNull() ? nullptr : m_id.stub()->database();
  }
  void setDatabase(OdDbDatabase* database);

  // The rarely used fields, made on first need; the reads answer for none when there are none.
  OdDbObjectExtras& extras();
  const OdDbObjectExtras* extrasIfAny() const { return m_pExtras; }
  const OdArray<OdDbObjectReactorPtr>& transientReactors() const;
  OdArray<OdDbObjectReactorPtr>& transientReactorsForWrite() { return extras().m_transientReactors; }
  // The persistent reactors (few objects have any, so they live in the extras).
  const OdArray<OdDbObjectId>& persistentReactors() const;
  OdArray<OdDbObjectId>& persistentReactorsForWrite() { return extras().m_persistentReactors; }
  void clearPersistentReactors()
  {
    if (m_pExtras) m_pExtras->m_persistentReactors.clear();
  }
  OdRxObject* heldDictionary() const { return m_pExtras ? m_pExtras->m_pHeldDictionary.get() : nullptr; }
  // Hands the held dictionaries over (null when none) and keeps none.
  OdRxObjectPtr takeHeldDictionary();
  void* gsNode() const { return m_pExtras ? m_pExtras->m_pGsNode : nullptr; }
  void setGsNode(void* node)
  {
    if (node || m_pExtras) extras().m_pGsNode = node;
  }
};

// Holds the embedded implementation of a joined object. When the implementation's constructor
// throws, the public part's pointer to it is cleared first: the public destructors that run
// next must not destroy a member that was never built.
template <class TImpl>
struct OdImplHolder
{
  explicit OdImplHolder(OdDbObjectImpl** publicPointer) try : m_Impl() {
  } catch (...) {
    *publicPointer = nullptr;
    throw;
  }
  TImpl m_Impl;
};

// For tests of how a run meets memory running out: from now on `objects` more objects are made,
// then each further one fails as an allocation with no memory left would (negative: no limit,
// as at the start). The objects the limit before had left (-1: none was set).
long odDbSetObjectAllocationLimit(long objects);
// False (and one object counted) while the limit lets another object be made.
bool odDbObjectAllocationRefused() noexcept;

// Joins a public class and its implementation in one block. The public part is built first and
// only keeps the address of the implementation member (for an implementation with several bases,
// the address of its object-implementation part), which is built after it. On the way down the
// public part's pointer is cleared, the implementation is destroyed, then the public part.
// The joined block comes from the kit's object pool (no heap header or rounding per object).
template <class TObject, class TImpl>
class OdObjectWithImpl : public TObject
{
public:
  static void* operator new(std::size_t size) noexcept
  {
    if (odDbObjectAllocationRefused()) return nullptr;
    if (alignof(OdObjectWithImpl) > 8) return ::odMemoryAllocSized(size);
    return ::odPoolAlloc(size);
  }
  // The size is the deleted object's own (its destructor is virtual), the one it was made with.
  static void operator delete(void* block, std::size_t size) noexcept
  {
    if (alignof(OdObjectWithImpl) > 8) ::odMemoryFree(block);
    else ::odPoolFree(block, size);
  }
  static void* operator new[](std::size_t) noexcept = delete;
  static void operator delete[](void*) noexcept = delete;
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
  // The implementation's address goes to the public part before the member is built (the
  // conversion to its object-implementation part is a fixed offset and reads nothing).
  OdObjectWithImpl() : TObject(&m_holder.m_Impl), m_holder(&this->m_pImpl) {}
  ~OdObjectWithImpl() override { this->m_pImpl = nullptr; }

private:
  OdImplHolder<TImpl> m_holder;
};

// The one cast from an object to its class's implementation (no open check), the same behind
// the object's read check, and behind its write check.
template <class Object>
typename OdDbImplOf<Object>::type* implOf(const Object* object)
{
  return static_cast<typename OdDbImplOf<Object>::type*>(OdDbObjectImpl::getImpl(object));
}
template <class Object>
const typename OdDbImplOf<Object>::type* readImpl(const Object* object)
{
  return static_cast<const typename OdDbImplOf<Object>::type*>(object->assertReadEnabled());
}
template <class Object>
typename OdDbImplOf<Object>::type* writeImpl(Object* object, bool autoUndo = true)
{
  object->assertWriteEnabled(autoUndo);
  return implOf(object);
}
