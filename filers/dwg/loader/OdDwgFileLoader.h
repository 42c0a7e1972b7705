// OdDwgFileLoader: reads a DWG file of R13, R14 or R2000 into an empty database. The file
// header, the object map, the classes and the header variables are read when the read driver
// attaches the loader; each object map entry leaves a deferred loader in its object's stub,
// so that objects are read when first opened or when the driver finishes the load (every id
// reached from the header and from loaded objects through ownership and hard pointers).
//
// The loaders of the paged formats derive from this class: they replace how sections are
// found (loadDatabase, the section locators) and reuse the readers of the header variables,
// classes, object map and object records. The readers take their bytes from the controller's
// current stream (a paged loader points it at the section in hand); object records come from
// objectSource() and are parsed by the split stream of newSplitStream().
//
// Failures are thrown as OdError: 81 for a wrong CRC (only when the input is checked through
// a CRC-16 stream), 5 for a section or size that does not fit the file, 169 for a damaged
// object map or an object type without class, 46 when the file ends inside a structure, 83
// for a bit-coded read beyond a section's data. Every size and count read from the file is
// checked against the bytes left before anything is allocated.
#pragma once
#include <unordered_map>
#include <string>
#include <vector>
#include "filers/dwg/OdDwgInController.h"
#include "filers/dwg/OdDwgStream.h"

class OdDbDatabase;
class OdDbFiler;
class OdDbHostAppServices;
class OdDbObject;
class OdDbStub;
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;
class OdDwgFileSplitStream;
class OdObjLoadResolverBlock;
class OdRxClass;

class OdDwgFileLoader : public OdDwgInController
{
public:
  KIT_RX_DECLARE(OdDwgFileLoader);

  // ---- the read driver's operations ----------------------------------------------------
  // Starts the load: CRC-16 wrapping of the input when the host asks for CRC checks, then
  // attaches to the database and runs loadDatabase.
  void attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter) override;
  // Loads every object the load queue reaches (loadAllObjects).
  void finishLoading() override;
  // Reads the file header and the header variables only, into a new empty database of the
  // host services.
  OdDbDatabasePtr loadDbHeader(OdDbHostAppServices* host);

  // ---- load sequence -------------------------------------------------------------------
  // R13 to R2000: file header, object map, classes, header variables, arrowhead names,
  // template (MEASUREMENT), preview when the database keeps one.
  virtual void loadDatabase();
  virtual void loadHeader();
  virtual void loadClasses();
  // The object free-space data at the stream's position (not part of loadDatabase).
  virtual void loadObjFreeSpace();
  virtual void loadAllObjects();

  // ---- shared readers ------------------------------------------------------------------
  // The file header and what locates the sections (a paged loader reads its structure).
  virtual void readFileHeader();
  void readSectionLocators();
  // The header-variables section at the stream's position: sentinel, RL size, data (checked
  // by CRC-16 from 0xC0C1), then the header variables and the writer mark.
  void loadHeaderFrom(OdDwgFileSplitStream& stream);
  // The classes section at the stream's position; every class goes to the database's class
  // list under its number.
  void loadClassesFrom(OdDwgFileSplitStream& stream);
  // The class record loadClassesFrom reads, as far as it got (empty between records): a record
  // cut off after its names can still be registered by recovery.
  struct ClassRecordRead
  {
    OdInt16 flags = 0;
    OdString application, className, dxfName;
  };
  ClassRecordRead m_classRead;
  // The object map at the stream's position.
  void readObjectMap();
  // One page of the object map at the stream's position: size (2 bytes, big-endian), the
  // pairs of handle and offset steps, each entry handed to objectMapEntry, and the CRC
  // (2 bytes, big-endian, compared only when crcMatches is asked for). The page's size; the
  // last offset through location (0 for a page without entries).
  OdUInt32 readObjectMapPage(OdInt32& location, bool* crcMatches = nullptr);
  // One entry of the object map: a deferred loader for the record at the offset.
  virtual void objectMapEntry(OdUInt64 handle, OdInt32 location);
  // RS MEASUREMENT at the end of the template section at the stream's position.
  void loadMeasurement();
  // The preview image at previewAddress into the database, when the database keeps one.
  void loadKeptPreview();
  // The 123 bytes of the auxiliary header at the stream's position (2004 and later): the
  // number of saves goes to the database, the rest is read and dropped.
  void loadAuxHeader();
  // The summary information at the stream's position (2004 and later): eight texts, two
  // values and two dates (dropped), the custom properties; each property count is checked
  // against the bytes left first.
  // The summary-information section of the later formats, into the drawing's summary
  // information.
  void loadSummaryInfo();
  // The DIMBLK names of an R14-and-older header turned into arrowhead block ids.
  void resolveDimBlockNames();
  // Reads size bytes of the stream into the section buffer; 5 when they are not there.
  void readSectionData(OdUInt64 size);
  // The bytes a size read from the current section may claim: those left in the stream; a
  // paged section's loader counts only the bytes of its pages in the file.
  virtual OdUInt64 sectionBytesLeft();
  // The class of an object type number (null when the number has none).
  OdRxClass* classForType(OdUInt16 type) const;

  // ---- objects ---------------------------------------------------------------------------
  // Loads the object record at the offset of the object source; null when the offset lies
  // outside the objects or the record is skipped.
  virtual OdDbObjectPtr loadObject(OdUInt64 offset);
  // The record at the offset read into the buffer and parsed through the stream. The buffer
  // holds the record's bits and, past them, the stored CRC and zero bytes, so that the
  // stream's reads near the record's end load whole words as they do elsewhere.
  OdDbObjectPtr loadObjectAt(OdUInt64 offset, OdDwgFileSplitStream& stream, OdDwgBitBuffer& buffer);
  // The bytes a record whose data starts at the position may take: those left in the stream here.
  virtual OdUInt64 recordBytesLeft(OdStreamBuf& stream, OdUInt64 at);
  // The type number the record at the offset starts with, read without reading the record
  // (R13 to 2007 records; 0 when the bytes are not there).
  OdUInt16 recordTypeAt(OdUInt64 offset);
  // A file before 2007 files no sun id in a viewport record, and one saved without round-trip
  // data names its suns nowhere: the suns that the load did not reach are read and each is
  // given to the view or viewport record it names as owner when that has none. Whether a sun
  // was read (what it refers to is then still to be loaded).
  bool adoptUnreachedSuns();
  // The size a record at the offset whose stored size passes the bytes left is read with:
  // with an audit object "Object at address %08X has invalid size %d" / "Resize" and the bytes
  // left less the CRC's two; without one it raises (the file needs recovery).
  virtual OdUInt64 oversizedRecord(OdUInt64 offset, OdUInt64 size, OdUInt64 left);
  // The object of the record bound to the stream, bound to the stub of its handle; null when
  // the handle has no stub.
  OdDbObjectPtr createObjectFromStream(OdDwgFileSplitStream& stream);
  // Puts a deferred loader for the record at the offset into the stub of the handle (made
  // when missing; OdError eInvalidInput for handle 0).
  void installDeferredLoader(OdUInt64 handle, OdUInt32 offset);

  // What a load did so far: records read into objects, of them proxies, records that failed
  // or were skipped.
  struct Counts
  {
    OdUInt32 loaded = 0;
    OdUInt32 proxies = 0;
    OdUInt32 failed = 0;
  };
  const Counts& counts() const { return m_counts; }

  // ---- strict reading (checks of written files) ------------------------------------------
  // With strict reading on, every record whose reading does not use a size it states exactly
  // is listed: the data (up to the handle start, or the strings of 2007 and later), the
  // string stream, the handle stream (up to the padding of its last byte) and an entity's
  // graphics (the stream's own total size); and so is every record that gives no object.
  // Off by default: reading stays as lenient as before.
  enum RecordPart { kRecordData, kRecordStrings, kRecordHandles, kRecordGraphics, kRecordUnread };
  struct RecordMismatch
  {
    OdUInt64 handle;
    OdString className;  // the class of the record (a proxy's represented class)
    RecordPart part;
    OdInt64 bitsLeft;    // stated end minus the position reached (0 for an unread record)
  };
  void setStrictReading(bool strict) { m_bStrict = strict; }
  bool isStrictReading() const { return m_bStrict; }
  const std::vector<RecordMismatch>& recordMismatches() const { return m_mismatches; }
  // With strict reading on, the sections the load does not use whose fields do not fit their
  // bytes: "section: fault" each (the file-dependency list of the 2004 and later formats).
  const std::vector<std::string>& sectionFaults() const { return m_sectionFaults; }

protected:
  // Strict reading: checks the bytes of a file-dependency list section and lists its fault.
  void checkFileDependencyList(const OdUInt8* data, OdUInt64 size);
  // Hands the list the bytes of the section hold (texts UTF-16 when wide, else of the
  // drawing's code page) to the drawing; a list that does not read is left out.
  void keepFileDependencyList(const OdUInt8* data, OdUInt64 size, bool wide);
  void addSectionFault(const std::string& fault) { m_sectionFaults.push_back(fault); }
  OdDwgFileLoader();
  ~OdDwgFileLoader() override;

  // The stream object records are read from; the controller's stream here.
  virtual OdStreamBuf& objectSource();
  // A new split stream of the file's release for a record, the header or the classes.
  virtual OdSmartPtr<OdDwgFileSplitStream> newSplitStream();
  // The split stream object records are read through; newSplitStream() here.
  virtual OdSmartPtr<OdDwgFileSplitStream> newObjectStream();
  // Sets up the split stream just opened over the header-variables or classes data: here the
  // references are inline (no handle stream); a loader whose streams keep their strings apart
  // finds them instead.
  virtual void prepareSectionStream(OdDwgFileSplitStream& stream);
  // The CRC of the section just read through the CRC-16 stream did not match: raises 81
  // here; recovery reports it and reads on.
  virtual void sectionCrcMismatch(const OdChar* section);
  // The CRC of the object record just read did not match: raises eCRCDoesNotMatch here; recovery reports
  // it and reads the record on.
  virtual void recordCrcMismatch();

  // ---- what a record that does not read well does (recovery replaces these) -------------
  // Reports a record that gives no object (its object, when one was made, is let go): here
  // "Object %ls has invalid data" / "Removed".
  virtual void reportDroppedRecord(const OdDbObjectId& id, bool objectMade);
  // The id the object of a record with that handle is bound to: the handle's own id here.
  virtual OdDbObjectId recordId(OdUInt64 handle);
  // The entity's graphics length is not below the record's size (the load then fails).
  virtual void invalidGraphicsLength(OdDbObject* entity, OdUInt64 length);
  // Whether the partly read object of a record whose fields failed stays bound as it is
  // (false here: the record is dropped).
  virtual bool keepsPartialRecord(OdDbObject* partial);
  // What takes the place of a dropped record's partly read object in its stub (null here:
  // nothing); the partial object is already detached.
  virtual OdDbObjectPtr replaceFailedRecord(OdDbObject* partial, OdDbStub* stub);
  // The object bound to the stub counts as read from the file: neither new nor modified.
  static void markRecordRead(OdDbObject* object, OdDbStub* stub);

  // The release and maintenance of the file, the writer's release and the code page go to
  // the controller and the database.
  void takeFileIdentity(OdInt32 release, OdUInt8 maintenance, OdUInt8 writerVersion, OdUInt8 writerMaintenance,
                        OdInt16 codePage);

  OdInt32 version() const { return dwgVersion(); }
  OdInt32 maintenance() const;
  OdStreamBuf& source();
  OdUInt64 bytesLeft();
  OdUInt8 readRC();
  OdUInt16 readRS();
  OdUInt32 readRL();

  // One object buffer and split stream per nesting level: an object that opens another while
  // it is read leaves its own record intact.
  struct ObjectSlot
  {
    OdDwgBitBuffer record;
    OdSmartPtr<OdDwgFileSplitStream> stream;
  };
  std::vector<ObjectSlot*> m_slots;
  // The block the next deferred loaders are made in (held by the loader; null before the first).
  OdObjLoadResolverBlock* m_pResolvers = nullptr;
  size_t m_depth = 0;
  Counts m_counts;
  OdDbObjectId m_readingId;           // the record being read (reports, detaching on failure)
  OdRxClass* m_readingClass = nullptr;
  OdBinaryData m_graphicsScratch;     // graphics of records that have no entity to keep them
  OdUInt64 m_recordBytes = 0;         // the data size of the record being read
  OdDwgBitBuffer* m_record = nullptr;  // the bytes of the record being read
  bool m_objectMade = false;          // the record being read has made its object
  OdUInt8 m_fileMaintenance = 0;
  bool m_bStrict = false;
  std::vector<RecordMismatch> m_mismatches;
  std::vector<std::string> m_sectionFaults;
  OdInt64 m_graphicsLeft = 0;         // strict reading: stated graphics size minus the stream's own
  // Of each class met, asked once per class rather than once per record: whether it reads into
  // a proxy from the start (a stand-in class of the file, or one that files no fields of its
  // own yet), whether it is a database object's class (its instances need no cast), and
  // whether it is an entity's class (answers for the instances of the class itself; a proxy
  // read in its place is asked).
  struct ClassReading
  {
    bool proxy;
    bool object;
    bool entity;
  };
  std::unordered_map<const OdRxClass*, ClassReading> m_classReading;
  const ClassReading& classReading(const OdRxClass* cls);
  // Extended data, entity graphics and the object's own fields; the reading is that of the
  // record's class.
  OdResult readObjectBody(OdDwgFileSplitStream& stream, OdDbObject* object, const ClassReading& reading);

  // Whether the reading of the record bound to the stream left bits of its data or handle
  // references unread.
  static bool leftUnread(OdDwgFileSplitStream& stream);
  // Strict reading: what the reading of the record bound to the stream left of its sizes.
  void checkRecordSizes(OdDwgFileSplitStream& stream, const OdDbObjectId& id, const OdDbObject* object);
  void addMismatch(const OdDbObjectId& id, const OdDbObject* object, RecordPart part, OdInt64 bitsLeft);
};
typedef OdSmartPtr<OdDwgFileLoader> OdDwgFileLoaderPtr;

// The factory of the read driver: a new loader.
OdDbDatabaseFilerControllerPtr odDwgNewFileLoader(OdDbFiler* unused);
// Registers the loader under "OdDwgFileLoader" with the read driver (and its classes); the
// removal takes it out.
void odDwgRegisterFileLoader();
void odDwgUnregisterFileLoader();
