// The stored data of a proxy (an object of a class this system does not know), the class
// descriptor that stands for that class, and the class-list queries a proxy needs.
#pragma once
#include <functional>
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbFiler;
class OdDbDxfFiler;
class OdDbObject;
class OdDbFilerController;
class OdDbIdMapping;
class OdResBuf;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// A class descriptor for a class that is not registered: its names, proxy flags, version and
// whether it is an entity class.
class OdProxyClass : public OdRxClass
{
public:
  KIT_RX_DECLARE(OdProxyClass);

  static OdSmartPtr<OdProxyClass> create(const OdString& className, const OdString& dxfName,
                                         const OdString& appName, OdUInt32 proxyFlags, bool isEntity);
  // Copies names, flags, entity-ness and version of another class descriptor; OdError eObjectHasWrongType
  // when the object is not a class descriptor.
  void copyFrom(const OdRxObject* other) override;

  // An object of the class registered under the name when there is one, else a new proxy
  // entity (an entity class) or proxy object, with no represented class set.
  OdRxObjectPtr createInstance() const override;
  OdString getApplicationName() const override { return m_appName; }
  OdString getDxfClassName() const override { return m_dxfName; }
  OdString getClassName() const override { return m_className; }
  OdUInt32 getDwgVersion(OdUInt32* maintVersion = nullptr) const override;
  OdUInt32 getProxyFlags() const override { return m_proxyFlags; }
  // The run-time object class: the file names no parent.
  OdRxClass* getParentClass() const override;
  // Itself, and what the entity class (an entity's) or the object class derives from.
  bool inheritsFrom(const OdRxClass* other) const override;
  OdRxModule* getModule() const override { return nullptr; }
  void replaceConstructor(OdPseudoConstructorType) override {}
  bool isEntity() const { return m_bEntity; }
  // Set on every stand-in class.
  bool isProxyClass() const { return m_bProxyClass; }
  // The was-a-zombie flag of the DWG class record it was read from (-1: none read); a save
  // writes it as read.
  int zombieFlagAsRead() const { return m_zombieFlagAsRead; }
  void setZombieFlagAsRead(bool flag) { m_zombieFlagAsRead = flag ? 1 : 0; }

protected:
  OdProxyClass();
  ~OdProxyClass() override;

private:
  OdString m_className, m_dxfName, m_appName;
  OdUInt32 m_proxyFlags = 0;
  OdUInt32 m_dwgVersion = 0, m_maintVersion = 0;
  bool m_bEntity = false;
  bool m_bProxyClass = true;
  int m_zombieFlagAsRead = -1;
};
typedef OdSmartPtr<OdProxyClass> OdProxyClassPtr;

// The drawing's class list as proxies use it. The number of a class is 500 plus its index
// in the list (-1 when the name is not listed); a number's class is null when unknown.
int odDbClassNumber(OdDbDatabase* database, const OdString& className);
OdRxClass* odDbClassOfNumber(OdDbDatabase* database, int classNumber);
// The listed class of a name (found through its number), or null.
OdRxClass* odDbClassOfName(OdDbDatabase* database, const OdString& className);

// Reference kinds of the stored ids.
enum OdProxyReferenceKind { kProxySoftPointer = 0, kProxyHardPointer = 1, kProxySoftOwner = 2, kProxyHardOwner = 3 };

struct OdProxyReference
{
  OdDbObjectId id;
  OdInt32 kind;
};

// The proxy data record: the represented class and its stored data, written back unchanged.
class OdProxyStuff
{
public:
  OdProxyStuff();
  virtual ~OdProxyStuff();

  // The holder of an entity's graphics; null for an object.
  virtual void* graphicsOwner() const;
  // The stored graphics of an entity; null for an object.
  virtual OdBinaryData* graphicsBuffer() { return nullptr; }
  // The proxy's own object opened for read; null without an id.
  virtual OdDbObjectPtr openOwnObject() const = 0;

  // The DWG part after the common fields. Copy, undo, paging and clone filers carry the whole
  // record in memory form. A file filer gets the proxy record of its version (class number,
  // version word, format mark) unless the proxy goes out as its original class, then the
  // stored bits and the references; it must be a DWG bit stream (split stream for reading),
  // else OdError_NotThatKindOfClass. A class missing from the drawing's class list raises
  // OdError eInvalidKey on writing; an unknown class number eNoClassId on reading.
  void writeDwgProxyData(OdDbDwgFiler* filer) const;
  OdResult readDwgProxyData(OdDbDwgFiler* filer);
  // The DXF part after the common fields (isEntity picks the entity markers and class id).
  void writeDxfProxyData(OdDbDxfFiler* filer, bool isEntity) const;
  // The proxy groups up to the end of the object data; 288 (no class id) for an unknown class.
  // A class number the drawing does not list is reported for the proxy (the object read) to
  // the filer's audit object, when it has one: "Proxy Class Id - N" / "Invalid" / "Skip".
  OdResult readDxfProxyData(OdDbDxfFiler* filer, OdDbObject* proxy = nullptr);
  // After the common groups: the proxy groups when the next subclass marker is the proxy's or
  // the zombie's, else every remaining group as the class's own; 288 (no class id) when no
  // represented class is known afterwards.
  OdResult readDxfPart(OdDbDxfFiler* filer, const OdChar* proxyMarker, const OdChar* zombieMarker,
                       OdDbObject* proxy = nullptr);
  // A wblock clone is allowed by the cloning flag (0x80) or when the mapping copies a whole
  // drawing (contexts 3, 6, 9, 10, and 7 with the mapping's flag).
  bool wblockCloneAllowed(OdDbIdMapping* mapping) const;
  // Keeps every remaining group of the object (up to its end or its extended data) as the
  // represented class's own DXF data.
  OdResult readOriginalDxfData(OdDbDxfFiler* filer);
  // The stored DXF groups written to the filer in order.
  void writeOriginalDxfData(OdDbDxfFiler* filer) const;
  // The DXF-coded data as a chain of groups (ids as handles), and the data, strings and
  // references made from such a chain. With the DWG streams the coding is the bit coding of
  // R13 and R14 proxy records; without them the packed form of xrecord data.
  OdResBufPtr dxfGroups(OdDbDatabase* database) const;
  // Whether the data is DXF-coded and reads as groups (data of an R13 or R14 proxy record is
  // taken to be DXF-coded, which a round-trip wrapper's is not): only then does it go out to
  // DXF as groups, else as the proxy's data bits.
  bool dxfGroupsReadable(OdDbDatabase* database) const;
  void setDxfGroups(OdDbDatabase* database, const OdResBuf* chain);
  // Whether a file write of the release, DXF or DWG, sends the proxy out as its original
  // class (the record it was read from) rather than as a proxy record.
  bool savesAsOriginal(OdInt32 release, bool dxfFiler, OdDbDatabase* database) const;
  // Decides before a write whether the proxy goes out as its original class.
  void checkSaveAsOriginal(const OdDbFiler* filer, bool dxfFiler);
  // Save to an older release: a proxy whose data is newer than an R14 or older target
  // records its class number, version word and format mark as extended data of "ACAD"
  // (1000 "AcadProxyRoundTripData", 1071, 1071, 1070) and becomes a wrapper; whatever the
  // target, the objects it owns through its references are prepared too.
  void prepareForSave(OdDbObject* object, int saveFormat, OdInt32 saveVersion);
  // The round-trip record of prepareForSave, and the wrapper.
  void recordRoundTrip(OdDbObject* object);
  // Load: takes that record back out of the extended data (the class must be in the drawing's
  // class list), splits the strings of a 2007-layout record read from an R14 or older file,
  // and, when the record was found, restores the proxy (see restoreFromProxy). A split that
  // fails is reported (the controller's audit, else a host warning) and loading goes on.
  // The result is restoreFromProxy's when the record was found, else 0.
  OdResult completeLoad(OdDbObject* object, int loadFormat, OdInt32 loadVersion,
                        OdDbFilerController* loadController = nullptr);
  // Makes the proxy a round-trip wrapper: the wrapper class of objects (or entities) becomes
  // the original class when it is registered, and joins the class list of the database given.
  void makeWrapper(OdDbDatabase* database = nullptr);

  // The record of a DWG file filer, both directions.
  void writeDwgFileRecord(OdDbDwgFiler* filer) const;
  OdResult readDwgFileRecord(OdDbDwgFiler* filer);

  bool m_bSaveAsOriginal = false;
  bool m_bDataIsDxf = false;
  bool m_bWrapped = false;    // a round-trip wrapper
  bool m_bDxfZombie = false;  // made through a DXF-zombie class
  OdRxClassPtr m_pOriginalClass;
  OdUInt32 m_versionWord = 0;  // low 16 bits the file version, high 16 bits the maintenance
  OdBinaryData m_data;
  OdUInt32 m_dataBits = 0;
  OdBinaryData m_strings;
  OdUInt32 m_stringBits = 0;
  OdArray<OdProxyReference> m_references;
};

// The graphics groups of a proxy entity's DXF record: the size (92, or 160 after the 2007
// release) and the bytes as 310 chunks, the empty stream when there are none. A file older
// than a drawing newer than 2000 gets them recorded again for its version.
void odDbWriteProxyGraphicsDxf(OdDbDxfFiler* filer, OdProxyStuff& data);

// What the proxy data needs of the DWG bit streams. The streams are built above the object
// model, which reaches them only through these; the DWG filers install them at start. Each
// answers false when the filer is not a stream of the kind it names.
struct OdProxyDwgStreamServices
{
  // Writes bitCount bits of bytes at the position of a DWG bit stream.
  bool (*writeBits)(OdDbDwgFiler* filer, const OdBinaryData& bytes, OdUInt32 bitCount);
  // Sends bits to the filer's string stream; false when the filer has none.
  bool (*writeStringBits)(OdDbDwgFiler* filer, const OdBinaryData& bytes, OdUInt32 bitCount);
  // The rest of a split record's data bits, and of its string stream when it has one
  // (hasStrings then set).
  bool (*readRemainingBits)(OdDbDwgFiler* filer, OdBinaryData& data, OdUInt32& dataBits, OdBinaryData& strings,
                            OdUInt32& stringBits, bool& hasStrings);
  // The next reference of a split record's handle data with its kind (0 to 3); false when
  // the handle data holds no further whole reference.
  bool (*readNextReference)(OdDbDwgFiler* filer, OdDbObjectId& id, OdInt32& kind);
  // The string-stream trailer of the 2007 layout: strings joined to the data, and split off
  // again (a trailer that does not fit raises OdError).
  void (*mergeStrings)(OdBinaryData& data, OdUInt32& dataBits, const OdBinaryData& strings, OdUInt32 stringBits);
  void (*splitStrings)(OdBinaryData& data, OdUInt32& dataBits, OdBinaryData& strings, OdUInt32& stringBits);
  // A file-kind filer over one proxy record, answering the record's version: it keeps the
  // references in a list of its own. The caller takes the one reference of the new filer.
  OdDbDwgFiler* (*createProxyFiler)(OdDbDatabase* database, OdProxyStuff* record);
  // Opens it for writing into data (texts into strings when given), or for reading.
  void (*openProxyFilerForWrite)(OdDbDwgFiler* filer, OdBinaryData& data, OdBinaryData* strings);
  void (*openProxyFilerForRead)(OdDbDwgFiler* filer, const OdBinaryData& data, OdUInt32 dataBits,
                                const OdBinaryData* strings);
  // Ends it; the bits written to its data and string streams.
  void (*endProxyFiler)(OdDbDwgFiler* filer, OdUInt32* dataBits, OdUInt32* stringBits);
  // The DXF-coded data of a record as groups, and a record's DXF-coded data made of groups.
  OdResBufPtr (*unpackDxfGroups)(OdDbDatabase* database, const OdProxyStuff& record);
  void (*packDxfGroups)(OdDbDatabase* database, OdProxyStuff& record, const OdResBuf* chain);
};
// Null removes them.
void odDbSetProxyDwgStreamServices(const OdProxyDwgStreamServices* services);
const OdProxyDwgStreamServices* odDbProxyDwgStreamServices();

// Values through a DWG bit stream over a byte array, of version 29 with maintenance release 6
// (the newest the stream format knows): written by write into bytes (bits gets the bits
// written; bytes hold them in whole bytes), or read by read from the first bits of bytes. False
// when the DWG streams are not installed; what write and read raise passes to the caller.
bool odDbWriteThroughBitStream(OdDbDatabase* database, const std::function<void(OdDbDwgFiler*)>& write,
                               OdBinaryData& bytes, OdUInt32& bits);
bool odDbReadThroughBitStream(OdDbDatabase* database, const OdBinaryData& bytes, OdUInt32 bits,
                              const std::function<void(OdDbDwgFiler*)>& read);

// Replaces a proxy read from a file by an object of its represented class, when that class is
// registered now: the new object gets the proxy's common fields, reads the stored data and
// takes over the proxy's identity, extended data and extension dictionary. A failed restore
// is reported (the controller's audit, else a host warning); a proxy of a class with a fixed
// DWG type is then dropped: its id is marked erased and the result is 41 (object to be
// deleted). Otherwise 0, whether or not anything was restored. Data in DWG form goes across
// through a proxy filer of the DWG streams; without them it stays in the proxy.
OdResult restoreFromProxy(OdDbObject* proxy, OdDbFilerController* loadController);

