// OdDbViewportTableRecord: one tiled viewport of model space: where it sits in the drawing
// window, its view and its drafting aids (snap, grid, UCS icon, UCS follow). Records named
// "*Active" form the current configuration; several records may share a name.
#pragma once
#include "database/symtab/OdDbAbstractViewTableRecord.h"

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord
{
public:
  KIT_RX_DECLARE(OdDbViewportTableRecord);

  // Corners in the drawing window, each coordinate 0..1 (else OdError eInvalidInput, corner unchanged).
  OdGePoint2d lowerLeftCorner() const;
  void setLowerLeftCorner(const OdGePoint2d& point);
  OdGePoint2d upperRightCorner() const;
  void setUpperRightCorner(const OdGePoint2d& point);
  OdGePoint2d snapBase() const;
  void setSnapBase(const OdGePoint2d& point);
  OdGePoint2d snapIncrements() const;
  void setSnapIncrements(const OdGePoint2d& spacing);
  OdGePoint2d gridIncrements() const;
  void setGridIncrements(const OdGePoint2d& spacing);
  double snapAngle() const;  // radians
  void setSnapAngle(double angle);
  int circleSides() const;
  void setCircleSides(int sides);
  int snapPair() const;
  void setSnapPair(int pair);
  bool fastZoomsEnabled() const;
  void setFastZoomsEnabled(bool on);
  bool iconEnabled() const;
  void setIconEnabled(bool on);
  bool iconAtOrigin() const;
  void setIconAtOrigin(bool on);
  bool gridEnabled() const;
  void setGridEnabled(bool on);
  bool snapEnabled() const;
  void setSnapEnabled(bool on);
  bool isometricSnapEnabled() const;
  void setIsometricSnapEnabled(bool on);
  // Grid lines between major grid lines.
  int gridMajor() const;
  void setGridMajor(int lines);
  // The UCS follows the view (view-mode bit 8).
  bool ucsFollowMode() const;
  void setUcsFollowMode(bool on);
  // The viewport keeps its own UCS.
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool on);
  // Grid display flags: bit 1 clear = bound to the limits, 2 adaptive, 4 clear = no
  // subdivision below the spacing, 8 follows the dynamic UCS.
  bool gridBoundToLimits() const;
  void setGridBoundToLimits(bool on);
  bool gridAdaptive() const;
  void setGridAdaptive(bool on);
  bool gridSubdivisionRestricted() const;
  void setGridSubdivisionRestricted(bool on);
  bool gridFollow() const;
  void setGridFollow(bool on);
  // The graphics view showing the record: kept in memory only (no undo, not modified).
  void* gsView() const;
  void setGsView(void* view);

  // The copy of the view record, then the drafting aids and the DXF-only values of a
  // viewport source (the graphics view is never copied).
  void copyFrom(const OdRxObject* source) override;

  // Closing the modified active viewport of tiled model space pushes its UCS into the header
  // (while the drawing is not loading) and gives it a sun.
  void subClose() override;

  // The abstract view fields, then corners, drafting aids and the viewport's UCS.
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewportTableRecord(OdDbObjectImpl* impl);
  ~OdDbViewportTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;

// The record's UCS becomes the drawing's: ELEVATION, then the model-space UCS (its orthographic
// type only over the current UCSBASE); when that changed and re-aiming is not suppressed, the
// viewports of the owner table that follow the UCS look along its normal. Only for a record
// that keeps its own UCS. Then any record gets a sun (odDbEnsureViewportSun) while the sun
// class is registered.
void applyViewportUcs(OdDbViewportTableRecord* record, bool suppressReaim);

// A record in a drawing that has no sun gets a new one ("AcDbSun", made through its registered
// class: OdError eNotInitializedYet when the class is not registered), owned by the record; a read-open
// record is opened for write for that and back to read afterwards. Nothing happens outside a
// drawing, while undo is replayed or a version conversion runs, or when the record has a sun.
void odDbEnsureViewportSun(OdDbAbstractViewTableRecord* record);
// A new sun made through its registered class ("AcDbSun"): OdError eNotInitializedYet when the
// class is not registered.
OdDbObjectPtr odDbNewSun();

// The record's view set on the drawing's extents with a margin of 1.02, through its view
// protocol (OdError_NotThatKindOfClass for a record without one).
void zoomViewportExtents(OdDbViewportTableRecord* record);

// The values of the "*Active" record of a new drawing (metric: MEASUREMENT 1).
void setActiveViewportDefaults(OdDbViewportTableRecord* record, bool metric);
