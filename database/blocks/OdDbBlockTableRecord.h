// OdDbBlockTableRecord: a block: the owner of an entity list, its base point and flags.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdDbEntity;
class OdDbObjectIterator;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;

class OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbBlockTableRecord);

  // Queries raise OdError 61 unless open for read, setters 62 unless open for write.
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
  // added to this record's database with the record as owner (OdError 138 when the record is
  // in no database); a resident entity must have no owner or this one (else OdError 31).
  // Classes a block may not hold give OdError 25. An attribute definition marks an
  // ordinary block (not a layout's) as having attribute definitions.
  OdDbObjectId appendEntity(OdDbEntity* entity);
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity) { return appendEntity(entity); }
  // A walk over the entities in appended order (draw order is not kept yet: the same walk).
  OdDbObjectIteratorPtr createEntityIterator(bool atBeginning = true, bool skipErased = true,
                                             bool sorted = false) const;
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true, bool sorted = false) const;
  // Moves the entities (each resident in this database and owned by another block) into this
  // block. Returns 74, 101, 62, 122, 40, 25 or 131 before anything moves; else 0.
  virtual OdResult assumeOwnershipOf(const OdArray<OdDbObjectId>& entityIds);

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

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockTableRecord(OdDbObjectImpl* impl);
  ~OdDbBlockTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
