// The implementation of the block reference, the base of the multiple insert: its owned
// attributes closed by a sequence end, and its own fields. Internal to database/.
#pragma once
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"

#include <memory>

class OdDbAuditInfo;
class OdDbBlkRefObjectContextData;
class OdDbBlockReference;
class OdGiCommonDraw;
struct OdGiClipBoundary;
class OdGiGeometry;
class OdGiWorldGeometry;

class OdDbBlockReferenceImpl;

// The attributes a reference owns, closed by a sequence end. Most references have none, so
// the list is made on the first attribute and reached through the reference's accessors.
class OdDbBlockReferenceAttributes : public OdEntitySeqEndContainer
{
public:
  explicit OdDbBlockReferenceAttributes(OdDbBlockReferenceImpl& owner) : m_owner(owner) {}
  OdDbObjectImpl* ownerImpl() override;
  // The list takes attributes (and classes derived from them) only.
  bool isValidSubentityClass(const OdRxClass* cls) const override;
  // A reference needs a sequence end only while it holds a live attribute.
  bool needsSeqEnd() const override;

private:
  OdDbBlockReferenceImpl& m_owner;
};

class OdDbBlockReferenceImpl : public OdDbEntityImpl
{
public:
  // Block references are annotative: the context-data map is built last.
  OdDbBlockReferenceImpl() { makeContextDataMapOnDemand(); }

  // Attributes keep their own properties when the reference's change: the entity base finds
  // no list to hand a change on to.
  OdEntityContainer* entityContainer() override { return nullptr; }
  // The owned list takes attributes (and classes derived from them) only.
  static bool admits(const OdRxClass* cls);
  // The reference's reactors hear of a modified attribute.
  void subObjModified(OdDbObject* owner, const OdDbObject* subObject) override;

  // ---- the owned attributes ----------------------------------------------------------------
  // The list, or null while the reference has had no attribute; the list, made on first need.
  OdDbBlockReferenceAttributes* attributes() const { return m_pAttributes.get(); }
  OdDbBlockReferenceAttributes& attributesForWrite();
  OdEntitySeqEndContainer* subEntityList(bool make) override
  {
    return make ? &attributesForWrite() : attributes();
  }
  // The attribute ids (none without a list), a walk over the attributes, the sequence end's
  // id and the sequence end opened in the mode (null without one).
  const OdLinkedArray<OdDbObjectId>& attributeIds() const;
  OdDbObjectIteratorPtr newAttributeIterator(bool atStart = true, bool skipErased = true) const;
  OdDbObjectId sequenceEndId() const { return m_pAttributes ? m_pAttributes->m_sequenceEndId : OdDbObjectId(); }
  OdDbSequenceEndPtr openSeqEnd(OdDbObject::OpenMode mode) const;

  // The held block when there is one, else the block id opened in the mode; null when it
  // does not open as a block.
  OdDbBlockTableRecordPtr openBlock(OdDbObject::OpenMode mode, bool openErased = false) const;
  // The position in the plane of the normal, and back to the world.
  OdGePoint3d positionInEcs() const;
  void setPositionFromEcs(const OdGePoint3d& inPlane);
  // Every component within (1e-15, 1e99) in size.
  static bool scaleValid(const OdGeScale3d& scale);
  // The block allows only uniform scaling.
  bool uniformOnly() const;
  // Rotation about the normal x the normal's plane x the scale, moved to the position; the
  // block's base point goes to the position. With context data, its scale, rotation and
  // position (in the plane of the normal) stand in for the stored ones.
  OdGeMatrix3d computeBlockTransform(const OdDbBlkRefObjectContextData* context = nullptr) const;
  // The transform the reference's draw places its block by: computeBlockTransform with every
  // entry of magnitude at most 1e-20 made 0.
  OdGeMatrix3d drawnBlockTransform(const OdDbBlkRefObjectContextData* context = nullptr) const;
  // The transform drawBlock places the block by, given the scale data it chose: drawnBlockTransform
  // of that data for an annotative reference, of the stored fields where the block is not
  // annotative (whatever scale data the reference carries).
  OdGeMatrix3d placedBlockTransform(const OdDbBlkRefObjectContextData* scaleData) const;
  // 5 for axes that are not perpendicular, 137 for an uneven scale of a uniform-only block;
  // else the fields from the matrix, 0.
  OdResult setBlockTransform(const OdGeMatrix3d& xform);

  // ---- annotation scales --------------------------------------------------------------------
  // The block-reference data of the database's current annotation scale (the default data
  // when the map has none for it); null when there is neither.
  static OdSmartPtr<OdDbBlkRefObjectContextData> currentContext(const OdDbBlockReference* reference);
  // A context's position brought from the plane of the normal to the world.
  OdGePoint3d contextPosition(const OdDbBlkRefObjectContextData* context) const;
  // Rotation, position and scale of the context become the stored ones.
  void loadFromContextData(const OdDbBlkRefObjectContextData* context);
  // The block (the held one when set) is annotative.
  bool isAnnotative() const;
  // Every block-reference data of the annotation scales follows the matrix: its own transform,
  // premultiplied by it, decomposed into position, rotation and scale.
  void transformContexts(const OdDbObject* reference, const OdGeMatrix3d& xform) const;

  // Draws the block's entities as nested drawables under the block transform (a missing
  // external drawing as the text "Xref " and its path), then, unless exploding, the
  // attributes; world is the world geometry of a world draw (null for a viewport draw). A
  // viewport draw uses the data of the viewport's annotation scale (drawing nothing when the
  // reference is not shown at it) and turns a block that matches the layout's orientation.
  void drawBlock(const OdDbBlockReference* reference, OdGiCommonDraw* draw, OdGiWorldGeometry* world,
                 bool viewport) const;
  // The reference draws as drawBlock does in a world draw, alike in every viewport: an
  // OdDbBlockReference itself (derived classes draw by their own rules) whose block is a block
  // of the database (not a held one), neither annotative (drawn per viewport at its scale) nor
  // oriented to the layout (turned per paper-space viewport), nor shown by the stand-in text.
  bool drawsAlikeInViewports(const OdDbBlockReference* reference) const;
  // The clip of the reference (clipBoundary, not strict) pushed on the geometry for the
  // context's plot flag; true when one was pushed.
  bool pushClip(const OdDbBlockReference* reference, OdGiCommonDraw* draw) const;
  // The boundary the reference's draw clips its block by (clipBoundary for a reference in a
  // database); false where the draw clips nothing.
  bool drawnClipBoundary(const OdDbBlockReference* reference, OdGiClipBoundary& boundary, bool plot, bool strict) const;
  // The draw clips the block: it is no external reference, or one whose drawing is there.
  static bool clipsBlock(const OdDbBlockTableRecord* block);
  // The draw shows the stand-in text for the block: an external reference whose drawing was not
  // found or does not resolve.
  static bool showsXrefStandIn(const OdDbBlockTableRecord* block);
  // The object under "ACAD_FILTER" / "SPATIAL" of the extension dictionary, in the mode; null
  // when any link is missing. An extension dictionary or "ACAD_FILTER" entry that is no
  // dictionary gives null too, or with strict raises eNotThatKindOfClass.
  OdDbObjectPtr openClipEntry(OdDbObject::OpenMode mode, bool strict = false) const;
  // The boundary of the enabled spatial filter under that entry, its frame drawn as the plot
  // flag asks. False without an entry or with a disabled filter, and where the boundary would
  // clip wrongly: an inverted clip whose keyhole cannot be built (its plain boundary would keep
  // the wrong side) or fewer than 2 points (from a damaged file). Another class under "SPATIAL"
  // raises eNotThatKindOfClass; strict as for openClipEntry.
  bool clipBoundary(OdGiClipBoundary& boundary, bool plot, bool strict) const;
  // The owned attributes as nested drawables (announced once in a world draw); from a viewport
  // draw each is marked while drawn.
  void drawAttributes(OdGiWorldGeometry* world, OdGiGeometry& geometry, bool viewport) const;
  // Some attribute of the list is not erased.
  bool hasLiveAttribute() const;
  // Components outside the valid range become 1, reported to the audit information (else to
  // the host as a warning naming the reference).
  void validateScale(OdDbAuditInfo* info, const OdDbObject* reference);
  // The entry in the block's list of references as a read by the filer kind leaves it.
  void registerByFiler(int kind, int version);
  // Whether the block's list of references holds this reference.
  bool listedInBlock() const;
  // Leaves the old block's list of references, enters the new one's when the reference is
  // resident and the block opens.
  void setBlockRecordId(const OdDbObjectId& id);

  // The entity's step, then, for a resident reference, the steps of its attributes and their
  // sequence end.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // The entity's step; the attributes' and the sequence end's steps unless a DWG loader
  // completes every object itself; then a resident reference not yet in its block's list of
  // references enters it.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  // The array groups of R12 (44, 45, 70, 71): nothing for a plain reference.
  virtual void setColumns(OdInt16) {}
  virtual void setRows(OdInt16) {}
  virtual void setColumnSpacing(double) {}
  virtual void setRowSpacing(double) {}

  OdGePoint3d m_position;                           // world coordinates
  OdGeScale3d m_scale;                              // each component within (1e-15, 1e99) in size
  double m_rotation = 0.0;                          // radians about the normal, in [0, 2 pi]
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;     // unit length
  OdDbBlockTableRecordPtr m_pHeldBlock;             // used instead of the block id when set
  OdDbObjectId m_blockId;                           // the inserted block
  std::unique_ptr<OdDbBlockReferenceAttributes> m_pAttributes;  // null until the first attribute
  bool m_registered = false;                        // listed in the block's references
};
ODDB_IMPL_OF(OdDbBlockReference, OdDbBlockReferenceImpl);

// A block transform taken apart: its origin, the axis lengths as the scale (X negated for a
// mirroring matrix), the unit Z axis as the normal and the angle of the X axis in the plane of
// the normal, in [0, 2 pi). False, with nothing set, for an axis of zero length.
bool odGeDecomposeBlockTransform(const OdGeMatrix3d& xform, OdGePoint3d& origin, OdGeScale3d& scale,
                                 OdGeVector3d& normal, double& rotation);
