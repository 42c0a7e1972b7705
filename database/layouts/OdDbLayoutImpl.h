// The implementation of the layout object. Internal to database/.
#pragma once
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/layouts/OdDbViewInfo.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdArray.h"

class OdDbDictionary;
class OdDbLayout;
class OdDbObjectIterator;
class OdDbViewport;

// Bits of the layout flags (filed) and of the run-time state (never filed).
enum OdDbLayoutFlags : OdUInt16
{
  kOdDbLayoutPsLtScaleFlag = 0x1,
  kOdDbLayoutLimCheckFlag = 0x2,
};
enum OdDbLayoutState : OdUInt16
{
  kOdDbLayoutMarked = 0x1,
  kOdDbLayoutSwitchPending = 0x2,
  kOdDbLayoutTileModePending = 0x4,
};

class OdGeExtents2d;

class OdDbLayoutImpl : public OdDbPlotSettingsImpl, public OdUCSInfo
{
public:
  OdGePoint2d m_limMin;                 // DXF 10
  OdGePoint2d m_limMax;                 // DXF 11
  OdGePoint3d m_insBase;                // DXF 12
  OdGePoint3d m_extMin;                 // DXF 14
  OdGePoint3d m_extMax;                 // DXF 15
  OdUInt16 m_layoutFlags = kOdDbLayoutPsLtScaleFlag;  // DXF 70
  OdUInt16 m_state = 0;
  OdInt32 m_tabOrder = 0;               // DXF 71
  OdString m_layoutName;                // DXF 1
  OdDbObjectId m_blockTableRecordId;    // DXF 330
  OdArray<OdDbObjectId> m_viewports;    // the overall viewport first
  OdArray<OdDbObjectId> m_activation;   // the most recently activated first

  // Empties the viewport list and leaves the activation list at least one (null) entry.
  void invalidateViewportLists();
  // Lists of different lengths are stale: rebuilt from the viewports of the block (erased
  // ones included, block order), the activation list a copy that keeps its former first
  // viewport in front. The model layout keeps both empty; a block that does not open leaves
  // them as they are.
  void updateViewportLists();
  // Walks over the viewport list and over the activation list, in place (the walk holds the
  // layout): brought up to date first, from the first viewport on, erased ones skipped. Open
  // for read. objectId and entity outside the list raise OdError_InvalidIndex.
  static OdSmartPtr<OdDbObjectIterator> newViewportIterator(const OdDbLayout* layout);
  static OdSmartPtr<OdDbObjectIterator> newActivationIterator(const OdDbLayout* layout);
  // A viewport closed after a change enters the lists of its block's layout: appended when
  // new, the activation list following with the active viewport kept in front; it follows the
  // UCS when the active viewport does.
  static void viewportClosed(OdDbViewport* viewport);
  // The layout's paper and its printable area in paper-space units, lower-left, upper-left,
  // upper-right, lower-right.
  void getPaperImage(OdGePoint3d paperCorners[4], OdGePoint3d marginCorners[4]) const;
  // Adds the four paper corners.
  void addPaperToExtents(OdGeExtents2d& extents) const;
  // Rebuilds both lists from the block's live viewports (after a DXF read): the viewport list
  // by stored number (number 0 last), the activation list by stored status, with the file's
  // active viewport first when the activation list held only it.
  void sortViewportLists();
  // Paper extent across the limits height; 0 for limits without height.
  double paperToLimitsScale() const;

  // Stores the layout under its name, or "Layout<n>" (n from the entry count up) when the
  // name is taken, and puts its tab last.
  static void addToDictionary(OdDbLayout* layout, OdDbDictionary* dictionary);
  // implOf(layout) under its older name, for the callers not yet moved to it.
  static OdDbLayoutImpl* getImpl(const OdDbLayout* layout);
};
ODDB_IMPL_OF(OdDbLayout, OdDbLayoutImpl);
