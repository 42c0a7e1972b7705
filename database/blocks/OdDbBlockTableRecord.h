// OdDbBlockTableRecord: a block: the owner of an entity list, its base point and flags.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGiCommonDraw;
class OdGiWorldDraw;
class OdDbEntity;
class OdDbObjectIterator;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
class OdDbSortentsTable;

class OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbBlockTableRecord);

  // Queries raise OdError eNotOpenedForRead unless open for read, setters eNotOpenedForWrite unless open for write.
  bool isAnonymous() const;
  bool hasAttributeDefinitions() const;
  bool isFromXrefAttach() const;
  bool isFromXrefOverlay() const;
  // Attached or overlaid: the block stands for another drawing.
  bool isFromExternalReference() const { return isFromXrefAttach(); }
  OdDbObjectId getLayoutId() const;
  void setLayoutId(const OdDbObjectId& layoutId);
  // True when the block is the block of a layout (model space or a paper space).
  bool isLayout() const;
  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& origin);
  OdString comments() const;
  void setComments(const OdString& comments);
  OdString pathName() const;
  void setPathName(const OdString& path);
  bool isUnloaded() const;
  void setIsUnloaded(bool unloaded);
  OdInt16 blockInsertUnits() const;
  void setBlockInsertUnits(OdInt16 units);
  // 0: references may scale in any way; 1: only uniformly.
  OdUInt8 blockScaling() const;
  void setBlockScaling(OdUInt8 scaling);
  bool explodable() const;
  void setExplodable(bool explodable);
  bool hasPreviewIcon() const;
  void getPreviewIcon(OdArray<OdUInt8>& data) const;
  void setPreviewIcon(const OdArray<OdUInt8>& data);

  // Appends the entity to the block's list and returns its id. A non-resident entity is
  // added to this record's database with the record as owner (OdError eObjectNotInDatabase when the record is
  // in no database); a resident entity must have no owner or this one (else OdError eAlreadyInDatabase).
  // Classes a block may not hold give OdError eIllegalEntityType. An attribute definition marks an
  // ordinary block (not a layout's) as having attribute definitions.
  OdDbObjectId appendEntity(OdDbEntity* entity);
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity) { return appendEntity(entity); }
  // A walk over the entities in appended order, or in draw order (sorted) when the block has a
  // sort-entities table. Entities appended during the walk are not visited.
  OdDbObjectIteratorPtr createEntityIterator(bool atBeginning = true, bool skipErased = true,
                                             bool sorted = false) const;
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true, bool sorted = false) const;
  // Moves the entities (each resident in this database and owned by another block) into this
  // block. Returns 74, 101, 62, 122, 40, 25 or 131 before anything moves; else 0.
  virtual OdResult assumeOwnershipOf(const OdArray<OdDbObjectId>& entityIds);

  // The block's sort-entities table ("ACAD_SORTENTS" of its extension dictionary) opened for
  // write, made when missing and asked for; null otherwise. Its block id becomes this block's.
  OdSmartPtr<OdDbSortentsTable> getSortentsTable(bool createIfMissing = false);

  // The block-begin and block-end objects; created on first need when the record is in a
  // database (null otherwise).
  OdDbObjectPtr openBlockBegin(OpenMode mode = kForRead);
  OdDbObjectPtr openBlockEnd(OpenMode mode = kForRead);

  // The block references that insert this block. Adding gives false for a null id.
  bool addBlockReferenceId(const OdDbObjectId& referenceId);
  // Leaves a null entry where the id was; nothing happens when it is not listed.
  void removeBlockReferenceId(const OdDbObjectId& referenceId);
  // The listed references that are not null and not erased, in the order of adding.
  void getBlockReferenceIds(OdArray<OdDbObjectId>& ids) const;
  // Direct only: as above. Otherwise the direct references followed by those inserting the
  // blocks that hold them, to any depth, each block once. With force validity the record
  // must be in a database (OdError eNoDatabase) and open for write.
  void getBlockReferenceIds(OdArray<OdDbObjectId>& ids, bool directOnly, bool forceValidity) const;
  // The listed references that are erased, in the order of adding.
  void getErasedBlockReferenceIds(OdArray<OdDbObjectId>& ids) const;
  // Whether the list has entries (the null entries of removed references count).
  bool hasBlockReferences() const;
  // Whether the block is the decomposition of an annotative reference: true when its list is
  // empty, else whether the first listed reference carries "AcadAnnotativeDecomposition"
  // extended data (a removed first reference gives false).
  bool isDecompositionBlock() const;

  // External-reference state.
  enum XrefStatus
  {
    kXrfNotAnXref = 0,
    kXrfResolved = 1,
    kXrfUnloaded = 2,
    kXrfUnreferenced = 3,
    kXrfFileNotFound = 4,
    kXrfUnresolved = 5,
  };
  XrefStatus xrefStatus() const;
  // The drawing attached to a resolved external reference (one reference held), or null.
  OdDbDatabase* xrefDatabase() const;
  // Attaches (resolved; the record takes the drawing's INSBASE and INSUNITS as its base point
  // and units) or detaches (null) the drawing; clears the load-failed state.
  void setXrefDatabase(OdDbDatabase* xrefDatabase);
  void getNestedXrefIds(OdArray<OdDbObjectId>& ids) const;
  void addNestedXrefId(const OdDbObjectId& id);
  // eKeyNotFound (nothing changes) for an id that is not listed.
  OdResult removeNestedXrefId(const OdDbObjectId& id);
  void clearNestedXrefIds();

  // Extents of the entities relative to the base point; 35 (invalid extents) without any.
  OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // The same under the transformation: each entity measured as transformed (a block
  // reference through its own block); 35 when none gives extents.
  OdResult getGeomExtentsBestFit(OdGeExtents3d& extents, const OdGeMatrix3d& xform) const;

  // Draws the entities as nested drawables, in draw order unless the draw is for an explode;
  // a block met again while it is drawn (inserted into itself) draws nothing more. Stops
  // when the draw asks to abort. Always true.
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;
  // The same for any draw context (a block reference's world or viewport draw).
  void drawEntities(OdGiCommonDraw* draw) const;

  // The record's fields after the symbol-table record's: the entity list (owned), block begin
  // and end, base point, path, and from R2000 on the references, layout, description and
  // preview, from R2007 on units, explodability and scaling.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // R2000 and later: layout (340), preview (310), the reference group, and from R2007 on
  // units (70), explodability (280) and scaling (281).
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // The block's own undo records (appends, ownership transfers, the reference list).
  void replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass) override;
  // A new or changed block in a drawing that is not loading gets its begin and end objects,
  // and a path not registered yet becomes a file dependency ("Acad:XRef") of the drawing.
  void subClose() override;
  // Erasing takes the path's dependency out, un-erasing puts it back (not while undoing).
  OdResult subErase(bool erasing) override;
  // The record handing its id over takes its path's dependency out.
  void handOverHook(OdDbObject* newObject) override;
  // The wblock copy: null when the block is copied already; an external reference copied
  // without its table maps onto the destination's block of its name when there is one. The
  // copy of a resolved, loaded external reference is no longer resolved.
  OdSmartPtr<OdDbObject> cloneForWblock(OdDbIdMapping* mapping) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockTableRecord(OdDbObjectImpl* impl);
  ~OdDbBlockTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;

// Opens the block (erased allowed) for write and removes the reference from its list.
void odDbRemoveBlockReferenceFrom(const OdDbObjectId& blockId, const OdDbObjectId& referenceId);
// Gives every block of the drawing its begin and end objects where they are missing or
// erased, so that a file writer finds them all before it takes the handle seed.
void odDbMakeBlockBrackets(OdDbDatabase* database);
