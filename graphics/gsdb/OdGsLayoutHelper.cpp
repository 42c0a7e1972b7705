// The model and paper layout helpers and the set-up of a device's views for a layout.
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "database/core/pe/OdDbDatabasePE.h"
#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/objects/OdDbObjectReactor.h"
#include "database/layouts/OdDbEnsureSun.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsClipBoundaryBuilder.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "graphics/gi/OdGiIndirectEntityDataForMInsert.h"
#include "graphics/gi/OdGiPathNode.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiDrawable.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{
// Client flags of the views the helpers make: the paper-space-last view is a second view of the
// overall viewport that draws the paper-space block after the viewports.
enum { kViewportEntityView = 1, kOverallView = 2, kPaperSpaceLastView = 6 };

// The view reads its viewport object's render setup and visual style.
void readRenderSetup(OdGsView* view)
{
  if (OdGsBaseVectorizeView* v = dynamic_cast<OdGsBaseVectorizeView*>(view))
    v->updateViewportProperties(OdGsProperties::kViewport | OdGsProperties::kVisualStyle);
}

// The view protocol of a graphics view or a database object; OdError_NotThatKindOfClass without.
OdAbstractViewPEPtr viewProtocol(const OdRxObject* object)
{
  OdAbstractViewPEPtr pe = OdAbstractViewPE::castFrom(object);
  if (pe.isNull()) throw OdError_NotThatKindOfClass(object ? object->isA() : nullptr, OdAbstractViewPE::desc());
  return pe;
}

// A view takes the whole view of a viewport record or entity through the view protocol.
void copyView(OdGsView* view, const OdDbObject* source) { viewProtocol(view)->setView(view, source); }

OdDbObjectPtr openOrThrow(const OdDbObjectId& id, OdResult nullCode)
{
  if (id.isNull()) throw OdError(nullCode);
  return id.openObjectOrThrow();
}

OdGsBaseVectorizeView* vectorizeView(OdGsView* view) { return dynamic_cast<OdGsBaseVectorizeView*>(view); }

class OdGsLayoutHelperInt;

// The way from the drawing's objects to the caches that draw them. Each helper's cache is known
// here by its drawing while the helper follows that drawing, so that an entity's highlight
// reaches every such cache that draws it; an entity that no cache draws is left alone. The
// drawing itself is the node of the drawing and of its objects here: while a cache follows it,
// the drawing holds itself as its graphics node (unless it held another), so that its flush of
// the objects a transaction holds open reaches its caches. The first cache installs the link in
// the object model; when the last one goes, the link that was installed before comes back.
class OdGsDbNodeLink : public OdDbGsNodeLink
{
public:
  // Never destroyed: the object model may hold it until the process ends.
  static OdGsDbNodeLink& instance()
  {
    static OdGsDbNodeLink* link = new OdGsDbNodeLink;
    return *link;
  }
  void add(OdDbDatabase* db, OdGsBaseModel* model, OdGsLayoutHelperInt* helper)
  {
    if (m_caches.empty()) {
      m_previous = &odDbGsNodeLink();
      odDbSetGsNodeLink(this);
    }
    if (!follows(db) && !db->gsNode()) db->setGsNode(odGsFollowedDrawingMark(db));
    m_caches.push_back({db, model, helper});
  }
  void remove(const OdGsBaseModel* model)
  {
    const size_t before = m_caches.size();
    std::vector<OdDbDatabase*> left;
    for (const Cache& c : m_caches)
      if (c.model == model) left.push_back(c.db);
    m_caches.erase(std::remove_if(m_caches.begin(), m_caches.end(), [model](const Cache& c) { return c.model == model; }),
                   m_caches.end());
    for (OdDbDatabase* db : left)
      if (!follows(db) && db->gsNode() == odGsFollowedDrawingMark(db)) db->setGsNode(nullptr);
    if (before && m_caches.empty() && &odDbGsNodeLink() == this) odDbSetGsNodeLink(m_previous);
  }
  // An object that a cache draws answers its drawing, by which highlight finds the caches.
  void* addToCache(const OdDbObject* object) override
  {
    OdDbDatabase* db = object ? object->database() : nullptr;
    OdDbStub* id = object ? object->objectId().stub() : nullptr;
    for (const Cache& c : m_caches)
      if (db && c.db == db && c.model->nodeOf(id)) return db;
    return nullptr;
  }
  // Every cache of the drawing that has a node on the path highlights it.
  void highlight(void* node, const OdGiPathNode& path, bool on) override
  {
    const std::vector<Cache> caches = m_caches;
    for (const Cache& c : caches)
      if (c.db == node && hasNodeOn(*c.model, path)) c.model->highlight(path, on, nullptr);
  }
  // Every cache of the drawing takes the change as one told at the object's close.
  void objectModified(void* node, OdDbObject* object, const OdDbObjectId& ownerId) override;

private:
  struct Cache
  {
    OdDbDatabase* db;
    OdGsBaseModel* model;  // the helper's, held by the helper
    OdGsLayoutHelperInt* helper;  // the helper's link to the drawing
  };
  bool follows(const OdDbDatabase* db) const
  {
    return std::any_of(m_caches.begin(), m_caches.end(), [db](const Cache& c) { return c.db == db; });
  }
  static bool hasNodeOn(const OdGsBaseModel& model, const OdGiPathNode& path)
  {
    for (const OdGiPathNode* level = &path; level; level = level->parent())
      if (model.nodeOf(level->persistentDrawableId())) return true;
    return false;
  }
  std::vector<Cache> m_caches;
  OdDbGsNodeLink* m_previous = nullptr;
};

// Hears that its database goes: a reactor of the database while it watches, and gone for good
// once the database it watched was destroyed. A helper without links keeps no other watch on its
// drawing, yet must not open a viewport of it once it is gone.
class OdGsDatabaseWatch : public OdDbDatabaseReactor
{
public:
  void addRef() override {}
  void release() override {}
  ~OdGsDatabaseWatch() override { stop(); }
  void watch(OdDbDatabase* db)
  {
    stop();
    m_db = db;
    if (m_db) m_db->addDatabaseReactor(this);
  }
  void stop()
  {
    if (m_db) m_db->removeDatabaseReactor(this);
    m_db = nullptr;
  }
  void onDatabaseDestroying(const OdDbDatabase* db) override
  {
    if (db != m_db) return;
    m_gone = true;
    goes();
    stop();
  }
  bool gone() const { return m_gone; }

protected:
  // What the watcher does as its database goes, still watching it; here nothing.
  virtual void goes() {}
  OdDbDatabase* m_db = nullptr;   // the database watched (null: none)

private:
  bool m_gone = false;
};

// The helper's link to the database: an object appended, changed or erased goes to the graphics
// cache, which makes invalid what it touched, so that only that is drawn anew (the whole device
// when the cache cannot tell the views). It forgets a database that goes away.
class OdGsLayoutHelperInt : public OdGsDatabaseWatch
{
public:
  OdGsDevice* m_device = nullptr;   // the helper that owns the link
  OdGsBaseModel* m_model = nullptr;  // the helper's cache
  bool m_renderSetupChanged = false;  // a viewport or a visual style changed since the last update

  // The cache is known by the drawing from now on (an entity's highlight reaches it).
  void attach(OdDbDatabase* db, OdGsDevice* device)
  {
    detach();
    watch(db);
    m_device = device;
    if (m_db && m_model) OdGsDbNodeLink::instance().add(m_db, m_model, this);
  }
  void detach()
  {
    if (m_db && m_model) OdGsDbNodeLink::instance().remove(m_model);
    stop();
  }
  // Registered applications name the owners of extended data: nothing is drawn from them.
  static bool drawsNothing(const OdDbObject* object)
  {
    return dynamic_cast<const OdDbRegAppTableRecord*>(object) || dynamic_cast<const OdDbRegAppTable*>(object);
  }
  void onObjectAppended(const OdDbDatabase*, const OdDbObject* object) override
  {
    if (drawsNothing(object)) return;
    if (m_onModified && object) m_onModified(object);
    if (m_model && object) m_model->onAdded(object->objectId().stub(), object->ownerId().stub(), object);
    changed();
  }
  void onObjectUnappended(const OdDbDatabase* db, const OdDbObject* object) override
  {
    onObjectErased(db, object, true);
  }
  void onObjectReappended(const OdDbDatabase* db, const OdDbObject* object) override
  {
    onObjectAppended(db, object);
  }
  void onObjectModified(const OdDbDatabase*, const OdDbObject* object) override
  {
    modified(object, object ? object->ownerId() : OdDbObjectId());
  }
  // The object changed within its owner (told at its close, or by the drawing's flush while it
  // is still open).
  void modified(const OdDbObject* object, const OdDbObjectId& ownerId)
  {
    if (drawsNothing(object)) return;
    if (m_onModified && object) m_onModified(object);
    if (dynamic_cast<const OdDbViewport*>(object) || dynamic_cast<const OdDbViewportTableRecord*>(object) ||
        dynamic_cast<const OdDbVisualStyle*>(object))
      m_renderSetupChanged = true;
    // An erased object's change is its erasure, which the cache hears of by itself.
    if (object && object->isErased() && m_device && m_model && m_model->tellsViewsOf(*m_device)) return;
    if (m_model && object) m_model->onModified(object->objectId().stub(), ownerId.stub(), object);
    changed();
  }
  void onObjectErased(const OdDbDatabase*, const OdDbObject* object, bool erasing) override
  {
    if (drawsNothing(object)) return;
    if (m_model && object) {
      if (erasing)
        m_model->onErased(object->objectId().stub(), object->ownerId().stub(), object);
      else
        m_model->onAdded(object->objectId().stub(), object->ownerId().stub(), object);
    }
    changed();
  }
  // The views show objects of the database: they go with it, so that no later update opens
  // what is gone.
  void goes() override
  {
    detach();
    // The viewport objects go with the database: their view links are forgotten, not undone.
    if (m_forgetLinks) m_forgetLinks();
    if (m_device) m_device->eraseAllViews();
  }
  // MAXACTVP changed: the paper helper's views are shown and hidden again.
  void onChangedMAXACTVP(const OdDbDatabase* db) override
  {
    if (db != m_db) return;
    if (m_onMaxActiveViewportsChanged) m_onMaxActiveViewportsChanged();
    if (m_device) m_device->invalidate();
  }
  std::function<void()> m_forgetLinks;
  // The helper's callbacks while links are on: an object changed or appended; MAXACTVP changed.
  std::function<void(const OdDbObject*)> m_onModified;
  std::function<void()> m_onMaxActiveViewportsChanged;
  void dropCallbacks()
  {
    m_onModified = nullptr;
    m_onMaxActiveViewportsChanged = nullptr;
  }

private:
  // With a model that every view of the device draws through, the model tells the views what
  // a change touched (its region, or that their drawables changed); else the device is redrawn.
  void changed()
  {
    if (m_device && !(m_model && m_model->tellsViewsOf(*m_device))) m_device->invalidate();
  }
};

void OdGsDbNodeLink::objectModified(void* node, OdDbObject* object, const OdDbObjectId& ownerId)
{
  const std::vector<Cache> caches = m_caches;
  for (const Cache& c : caches)
    if (c.db == node && object) c.helper->modified(object, ownerId);
}

// An extension dictionary that holds the insert's clip filters and nothing else (annotation
// scales change what the insert draws).
bool holdsOnlyClip(const OdDbObjectId& extension)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(extension.openObject().get());
  return !dictionary.isNull() && dictionary->numEntries() == 1 && !dictionary->getAt(OD_T("ACAD_FILTER")).isNull();
}

// The grid of a multiple insert that its node draws: one whose extension dictionary, if any,
// holds only its clip, and a block that opens. The accessor answers the grid (its cell steps in
// block units and its counts), the block and the attributes, as the insert's own draw reads
// them.
bool odGsMInsertGridOf(OdDbStub* id, OdGsMInsertGrid& grid)
{
  OdDbObjectPtr insert = OdDbObjectId(id).openObject();
  if (insert.isNull()) return false;
  if (!insert->extensionDictionary().isNull() && !holdsOnlyClip(insert->extensionDictionary())) return false;
  const OdGsIndirectEntityAccessorForDbDatabase* accessor = OdGsIndirectEntityAccessorForDbDatabase::instance();
  auto* data = dynamic_cast<OdGiIndirectEntityDataForMInsert*>(
      accessor->getData(insert.get(), OdGiIndirectEntityAccessor::kMInsertBlock));
  if (!data) return false;
  const OdGiIndirectEntityDataForBlockRef::AttribIteratorPtr attributes = data->newAttribIterator(insert.get());
  if (attributes && !attributes->done()) {
    OdDbMInsertBlockPtr multiple = OdDbMInsertBlock::castFrom(insert.get());
    if (multiple.isNull()) return false;
    grid.drawAttributes = [multiple](OdGiWorldDraw* worldDraw) { multiple->drawAttributes(worldDraw); };
  }
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::castFrom(OdDbObjectId(data->blockTableRecordId(insert.get())).openObject().get());
  if (block.isNull()) return false;
  double rowStep = 0.0, columnStep = 0.0;
  OdUInt16 rows = 1, columns = 1;
  data->arrayParams(insert.get(), rowStep, columnStep, rows, columns);
  grid.columns = columns;
  grid.rows = rows;
  grid.columnStep = columnStep;
  grid.rowStep = rowStep;
  grid.blockTransform = data->blockTransform(insert.get());
  grid.blockId = block->objectId().stub();
  grid.drawBlock = [block](OdGiWorldDraw* worldDraw) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      const OdDbEntityPtr part = it->entity();
      if (part.isNull()) continue;
      part->setAttributes(&worldDraw->subEntityTraits());
      part->worldDraw(worldDraw);
    }
  };
  return true;
}

// The link of a view to the viewport object it shows (a viewport record in model space): after
// a change of the object the view takes the object's view, at the next update of the helper
// (the object is still open when it tells of the change). The object's view protocol names the
// view while the link lasts.
class OdDbGsLinkReactorMS : public OdDbObjectReactor
{
public:
  OdGsView* m_view = nullptr;   // not held
  OdDbObjectId m_viewportId;
  bool m_changed = false;       // the view is set up again at the next update

  virtual OdDbObjectId viewportObjectId() const { return m_viewportId; }
  void modified(const OdDbObject* object) override
  {
    if (m_view && object && !object->isErased()) m_changed = true;
  }
  // The view takes the object's view again.
  virtual void apply(const OdDbObject* object) { copyView(m_view, object); }
  void goodbye(const OdDbObject*) override { m_viewportId = OdDbObjectId(); }
  // The helper or the database goes: nothing more is told to the view.
  virtual void forget()
  {
    m_view = nullptr;
    m_viewportId = OdDbObjectId();
  }
};
typedef OdSmartPtr<OdDbGsLinkReactorMS> OdDbGsLinkReactorMSPtr;

// The graphics view the object's viewport protocol names (OdError_NotThatKindOfClass without one).
void setObjectView(OdDbObject* object, OdGsView* view)
{
  OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(object);
  if (data.isNull())
    throw OdError_NotThatKindOfClass(object ? object->isA() : nullptr, OdDbAbstractViewportData::desc());
  data->setGsView(object, view);
}

// What both helpers do: forward every device operation to the device they wrap, and keep the
// layout and the active view.
template <class T>
class OdGsLayoutHelperImpl : public T
{
public:
  OdGsDevicePtr m_device;
  OdDbObjectId m_layoutId;
  OdGiContextForDbDatabase* m_pContext = nullptr;
  int m_activeIndex = 0;
  OdGsLayoutHelperInt m_link;
  OdGsDatabaseWatch m_goneWatch;      // with links off: whether the database went
  OdGsBaseModelPtr m_model = OdGsBaseModel::createObject();

  std::vector<OdDbGsLinkReactorMSPtr> m_viewLinks;
  bool m_linksEnabled = false;

  ~OdGsLayoutHelperImpl() override
  {
    unlinkAll();
    m_link.detach();
  }
  // The database went before the helper.
  bool databaseGone() const { return m_link.gone() || m_goneWatch.gone(); }
  // Views are linked to their viewport objects unless the context turns links off.
  bool linksAllowed() const
  {
    return !m_pContext || !(m_pContext->contextFlags() & OdGiContextForDbDatabase::kNoLinks);
  }
  virtual OdDbGsLinkReactorMSPtr newViewLink() { return OdRxObjectImpl<OdDbGsLinkReactorMS>::createObject(); }
  OdDbGsLinkReactorMS* linkOf(const OdGsView* view) const
  {
    for (const OdDbGsLinkReactorMSPtr& r : m_viewLinks)
      if (r->m_view == view) return r.get();
    return nullptr;
  }
  // The view hears of changes of the viewport object it shows. A view without one (a sheet
  // without an overall viewport) is not linked.
  void linkView(OdGsView* view)
  {
    if (!view || !linksAllowed() || linkOf(view)) return;
    OdGsViewClientInfo info;
    view->clientViewInfo(info);
    if (!info.viewportObjectId) return;
    OdDbObjectPtr object = OdDbObjectId(info.viewportObjectId).openObjectOrThrow();
    OdDbGsLinkReactorMSPtr reactor = newViewLink();
    object->addReactor(reactor.get());
    reactor->m_view = view;
    reactor->m_viewportId = object->objectId();
    setObjectView(object.get(), view);
    m_viewLinks.push_back(reactor);
  }
  static void detachLink(OdDbGsLinkReactorMS& reactor)
  {
    const OdDbObjectId id = reactor.viewportObjectId();
    reactor.forget();
    if (id.isNull()) return;
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
    if (object.isNull()) return;
    object->removeReactor(&reactor);
    OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(object.get());
    if (!data.isNull()) data->setGsView(object.get(), nullptr);
  }
  void unlinkView(const OdGsView* view)
  {
    for (size_t i = 0; i < m_viewLinks.size(); ++i)
      if (m_viewLinks[i]->m_view == view) {
        OdDbGsLinkReactorMSPtr reactor = m_viewLinks[i];
        m_viewLinks.erase(m_viewLinks.begin() + std::ptrdiff_t(i));
        detachLink(*reactor);
        return;
      }
  }
  void unlinkAll()
  {
    while (!m_viewLinks.empty()) {
      OdDbGsLinkReactorMSPtr reactor = m_viewLinks.back();
      m_viewLinks.pop_back();
      detachLink(*reactor);
    }
  }
  // The database goes: its objects take their reactors with them.
  void forgetLinks()
  {
    for (const OdDbGsLinkReactorMSPtr& r : m_viewLinks) r->forget();
    m_viewLinks.clear();
    m_linksEnabled = false;
  }
  // The views whose viewport objects changed are set up from them again.
  void applyLinkChanges()
  {
    for (size_t i = 0; i < m_viewLinks.size(); ++i) {
      OdDbGsLinkReactorMSPtr reactor = m_viewLinks[i];
      if (!reactor->m_changed) continue;
      reactor->m_changed = false;
      OdDbObjectPtr object = reactor->viewportObjectId().openObject();
      if (reactor->m_view && !object.isNull() && indexOf(reactor->m_view) >= 0) reactor->apply(object.get());
    }
  }
  // The end of a set-up: every view is linked from now on.
  void enableLinks()
  {
    if (!linksAllowed()) return;
    m_linksEnabled = true;
    for (int i = 0; i < m_device->numViews(); ++i) linkView(m_device->viewAt(i));
  }
  // Links to the database unless the context turns them off.
  void link(OdDbDatabase* db)
  {
    m_link.m_model = m_model.get();
    m_model->setResolvers(
        [](OdDbStub* id) -> OdDbStub* {
          OdDbObjectPtr object = OdDbObjectId(id).openObject();
          return object.isNull() ? nullptr : object->ownerId().stub();
        });
    m_model->setMInsertAccessor(odGsMInsertGridOf);
    // The drawing of an id is the one its stub belongs to: the one whose going frees the stub.
    m_model->setDatabaseOf([](OdDbStub* id) -> OdRxObject* { return OdDbObjectId(id).originalDatabase(); });
    m_model->setIndirectEntityAccessor(OdGsIndirectEntityAccessorForDbDatabase::instance());
    m_link.m_forgetLinks = [this] {
      forgetLinks();
      m_link.dropCallbacks();
    };
    if (linksAllowed())
      m_link.attach(db, this);
    else
      m_goneWatch.watch(db);
    enableLinks();
  }

  OdSmartPtr<OdRxDictionary> properties() override { return m_device->properties(); }
  OdGiContext* userGiContext() const override { return m_device->userGiContext(); }
  void setUserGiContext(OdGiContext* context) override { m_device->setUserGiContext(context); }
  void invalidate(const OdGsDeviceRect& rect) override { m_device->invalidate(rect); }
  void invalidate() override { m_device->invalidate(); }
  bool isValid() const override { return m_device->isValid(); }
  void update(OdGsDeviceRect* updatedRect) override
  {
    applyLinkChanges();
    refreshRenderSetup();
    m_device->update(updatedRect);
  }
  // After a viewport or a visual style changed, the views read their render setup again.
  void refreshRenderSetup()
  {
    if (!m_link.m_renderSetupChanged) return;
    m_link.m_renderSetupChanged = false;
    for (int i = 0; i < m_device->numViews(); ++i) readRenderSetup(m_device->viewAt(i));
  }
  using OdGsDevice::onSize;
  void onSize(const OdGsDeviceRect& outputRect) override { m_device->onSize(outputRect); }
  OdGsViewPtr createView(const OdGsViewClientInfo* info, bool flag) override { return m_device->createView(info, flag); }
  void addView(OdGsView* view) override
  {
    m_device->addView(view);
    if (m_linksEnabled) linkView(view);
  }
  void insertView(int index, OdGsView* view) override
  {
    m_device->insertView(index, view);
    if (m_linksEnabled) linkView(view);
  }
  bool eraseView(int index) override
  {
    if (index >= 0 && index < m_device->numViews()) unlinkView(m_device->viewAt(index));
    return m_device->eraseView(index);
  }
  bool eraseView(OdGsView* view) override
  {
    unlinkView(view);
    return m_device->eraseView(view);
  }
  void eraseAllViews() override
  {
    unlinkAll();
    m_device->eraseAllViews();
  }
  int numViews() const override { return m_device->numViews(); }
  OdGsView* viewAt(int index) override { return m_device->viewAt(index); }
  bool setBackgroundColor(OdUInt32 color) override { return m_device->setBackgroundColor(color); }
  OdUInt32 backgroundColor() const override { return m_device->backgroundColor(); }
  void setLogicalPalette(const OdUInt32* colors, int count) override { m_device->setLogicalPalette(colors, count); }

  OdDbObjectId layoutId() const override { return m_layoutId; }
  OdGsViewPtr activeView() const override
  {
    return m_activeIndex >= 0 && m_activeIndex < m_device->numViews() ? OdGsViewPtr(m_device->viewAt(m_activeIndex))
                                                                      : OdGsViewPtr();
  }
  int indexOf(OdGsView* view) const
  {
    for (int i = 0; i < m_device->numViews(); ++i)
      if (m_device->viewAt(i) == view) return i;
    return -1;
  }
  bool setActiveViewport(OdGsView* view) override
  {
    const int index = indexOf(view);
    if (index < 0) throw OdError(eInvalidInput);
    m_activeIndex = index;
    return true;
  }
  bool setActiveViewport(const OdDbObjectId& viewportId) override
  {
    for (int i = 0; i < m_device->numViews(); ++i) {
      OdGsViewClientInfo info;
      m_device->viewAt(i)->clientViewInfo(info);
      if (info.viewportObjectId == viewportId.stub()) {
        m_activeIndex = i;
        return true;
      }
    }
    return false;
  }
  // The view contains the device point (its rectangle on the device, edges included).
  bool contains(OdGsView* view, const OdGePoint2d& p) const
  {
    OdGsBaseVectorizeView* v = vectorizeView(view);
    if (!v || !view->isVisible()) return false;
    const OdGsDeviceRect r = v->deviceRect();
    return p.x >= r.m_min.x && p.x <= r.m_max.x && p.y >= r.m_min.y && p.y <= r.m_max.y;
  }
  OdGsModel* gsModel() override { return m_model.get(); }
  OdGsDevicePtr underlyingDevice() const override { return m_device; }

  // The context must draw a database.
  static OdDbDatabase* databaseOf(OdGiContextForDbDatabase* context)
  {
    OdDbDatabase* db = context ? context->getDatabase() : nullptr;
    if (!db) throw OdError(eNoDatabase);
    return db;
  }
};

// The pixel widths of the 24 lineweight indices of a screen view: the host's LWDISPSCALE times
// fixed factors, rounded half up.
std::vector<OdUInt8> screenLineweights(const OdDbDatabase* db)
{
  static const int kFactors[24] = {2, 2, 2, 2, 2, 2, 2, 2, 6, 6, 8, 10, 10, 12, 14, 16, 18, 20, 20, 24, 26, 28, 30, 30};
  const double scale = db->appServices() ? db->appServices()->getLWDISPSCALE() : 0.55;
  std::vector<OdUInt8> widths;
  for (int factor : kFactors)
    widths.push_back(OdUInt8(std::min(255.0, std::max(0.0, std::floor(scale * factor + 0.5)))));
  return widths;
}

class OdGsModelLayoutHelperImpl : public OdGsLayoutHelperImpl<OdGsModelLayoutHelper>
{
public:
  OdDbObjectId m_viewportTableId;   // watched while links are on
  bool m_lineweightDisplay = false; // LWDISPLAY as the views last took it

  // With LWDISPLAY on the view draws lineweights in the screen widths of the host's scale,
  // else none; plotting draws none.
  void showLineweights(OdGsView* view, const OdDbDatabase* db, bool display) const
  {
    if (display && !m_pContext->plotGeneration()) {
      const std::vector<OdUInt8> widths = screenLineweights(db);
      view->setLineweightEnum(int(widths.size()), widths.data());
    } else {
      view->setLineweightToDcScale(0.0);
    }
  }
  // A change of LWDISPLAY reaches every view at the next update, unless plotting.
  void update(OdGsDeviceRect* updatedRect) override
  {
    const OdDbDatabase* db = m_pContext ? m_pContext->getDatabase() : nullptr;
    if (db && db->getLWDISPLAY() != m_lineweightDisplay && !m_pContext->plotGeneration()) {
      m_lineweightDisplay = db->getLWDISPLAY();
      for (int i = 0; i < numViews(); ++i) showLineweights(viewAt(i), db, m_lineweightDisplay);
    }
    OdGsLayoutHelperImpl::update(updatedRect);
  }

  // A change of the viewport table's first "*Active" record makes its view the active one.
  void watchViewportTable(const OdDbObjectId& tableId)
  {
    if (!linksAllowed()) return;
    m_viewportTableId = tableId;
    m_link.m_onModified = [this](const OdDbObject* object) {
      if (object->objectId() != m_viewportTableId || activeView().isNull()) return;
      const OdDbViewportTable* table = dynamic_cast<const OdDbViewportTable*>(object);
      if (!table) return;
      OdGsViewClientInfo info;
      activeView()->clientViewInfo(info);
      const OdDbObjectId first = table->activeViewportId();
      if (!first.isNull() && first.stub() != info.viewportObjectId)
        OdGsLayoutHelperImpl::setActiveViewport(first);
    };
  }
  bool setActiveViewport(OdGsView* view) override { return OdGsLayoutHelperImpl::setActiveViewport(view); }
  bool setActiveViewport(const OdDbObjectId& id) override
  {
    return OdGsLayoutHelperImpl::setActiveViewport(id);
  }
  bool setActiveViewport(const OdGePoint2d& p) override
  {
    for (int i = numViews(); i-- > 0;)
      if (contains(viewAt(i), p)) {
        m_activeIndex = i;
        return true;
      }
    return false;
  }
};

class OdGsPaperLayoutHelperImpl : public OdGsLayoutHelperImpl<OdGsPaperLayoutHelper>
{
public:
  // Where each view's viewport lies on the sheet, in paper units; one per device view.
  struct Record
  {
    OdGePoint2d lowerLeft, upperRight;
    bool clipPending = false;          // the clip loops are built at the next placement
    OdDbObjectId clipEntity;
    OdArray<int> loopSizes;
    OdGePoint3dArray loopPoints;       // paper coordinates
  };
  std::vector<Record> m_records;
  int m_overallIndex = 0;
  // While the layout draws its viewports first, this second view of the overall viewport, last
  // on the device, draws the paper-space block; it is kept when the flag goes off again.
  OdGsViewPtr m_paperSpaceLast;
  bool m_drawViewportsFirst = false;  // the layout's flag as the last update applied it
  bool m_paperBlockAside = false;     // the overall view lacks the paper-space block for an update

  // The overall viewport forgets the helper's views: after the unlinking with links on, and
  // the views an update gave it without links.
  ~OdGsPaperLayoutHelperImpl() override
  {
    unlinkAll();
    m_link.dropCallbacks();
    if (databaseGone() || m_device.isNull() || !numViews()) return;
    OdDbViewportPtr overall = overallViewport(true);
    if (!overall.isNull() && overall->gsView() &&
        (overall->gsView() == m_paperSpaceLast.get() || overall->gsView() == overallView().get()))
      overall->setGsView(nullptr);
  }
  // The viewport the overall view shows (null when it has none or it does not open).
  OdDbViewportPtr overallViewport(bool erasedToo = false) const
  {
    OdGsView* overall = overallView().get();
    if (!overall) return OdDbViewportPtr();
    OdGsViewClientInfo info;
    overall->clientViewInfo(info);
    return OdDbViewport::castFrom(OdDbObjectId(info.viewportObjectId).openObject(OdDbObject::kForRead, erasedToo).get());
  }
  // The index of the paper-space-last view on the device; -1 when it is not there.
  int paperSpaceLastIndex() const { return m_paperSpaceLast.isNull() ? -1 : indexOf(m_paperSpaceLast.get()); }
  // A view of a viewport entity: neither the overall view nor the paper-space-last view.
  bool isViewportView(int index) const { return index != m_overallIndex && index != paperSpaceLastIndex(); }

  // The link of a viewport entity's view: a change of the viewport sets the view up from it
  // again (a change of another object it is linked to, its clip entity's, when it clips to an
  // entity); erasing the viewport takes its view from the device, unerasing it puts the view
  // back where it was.
  class OdDbGsLinkReactor : public OdDbGsLinkReactorMS
  {
  public:
    OdGsPaperLayoutHelperImpl* m_helper = nullptr;  // not owned
    OdGsViewPtr m_kept;                      // the view while its viewport is erased
    int m_keptIndex = -1;

    void erased(const OdDbObject*, bool erasing) override
    {
      if (!m_helper) return;
      if (erasing) {
        if (!m_view) return;
        // A view erased from the device by other means may be gone: it is forgotten.
        if (m_helper->indexOf(m_view) < 0) {
          m_view = nullptr;
          return;
        }
        m_kept = m_view;
        m_keptIndex = m_helper->indexOf(m_view);
        m_view = nullptr;   // the helper's unlinking then leaves this link in place
        m_helper->eraseView(m_kept.get());
        m_helper->m_viewportsChanged = true;
        return;
      }
      if (m_kept.isNull()) return;
      m_view = m_kept.get();
      if (m_keptIndex < 0 || m_keptIndex > m_helper->numViews())
        m_helper->addView(m_view);
      else
        m_helper->insertView(m_keptIndex, m_view);
      m_changed = true;   // its record is set up at the next update
      m_kept.release();
      m_helper->m_viewportsChanged = true;
    }
    // The viewport's view, or that of the viewport the changed object clips, is set up again;
    // a view the device no longer shows (erased by other means) is left alone. A viewport
    // entity's view is then shown or hidden again with MAXACTVP (the viewport may have been
    // turned on or off), and the views follow the layout.
    void apply(const OdDbObject* object) override
    {
      if (!m_helper) return;
      OdDbViewportPtr vp = OdDbViewport::castFrom(object);
      const bool viewportChanged = !vp.isNull();
      if (!viewportChanged) {
        vp = OdDbViewport::castFrom(m_viewportId.openObject().get());
        if (vp.isNull() || !vp->isNonRectClipOn()) return;
      }
      m_helper->setupViewFromViewport(m_view, vp.get());
      if (!viewportChanged) return;
      OdGsViewClientInfo info;
      m_view->clientViewInfo(info);
      if (!(info.clientFlags & kViewportEntityView)) return;
      m_helper->onMaxActiveViewportsChanged(true);
    }
    void forget() override
    {
      OdDbGsLinkReactorMS::forget();
      m_helper = nullptr;
      m_kept.release();
    }
  };
  OdDbGsLinkReactorMSPtr newViewLink() override
  {
    auto link = OdRxObjectImpl<OdDbGsLinkReactor>::createObject();
    link->m_helper = this;
    return OdDbGsLinkReactorMSPtr(link.get());
  }

  void grow() { m_records.resize(size_t(std::max(0, m_device->numViews()))); }
  void addView(OdGsView* view) override
  {
    OdGsLayoutHelperImpl::addView(view);
    grow();
  }
  void insertView(int index, OdGsView* view) override
  {
    OdGsLayoutHelperImpl::insertView(index, view);
    m_records.insert(m_records.begin() + index, Record());
  }
  bool eraseView(int index) override
  {
    if (!OdGsLayoutHelperImpl::eraseView(index)) return false;
    m_records.erase(m_records.begin() + index);
    return true;
  }
  bool eraseView(OdGsView* view) override
  {
    const int index = indexOf(view);
    return index >= 0 && eraseView(index);
  }
  void eraseAllViews() override
  {
    OdGsLayoutHelperImpl::eraseAllViews();
    m_records.clear();
  }

  OdGsViewPtr overallView() const override
  {
    return m_overallIndex < m_device->numViews() ? OdGsViewPtr(m_device->viewAt(m_overallIndex)) : OdGsViewPtr();
  }
  bool setOverallView(OdGsView* view) override
  {
    const int index = indexOf(view);
    if (index < 0) throw OdError(eInvalidInput);
    m_overallIndex = index;
    return true;
  }

  void setupViewFromViewport(OdGsView* view, const OdDbViewport* vp) override
  {
    const int index = indexOf(view);
    if (index < 0 || !vp) throw OdError(eInvalidInput);
    copyView(view, vp);
    odDbSetGsViewForOverallViewport(view, vp);
    OdArray<OdDbObjectId> frozen;
    viewProtocol(vp)->frozenLayers(vp, frozen);
    viewProtocol(view)->setFrozenLayers(view, frozen);
    readRenderSetup(view);
    Record& record = m_records[size_t(index)];
    const OdGePoint3d c = vp->centerPoint();
    record.lowerLeft = OdGePoint2d(c.x - vp->width() / 2.0, c.y - vp->height() / 2.0);
    record.upperRight = OdGePoint2d(c.x + vp->width() / 2.0, c.y + vp->height() / 2.0);
    record.clipPending = false;
    record.clipEntity = OdDbObjectId();
    record.loopSizes.clear();
    record.loopPoints.clear();
    if (clipsToEntity(vp)) {
      record.clipPending = true;
      record.clipEntity = vp->nonRectClipEntityId();
    }
  }

  // A viewport of the sheet (not the overall one) clipped to an entity it can show: the
  // entity's layer is not frozen, nor the viewport's layer in the overall viewport.
  bool clipsToEntity(const OdDbViewport* vp) const
  {
    if (!vp->isNonRectClipOn() || vp->nonRectClipEntityId().isNull()) return false;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    OdArray<OdDbObjectId> viewports;
    if (!layout.isNull()) layout->getViewportArray(viewports);
    OdDbViewportPtr overall = viewports.empty() ? OdDbViewportPtr() : OdDbViewport::castFrom(viewports[0].openObject().get());
    if (overall.isNull() || overall->objectId() == vp->objectId()) return false;
    if (overall->isLayerFrozenInViewport(vp->layerId())) return false;
    OdDbEntityPtr entity = OdDbEntity::castFrom(vp->nonRectClipEntityId().openObject().get());
    if (entity.isNull()) return false;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(entity->layerId().openObject().get());
    return layer.isNull() || !layer->isFrozen();
  }

  // The record's clip loops, built on first use, as a clip region in device pixels.
  void applyClip(OdGsView* view, Record& record, const OdGeMatrix3d& toDevice, OdGsBaseVectorizeView* overall)
  {
    if (record.clipPending) {
      // Curves of the clip entity are tessellated within the sheet view's deviation.
      ClippingBoundaryBuilder builder;
      builder.setContext(m_pContext);
      builder.setDeviationSource(static_cast<OdGiWorldDraw*>(overall));
      if (builder.build(record.clipEntity)) {
        record.loopSizes = builder.loopSizes();
        record.loopPoints = builder.points();
      }
      record.clipPending = false;
    }
    // Loops too small to clip (fewer than 3 vertices) leave the viewport unclipped.
    bool usable = !record.loopSizes.empty();
    for (int size : record.loopSizes) usable = usable && size >= 3;
    if (!usable) {
      view->setViewportClipRegion(0, nullptr, nullptr);
      return;
    }
    OdGePoint2dArray pixels;
    for (const OdGePoint3d& p : record.loopPoints) {
      const OdGePoint3d d = toDevice * p;
      pixels.append(OdGePoint2d(d.x, d.y));
    }
    view->setViewportClipRegion(int(record.loopSizes.size()), record.loopSizes.getPtr(), pixels.getPtr());
  }

  OdGsViewPtr insertViewport(int index, const OdDbViewport* vp) override
  {
    OdGsViewClientInfo info;
    m_pContext->fillClientViewInfo(vp->objectId().stub(), info);
    info.clientFlags = kViewportEntityView;
    OdGsViewPtr view = m_device->createView(&info, false);
    view->setClearMode(0);
    if (index < 0)
      addView(view.get());
    else
      insertView(index, view.get());
    setupViewFromViewport(view.get(), vp);
    OdSmartPtr<OdGiDrawable> space = m_pContext->openDrawable(databaseOf(m_pContext)->getModelSpaceId().stub());
    if (!space.isNull()) view->add(space.get(), m_model.get());
    setActiveViewport(view.get());
    return view;
  }

  // Links on: the viewports that have views, the active viewport and MAXACTVP last applied,
  // and whether the layout changed since the last update.
  std::vector<OdDbObjectId> m_knownViewports;
  OdDbObjectId m_activeViewportId;
  OdInt16 m_maxActive = 0;
  bool m_layoutChanged = false;
  bool m_maxActiveChanged = false;
  // A viewport view went with its erased viewport or came back with it: at the next update
  // MAXACTVP is applied again to every view and the views follow the layout.
  bool m_viewportsChanged = false;

  // The end of the set-up: the helper hears of changes of its layout.
  void watchLayout()
  {
    if (!linksAllowed()) return;
    m_knownViewports.clear();
    for (int i = 0; i < numViews(); ++i) {
      OdGsViewClientInfo info;
      viewAt(i)->clientViewInfo(info);
      m_knownViewports.push_back(OdDbObjectId(info.viewportObjectId));
    }
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    if (!layout.isNull()) m_activeViewportId = layout->activeViewportId();
    m_maxActive = maxActiveOf(databaseOf(m_pContext));
    OdDbObjectId block = layout.isNull() ? OdDbObjectId() : layout->getBlockTableRecordId();
    // The layout changed, or a viewport entered its block.
    m_link.m_onModified = [this, block](const OdDbObject* object) {
      if (object->objectId() == m_layoutId || (dynamic_cast<const OdDbViewport*>(object) && object->ownerId() == block))
        m_layoutChanged = true;
    };
    m_link.m_onMaxActiveViewportsChanged = [this] { m_maxActiveChanged = true; };
  }
  // MAXACTVP changed (or, forced, the viewports did): applied again from the first view, then the
  // views follow the layout.
  void onMaxActiveViewportsChanged(bool forced)
  {
    applyMaxActive(forced);
    synchronize();
  }
  // MAXACTVP; 64 when it is not positive.
  static OdInt16 maxActiveOf(OdDbDatabase* db) { return db->getMAXACTVP() > 0 ? db->getMAXACTVP() : OdInt16(64); }
  static bool showsSomething(const OdDbViewport* vp)
  {
    return std::fabs(vp->viewHeight()) > 1e-10 && std::fabs(vp->width()) > 1e-10 && std::fabs(vp->height()) > 1e-10;
  }
  bool known(const OdDbObjectId& id) const
  {
    return std::find(m_knownViewports.begin(), m_knownViewports.end(), id) != m_knownViewports.end();
  }
  // Viewports the layout gained get views (before the last visible one when the visible views
  // already number the maximum), off ones hidden; then MAXACTVP is applied again and the
  // layout's active viewport becomes the active view.
  void synchronize()
  {
    if (!linksAllowed()) return;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    if (layout.isNull()) return;
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    int counted = 0;
    bool added = false;
    for (OdUInt32 i = 0; i < viewports.size() && counted < m_maxActive; ++i) {
      OdDbViewportPtr vp = OdDbViewport::castFrom(viewports[i].openObject().get());
      if (vp.isNull()) continue;
      if (known(vp->objectId())) {
        if (vp->isOn()) ++counted;
        continue;
      }
      if (i == 0) {
        ++counted;
        continue;
      }
      if (!showsSomething(vp)) continue;
      const int paperSpaceLast = paperSpaceLastIndex();
      int visible = 0, lastVisible = -1;
      for (int v = 0; v < numViews(); ++v)
        if (v != paperSpaceLast && viewAt(v)->isVisible()) ++visible, lastVisible = v;
      OdGsViewPtr active = activeView();
      OdGsViewPtr view(vp->gsView());
      // A new view goes before the last visible one when the visible views number the
      // maximum, else just before the paper-space-last view, else last.
      if (view.isNull()) {
        int at = -1;
        if (visible >= m_maxActive && lastVisible >= 0)
          at = lastVisible;
        else if (paperSpaceLast >= 0)
          at = paperSpaceLast;
        view = insertViewport(at, vp.get());
      }
      const bool hidden = !vp->isOn() && view->isVisible();
      if (hidden) view->hide();
      m_knownViewports.push_back(vp->objectId());
      if (!active.isNull() && indexOf(active.get()) >= 0)
        OdGsLayoutHelperImpl::setActiveViewport(active.get());
      if (!hidden) ++counted;
      added = true;
    }
    if (added) applyMaxActive(true);
    if (layout->activeViewportId() != m_activeViewportId) {
      m_activeViewportId = layout->activeViewportId();
      OdGsLayoutHelperImpl::setActiveViewport(m_activeViewportId);
    }
  }
  // Views of viewports that are on are shown up to MAXACTVP (the overall view counts), the
  // others hidden.
  void applyMaxActive(bool forced)
  {
    if (!linksAllowed()) return;
    const OdInt16 most = maxActiveOf(databaseOf(m_pContext));
    if (most == m_maxActive && !forced) return;
    m_maxActive = most;
    const int paperSpaceLast = paperSpaceLastIndex();
    int counted = 0;
    for (int v = 0; v < numViews(); ++v) {
      if (v == paperSpaceLast) continue;
      OdGsView* view = viewAt(v);
      OdGsViewClientInfo info;
      view->clientViewInfo(info);
      OdDbViewportPtr vp = OdDbViewport::castFrom(OdDbObjectId(info.viewportObjectId).openObject().get());
      if (counted < most) {
        const bool on = vp.isNull() || vp->isOn();
        if (on && !view->isVisible()) view->show();
        if (!on && view->isVisible()) view->hide();
        if (on) ++counted;
      } else if (view->isVisible()) {
        view->hide();
      }
    }
  }

  bool setActiveViewport(OdGsView* view) override { return OdGsLayoutHelperImpl::setActiveViewport(view); }
  bool setActiveViewport(const OdDbObjectId& id) override
  {
    return OdGsLayoutHelperImpl::setActiveViewport(id);
  }
  bool setActiveViewport(const OdGePoint2d& p) override
  {
    for (int i = numViews(); i-- > 0;)
      if (isViewportView(i) && contains(viewAt(i), p)) {
        m_activeIndex = i;
        return true;
      }
    m_activeIndex = m_overallIndex;
    return true;
  }

  // Each viewport view takes the device rectangle of its viewport on the sheet, as the
  // overall view maps the sheet, and the linetype scale of paper space when PSLTSCALE is on.
  // With clips (an update) a viewport clipped to an entity takes its clip region too; the loops
  // are built then, when the sheet view's deviation follows the device's size.
  void placeViews(bool clips)
  {
    OdGsView* overall = overallView().get();
    if (!overall || numViews() < 2) return;
    const OdGeMatrix3d toDevice = overall->worldToDeviceMatrix();
    bool psLtScale = true;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    if (!layout.isNull()) psLtScale = layout->getPsLtScale();
    for (int i = 0; i < numViews(); ++i) {
      if (!isViewportView(i)) continue;
      Record& r = m_records[size_t(i)];
      const OdGePoint3d a = toDevice * OdGePoint3d(r.lowerLeft.x, r.lowerLeft.y, 0.0);
      const OdGePoint3d b = toDevice * OdGePoint3d(r.upperRight.x, r.upperRight.y, 0.0);
      OdGsView* view = viewAt(i);
      view->setViewport(OdGsDeviceRectDouble(a.x, a.y, b.x, b.y));
      const double width = r.upperRight.x - r.lowerLeft.x;
      view->setLinetypeScaleMultiplier(psLtScale && std::fabs(width) > 1e-10 ? view->fieldWidth() / width : 1.0);
      if (clips) applyClip(view, r, toDevice, vectorizeView(overall));
    }
  }
  void onSize(const OdGsDeviceRect& outputRect) override
  {
    m_device->onSize(outputRect);
    placeViews(false);
  }
  void update(OdGsDeviceRect* updatedRect) override
  {
    if (m_maxActiveChanged) {
      m_maxActiveChanged = false;
      m_layoutChanged = false;
      onMaxActiveViewportsChanged(false);
    }
    if (m_viewportsChanged) {
      m_viewportsChanged = false;
      m_layoutChanged = false;
      onMaxActiveViewportsChanged(true);
    }
    if (m_layoutChanged) {
      m_layoutChanged = false;
      synchronize();
    }
    applyLinkChanges();
    this->refreshRenderSetup();
    applyLineweightScale();
    applySheetDrawing();
    applyDrawOrder();
    placeViews(true);
    m_device->update(updatedRect);
    if (numViews() > 1 && m_drawViewportsFirst) paperBlockToOverallView(true);
  }

  // The layout's block record as the views draw it (null when the layout does not open).
  OdSmartPtr<OdGiDrawable> paperBlock() const
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    return layout.isNull() ? OdSmartPtr<OdGiDrawable>() : m_pContext->openDrawable(layout->getBlockTableRecordId().stub());
  }
  // The paper-space block in the overall view or out of it; it is there once at most.
  void paperBlockToOverallView(bool in)
  {
    OdGsView* overall = overallView().get();
    OdSmartPtr<OdGiDrawable> block = paperBlock();
    if (!overall || block.isNull() || in != m_paperBlockAside) return;
    if (in)
      overall->add(block.get(), m_model.get());
    else
      overall->erase(block.get());
    m_paperBlockAside = !in;
  }
  // The layout's drawViewportsFirst flag: while it is on, the paper-space block leaves the
  // overall view for the update and the paper-space-last view draws it after the viewports.
  // The overall viewport names the view that draws its paper space.
  void applyDrawOrder()
  {
    OdGsView* overall = overallView().get();
    if (!overall || numViews() < 2 || !m_pContext) return;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    const bool first = !layout.isNull() && layout->drawViewportsFirst();
    OdDbViewportPtr overallVp = overallViewport();
    if (first == m_drawViewportsFirst) {
      if (first) paperBlockToOverallView(false);
      if (!overallVp.isNull() && !overallVp->gsView())
        setObjectView(overallVp.get(), first ? m_paperSpaceLast.get() : overall);
    } else {
      if (first && m_paperSpaceLast.isNull()) {
        OdGsViewClientInfo info;
        m_pContext->fillClientViewInfo(overallVp.isNull() ? nullptr : overallVp->objectId().stub(), info);
        info.clientFlags = kPaperSpaceLastView;
        m_paperSpaceLast = m_device->createView(&info, true);
        m_paperSpaceLast->setClearMode(0);
        OdSmartPtr<OdGiDrawable> block = paperBlock();
        if (!block.isNull()) m_paperSpaceLast->add(block.get(), m_model.get());
      }
      if (first) {
        paperBlockToOverallView(false);
        addView(m_paperSpaceLast.get());
        if (!overallVp.isNull()) setObjectView(overallVp.get(), m_paperSpaceLast.get());
      } else {
        paperBlockToOverallView(true);
        eraseView(m_paperSpaceLast.get());
        if (!overallVp.isNull()) setObjectView(overallVp.get(), overall);
      }
      m_drawViewportsFirst = first;
    }
    if (m_drawViewportsFirst) {
      // The parameters bring the overall view's clear mode too: the last view never clears what
      // the views before it drew.
      overall->viewParameters(m_paperSpaceLast.get());
      m_paperSpaceLast->setClearMode(0);
    }
  }

  // Every view draws lineweights at the sheet's scale on the device: with LWDISPLAY on or when
  // plotting, in pixels of the overall view per hundredth of a millimetre of paper. The paper's
  // millimetres per drawing unit are the layout's paper extent across its limits height; only
  // when the layout does not open do they follow MEASUREMENT (25.4 imperial, 1 metric). A plot
  // that neither prints lineweights nor shows plot styles draws none, one that scales
  // lineweights scales them with the plot.
  void applyLineweightScale()
  {
    OdGsView* overall = overallView().get();
    if (!overall || !m_pContext) return;
    const OdDbDatabase* db = m_pContext->getDatabase();
    if (!db) return;
    const bool plotting = m_pContext->plotGeneration();
    double scale = 0.0;
    if (db->getLWDISPLAY() || plotting) {
      const OdGeMatrix3d toDevice = overall->worldToDeviceMatrix();
      const double k = std::max(std::fabs(toDevice(0, 0)), std::fabs(toDevice(1, 1)));
      scale = db->getMEASUREMENT() == 0 ? 0.01 * k / 25.4 : 0.01 * k;
      OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
      if (!layout.isNull()) {
        if (!plotting || layout->printLineweights() || layout->showPlotStyles()) {
          const double toLimits = OdDbLayoutImpl::getImpl(layout.get())->paperToLimitsScale();
          scale = std::fabs(toLimits) > 1e-10 ? 0.01 * k / toLimits : 0.0;
          if (scale != 0.0 && plotting && layout->scaleLineweights()) scale *= plotScale(layout.get());
        } else {
          scale = 0.0;
        }
      }
    }
    for (int i = 0; i < numViews(); ++i) viewAt(i)->setLineweightToDcScale(scale);
  }
  // The overall view draws the sheet at its own linetype scale and clears the device.
  void applySheetDrawing()
  {
    OdGsView* overall = overallView().get();
    if (!overall || !m_pContext || !m_pContext->getDatabase()) return;
    overall->setLinetypeScaleMultiplier(1.0);
    overall->setClearMode(1);
  }
  // The scale the layout is plotted at: its standard scale, or its custom one.
  static double plotScale(const OdDbLayout* layout)
  {
    if (layout->useStandardScale()) {
      double standard = 1.0;
      layout->getStdScale(standard);
      return standard;
    }
    double numerator = 1.0, denominator = 1.0;
    layout->getCustomPrintScale(numerator, denominator);
    return std::fabs(denominator) > 1e-10 ? numerator / denominator : 1.0;
  }
};

OdGsDevicePtr setupModelViews(OdGsDevice* device, OdGiContextForDbDatabase* context)
{
  OdDbDatabase* db = OdGsModelLayoutHelperImpl::databaseOf(context);
  device->setUserGiContext(context);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  if (space.isNull()) throw OdError(eInvalidOwnerObject);
  auto helper = OdRxObjectImpl<OdGsModelLayoutHelperImpl>::createObject();
  helper->m_device = device;
  helper->m_layoutId = space->getLayoutId();
  helper->m_pContext = context;
  OdDbViewportTablePtr table = OdDbViewportTable::castFrom(openOrThrow(db->getViewportTableId(), eNullObjectId).get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(nullptr, OdDbViewportTable::desc());
  OdSmartPtr<OdGiDrawable> drawable = context->openDrawable(space->objectId().stub());
  const bool plotting = context->plotGeneration();
  helper->m_lineweightDisplay = db->getLWDISPLAY();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbViewportTableRecordPtr rec = OdDbViewportTableRecord::castFrom(it->getRecord().get());
    if (rec.isNull() || rec->getName().compareNoCase(OD_T("*Active")) != 0) continue;
    OdGsViewClientInfo info;
    context->fillClientViewInfo(rec->objectId().stub(), info);
    OdGsViewPtr view = device->createView(&info, false);
    device->addView(view.get());
    copyView(view.get(), rec.get());
    readRenderSetup(view.get());
    if (!drawable.isNull()) view->add(drawable.get(), helper->m_model.get());
    helper->showLineweights(view.get(), db, db->getLWDISPLAY());
    if (plotting) {
      view->setViewport(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
      break;
    }
  }
  OdDbLayoutPtr layout = OdDbLayout::castFrom(helper->m_layoutId.openObject().get());
  if (!layout.isNull()) {
    odDbEnsureLayoutSun(layout.get());
    helper->setActiveViewport(layout->activeViewportId());
  }
  helper->link(db);
  helper->watchViewportTable(table->objectId());
  return OdGsDevicePtr(helper.get());
}

// A layout without a paper size takes the default page set-up; with the host's plot settings
// validator it is plotted to fit its extents, and the printable area of its paper becomes the
// paper-space limits.
void applyDefaultPageSetup(OdDbLayout* layout, OdDbDatabase* db)
{
  double width = 0.0, height = 0.0;
  layout->getPlotPaperSize(width, height);
  if (std::fabs(width) > 1e-10 && std::fabs(height) > 1e-10) return;
  layout->upgradeOpen();
  if (!odDbInitLayoutPageSetup(layout, db)) return;
  OdDbPlotSettingsValidator* validator = db->appServices() ? db->appServices()->plotSettingsValidator() : nullptr;
  if (!validator) return;
  validator->setStdScaleType(layout, 0);
  validator->setPlotType(layout, OdDbPlotSettings::kExtents);
  OdGePoint3d paper[4], printable[4];
  OdDbLayoutImpl::getImpl(layout)->getPaperImage(paper, printable);
  OdGePoint2d lo(1e20, 1e20), hi(-1e20, -1e20);
  for (const OdGePoint3d& p : printable) {
    lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
    hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
  }
  db->setPLIMMIN(lo);
  db->setPLIMMAX(hi);
}

// A layout whose overall viewport is missing or erased gets a new one in its block, with the
// drawing's default entity settings, zoomed to the extents of what it shows; its id. The layout
// and its block must not be open: the viewport joins the layout's list when it is closed.
OdDbObjectId addOverallViewport(const OdDbObjectId& blockId, OdDbDatabase* db)
{
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    if (space.isNull()) throw OdError(eInvalidOwnerObject);
    OdDbViewportPtr overall = OdDbViewport::createObject();
    id = space->appendEntity(overall.get());
    // Closed before the viewport, which reads its owner when it closes.
    space.release();
    overall->setDatabaseDefaults(db);
    overall->setViewHeight(overall->height());
  }
  // Closed, the viewport is in the layout's list, so that it measures paper space as the
  // layout's overall viewport.
  OdDbViewportPtr overall = OdDbViewport::castFrom(id.openObject(OdDbObject::kForWrite).get());
  if (overall.isNull()) throw OdError(eInvalidOwnerObject);
  overall->zoomExtents();
  return id;
}

OdGsDevicePtr setupPaperViews(OdGsDevice* device, OdGiContextForDbDatabase* context, const OdDbObjectId& layoutId)
{
  OdDbDatabase* db = OdGsPaperLayoutHelperImpl::databaseOf(context);
  device->setUserGiContext(context);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(openOrThrow(layoutId, eNullObjectId).get());
  if (layout.isNull()) throw OdError_NotThatKindOfClass(nullptr, OdDbLayout::desc());
  OdDbObjectId overallId = layout->overallViewportId();
  if (!db->isUndoing() && (overallId.isNull() || overallId.isErased())) {
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    layout.release();
    overallId = addOverallViewport(blockId, db);
    layout = OdDbLayout::castFrom(openOrThrow(layoutId, eNullObjectId).get());
  }
  OdSmartPtr<OdGiDrawable> block = context->openDrawable(layout->getBlockTableRecordId().stub());
  if (block.isNull()) throw OdError(eInvalidOwnerObject);
  auto helper = OdRxObjectImpl<OdGsPaperLayoutHelperImpl>::createObject();
  helper->m_device = device;
  helper->m_layoutId = layoutId;
  helper->m_pContext = context;
  helper->grow();
  if (!db->isUndoing()) applyDefaultPageSetup(layout.get(), db);
  odDbEnsureLayoutSun(layout.get());

  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  // While undo replays the drawing an erased overall viewport is not replaced: the first one
  // standing serves.
  if ((overallId.isNull() || overallId.isErased()) && !viewports.empty()) overallId = viewports[0];
  OdDbViewportPtr overall;
  if (!overallId.isNull()) overall = OdDbViewport::castFrom(overallId.openObject().get());
  OdGsViewClientInfo info;
  context->fillClientViewInfo(overall.isNull() ? nullptr : overall->objectId().stub(), info);
  info.clientFlags = kOverallView;
  OdGsViewPtr sheet = device->createView(&info, false);
  helper->addView(sheet.get());
  helper->setOverallView(sheet.get());
  // The sheet in plan view: through the overall viewport when it shows something, else the
  // layout's limits, else what paper space holds. Nothing is written to the drawing.
  if (!overall.isNull() && std::fabs(overall->viewHeight()) > 1e-10 && std::fabs(overall->height()) > 1e-10) {
    copyView(sheet.get(), overall.get());
    odDbSetGsViewForOverallViewport(sheet.get(), overall.get());
  } else {
    OdGeExtents3d box;
    const OdGePoint2d lo = layout->getLimMin(), hi = layout->getLimMax();
    if (hi.x - lo.x > 1e-10 && hi.y - lo.y > 1e-10) {
      box.addPoint(OdGePoint3d(lo.x, lo.y, 0.0));
      box.addPoint(OdGePoint3d(hi.x, hi.y, 0.0));
    } else if (OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject().get())) {
      space->getGeomExtents(box);
    }
    if (box.isValidExtents()) {
      const OdGePoint3d c = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0;
      const double w = box.maxPoint().x - box.minPoint().x, h = box.maxPoint().y - box.minPoint().y;
      if (w > 1e-10 || h > 1e-10)
        sheet->setView(OdGePoint3d(c.x, c.y, 1.0), OdGePoint3d(c.x, c.y, 0.0), OdGeVector3d::kYAxis, w, h);
    }
  }
  // The sheet first (the layout draws its paper), then what paper space holds.
  OdSmartPtr<OdGiDrawable> sheetDrawable = context->openDrawable(layoutId.stub());
  if (!sheetDrawable.isNull()) sheet->add(sheetDrawable.get(), helper->m_model.get());
  sheet->add(block.get(), helper->m_model.get());

  const int most = OdGsPaperLayoutHelperImpl::maxActiveOf(db);
  int counted = 1;
  for (OdUInt32 i = 0; i < viewports.size() && counted < most; ++i) {
    if (viewports[i] == overallId) continue;
    OdDbViewportPtr vp = OdDbViewport::castFrom(viewports[i].openObject().get());
    if (vp.isNull() || !OdGsPaperLayoutHelperImpl::showsSomething(vp.get())) continue;
    OdGsViewPtr view = helper->addViewport(vp.get());
    if (!vp->isOn() && view->isVisible())
      view->hide();
    else
      ++counted;
  }
  helper->setActiveViewport(layout->activeViewportId());
  helper->placeViews(false);
  helper->link(db);
  helper->watchLayout();
  return OdGsDevicePtr(helper.get());
}
}  // namespace

OdGsDevicePtr odGsSetupActiveLayoutViews(OdGsDevice* device, OdGiContextForDbDatabase* context)
{
  if (!device) throw OdError(eNullObjectPointer);
  OdDbDatabase* db = OdGsModelLayoutHelperImpl::databaseOf(context);
  if (db->getTILEMODE()) return setupModelViews(device, context);
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  if (paper.isNull()) return OdGsDevicePtr(device);
  return setupPaperViews(device, context, paper->getLayoutId());
}

OdGsDevicePtr odGsSetupLayoutViews(const OdDbObjectId& layoutId, OdGsDevice* device, OdGiContextForDbDatabase* context)
{
  if (!device) throw OdError(eNullObjectPointer);
  OdDbDatabase* db = OdGsModelLayoutHelperImpl::databaseOf(context);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(openOrThrow(layoutId, eNullObjectId).get());
  if (layout.isNull()) throw OdError_NotThatKindOfClass(nullptr, OdDbLayout::desc());
  if (layout->getBlockTableRecordId() == db->getModelSpaceId()) return setupModelViews(device, context);
  return setupPaperViews(device, context, layoutId);
}

namespace {
OdGsDevicePtr helperOfActiveLayout(OdGsDevice* device, OdGiContext* context)
{
  return odGsSetupActiveLayoutViews(device, dynamic_cast<OdGiContextForDbDatabase*>(context));
}

bool wholeLayoutView(OdGsDevice* device, OdGsView*& view, bool& modelSpace)
{
  if (OdGsModelLayoutHelper* model = dynamic_cast<OdGsModelLayoutHelper*>(device)) {
    view = model->activeView().get();
    modelSpace = true;
    return true;
  }
  if (OdGsPaperLayoutHelper* paper = dynamic_cast<OdGsPaperLayoutHelper*>(device)) {
    view = paper->overallView().get();
    modelSpace = false;
    return true;
  }
  return false;
}
}  // namespace

void odGsOfferLayoutHelpers() { odDbSetLayoutHelpers(&helperOfActiveLayout, &wholeLayoutView); }
