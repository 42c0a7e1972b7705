// OdDbRasterImage: the entity that places the picture of an image definition: an origin, the
// model vectors of one pixel across and up, the size in pixels, display settings and a clip
// boundary in pixel coordinates (row 0 at the top, the picture covering -0.5 to size - 0.5).
#pragma once
#include "database/entities/raster/OdDbImage.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdArray.h"

class OdGeMatrix3d;

class OdDbRasterImage : public OdDbImage
{
public:
  KIT_RX_DECLARE(OdDbRasterImage);

  enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  OdDbObjectId definitionId() const;
  // Takes the definition's size in pixels when it opens.
  void setDefinitionId(const OdDbObjectId& id);
  OdDbObjectId definitionReactorId() const;
  void setDefinitionReactorId(const OdDbObjectId& id);
  // The full bottom and left edges; false (nothing changed) while the size in pixels is below
  // one pixel in either direction.
  bool setPlacement(const OdGePoint3d& origin, const OdGeVector3d& uEdge, const OdGeVector3d& vEdge);
  void placement(OdGePoint3d& origin, OdGeVector3d& uEdge, OdGeVector3d& vEdge) const;
  // The size in pixels, taken from the definition first unless cachedOnly.
  OdGeVector2d sizeInPixels(bool cachedOnly = false) const;
  // The image scale: the lengths of the full bottom and left edges, the frame's width and
  // height in drawing units.
  OdGeVector2d scale() const;

  void setDisplayFlag(ImageDisplayOpt mask, bool on);
  bool hasDisplayFlag(ImageDisplayOpt mask) const;
  OdUInt8 brightness() const;
  void setBrightness(OdUInt8 value);
  OdUInt8 contrast() const;
  void setContrast(OdUInt8 value);
  OdUInt8 fade() const;
  void setFade(OdUInt8 value);
  bool clipInverted() const;
  void setClipInverted(bool inverted);
  bool clipEnabled() const;

  const OdArray<OdGePoint2d>& clipBoundary() const;
  // 0 none, 1 a rectangle of two corners, 2 a polygon whose last point repeats the first.
  int clipBoundaryKind() const;
  // OdError 5 for fewer than 2 points; turns clipping on.
  void setClipBoundary(const OdArray<OdGePoint2d>& points);
  // The whole picture's two corners.
  virtual void resetClipBoundary();
  // Pixel coordinates to the model.
  virtual OdGeMatrix3d pixelToModelTransform() const;
  // The frame: the shown clip boundary (a rectangle as four corners), else the picture's
  // corners, closed by repeating the first point.
  void frameVertices(OdArray<OdGePoint3d>& points) const;

  // A shown picture is drawn per viewport (false); otherwise, and for proxy graphics and
  // extents, the frame unless the drawing's raster variables switch frames off (true).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The picture of the definition (loaded on demand; clipped, an inverted clip through its
  // outline; only when aligned with the view unless shown unaligned) with the frame over or
  // under it; without a picture the file's name across the picture's place.
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The frame's points.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // A new image gets the whole picture as its clip boundary.
  void subClose() override;
  // The entity's audit, then the image's: a clip boundary of one point or none (fixed: the whole
  // picture) and a reactor that is no image definition reactor (fixed: none).
  void audit(OdDbAuditInfo* info) override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRasterImage(OdDbObjectImpl* impl);
  ~OdDbRasterImage() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRasterImage> OdDbRasterImagePtr;
