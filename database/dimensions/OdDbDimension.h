// OdDbDimension: the base of the dimension entities.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbDimStyleTableRecord;
class OdGeMatrix3d;

class OdDbDimension : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbDimension);

  // Getters need read access, setters write access (61 / 62 otherwise); setters store what
  // they are given unless said otherwise. Points are in world coordinates, angles in radians.
  // The normal of the dimension plane, stored as given (not made unit).
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  // The elevation of the dimension plane; setting it moves the kind's points into the plane
  // at that elevation.
  double elevation() const;
  void setElevation(double elevation);
  // Empty: the measured text.
  OdString dimensionText() const;
  void setDimensionText(const OdString& text);
  double textRotation() const;
  void setTextRotation(double rotation);
  // The text position: its x and y in the dimension plane, its z the elevation.
  OdGePoint3d textPosition() const;
  void setTextPosition(const OdGePoint3d& position);
  bool isUsingDefaultTextPosition() const;
  void useSetTextPosition();
  void useDefaultTextPosition();
  double horizontalRotation() const;
  void setHorizontalRotation(double rotation);
  OdDbObjectId dimensionStyle() const;
  // A dimension that was closed before moves from the old style's persistent reactors to the
  // new one's (an id that opens as no dimension style is passed over).
  void setDimensionStyle(const OdDbObjectId& styleId);
  // 16-bit values, kept sign-extended.
  OdInt16 textAttachment() const;
  void setTextAttachment(OdInt16 attachment);
  OdInt16 textLineSpacingStyle() const;
  void setTextLineSpacingStyle(OdInt16 style);
  double textLineSpacingFactor() const;
  void setTextLineSpacingFactor(double factor);
  // The stored measurement as it is; negative: not computed yet.
  double measurement() const;
  void setMeasurement(double value);
  // The block of the drawn geometry and whether this dimension alone references it.
  OdDbObjectId blockId() const;
  bool ownsBlock() const;
  void setBlockId(const OdDbObjectId& blockId, bool ownsBlock);
  // Where the block origin lies: in world coordinates at the elevation (the setter keeps the
  // point's place in the plane only).
  OdGePoint3d blockPosition() const;
  void setBlockPosition(const OdGePoint3d& position);
  OdGeScale3d blockScale() const;
  void setBlockScale(const OdGeScale3d& scale);
  double blockRotation() const;
  void setBlockRotation(double rotation);
  // Block position (0, 0), scale (1, 1, 1), rotation 0.
  void resetBlockTransform();
  // The block's placement: scaled, rotated about the normal (a rotation past 1e10 counts as
  // 0) and moved to the block position in the dimension plane.
  OdGeMatrix3d blockTransform() const;
  // Whether the dimension lies on the layer "*ADSK_CONSTRAINTS" (it then draws nothing in
  // world draw and refuses to explode); the move puts it there, the layer made when absent
  // (eObjectNotInDatabase without a database).
  bool isOnConstraintsLayer() const;
  OdResult moveToConstraintsLayer();
  bool isFirstArrowFlipped() const;
  void setFirstArrowFlipped(bool flipped);
  bool isSecondArrowFlipped() const;
  void setSecondArrowFlipped(bool flipped);
  bool dwgFlagBit6() const;
  void setDwgFlagBit6(bool on);
  // A run-time flag, never filed; no open check on either side.
  // An inspection dimension ("ACAD_DSTYLE_DIMINSPECT": 393 on only when 1, 394 frame flags,
  // 395 label, 396 rate). Turning it on for the first time gives it a round frame (flags 1)
  // when it has no flags yet.
  bool isInspection() const;
  void setInspection(bool on);
  OdInt16 inspectionFrameFlags() const;
  void setInspectionFrameFlags(OdInt16 flags);
  OdString inspectionLabel() const;
  void setInspectionLabel(const OdString& label);
  OdString inspectionRate() const;
  void setInspectionRate(const OdString& rate);
  bool transientFlag() const;
  void setTransientFlag(bool on);

  // The entity's audit, then the dimension's: a style that is not a dimension style record
  // (fixed: the drawing's first one, and the drawing's current variables become the
  // overrides), the overrides' values, angles past 1e10 (fixed: 0) and an effective text style
  // that is null or no text style record (fixed: an override of the drawing's first one).
  void audit(OdDbAuditInfo* info) override;
  // Takes the drawing's current dimension style (DIMSTYLE).
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;

  // The dimension's own value of each dimension variable (dimasz, setDimasz, ...): its
  // override in the "ACAD" extended data when it has one, else its style's. A setter checks the
  // value as the style's setter does (OdError_InvalidSysvarValue, nothing stored) and needs
  // write access.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  Type name() const;                                                 \
  void set##Name(const Type& value);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  // DIMTFILL, and DIMTFILLCLR through the colour; the setter sets the mode, then the colour.
  OdInt16 textFill(OdCmColor& color) const;
  void setTextFill(const OdCmColor& color, OdInt16 mode);
  // The variable as the dimension answers it when not null, else its style's own value (null
  // when the style does not open).
  OdDbObjectId effectiveDimltype() const;
  OdDbObjectId effectiveDimltex1() const;
  OdDbObjectId effectiveDimltex2() const;
  // The record (open for write) filled with the style's values as this dimension overrides them.
  void copyEffectiveStyleTo(OdDbDimStyleTableRecord* record) const;
  // The dimension's overrides become the differences between the record (open for read) and
  // its style.
  void setStyleOverridesFrom(const OdDbDimStyleTableRecord* record);

  bool isPlanar() const override;
  // The plane through the definition point with the normal; planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // The common part of the dimension records; each kind files its own part after it.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // A record without the "AcDbDimension" part leaves the dimension as it was (and succeeds).
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // The R12 DIMENSION record: the entity's groups, the common dimension groups, then the
  // kind's points and values.
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

  // A change of the dimension's style's variables (its persistent reactor): the block is
  // rebuilt when the dimension is closed. Nothing while the drawing loads or converts, nor
  // for a style being undone; OdError 12 when the dimension is not enabled for notification.
  void modified(const OdDbObject* object) override;

  // A copy joining its owner in a plain deep clone owns a block only when the source's own
  // block was copied with it; otherwise it gets a block of its own when it is closed.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;

protected:
  // Closing: an erased dimension leaves its style's reactors; otherwise a zero DIMSCALE
  // becomes 1, a block asked for by a style change is rebuilt, and a new (or un-erased)
  // dimension joins its style's reactors. Nothing while the drawing loads or undo replays it.
  void subClose() override;
  // The dimension's block through the block transform (nothing without a block); false, to
  // be drawn per viewport, on the constraints layer.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Copies of the block's entities but its points, placed by the block transform;
  // eCanNotExplodeEntity when there is no block or it holds nothing else, eInvalidInput on
  // the constraints layer.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // eCannotTransformByNonUniformScalingMatrix (nothing changed) for a matrix that does not
  // scale uniformly; the points, the plane and the extended data follow the matrix.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A transformed clone; any matrix is taken.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;

  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimension(OdDbObjectImpl* impl);
  ~OdDbDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
