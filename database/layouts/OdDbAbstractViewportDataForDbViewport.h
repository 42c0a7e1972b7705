// The view protocol of the paper-space viewport entity: its view into model space (or, for the
// overall viewport of a layout, onto the sheet), its UCS and its drawing aids.
#pragma once
#include "database/layouts/OdAbstractViewPE.h"

class OdDbAbstractViewportDataForDbViewport : public OdDbAbstractViewportData
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportDataForDbViewport);
  using OdAbstractViewPE::setView;
  using OdAbstractViewPE::setUcs;
  // The rectangle is the whole view: (0, 0) to (1, 1); setting it changes nothing.
  OdGePoint2d lowerLeftCorner(const OdRxObject* vp) const override;
  OdGePoint2d upperRightCorner(const OdRxObject* vp) const override;
  void setViewport(OdRxObject* vp, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override;
  OdGePoint3d target(const OdRxObject* vp) const override;
  // A direction within 1e-10 of zero length is reported as (0,0,1).
  OdGeVector3d direction(const OdRxObject* vp) const override;
  OdGeVector3d upVector(const OdRxObject* vp) const override;
  // The view height stretched to the entity's aspect; 0 for an entity without height.
  double fieldWidth(const OdRxObject* vp) const override;
  double fieldHeight(const OdRxObject* vp) const override;
  bool isPerspective(const OdRxObject* vp) const override;
  OdGeVector2d viewOffset(const OdRxObject* vp) const override;
  // The field is fitted to the entity's aspect unless it is the overall viewport, whose size on
  // the sheet becomes the field. The first viewport of a layout keeps its target at the origin
  // and takes the target as its view centre. OdError eInvalidInput, with nothing changed, for a
  // zero direction or an up vector along it.
  void setView(OdRxObject* vp, const OdGePoint3d& target, const OdGeVector3d& direction,
               const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool perspective,
               const OdGeVector2d& viewOffset) const override;
  ODDB_VIEW_CLIPPING_OVERRIDES
  void setRenderMode(OdRxObject* vp, int renderMode) const override;
  int renderMode(const OdRxObject* vp) const override;
  void setVisualStyle(OdRxObject* vp, const OdDbObjectId& visualStyleId) const override;
  OdDbObjectId visualStyle(const OdRxObject* vp) const override;
  void frozenLayers(const OdRxObject* vp, OdArray<OdDbObjectId>& layerIds) const override;
  // Thaws every layer frozen in the viewport, then freezes the given ones.
  void setFrozenLayers(OdRxObject* vp, const OdArray<OdDbObjectId>& layerIds) const override;
  bool hasUcs(const OdRxObject* vp) const override;
  int orthoUcs(const OdRxObject* vp, OdDbDatabase* database) const override;
  void setUcs(OdRxObject* vp, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
              const OdGeVector3d& yAxis) const override;
  bool setUcs(OdRxObject* vp, const OdDbObjectId& ucsId) const override;
  bool setUcs(OdRxObject* vp, int orthoType, OdDbDatabase* database) const override;
  // Without a UCS of its own, a viewport in a drawing reports the drawing's current UCS: that of
  // paper space for the overall viewport, that of model space for the others.
  OdDbObjectId ucsName(const OdRxObject* vp) const override;
  void getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const override;
  double elevation(const OdRxObject* vp) const override;
  void setElevation(OdRxObject* vp, double elevation) const override;
  // The extents of model space (paper space for the overall viewport) in the viewport's eye
  // coordinates, as the graphics system draws it when it is there, or the drawing limits when the
  // space shows nothing; always true. OdError eNoDatabase for a viewport outside a drawing.
  bool viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const override;
  bool isUcsSavedWithViewport(const OdRxObject* vp) const override;
  void setUcsSavedWithViewport(OdRxObject* vp, bool saved) const override;
  // One to one with the entity's settings; its snap increment ignores a value with a component
  // below 1e-13; its graphics view is set on an entity open for read.
  ODDB_VIEWPORT_AIDS_OVERRIDES
};
