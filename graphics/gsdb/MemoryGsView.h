// MemoryGsView: a device-less graphics view of one viewport of a drawing, made for a selection
// through a viewport that has no graphics view of its own. It holds the graphics core module,
// the view and the drawing context while it lives.
#pragma once
#include "database/selection/OdDbSelectionSet.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdStaticRxObject.h"

class OdRxModule;

class MemoryGsView : public OdDbSelectionView
{
public:
  MemoryGsView() = default;
  // Releases the context, the view and the module, in this order.
  ~MemoryGsView() override;
  MemoryGsView(const MemoryGsView&) = delete;
  MemoryGsView& operator=(const MemoryGsView&) = delete;

  // Makes the view of the viewport object (a viewport entity or record) of the database:
  // the overall paper-space viewport shows paper space, any other viewport model space, on a
  // device rectangle of 1280 by 1024 pixels. OdError eNoDatabase for a null database,
  // eNotInitializedYet when the graphics view class is not registered, eNotThatKindOfClass
  // for a made view of another class or an object without the view protocol.
  void init(OdDbDatabase* database, const OdRxObject* viewport);
  OdGsView* view() const override { return m_view.get(); }

private:
  void releaseModule();
  OdRxModule* m_module = nullptr;   // one hold of the graphics core module
  OdGsViewPtr m_view;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
};

// The selection's maker of device-less views (see odDbSetSelectionViewMaker).
OdDbSelectionViewPtr odGsMakeSelectionView(OdDbDatabase* database, const OdRxObject* viewport);
