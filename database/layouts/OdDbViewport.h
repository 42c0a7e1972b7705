// OdDbViewport: the paper-space rectangle through which model space is shown, with its
// model-space view, drawing aids, UCS and frozen layers.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdCmColor;
class OdDbAnnotationScale;

class OdGsView;

class OdDbViewport : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbViewport);

  // Getters need read access, setters write access; values are stored as given unless noted.
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  double width() const;
  void setWidth(double width);
  double height() const;
  void setHeight(double height);

  OdGePoint3d viewTarget() const;
  void setViewTarget(const OdGePoint3d& target);
  OdGeVector3d viewDirection() const;
  void setViewDirection(const OdGeVector3d& direction);
  double viewHeight() const;
  void setViewHeight(double height);
  OdGePoint2d viewCenter() const;
  void setViewCenter(const OdGePoint2d& center);
  double twistAngle() const;
  void setTwistAngle(double angle);
  double lensLength() const;
  void setLensLength(double length);
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);

  // Status flags.
  bool isPerspectiveOn() const;
  void setPerspectiveOn();
  void setPerspectiveOff();
  bool isFrontClipOn() const;
  void setFrontClipOn();
  void setFrontClipOff();
  bool isBackClipOn() const;
  void setBackClipOn();
  void setBackClipOff();
  bool isUcsFollowModeOn() const;
  void setUcsFollowModeOn();
  void setUcsFollowModeOff();
  bool isFrontClipAtEyeOn() const;
  void setFrontClipAtEyeOn();
  void setFrontClipAtEyeOff();
  bool isUcsIconVisible() const;
  void setUcsIconVisible();
  void setUcsIconInvisible();
  bool isUcsIconAtOrigin() const;
  void setUcsIconAtOrigin();
  void setUcsIconAtCorner();
  bool isFastZoomOn() const;
  void setFastZoomOn();
  void setFastZoomOff();
  bool isSnapOn() const;
  void setSnapOn();
  void setSnapOff();
  bool isGridOn() const;
  void setGridOn();
  void setGridOff();
  bool isSnapIsometric() const;
  void setSnapIsometric();
  void setSnapStandard();
  bool hiddenLinesRemoved() const;
  void removeHiddenLines();
  void showHiddenLines();
  bool isLocked() const;
  void setLocked();
  void setUnlocked();
  bool isNonRectClipOn() const;
  void setNonRectClipOn();
  void setNonRectClipOff();
  bool isOn() const;
  void setOn();
  void setOff();
  bool isGridBoundToLimits() const;
  void setGridBoundToLimits(bool bound);
  bool isGridAdaptive() const;
  void setGridAdaptive(bool adaptive);
  bool isGridSubdivisionRestricted() const;
  void setGridSubdivisionRestricted(bool restricted);
  bool isGridFollow() const;
  void setGridFollow(bool follow);

  OdInt16 circleSides() const;
  void setCircleSides(OdInt16 sides);
  double snapAngle() const;
  void setSnapAngle(double angle);
  OdGePoint2d snapBase() const;
  void setSnapBase(const OdGePoint2d& base);
  OdGeVector2d snapIncrement() const;
  // Ignored unless both components are at least 1e-13.
  void setSnapIncrement(const OdGeVector2d& increment);
  OdInt16 snapIsoPair() const;
  void setSnapIsoPair(OdInt16 pair);
  OdGeVector2d gridIncrement() const;
  void setGridIncrement(const OdGeVector2d& increment);
  OdInt16 gridMajor() const;
  void setGridMajor(OdInt16 major);
  double elevation() const;
  void setElevation(double elevation);
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool saved);
  OdString plotStyleSheet() const;
  void setPlotStyleSheet(const OdString& name);
  OdDbObjectId nonRectClipEntityId() const;
  // The entity whose outline clips the viewport: the viewport leaves the old entity's
  // persistent reactors and joins the new one's (not while the drawing loads); the
  // non-rectangular clip flag follows whether the id is null. The same id changes nothing;
  // OdError_NotThatKindOfClass for an object that is no entity.
  void setNonRectClipEntityId(const OdDbObjectId& id);

  // The viewport's own UCS, kept while the viewport is active when it saves its UCS.
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  // Normalises the axes (OdError eInvalidAxis when they are not perpendicular) and clears the named
  // and base UCS and the orthographic type.
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  void setUcsToWorld();
  // The UCS of the record (OdError_NotThatKindOfClass for another class), kept as the named UCS.
  void setUcs(const OdDbObjectId& ucsId);
  // The orthographic UCS of the type (1 to 6, else 5) relative to the paper-space base UCS for
  // the overall viewport and the model-space one for the others; the drawing is the
  // viewport's, or the given one while the viewport is in none (122 with neither).
  void setUcs(int orthoType, OdDbDatabase* database = nullptr);
  // The stored orthographic type; true when it is 1 to 6 and the stored base is the drawing's
  // PUCSBASE (a viewport off or numbered below 2) or UCSBASE.
  bool isUcsOrthographic(int& orthoType, OdDbDatabase* database = nullptr) const;
  OdDbObjectId ucsName() const;
  bool isUcsIconAtUcsOrigin() const;

  // Shading and lighting of what the viewport shows.
  int renderMode() const;
  // A mode above 6 is stored as 0.
  void setRenderMode(int mode);
  OdInt16 shadePlot() const;
  void setShadePlot(OdInt16 mode);  // also (mode, id) below
  void setShadePlot(OdInt16 mode, const OdDbObjectId& id);
  OdDbObjectId shadePlotId() const;
  void setShadePlotId(const OdDbObjectId& id);
  OdDbObjectId background() const;
  void setBackground(const OdDbObjectId& id);
  OdDbObjectId visualStyle() const;
  void setVisualStyle(const OdDbObjectId& id);
  bool isDefaultLightingOn() const;
  void setDefaultLightingOn(bool on);
  int defaultLightingType() const;
  void setDefaultLightingType(int type);
  double brightness() const;
  void setBrightness(double brightness);
  double contrast() const;
  void setContrast(double contrast);
  OdCmColor ambientLightColor() const;
  void setAmbientLightColor(const OdCmColor& color);
  OdDbObjectId sunId() const;
  // Adds the sun to the viewport's database, owned by the viewport, and keeps its id; 122
  // without a database.
  OdDbObjectId setSun(OdDbObject* sun);

  // Paper height over view height: 0 for a zero height, +-1e300 for a zero view height or a
  // quotient out of range. Setting a scale (not 0, finite; else 5) sets the view height.
  double customScale() const;
  void setCustomScale(double scale);
  // The code of the standard ratio the scale matches (2 1:1, 3 1:2, ... 13 2:1, ... 29 1:12),
  // 1 for a custom one; setting a code (2 to 32) sets the view height, 0 zooms to the extents,
  // 5 for another code.
  OdInt16 standardScale() const;
  void setStandardScale(OdInt16 code);
  // Fits the view to the extents of what the viewport shows, with a margin of 2 percent.
  void zoomExtents();
  // The graphics view showing the viewport (not owned, not filed); setting it needs the
  // viewport open for read only.
  OdGsView* gsView() const;
  void setGsView(OdGsView* view);
  // The model shows through the viewport: always true.
  bool isTransparent() const;
  // Empty: nothing sets it.
  OdString effectivePlotStyleSheet() const;
  // Without a shade plot object render modes 0 and 1 plot as wireframe; with render settings
  // the viewport plots shaded; with a visual style, types 4 and 5 and unlit faces with isolines
  // plot as wireframe (another kind of object: OdError_NotThatKindOfClass).
  bool isWireframePlot() const;
  bool isShadedPlot() const;
  // The entity defaults, then the size and snap and grid steps of the measurement system
  // (metric 243.84 by 204.216 with steps of 10, else 9.6 by 8.04 with 0.5); 122 without a
  // database.
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;

  // The 1-based position in the layout's viewport list (erased viewports counted), or -1 for
  // a viewport that is off, erased or in no layout. With skipErased the position among the
  // viewports that are not erased, without the off test.
  OdInt16 number() const;
  OdInt16 number(bool skipErased) const;
  // The stacking status: the position among the layout's viewports that are on in activation
  // order (0 when off or in no layout, -1 beyond MAXACTVP).
  OdInt16 status() const;

  // Layers frozen in this viewport: each id at most once.
  void getFrozenLayerList(OdArray<OdDbObjectId>& ids) const;
  void freezeLayersInViewport(const OdArray<OdDbObjectId>& ids);
  void thawLayersInViewport(const OdArray<OdDbObjectId>& ids);
  void thawAllLayersInViewport();
  bool isLayerFrozenInViewport(const OdDbObjectId& id) const;

  // The annotation scale the viewport shows, named by the "ASDK_XREC_ANNOTATION_SCALE_INFO"
  // xrecord of its extension dictionary; null outside a database or when none is named.
  OdSmartPtr<OdDbAnnotationScale> annotationScale() const;
  // Names the entry of the drawing's scale list that has the scale's name: 5 (nothing
  // changed) for a null scale or a name the list lacks, 122 outside a database.
  OdResult setAnnotationScale(const OdDbAnnotationScale* scale);

  // The entity's traits, then the viewport's render setup for viewport traits (render
  // settings: the shade plot object when it is a render settings object).
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  // 137 for a matrix that does not scale uniformly; otherwise a transformed clone.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // The frame: one rectangle of the width and height round the centre at z 0, in the
  // Continuous linetype and the thinnest lineweight; nothing for the sheet's own (overall)
  // viewport or a viewport clipped by an entity.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The rectangle at the centre's z; 211 (null extents) for the overall viewport.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Centre transformed, width and height as the matrix stretches them; 5 (nothing changes)
  // when either would collapse.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A viewport closed new (or switched on while its layout did not list it) enters its
  // layout's viewport lists; a viewport erased or unerased while open takes its clip entity
  // along. Nothing while the drawing loads.
  void subClose() override;
  // As a reactor of its clip entity: erased with it (not while undoing), and moved and sized
  // to its extents when it changes, the view keeping its model-space scale.
  void erased(const OdDbObject* object, bool erasing) override;
  void modified(const OdDbObject* object) override;
  // The entity's checks, then width and height above 0, snap increments, the overall
  // viewport on layer "0" and the axes of a saved UCS; repaired when fixing.
  void audit(OdDbAuditInfo* info) override;

  // DWG: the fields of the file version (up to R14 only the rectangle and the header record;
  // the rest travels in extended data). DXF "AcDbViewport"; R12 DXF "VIEWPORT".
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewport(OdDbObjectImpl* impl);
  ~OdDbViewport() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;
