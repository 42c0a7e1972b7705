// The implementation base of the symbol-table records and the records whose implementation
// is built here: font, registered-application and viewport-entity-header records.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbIdMapping;
class OdDbObject;
class OdDbSymbolTable;
class OdDbSymbolTableRecord;
struct OdDbCloneIdPair;

// Flag bits the record base owns.
enum OdDbSymbolTableRecordFlags : OdUInt8
{
  kOdDbRecordDependent = 0x10,  // dependent on an external reference
  kOdDbRecordResolved = 0x20,   // that reference is resolved (only with 0x10)
  kOdDbRecordReferenced = 0x40, // never written to DXF
};

// The stub flag that marks an external-reference block whose dependent records have names of
// 32 or more characters: their names are cut to 4 characters for R14 and older.
const OdUInt32 kOdDbStubLongDependentNames = 0x10;

class OdDbSymbolTableRecordImpl : public OdDbObjectImpl
{
public:
  // Extended data goes to files later than R12.
  bool hasXDataFor(OdInt32 version) const override;
  // The owner table's index may hold the freed record: it sorts again before its next lookup.
  bool mayBeDroppedWhenErased() const override;
  // Names for R14 and older before a save; their long names back after a load.
  virtual void prepareForSave(OdDbObject* object, int saveType, int version);
  virtual void completeLoad(OdDbObject* object, int saveType, int version);
  // Whether the extension dictionary is the drawing's own rather than one a save of R14 or older
  // made for its round-trip record alone (that save gives the record the handle after the
  // dictionary's, as the original program's files and this kit's do): told from the record
  // "ACAD_XREC_ROUNDTRIP" while it is there, and kept for the steps of the load after it.
  void noteOwnExtension();
  // Releases the extension dictionary when the load's take-back left it empty, unless it is
  // the drawing's own, which stays as the file holds it.
  void releaseEmptiedExtension(OdDbObject* object);

  // When the name holds a vertical bar after its first character, the text before it is
  // looked up among the live records of the block table and the result (maybe null) stored.
  virtual void xrefBlockIdFromName(OdDbSymbolTable* blockTable);
  virtual OdUInt16 flags() const { return m_flags; }
  // Keeps the low 8 bits.
  virtual void setFlags(OdUInt16 flags) { m_flags = OdUInt8(flags); }
  // Stores the id; 0x10 follows whether it is null. OdError eNotOpenedForWrite unless the object is open for write.
  virtual void setXrefBlockId(const OdDbObjectId& xrefBlockId, OdDbObject* object);
  // Names a clone after its source record (the source's name, or a numbered form when binding).
  virtual void nameCloneFromSource(OdDbCloneIdPair& pair, OdDbIdMapping* mapping, OdDbIdMapping* ownerMapping);
  // Appends a merged clone to the table; the appended record is resolved when dependent.
  virtual void appendMergedClone(OdDbCloneIdPair& pair, OdDbSymbolTable* table, OdDbIdMapping* mapping,
                                 OdDbObject* record);
  // Rewrites the name for cloning: context 4 with mode 3 gives PREFIX|NAME, mode 5 strips a
  // leading "$n$", anything else gives PREFIX$index$NAME. True when a name was set.
  virtual bool mangleName(int context, int mode, const OdString& name, int index, const OdString& prefix);
  // Audit of flag 0x10, the external-reference block and the bar in the name.
  virtual void auditXrefDependence(OdDbAuditInfo* info);
  // OdError eInvalidSymbolTableName when the name breaks the character rules, eInvalidInput when it is over 65534 units.
  virtual void validateName(const OdString& name) const;
  // Audit of an empty name and of invalid characters.
  virtual void auditName(OdDbAuditInfo* info);
  virtual OdString name() const { return m_name; }
  // Rename through the owner table (see OdDbSymbolTableRecord::setName).
  virtual void setName(const OdString& name);
  // Assigns the name field: no checks, no index update.
  virtual void setNameField(const OdString& name) { m_name = name; }
  // The name DXF output writes.
  virtual OdString nameForFiling() const { return name(); }

  bool isDependent() const { return flagBit(kOdDbRecordDependent); }
  bool isResolved() const { return flagBit(kOdDbRecordResolved); }
  void setResolved(bool on) { setFlagBit(kOdDbRecordResolved, on); }
  void setReferenced(bool on) { setFlagBit(kOdDbRecordReferenced, on); }
  // 0 for a record that is not dependent; else the index of the first vertical bar of the
  // name, and without one the record stops being dependent (and resolved).
  int dropDependenceWithoutBar();
  // The record's part of marking external-reference blocks with long dependent names: a
  // dependent record of 32 or more characters marks its block's stub once and lists it.
  void collectLongDependentXrefBlock(OdArray<OdDbObjectId>& blocks) const;

  bool flagBit(OdUInt8 bit) const { return (m_flags & bit) != 0; }
  void setFlagBit(OdUInt8 bit, bool on) { m_flags = OdUInt8(on ? (m_flags | bit) : (m_flags & ~bit)); }

  OdUInt8 m_flags = 0;
  bool m_ownExtension = false;  // noteOwnExtension
  OdDbObjectId m_xrefBlockId;  // the external reference's block the record depends on
  OdString m_name;
};
ODDB_IMPL_OF(OdDbSymbolTableRecord, OdDbSymbolTableRecordImpl);

// A font-table record accepts any name, an empty one included, and its name is not audited.
class OdDbFontTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  void validateName(const OdString& name) const override;
  void auditName(OdDbAuditInfo* info) override;
};
ODDB_IMPL_OF(OdDbFontTableRecord, OdDbFontTableRecordImpl);

// A registered application is never tied to or renamed by an external reference.
class OdDbRegAppTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  void setXrefBlockId(const OdDbObjectId& xrefBlockId, OdDbObject* object) override;
  bool mangleName(int context, int mode, const OdString& name, int index, const OdString& prefix) override;

  OdUInt8 m_applicationByte = 0;  // DWG only, after the common record fields
};
ODDB_IMPL_OF(OdDbRegAppTableRecord, OdDbRegAppTableRecordImpl);

// The implementation of a record object; null for an object that is no symbol-table record.
OdDbSymbolTableRecordImpl* odDbRecordImpl(const OdDbObject* object);
// The name of the symbol-table record of an id (erased records included); empty when the id
// does not open or its object is no record. Never raises.
OdString odDbSymbolTableRecordName(const OdDbObjectId& id);
// The index of the first character of the name that breaks the record name rules, or -1.
// OdError eInvalidInput for a name over 65534 units.
int odDbInvalidNameCharIndex(const OdString& name);
// The name of last resort: "$TD_AUDIT_GENERATED" (through the host's messages), "_" and the
// description of the id, e.g. "$TD_AUDIT_GENERATED_(1F)".
OdString odDbGeneratedRecordName(const OdDbObjectId& id);
// After a load: every record of the drawing's symbol tables (blocks aside) whose name is empty,
// which no save can write (other programs' DWG files hold such records; a shape-file text style
// is exempt), is renamed by its name audit to the generated name, and each rename is noted as a
// repair of the read (odDbNoteLoadRepair), for the log and a later audit. The number renamed.
int odDbNameNamelessRecordsAfterLoad(OdDbDatabase* database);
// Adds a copied record to the table; true when it went in. On a name the table holds, by the
// mapping's duplicate-record mode: 2 the copy takes the record's id (false), 3 and 4 nothing
// (false: the caller renames and retries), others map the pair onto the holder, mark it not
// cloned and give the copy to the database object (false). An empty name is warned about
// (106) and replaced by the generated name, unless the table holds an empty-named record,
// onto which the pair is mapped (true). Other errors propagate.
bool odDbAppendCloneToTable(OdDbCloneIdPair& pair, OdDbSymbolTable* table, OdDbIdMapping* mapping,
                            OdDbSymbolTableRecord* clone);

// The layer, view, viewport and viewport-entity header implementations (kept reachable
// through this header).
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "database/symtab/OdDbVXTableRecordImpl.h"
