// OdDbObject: the base of every persistent class: identity, open state, erase and close,
// reactors, filing of the common fields, undo records, identity hand-over and audit.
#pragma once
#include "database/objects/OdDbHandle.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbFiler;
class OdDbAuditInfo;
class OdDbObjectImpl;
class OdDbObjectReactor;
class OdGeMatrix3d;
class OdDbXrecord;
class OdDbIdMapping;
struct OdDbCloneIdPair;
typedef OdSmartPtr<OdDbObjectReactor> OdDbObjectReactorPtr;

// The filing entry points a filed class overrides, declared in its class by one line (defined
// by one line in its .cpp, database/filing/OdDbFilingEntryPoints.h): those of DWG and DXF from
// release 13 on, and with _R12 also those of R12 DXF.
#define ODDB_DECLARE_FILING                                \
  OdResult readDwgFields(OdDbDwgFiler* filer) override;    \
  void writeDwgFields(OdDbDwgFiler* filer) const override; \
  OdResult readDxfFields(OdDbDxfFiler* filer) override;    \
  void writeDxfFields(OdDbDxfFiler* filer) const override
#define ODDB_DECLARE_FILING_R12                            \
  ODDB_DECLARE_FILING;                                     \
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override; \
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override

class OdDbObject : public OdGiDrawable
{
public:
  KIT_RX_DECLARE(OdDbObject);

  enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

  // The count lives in the implementation. Releasing the reference next to the stub's
  // closes a resident object; the last reference of a non-resident one deletes it.
  void addRef() override;
  void release() override;
  OdInt32 numRefs() const override;

  // Each raises OdError eNotOpenedForRead unless the object is read-enabled.
  OdDbObjectId objectId() const;
  OdDbObjectId ownerId() const;
  // Write check first; OdError eObjectNotInDatabase when the object is not resident. The graphics-modified
  // flag keeps its value.
  virtual void setOwnerId(const OdDbObjectId& owner);
  OdDbDatabase* database() const;
  OdDbHandle handle() const;
  bool isDatabaseResident() const;
  bool isErased() const;
  bool isEraseStatusToggled() const;

  // The drawable side. An object with an id is persistent (no open check); the id is its
  // stub; the graphics cache keeps its node in the object (the id and the node raise 61 unless
  // read-enabled). As a drawable of its own an object sets no traits (0), draws nothing in the
  // world (true) and nothing per viewport: entities and the records the graphics system draws
  // replace these.
  bool isPersistent() const override;
  OdDbStub* id() const override;
  OdGsCache* gsNode() const override;
  void setGsNode(OdGsCache* node) override;
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;
  void viewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // The drawable the object gives the graphics system as itself: none here; the view records
  // answer themselves.
  virtual OdGiDrawable* drawable();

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

  // OdError eNotOpenedForRead unless read-enabled; returns the implementation.
  OdDbObjectImpl* assertReadEnabled() const;
  // OdError eNotOpenedForWrite unless write-enabled; then records the change: the first change is
  // announced, a new transaction step and the undo record are written.
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  // OdError eInvalidOpenState unless notify-enabled.
  void assertNotifyEnabled() const;
  // True counts one more suppression of undo recording, false one less (not below 0).
  void disableUndoRecording(bool disable);
  // 62 unless write-enabled, 61 unless read-enabled; null without a database, while undo is
  // suppressed, or when the database records no undo.
  OdDbDwgFiler* undoFiler();

  // The extended data of one application (all for an empty name), or null; 61 unless read-enabled.
  virtual OdResBufPtr xData(const OdString& application = OdString()) const;
  // Replaces the data of each application in the chain (each starts at a 1001); 62 unless
  // write-enabled, 68 when the chain does not start with a 1001.
  virtual OdResult setXData(const OdResBuf* chain);
  // Transforms the positional extended-data items; 61 unless read-enabled, 62 unless
  // write-enabled when there is extended data.
  void xDataTransformBy(const OdGeMatrix3d& m);

  void upgradeOpen();
  void downgradeOpen();
  // 122 without an id; a code from the erase hook or an erase overrule unchanged.
  OdResult erase(bool erasing = true);

  // Called before every open through the id; a non-zero code refuses it.
  virtual OdResult subOpen(OpenMode mode);
  // Called when a write-open object goes back to read or closes.
  virtual void subClose();
  // Called before erase or un-erase; a non-zero code stops it.
  virtual OdResult subErase(bool erasing);
  // Called by handOverTo with the new object, and by swapIdWith, before anything moves.
  virtual void handOverHook(OdDbObject* newObject);
  virtual void swapIdHook(const OdDbObjectId& otherId, bool swapXData, bool swapExtDict);

  // Checks the object's references and extended data; repairs when the run fixes errors.
  virtual void audit(OdDbAuditInfo* info);

  // Whole-object filing: the write check or read check, the fields of the most derived
  // class, then the extended data.
  OdResult readDwg(OdDbDwgFiler* filer);
  void writeDwg(OdDbDwgFiler* filer) const;
  virtual OdResult readDxf(OdDbDxfFiler* filer);
  virtual void writeDxf(OdDbDxfFiler* filer) const;
  // Field operations: each class files its own fields after calling its base.
  virtual OdResult readDwgFields(OdDbDwgFiler* filer);
  virtual void writeDwgFields(OdDbDwgFiler* filer) const;
  virtual OdResult readDxfFields(OdDbDxfFiler* filer);
  virtual void writeDxfFields(OdDbDxfFiler* filer) const;
  // Base: 4 (not applicable) and nothing written.
  virtual OdResult readDxfFieldsR12(OdDbDxfFiler* filer);
  virtual void writeDxfFieldsR12(OdDbDxfFiler* filer) const;
  // Base: 1.
  virtual int mergeStyle() const;

  // Replays an undo record of this class's base; OdError eNotThatKindOfClass for a record of another class.
  virtual void replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass);

  // Persistent reactors (ids of other objects, filed with the object).
  virtual void addPersistentReactor(const OdDbObjectId& reactorId);
  virtual void removePersistentReactor(const OdDbObjectId& reactorId);
  OdArray<OdDbObjectId> getPersistentReactors() const;
  bool hasPersistentReactor(const OdDbObjectId& reactorId) const;
  // Transient reactors (read access is enough; each listed reactor holds one reference).
  void addReactor(OdDbObjectReactor* reactor);
  void removeReactor(OdDbObjectReactor* reactor);
  OdArray<OdDbObjectReactorPtr> reactors() const;
  // The first transient reactor whose class is exactly the given one.
  OdDbObjectReactor* findTransientReactor(const OdRxClass* reactorClass) const;

  // Forwards to the implementation's sub-object hook with this object and the changed one.
  virtual void subObjModified(const OdDbObject* subObject);
  // The sequence run when an object open for write is closed.
  virtual void closeAfterWrite();

  // Hooks of an object listed as another object's persistent reactor; all do nothing here.
  virtual void copied(const OdDbObject* object, const OdDbObject* newObject);
  virtual void erased(const OdDbObject* object, bool erasing);
  virtual void cancelled(const OdDbObject* object);
  virtual void openedForModify(const OdDbObject* object);
  virtual void modified(const OdDbObject* object);
  virtual void subObjModified(const OdDbObject* object, const OdDbObject* subObject);
  virtual void modifyUndone(const OdDbObject* object);
  virtual void modifiedXData(const OdDbObject* object);
  virtual void unappended(const OdDbObject* object);
  virtual void reappended(const OdDbObject* object);
  virtual void objectClosed(const OdDbObjectId& id);
  virtual void modifiedGraphics(const OdDbObject* object);

  // With the save-with-class-version flag and a filer version below the class's own: the
  // class version (maintenance not given); otherwise the filer's version and maintenance.
  virtual OdInt32 getObjectSaveVersion(const OdDbFiler* filer, OdInt32* maintenance = nullptr) const;
  // The properties entry: the first properties overrule of the class, else subGetClassID.
  virtual OdResult getClassID(void* classId) const;
  // The class whose DXF name the object is written under.
  virtual OdRxClass* saveAsClass(OdRxClass* cls) const;
  // Per-class query; base: 3 (not implemented yet).
  virtual OdResult subGetClassID(void* classId) const;

  // Copies the fields and extended data of an object of exactly this class (no owner, no
  // owned objects); 20 for a null source, 39 for another class, 40 for another database.
  void copyFrom(const OdRxObject* source) override;
  // This object's identity (id, handle, owner, reactors; optionally extended data and the
  // extension dictionary) goes to a new, non-resident object; 44 when this object is not
  // resident or the new one is.
  void handOverTo(OdDbObject* newObject, bool takeXData = true, bool takeExtDict = true);
  // The object that stands for this one in a file of the version (or the id of one, in
  // replaceId), or null when the object is filed itself; exchangeXData tells whether the
  // extended data go over with the identity. The save's preparation hands the identity over.
  // Base: none.
  virtual OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData);
  // Clone entries: the first object overrule of the class when overruling is on, else the
  // object's own clone bodies.
  OdSmartPtr<OdDbObject> deepClone(OdDbIdMapping* mapping) const;
  OdSmartPtr<OdDbObject> wblockClone(OdDbIdMapping* mapping) const;
  // A clone in the mapping's destination database, filled through the clone filer; null when
  // the object was cloned already (and for wblock in context 3, an object of the paper space).
  virtual OdSmartPtr<OdDbObject> cloneForDeepClone(OdDbIdMapping* mapping) const;
  virtual OdSmartPtr<OdDbObject> cloneForWblock(OdDbIdMapping* mapping) const;
  // Puts a clone into its new owner, a dictionary (187 for another owner), under the source
  // entry's key, made dependent on an external-reference block when one is being bound.
  virtual void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping);
  // Exchanges ids and owners with the object of the other id (same database).
  void swapIdWith(const OdDbObjectId& otherId, bool swapXData = false, bool swapExtDict = false);

  // The extension dictionary: null when there is none, when it is erased, or for an object that
  // is not resident. Create raises eNoDatabase for an object that is not resident and eNotOpenedForWrite when a new
  // dictionary is needed and the object is not open for write; release erases an empty one
  // and answers whether the object is left without a live one.
  OdDbObjectId extensionDictionary() const;
  void createExtensionDictionary();
  bool releaseExtensionDictionary();
  // The xrecord under the key in the extension dictionary (made when missing), with the merge style.
  OdSmartPtr<OdDbXrecord> getOrCreateXrecord(const OdString& key, int mergeStyle = 1);

  // Fields under property names: in the "ACAD_FIELD" dictionary of the extension dictionary,
  // or, before the object is resident, in run-time dictionaries held in its place.
  OdDbObjectId getFieldDictionary() const;
  OdSmartPtr<OdDbObject> openFieldDictionary(OpenMode mode = kForRead) const;
  bool hasFields() const;
  OdDbObjectId getFieldId(const OdString& name) const;
  OdSmartPtr<OdDbObject> getField(const OdString& name, OpenMode mode = kForRead) const;
  // 122 without a database, 5 for a null field; returns the field's id.
  virtual OdDbObjectId setField(const OdString& name, OdDbObject* field);
  // The removed id, or null when there is no field of that name.
  virtual OdDbObjectId removeField(const OdString& name);
  // 5 for the null id.
  virtual OdResult removeField(const OdDbObjectId& fieldId);

protected:
  explicit OdDbObject(OdDbObjectImpl* impl);
  ~OdDbObject() override;

  template <class, class>
  friend class OdObjectWithImpl;
  friend class OdDbObjectImpl;
  OdDbObjectImpl* m_pImpl;
};
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

// When a non-resident object has joined a database: the fields it held in run-time
// dictionaries move into its extension dictionary ("ACAD_FIELD"); other held entries go.
void odDbMakeHeldDictionariesResident(OdDbObject* object);
// Sub-entities given to an owner before it was resident join its database, owned by it.
void odDbMakeHeldSubEntitiesResident(OdDbObject* owner);
