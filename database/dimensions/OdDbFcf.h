// OdDbFcf: the feature control frame (geometric tolerance) entity: a table of tolerance texts in
// boxed cells placed at a location in a plane, styled by a dimension style with the frame's own
// overrides of six dimension variables.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeArrays.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbDimStyleTableRecord;
class OdDbDwgFiler;
class OdDbDxfFiler;

class OdDbFcf : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbFcf);

  // Getters need read access, setters write access. The text is formatted text whose cells
  // end at "%%v" and whose rows at line breaks.
  void setText(const OdString& text);
  // The argument is not used.
  OdString text(int unused = 0) const;
  void setLocation(const OdGePoint3d& location);
  OdGePoint3d location() const;
  // The normal of the frame's plane and its x direction (world).
  void setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction);
  OdGeVector3d normal() const;
  OdGeVector3d direction() const;
  void setDimensionStyle(const OdDbObjectId& styleId);
  OdDbObjectId dimensionStyle() const;

  // The four corners of the frame: top left, top right, bottom right, bottom left (the right
  // edge the widest row's), for the current annotation scale.
  void getBoundingPoints(OdGePoint3dArray& points) const;
  // The outline of the frame, rows of different widths included, appended to the points.
  void getBoundingPline(OdGePoint3dArray& points) const;

  // The rows of boxed cells with their texts. An annotative frame is drawn per viewport on
  // display; explode and extents draws take the current annotation scale.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // The frame's drawn lines and texts.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

  // The effective dimension variables (the frame's override, else its style's) and the
  // overrides, checked as the style's setters check them.
  OdCmColor dimclrd() const;
  OdCmColor dimclrt() const;
  double dimgap() const;
  double dimscale() const;
  OdDbObjectId dimtxsty() const;
  double dimtxt() const;
  void setDimclrd(const OdCmColor& value);
  void setDimclrt(const OdCmColor& value);
  void setDimgap(double value);
  void setDimscale(double value);
  void setDimtxsty(const OdDbObjectId& value);
  void setDimtxt(double value);
  // The effective variables into the record (open for write).
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;
  // Overrides that make the frame's effective variables the record's.
  void setDimstyleData(const OdDbDimStyleTableRecord* record);
  // The same with a record's id; OdError_NotThatKindOfClass for another object.
  void setDimstyleData(const OdDbObjectId& recordId);

  // The drawing's current dimension style.
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;
  // 137 (nothing changes) for a matrix that is not uniformly scaled and orthogonal; the gap
  // and text height overrides follow the scale.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A new frame becomes a reactor of its style when first closed.
  void subClose() override;
  // A change of the dimension style (its variables) goes to the frame's watcher.
  void modified(const OdDbObject* object) override;

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFcf(OdDbObjectImpl* impl);
  ~OdDbFcf() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFcf> OdDbFcfPtr;
