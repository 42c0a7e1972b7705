// A drawing of blocks and references drawn through the layout helper into a device that notes
// every point (through the graphics cache or not), contents of a reference that note what they
// are asked, an attribute's node whose copy fails, and views that select by replaying the
// cache's metafiles, with a reactor noting what a selection reports.
#pragma once
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "graphics/gs/OdGsSharedReferenceImpl.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"

// A reference to the block at the point, appended to the space (and open for write).
inline OdDbBlockReferencePtr appendReference(OdDbBlockTableRecord& space, const OdDbObjectId& blockId,
                                             const OdGePoint3d& at)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(space.database());
  reference->setBlockTableRecord(blockId);
  reference->setPosition(at);
  space.appendEntity(reference.get());
  return reference;
}

// The reference (of an annotative block) given data of the 1:1 and 1:2 scales, saved to the
// drawing as a loaded reference has them, scaled by 2 (the 1:2 data by 4), and 1:2 made the
// drawing's current scale. False when the drawing lacks the scales or the data cannot be added.
inline bool giveScaleData(OdDbBlockReference& reference)
{
  OdDbDatabase* db = reference.database();
  const OdDbObjectId scales = db->getScaleListDictionaryId(true);
  OdDbAnnotationScalePtr full = odDbAnnotationScaleByName(scales, OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(scales, OD_T("1:2"));
  if (full.isNull() || half.isNull()) return false;
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(&reference);
  if (pe->addContext(&reference, *full) != eOk || pe->addContext(&reference, *half) != eOk) return false;
  OdDbObjectImpl::getImpl(&reference)->contextDataManager()->saveToExtensionDictionary(&reference);
  db->setCANNOSCALE(full.get());
  reference.setScaleFactors(OdGeScale3d(2, 2, 2));
  db->setCANNOSCALE(half.get());
  return true;
}

struct RefDrawing
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  RefDrawing()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    context.setDatabase(db.get());
  }
  OdDbBlockTableRecordPtr space() const
  {
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  }
  OdDbObjectId layer(const OdChar* name, bool frozen)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setIsFrozen(frozen);
    return OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(layer.get());
  }
  // A block of short lines, one above the other.
  OdDbObjectId block(const OdChar* name, int lines)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    const OdDbObjectId id =
        OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
    for (int i = 0; i < lines; ++i) line(id, OdGePoint3d(0, i * 0.1, 0), OdGePoint3d(2, i * 0.1 + 0.5, 0));
    return id;
  }
  OdDbObjectId line(const OdDbObjectId& blockId, const OdGePoint3d& a, const OdGePoint3d& b,
                    const OdDbObjectId& layer = OdDbObjectId())
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    line->setStartPoint(a);
    line->setEndPoint(b);
    if (!layer.isNull()) line->setLayer(layer);
    return OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get())->appendEntity(line.get());
  }
  OdDbObjectId reference(const OdDbObjectId& blockId, const OdGePoint3d& at, const OdDbObjectId& owner = OdDbObjectId())
  {
    OdDbBlockTableRecordPtr space = owner.isNull() ? this->space()
                                                   : OdDbBlockTableRecord::castFrom(owner.openObject(OdDbObject::kForWrite).get());
    return appendReference(*space, blockId, at)->objectId();
  }
  // The block's entities in its order.
  std::vector<OdDbStub*> entities(const OdDbObjectId& blockId) const
  {
    std::vector<OdDbStub*> ids;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId().stub());
    return ids;
  }
  OdDbBlockReferencePtr open(const OdDbObjectId& id) const
  {
    return OdDbBlockReference::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
};

struct RefView
{
  OdSmartPtr<CachePointDevice> device{OdRxObjectImpl<CachePointDevice>::createObject().get()};
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  OdGsBaseVectorizeView* view = nullptr;
  bool setUp(RefDrawing& d, bool cached = true)
  {
    device->m_cached = cached;
    if (!setUpModelLayoutView(*d.db, *device, d.context, helper, model, view)) return false;
    helper->viewAt(0)->setView(OdGePoint3d(10, 5, 10), OdGePoint3d(10, 5, 0), OdGeVector3d::kYAxis, 60, 45);
    return view && (model || !cached);
  }
  void draw()
  {
    device->m_terminal.points.clear();
    helper->invalidate();
    helper->update();
  }
  OdGsBlockReferenceNode* node(const OdDbObjectId& id) const
  {
    return dynamic_cast<OdGsBlockReferenceNode*>(model->entityNode(id.stub(), false));
  }
  OdGsBlockReferenceNodeImpl* impl(const OdDbObjectId& id) const
  {
    OdGsBlockReferenceNode* n = node(id);
    return n ? n->impl() : nullptr;
  }
  // The definition the reference's shared implementation draws (null: it shares none).
  OdGsBlockReferenceNodeImpl* definition(const OdDbObjectId& id) const
  {
    OdGsBlockReferenceNodeImpl* i = impl(id);
    return i && i->isSharedReference() ? static_cast<OdGsSharedReferenceImpl*>(i)->definition() : nullptr;
  }
};

// Contents that note the path they update under and answer a flag word; a node of contents
// when made with one.
class NotingImpl : public OdGsBlockReferenceNodeImpl
{
public:
  explicit NotingImpl(OdGsEntityNode* first = nullptr, std::function<void(OdGsBaseVectorizeView&)> inside = {})
      : m_first(first), m_inside(std::move(inside))
  {
  }
  std::vector<OdDbStub*> path;
  int updates = 0;
  OdUInt32 updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable&, OdGeExtents3d&, OdUInt32&) override
  {
    ++updates;
    for (const OdGiPathNode* node = view.currentGiPath(); node; node = node->parent())
      path.push_back(node->persistentDrawableId());
    if (m_inside) m_inside(view);
    return 0x20;
  }
  void display(OdGsBaseVectorizeView&) override {}
  bool invalidate(OdGsContainerNode*, const void*, OdUInt32) override { return true; }
  bool destroy() override { return true; }
  bool destroySubitems() override { return true; }
  OdGsSubitemNode* subitem(OdDbStub*) const override { return nullptr; }
  OdGsEntityNode* firstEntity() const override { return m_first; }
  OdGsBlockReferenceNodeImpl* clone() const override { return new NotingImpl(m_first); }
  void playSubitems(OdGsBaseVectorizeView&, int) override {}
  bool select(OdGsBaseVectorizeView&, OdSiSelectVisitor&, const OdSiShape&, bool, int) override { return true; }
  void forgetView(const void*) override {}

private:
  OdGsEntityNode* m_first;
  std::function<void(OdGsBaseVectorizeView&)> m_inside;
};

// An attribute's node whose copy fails.
class FailingCopyNode : public OdGsEntityNode
{
public:
  explicit FailingCopyNode(OdDbStub* id) : OdGsEntityNode(nullptr, id, nullptr) {}
  OdRxObjectPtr clone() const override { throw std::runtime_error("no copy"); }
};

// A view that selects by replaying the cache's metafiles: it keeps the output transform it is
// given and notes each one, the transforms its output hooks are told of, and the play mode of
// every metafile it plays.
class ReplayView : public OdGsBaseVectorizeView
{
public:
  bool replaysMetafiles() const override { return true; }
  void setOutputTransform(const OdGeMatrix3d& xfm) override
  {
    outputs.push_back(xfm);
    output = xfm;
  }
  OdGeMatrix3d outputTransform() const override { return output; }
  void pushOutputTransform(const OdGeMatrix3d& xfm, int purpose) override { pushed.push_back({xfm, purpose}); }
  void popOutputTransform(int purpose) override { popped.push_back(purpose); }
  void playMetafile(const OdGiGeometryMetafile& recording) override
  {
    modes.push_back(playMode());
    OdGsBaseVectorizeView::playMetafile(recording);
  }
  std::vector<OdGeMatrix3d> outputs;
  std::vector<int> modes;
  OdGeMatrix3d output;
  std::vector<std::pair<OdGeMatrix3d, int>> pushed;   // the output hooks' transforms and purposes
  std::vector<int> popped;
};

// A device whose views are of the class given.
template <class View>
class ViewDevice : public CachePointDevice
{
public:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<View>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

using ReplayDevice = ViewDevice<ReplayView>;

class HitReactor : public OdGsSelectionReactor
{
public:
  std::vector<OdDbStub*> ids;
  bool selected(const OdGiDrawableDesc& desc) override
  {
    ids.push_back(desc.persistId);
    return true;
  }
};

// The drawables a window about the world point selects in the mode (crossing by default; half:
// half its side in pixels, 4 pixels wide by default).
inline std::vector<OdDbStub*> selectAt(const RefView& c, const OdGePoint3d& at, double half = 2,
                                       int mode = OdGiSelectProc::kCrossing)
{
  const OdGePoint3d d = c.view->worldToDeviceMatrix() * at;
  const OdGePoint2d window[2] = {OdGePoint2d(d.x - half, d.y - half), OdGePoint2d(d.x + half, d.y + half)};
  HitReactor reactor;
  c.view->select(window, 2, &reactor, mode);
  return reactor.ids;
}

inline bool missed(const OdGsNode* node) { return node->hasFlags(OdGsEntityNode::kSelectionMissed); }

// The turned reference of the block (two lines) as c draws it: a hit on the block's first line
// where the reference turns it reports the block's entities, and a hit where that point lies
// unturned (inside the reference's box) reports nothing, its node marked missed; plain (a view
// without the cache) finds the same.
inline void expectHitsWhereTheTurnedBlockDraws(RefDrawing& d, const RefView& c, const RefView& plain,
                                               const OdDbObjectId& turned, const OdDbObjectId& block,
                                               const OdGePoint3d& unturned)
{
  const OdGeMatrix3d placed = d.open(turned)->blockTransform();
  const OdGePoint3d onLine = placed * OdGePoint3d(1, 0.25, 0);
  const std::vector<OdDbStub*> hit = d.entities(block), none;
  ASSERT_EQ(2u, hit.size());
  OdGsBlockReferenceNode* node = c.node(turned);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(hit, selectAt(c, onLine));
  EXPECT_FALSE(missed(node));
  EXPECT_EQ(hit, selectAt(plain, onLine));
  EXPECT_EQ(none, selectAt(c, unturned));
  EXPECT_TRUE(missed(node));
  EXPECT_EQ(none, selectAt(plain, unturned));
}
