// The implementation of a block table record: the record flags in their block meanings,
// the block's own state bits, the owned entity list and the block fields. Internal to database/.
//
// Names: the record name of the base (m_name) holds the full name, the one files, the table's
// index and getName use ("*U12", "*Paper_Space3", "DOOR"); m_baseName holds the unnumbered
// part ("*U", "*Paper_Space"), equal to the full name for named blocks and model space.
#pragma once
#include "database/blocks/OdEntityContainer.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint3d.h"
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

class OdDbBlockTable;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbDwgFiler;
class OdDbEntity;
class OdGeExtents3d;
class OdGeMatrix3d;

// State bits of m_blockFlags.
enum OdDbBlockStateBits : OdUInt8
{
  kOdDbBlockLoadFailed = 0x01,     // the last load of the external drawing failed
  kOdDbBlockUnloaded = 0x02,       // the external reference is unloaded
  kOdDbBlockFileNotFound = 0x04,   // the external drawing was not found
  kOdDbBlockNameNotSplit = 0x08,   // the base name is not in the split anonymous form
  kOdDbBlockRefsChanged = 0x10,    // the reference list changed since the last clean state
  kOdDbBlockDrawing = 0x20,        // being drawn (guard against drawing itself)
  kOdDbBlockExtents = 0x40,        // extents being computed (guard against recursion)
  kOdDbBlockTransient = 0x80,
};

// Record flag bits in their block meanings.
enum OdDbBlockRecordFlags : OdUInt8
{
  kOdDbBlockAnonymous = 0x01,
  kOdDbBlockHasAttributes = 0x02,
  kOdDbBlockXref = 0x04,
  kOdDbBlockOverlaid = 0x08,
  kOdDbBlockResolved = 0x20,
  kOdDbBlockReferenced = 0x40,
};

// Opcodes of the block record's own undo records.
enum OdDbBlockUndoOpcode : OdInt16
{
  kOdDbBlockUndoFullName = 0,
  kOdDbBlockUndoAppend = 1,
  kOdDbBlockUndoReappend = 2,
  kOdDbBlockUndoTakeOver = 3,
  kOdDbBlockUndoGiveBack = 4,
  kOdDbBlockUndoEntityList = 5,
  kOdDbBlockUndoAddRef = 6,
  kOdDbBlockUndoReaddRef = 7,
  kOdDbBlockUndoRemoveRef = 8,
  kOdDbBlockUndoReremoveRef = 9,
};

class OdDbBlockTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdEntityContainer
{
public:
  OdDbBlockTableRecordImpl();
  ~OdDbBlockTableRecordImpl() override;

  // Record flags.
  bool isAnonymous() const { return flagBit(kOdDbBlockAnonymous); }
  void setAnonymous(bool on) { setFlagBit(kOdDbBlockAnonymous, on); }
  bool hasAttributeDefinitions() const { return flagBit(kOdDbBlockHasAttributes); }
  void setHasAttributeDefinitions(bool on) { setFlagBit(kOdDbBlockHasAttributes, on); }
  bool isFromXrefAttach() const { return flagBit(kOdDbBlockXref); }
  void setFromXrefAttach(bool on) { setFlagBit(kOdDbBlockXref, on); }
  bool isFromXrefOverlay() const { return flagBit(kOdDbBlockOverlaid); }
  void setFromXrefOverlay(bool on) { setFlagBit(kOdDbBlockOverlaid, on); }
  bool isXref() const { return (m_flags & (kOdDbBlockXref | kOdDbBlockOverlaid)) != 0; }
  bool isFlag40() const { return flagBit(0x40); }
  bool isLayout() const { return !m_layoutId.isNull(); }

  // Block state bits.
  bool blockFlag(OdUInt8 bit) const { return (m_blockFlags & bit) != 0; }
  void setBlockFlag(OdUInt8 bit, bool on)
  {
    m_blockFlags = OdUInt8(on ? (m_blockFlags | bit) : (m_blockFlags & ~bit));
  }

  OdDbObjectImpl* ownerImpl() override { return this; }
  OdEntityContainer* entityContainer() override { return this; }
  // Through the block's own append, with its class and database checks.
  void appendEntity(OdDbObject* owner, OdDbEntity* entity) override;
  // Whether an object of the class may be owned by a block: entities other than block
  // begin and end, sequence ends, vertices, face records and attributes.
  static bool mayHold(const OdRxClass* cls);
  bool isValidSubentityClass(const OdRxClass* cls) const override { return mayHold(cls); }

  // ---- names ----
  OdString baseName() const { return m_baseName; }
  // Both forms at once, without checks (DXF reading, layouts, copies, audit repairs).
  void setNameField(const OdString& name) override;
  // The block rules: 106 for an empty name, 64 for "*" with more than one character after
  // it (other than the space names); anonymous names are numbered by the owner table.
  void setName(const OdString& name) override;
  // A name from a file: splits it for the version and stores both forms; 0x08 follows the split.
  void setNameForVersion(const OdString& name, int version);
  // The full name of a base name: "%ls%d" with the number (the table's for -1), unless the
  // record is a space block or no number applies. table may be null (the owner is opened).
  OdString composeAnonymousName(const OdString& base, OdDbBlockTable* table, int number) const;
  // Before a save: the full name of an anonymous record made again with the number.
  void renumberAnonymousName(OdDbBlockTable* table, int number, int fileVersion);
  // The name of a copy from an external drawing: an attached reference, or an overlaid one
  // outside cloning kinds 1 and 4, keeps its name (false); an anonymous record keeps its base
  // name ("|REF" added in an external merge of kind 3); any other takes the record's naming
  // (kind 4 for an overlaid one). The full name is then the base name.
  bool mangleName(int context, int mode, const OdString& name, int index, const OdString& prefix) override;
  // Space names must be whole; anything else starting with "*M" or "*P" is renamed "*N".
  void auditName(OdDbAuditInfo* info) override;
  // Block records carry no dependence check of their own.
  void auditXrefDependence(OdDbAuditInfo* info) override;

  // ---- the rest of the record ----
  void audit(OdDbAuditInfo* info) override;
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int saveType, int version) override;
  // Whether the record has an extension dictionary without entries.
  bool hasEmptyExtension() const;
  // The entities an R13 to R2000 file gave as a chain from its first to its last entity,
  // taken into the list once those entities are loaded. True when a chain was pending. A walk
  // that ends before the last entity (a link missing or wrong) sets m_chainCut.
  bool adoptLinkedEntities();
  // Whether the chain ended (or, still pending, ends) before its last entity; a pending chain
  // is followed through the loaded entities' links, none of them opened.
  bool pendingChainIsCut() const;
  // A walk over the entity list itself (no copy of the ids) that visits the list as it was
  // when the walk began, even when the list changes during it; null and erased ids skipped
  // when asked.
  OdDbObjectIteratorPtr newEntityWalk(bool atBeginning = true, bool skipErased = true) const;
  // The entities' extents, each measured under the transformation (a block reference through
  // its own block), without the base point taken off; 35 when none answers or while the
  // block is being measured already.
  OdResult extentsUnder(const OdDbBlockTableRecord* self, const OdGeMatrix3d& xform, OdGeExtents3d& extents);
  // After the entity list changed: the sort-entities table, when there is one, lays out its
  // draw order again when next asked (nothing while the drawing loads).
  void sortentsEntitiesChanged();
  // The record's own object, from its id (null when not resident).
  OdSmartPtr<OdDbBlockTableRecord> openSelf(int mode) const;

  // Undo records of the block's own operations; null when no undo is recorded.
  static OdDbDwgFiler* startUndo(OdDbObject* record, OdDbBlockUndoOpcode opcode);

  OdString m_baseName;
  OdUInt8 m_blockFlags = kOdDbBlockNameNotSplit;
  OdDbObjectId m_layoutId;
  OdGePoint3d m_origin;
  // The plain extents last measured, their answer and the change count they were measured at
  // (0: none kept): they serve again while no database has changed.
  OdGeExtents3d m_keptExtents;
  OdResult m_keptExtentsResult = eOk;
  std::uint64_t m_keptExtentsStamp = 0;
  OdString m_comments;
  OdArray<OdUInt8> m_preview;
  // The block references that insert this block; a removed one leaves a null entry. A change
  // goes with blockReferenceAdded or blockReferenceRemoved for one entry, or clears
  // m_blockRefIndexed for any other.
  OdArray<OdDbObjectId> m_blockRefIds;
  // Whether an entry of m_blockRefIds is the reference (ids of one database: by stub), through
  // the index (built when first asked).
  bool listsBlockReference(const OdDbObjectId& id);
  // How many entries of m_blockRefIds are the reference, through the same index.
  OdUInt32 blockReferenceEntries(const OdDbObjectId& id);
  void blockReferenceAdded(const OdDbObjectId& id);
  void blockReferenceRemoved(const OdDbObjectId& id);
  // Drops the null entries and every repeat of an entry from m_blockRefIds in one pass (the
  // first of each stays, in its order) and indexes what is left. block is this record's object.
  void compactBlockReferences(OdDbBlockTableRecord* block);
  std::unordered_map<const OdDbStub*, OdUInt32> m_blockRefIndex;  // entries of each id, while m_blockRefIndexed
  bool m_blockRefIndexed = false;
  // Whether the entity list holds the id (ids of one database: by stub), through an index of
  // the list: built when first asked, and again when the list changed since otherwise than by
  // an append through appendListed. An append of an entity that names the block as its
  // owner already (a copy) asks it: a walk of the list made each copy cost the list's length.
  bool entityListed(const OdDbObjectId& id);
  // Appends the id to the entity list and keeps a current index current.
  void appendListed(const OdDbObjectId& id);
  std::unordered_set<const OdDbStub*> m_entityIndex;
  OdUInt32 m_entityIndexChanges = 0;   // the list's change count and size when the index was current
  OdUInt32 m_entityIndexSize = 0;
  bool m_entityIndexed = false;
  OdUInt64 m_idProbes = 0;  // ids compared or looked up in the entity and reference lists: the work done, for tests
  OdDbObjectId m_blockBeginId;
  OdDbObjectId m_blockEndId;
  // The path of the external drawing, kept as a file dependency of the drawing.
  OdFileDependencyHolder m_xrefPath{OD_T("Acad:XRef")};
  // The anonymous name the block's begin object gave in a DWG file.
  OdString m_fileAnonymousName;
  OdArray<OdDbObjectId> m_nestedXrefIds;
  OdDbDatabase* m_pXrefDatabase = nullptr;  // one reference held
  OdInt16 m_insertUnits = 0;
  OdUInt8 m_blockScaling = 0;
  bool m_explodable = true;
  // First and last entity of a chain read from an R13 to R2000 file, until adopted.
  OdDbObjectId m_firstLinked;
  OdDbObjectId m_lastLinked;
  // The chain ended before its last entity: entities of the block may be left out of the list.
  bool m_chainCut = false;
};
ODDB_IMPL_OF(OdDbBlockTableRecord, OdDbBlockTableRecordImpl);

// An entity's extents under the transformation: a block reference through its own block,
// another entity as a transformed copy (as itself under the identity); 35 for empty extents.
OdResult odDbEntityExtentsUnder(const OdDbEntity* entity, const OdGeMatrix3d& xform, bool identity,
                                OdGeExtents3d& extents);

// Splits a block name read from a file of the version: fullName gets the name ("*" becomes
// "*U"), name is cut to the space name or to the two-character kind of a numbered anonymous
// name. False when an anonymous name of a release after R12 has no number at position 2.
bool odDbSplitAnonymousBlockName(OdString& name, OdString& fullName, int version);
// Whether a block of the full name must carry the anonymous flag: a name of two or more
// characters starting with "*", other than the model space and paper space names.
bool odDbBlockNameIsAnonymous(const OdString& fullName);
