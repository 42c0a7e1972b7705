// OdDbCamera (DXF record "CAMERA"): a model-space entity that shows where a named view looks
// from. It carries no geometry of its own: it is linked with one view record (the camera's
// view id and the view's camera id point at each other), takes eye, target, lens and clipping
// from it and draws a small camera symbol of constant screen size. Perspective views of model
// space get a camera on the layer "*temporary_system_cameras_layer"; erasing either side of
// the pair erases the other; moving the camera rewrites its view. A camera made outside a
// drawing keeps a view record of its own, which becomes a record of the view table (under a
// name not yet used) when the camera is added to a drawing and closed. Saves leave cameras
// out, except those that came in through a wblock.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbViewTableRecord;

class OdDbCamera : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbCamera);

  OdDbObjectId viewId() const;
  // Links the camera with the view record (null unlinks) and drops a pending view; the record
  // gets this camera as its camera. OdError_NotThatKindOfClass for an object that is no view
  // record.
  void setViewId(const OdDbObjectId& viewId);
  // The linked view opened in the mode (null when it cannot be opened); a camera outside a
  // drawing answers its pending view record, made on first use; null for a camera in a
  // drawing without a view.
  OdSmartPtr<OdDbViewTableRecord> openView(OdDbObject::OpenMode mode);
  // Refreshes eye, target, lens, fields of view, twist, plottable and clipping from the
  // pending view record; nothing for a camera without one.
  void updateFromView();

  // The cached view: eye, target, lens length (mm), horizontal and vertical fields of view
  // (radians), twist, plottable and the clip settings.
  OdGePoint3d eye() const;
  OdGePoint3d target() const;
  double lensLength() const;
  double horizontalFieldOfView() const;
  double verticalFieldOfView() const;
  double twist() const;
  bool isPlottable() const;
  bool isFrontClipOn() const;
  double frontClipDistance() const;
  bool isBackClipOn() const;
  double backClipDistance() const;
  // Highlighting shows the view frustum.
  bool isHighlighted() const;
  // The camera came in through a wblock clone (such cameras are saved).
  bool isFromWblock() const;

  // The field of view of a lens: 2 atan(24 / (2 lens)) vertically, 2 atan(35 / (2 lens))
  // horizontally; the extent an angle covers at a distance: 2 distance tan(angle / 2).
  static double verticalFieldOfViewOfLens(double lensLength);
  static double horizontalFieldOfViewOfLens(double lensLength);
  static double extentAtDistance(double angle, double distance);

  // Thickness 0 and shadows ignored on sub-entity traits.
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  // Displays leave the symbol to the viewport draw; the extents pass draws the eye point.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The symbol (and, highlighted or outside a drawing, the frustum), unless CAMERADISPLAY is
  // off, the viewport looks through the camera, or a plot leaves a camera that is not
  // plottable.
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // The view takes the transformed target, direction and up vector; always eOk.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Sets or clears the highlighted flag (the frustum follows), then the entity's highlight.
  void subHighlight(bool on, const OdDbFullSubentPath* subId, bool highlightAll) const override;
  // eInvalidExtents: the camera reports no extents.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

  // A pending view joins the view table; an erased camera erases its view.
  void subClose() override;
  // Erasing clears the highlighted flag.
  OdResult subErase(bool erasing) override;

  // Files and clones: the view id (hard pointer), relinking the view on reading; copies
  // carry the view record's own fields.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // DXF holds the entity's common fields only.

protected:
  explicit OdDbCamera(OdDbObjectImpl* impl);
  ~OdDbCamera() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbCamera> OdDbCameraPtr;

// Keeps a view's camera in step with the view: a perspective model-space view gets a camera
// (made on "*temporary_system_cameras_layer" in model space when it has none) refreshed from
// it; a view that is no longer perspective loses and erases its camera. Nothing for a
// paper-space view or a record outside a drawing. The record is open for write.
// OdError eNotInitializedYet when the camera class is not registered.
void odDbSyncViewCamera(OdDbViewTableRecord* view);
// odDbSyncViewCamera for every record of the drawing's view table.
void odDbSyncAllCameras(OdDbDatabase* database);
