// The implementation of the viewport entity. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/layouts/OdDbViewInfo.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdGsView;

class OdDbViewportImpl : public OdDbEntityImpl, public OdViInfo, public OdUCSInfo
{
public:
  OdDbObjectId m_entityHeaderId;  // DWG up to version 23 only
  OdGePoint3d m_centerPoint;      // DXF 10
  double m_width = 0.0;           // DXF 40
  double m_height = 0.0;          // DXF 41
  OdGePoint2d m_snapBase;         // DXF 13
  OdGeVector2d m_snapIncrement = OdGeVector2d(0.5, 0.5);  // DXF 14
  OdGeVector2d m_gridIncrement;   // DXF 15
  double m_snapAngle = 0.0;       // radians, DXF 50
  OdInt16 m_circleSides = 100;    // DXF 72
  OdArray<OdDbObjectId> m_frozenLayers;  // DXF 331
  OdDbObjectId m_clipEntityId;    // DXF 340
  OdUInt32 m_status = 0x88060;    // DXF 90
  OdString m_plotStyleSheet;      // DXF 1
  OdString m_effectivePlotStyleSheet;  // not filed
  bool m_ucsPerViewport = true;   // DXF 71
  bool m_ucsIconAtOrigin = false; // DXF 74
  OdInt16 m_snapIsoPair = 0;
  OdInt16 m_stackingAsRead = -1;  // DXF 68
  OdInt16 m_numberAsRead = -1;    // DXF 69
  OdInt16 m_shadePlotMode = 0;    // DXF 170
  OdGsView* m_pGsView = nullptr;  // not owned, not filed
  bool m_renumberPending = false; // not filed

  // Before a save to an older release: what the release lacks goes into "MVIEW" extended
  // data and the round-trip xrecord; a load takes both back.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  // The on state that a file up to 2000 keeps in the viewport's own table record, taken in as
  // a read field: the viewport is not modified by it.
  void takeOnStateAsRead(bool on);

  // The scale object the viewport's "ASDK_XREC_ANNOTATION_SCALE_INFO" xrecord names (its last
  // 340 item); null without one.
  static OdDbObjectId annotationScaleId(const OdDbViewport* viewport);
};
ODDB_IMPL_OF(OdDbViewport, OdDbViewportImpl);

// The scale object an xrecord of the object's extension dictionary names: its first id item,
// or with lastOf340 its last 340 item. Null without one.
OdDbObjectId odDbScaleIdNamedBy(const OdDbObject* object, const OdChar* key, bool lastOf340);

// Whether the viewport is the first of its layout's viewport list: the sheet's own.
bool odDbIsOverallViewport(const OdDbViewport* viewport);
// What keeps the overall viewport from a plain sheet view: 1 a view direction other than
// 0,0,1 or a twist, 2 a render mode, 4 perspective; 0 for any other viewport.
OdUInt32 odDbOverallViewportViewChanges(const OdDbViewport* viewport);
// Takes back what the flags name (the viewport open for write): plan view without twist,
// render mode 0, perspective off.
void odDbResetOverallViewportView(OdDbViewport* viewport, OdUInt32 flags);
// Shows the sheet in the graphics view as a plain sheet view, the viewport unchanged: for flags
// 1 or 4 a plan view on the viewport's view centre with the field its view protocol reports,
// for 2 render mode 0. Returns the flags; a view without the view protocol raises
// OdError_NotThatKindOfClass (null: nothing is set).
OdUInt32 odDbSetGsViewForOverallViewport(OdGsView* view, const OdDbViewport* viewport);
// The viewport that becomes the active one of the current paper layout: the sheet's own keeps
// a plain sheet view and, when it keeps its own UCS, gives it (and PELEVATION) to the drawing's
// paper space and to its layout; another gives its UCS and ELEVATION to model space and, unless
// skipped, turns the layout's viewports that follow the UCS to its plan view (not locked ones).
void odDbActivateOverallViewport(OdDbViewport* viewport);
void odDbActivateModelViewport(OdDbViewport* viewport, bool skipUcsFollow);
