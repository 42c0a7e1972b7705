// OdDwgRecover: reads a damaged DWG file of R13, R14 or R2000 into a drawing database,
// repairs what it can and reports every defect to the audit object. The read driver picks it
// for those releases when it is given an audit object (the host's recover operation).
//
// It is the R13-R2000 loader with tolerant steps: the file-level sections are searched for
// (section locators, the second file header, the sentinels) and checked; the object map is
// read with its page CRCs, or rebuilt from the object records when it is damaged; every
// object is loaded through the loader's record reader, which drops a record that does not
// read; then the root tables, the named-objects dictionary and the standard records are
// recreated where missing and the entities that nothing reaches are put back into their
// blocks. Recovery gives up (the error is raised again after "Recovery failed.") only when
// the file is shorter than its fixed header, when no object record can be found, or when a
// root table can be neither found nor created.
#pragma once
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "filers/dwg/recover/OdDbRecover.h"

class OdDbDictionary;

class OdDwgRecover : public OdDwgFileLoader, public OdDbRecover
{
public:
  KIT_RX_DECLARE(OdDwgRecover);

  // A null audit object raises eNullObjectPointer; the object is kept as the controller's and the report's.
  void setAuditInfo(OdDbAuditInfo* audit) override;
  // Reads through a CRC-16 stream (so that every section's CRC is checked), then the file
  // phase and the repairs (loadDatabase).
  void attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter) override;
  // Loads what the queue still reaches, prints the closing totals and audits the drawing
  // with the audit object.
  void finishLoading() override;

  // The whole recovery up to the loading of the remaining queue.
  void loadDatabase() override;
  // The record at the offset, for the entry of that offset: bounded by the object map, then
  // read by the loader; the entry notes the outcome. A table record missing from its table
  // is added to it.
  OdDbObjectPtr loadObject(OdUInt64 offset) override;

  // ---- file phase ------------------------------------------------------------------------
  virtual void readFileSections();
  // Seeks to the address; false (and a report naming the section) when the address is 0 or
  // lies outside the file.
  bool seekSection(OdUInt64 address, const OdString& name);
  // The first of the address, the second header's address and the sentinel's offset that
  // can be reached; none reports "Unable to recover address of section" and raises eRecoveryFailed.
  void locateSection(OdUInt64 address, OdUInt64 secondAddress, const OdString& name, const OdUInt8* sentinel);
  // Reports a CRC mismatch of the range just read through the CRC-16 stream.
  void checkSectionCrc(const OdString& name);
  void readSecondHeader(OdUInt64 address);
  void readSecondHeaderAt(OdUInt64 address);
  void readClasses();
  // Adds the class to the drawing's class list when it is missing there.
  void ensureClass(OdRxClass* cls);
  // The classes every recovered R2000-and-later drawing needs (dictionary with default,
  // place holder, layout).
  void ensureRecoveryClasses();
  // After a failed classes section: the record cut off after its application and class names
  // is registered all the same (number -1).
  void registerCutClassRecord();
  // Reports a HANDSEED below the next available handle.
  void checkHandseed();

  // ---- object map and objects -------------------------------------------------------------
  void readObjectMap();
  // Puts the stream at the object map and answers where the map ends; raises when it cannot
  // be found (the map is then rebuilt).
  virtual OdUInt64 locateObjectMap();
  // Where the search for object records starts and ends in the whole-file copy (start holds
  // the lowest offset of the map's entries, 0 when none); raises eRecoveryFailed when there is no start.
  virtual void recordSearchRange(OdUInt64& start, OdUInt64& end);
  // An entry of the map read: a handle listed twice or a negative offset raises eInvalidInput (the map
  // is then rebuilt from the records).
  void objectMapEntry(OdUInt64 handle, OdInt32 location) override;
  void rebuildObjectMap();
  void resolveObjectClasses();
  // Opens queued ids until the queue is empty.
  void loadQueuedObjects();
  // The id a reference to a handle without one gets: after a rebuild of the map, a handle
  // below the next available handle names an object whose record was lost, and gets a new id
  // (kept, so that it ends erased); otherwise the null id.
  OdDbObjectId idForUnknownHandle(OdUInt64 handle);
  // The ids made for unknown handles that still open to nothing are marked erased.
  void markUnresolvedReferences();

  // ---- root objects and standard records ---------------------------------------------------
  void recoverRootTables(int first, int last);
  void recoverNamedObjectsDictionary();
  void recoverDefaultRecords();
  void checkRecordClasses(int row, bool drain);
  void reattachEntities();
  // Model space and every paper-space block without a layout get one.
  void createMissingLayouts();

  bool objectMapRebuilt() const { return m_mapRebuilt; }

protected:
  OdDwgRecover();
  ~OdDwgRecover() override;

  // Reports the mismatch instead of failing, so that the section is still read.
  void sectionCrcMismatch(const OdChar* section) override;
  // Reports the mismatch with the entry's id; the record is still read.
  void recordCrcMismatch() override;
  // A record ends before the object map (when the file has one).
  OdUInt64 recordBytesLeft(OdStreamBuf& stream, OdUInt64 at) override;
  // "Object %ls has invalid size %d" / "Resize" with the entry's id; the record is read with
  // the bytes left less its CRC's two, and gives no object when fewer than two are left.
  OdUInt64 oversizedRecord(OdUInt64 offset, OdUInt64 size, OdUInt64 left) override;
  // Object records are read through a stream that asks idForUnknownHandle for handles
  // without an id.
  OdSmartPtr<OdDwgFileSplitStream> newObjectStream() override;
  // A record that made no object: "Object %ls" / "Skip" with its entry's id.
  void reportDroppedRecord(const OdDbObjectId& id, bool objectMade) override;
  // The record's object is bound to its entry's id; a record whose handle differs from the
  // entry's is reported.
  OdDbObjectId recordId(OdUInt64 handle) override;
  // Reported; the load fails.
  void invalidGraphicsLength(OdDbObject* entity, OdUInt64 length) override;
  // A failed object is kept partly read unless it is a proxy, a region, a multiline or one of
  // the objects that are removed (OLE frames, proxy objects, xrecords, spatial and layer
  // indexes); reported.
  bool keepsPartialRecord(OdDbObject* partial) override;
  // A failed proxy entity, region or multiline becomes an erased text that names its class and
  // keeps its graphics; an object that is removed leaves its id permanently erased.
  OdDbObjectPtr replaceFailedRecord(OdDbObject* partial, OdDbStub* stub) override;

private:
  void dropResolver(const OdDbObjectId& id);
  OdDwgRecoverEntry* entryAt(OdUInt64 offset);
  void installEntry(const OdDbObjectId& id, OdUInt64 handle, OdUInt64 offset, bool duplicate, OdRxClass* cls);
  void noteRootObject(size_t entry);
  // A new object of the class bound to the id (a new handle when the id is null); reported.
  OdDbObjectId createRootObject(const OdDbObjectId& id, OdRxClass* cls);
  // Makes the id and the dictionary's entry under the key agree on one object of the class,
  // creating it when neither opens.
  void recoverDictionaryEntry(OdDbDictionary* dictionary, OdDbObjectId& id, OdRxClass* cls, const OdChar* key);
  void addRecordToTable(OdDbObject* record);
  // Whether the space block of the id takes its slot of the block table: the slot is empty
  // and the header names no other block for it.
  bool takesSpaceSlot(const OdDbObject* blocks, const OdDbObjectId& id, const OdString& name);
  // The plot-style-name dictionary of the named-objects dictionary and its default "Normal".
  void recoverPlotStyleNames(OdDbDictionary* nod);
  // A record of another table's class that the row's table lists is replaced under the same
  // id by a record of the row's class and the same name, owned by the table; false when the
  // id gives no table record at all.
  bool replaceWrongRecord(int row, const OdDbObjectId& id, const OdDbObjectId& tableId);
  // The position of a CRC-valid object record at or after the position (scanning at most
  // `window` bytes), or end when none.
  OdUInt64 nextValidRecord(OdUInt64 from, OdUInt64 end, OdUInt64 window);
  // The record's size and the bytes before its data (MS size, 2010 and later the MC handle
  // bits); false when they do not fit below end.
  bool recordHead(OdUInt64 at, OdUInt64 end, OdUInt64& size, OdUInt32& head) const;
  // The bytes of the whole record at the offset whose data size is given.
  OdUInt64 recordSpan(OdUInt64 at, OdUInt64 size) const;
  bool readRecordHeader(OdUInt64 at, OdUInt64 end, OdUInt64& size, OdUInt16& type, OdUInt64& handle, bool checkCrc);

  struct Locators
  {
    OdUInt32 address[6] = {0, 0, 0, 0, 0, 0};
    OdUInt32 size[6] = {0, 0, 0, 0, 0, 0};
  };
  Locators m_second;                 // as the second file header lists them
  std::vector<std::pair<OdUInt64, OdUInt32>> m_byOffset;  // offset -> entry index, sorted
  std::vector<OdDbObjectId> m_paperSpaceBlocks;
  std::vector<OdDbObjectId> m_unresolved;  // ids made for unknown handles
  struct RootSlot
  {
    int entry = -1;
    std::vector<OdDbObjectId> records;
  };
  RootSlot m_roots[10];
  OdDbObjectId m_entryId;            // the entry whose record is about to be read
  OdDbObjectId m_loadingId;          // the entry whose record is being read
  OdRxClass* m_entryClass = nullptr; // and its class
  bool m_recordFailed = false;       // the record just read failed and was kept or replaced
  bool m_mapRebuilt = false;
  bool m_recoveringRoot = false;
  OdUInt64 m_crcWork = 0;            // bytes checked while searching for records
};
typedef OdSmartPtr<OdDwgRecover> OdDwgRecoverPtr;

// Registers the recovery readers under "OdDwgRecover" (R13-R2000) and "OdDwgPagedRecover"
// (2004-2010) with the read driver; the removal takes them out.
void odDwgRegisterRecover();
void odDwgUnregisterRecover();
