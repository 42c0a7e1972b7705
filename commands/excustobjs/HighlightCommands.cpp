// BlockRefHighlightTest: a pick through the active view, the path of nested drawables the view
// reports, and that path highlighted or unhighlighted, whole or as a sub-entity, in the
// graphics cache. FlushGraphicsTest: lines changed inside a transaction, with a graphics flush
// between the changes, so that a display shows the first ones before the transaction ends.
#include <cmath>
#include <memory>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbHandle.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiDrawableDesc.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsNode.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "runtime/OdRxClass.h"
#include "runtime/edit/OdEdException.h"

namespace
{
// One node of a recorded path, from a nested drawable up to the entity at the top; a node owns
// its parent, so the innermost node holds the whole chain.
class SimplifiedGsPath : public OdGiPathNode
{
public:
  SimplifiedGsPath(std::unique_ptr<SimplifiedGsPath> parent, const OdDbObjectId& id) : m_parent(std::move(parent)), m_id(id) {}
  const OdGiPathNode* parent() const override { return m_parent.get(); }
  OdDbStub* persistentDrawableId() const override { return m_id.stub(); }
  const OdGiDrawable* transientDrawable() const override { return nullptr; }
  OdGsMarker selectionMarker() const override { return m_marker; }
  void setSelectionMarker(OdGsMarker marker) { m_marker = marker; }
  const SimplifiedGsPath* parentPath() const { return m_parent.get(); }
  const OdDbObjectId& id() const { return m_id; }

private:
  std::unique_ptr<SimplifiedGsPath> m_parent;
  OdDbObjectId m_id;
  OdGsMarker m_marker = 0;
};

// Records the first path the view reports: by its path nodes in sub-entity mode, else by the
// drawable descriptors.
class SimplifiedSelectionReactor : public OdGsSelectionReactor
{
public:
  explicit SimplifiedSelectionReactor(bool subentities) : m_subentities(subentities) {}
  OdUInt32 selected(const OdGiPathNode& path, const OdGiViewport&) override
  {
    if (!m_subentities) return kNotSupported;
    if (m_head) return kStop;
    OdDbObjectIdArray ids;   // innermost first
    const OdGiPathNode* node = &path;
    // A picked attribute of a block reference stands for the reference.
    if (node->parent() && node->persistentDrawableId() && node->parent()->persistentDrawableId() &&
        !OdDbAttribute::castFrom(OdDbObjectId(node->persistentDrawableId()).openObject().get()).isNull() &&
        !OdDbBlockReference::castFrom(OdDbObjectId(node->parent()->persistentDrawableId()).openObject().get()).isNull())
      node = node->parent();
    for (; node; node = node->parent())
      if (node->persistentDrawableId()) ids.append(OdDbObjectId(node->persistentDrawableId()));
    if (ids.isEmpty()) return kContinue;
    build(ids);
    m_head->setSelectionMarker(path.selectionMarker());
    return kStop;
  }
  bool selected(const OdGiDrawableDesc& desc) override
  {
    if (m_head) return true;
    OdDbObjectIdArray ids;
    for (const OdGiDrawableDesc* at = &desc; at; at = at->pParent)
      if (at->persistId) ids.append(OdDbObjectId(at->persistId));
    if (ids.isEmpty()) return false;
    build(ids);
    // The view's descriptor, lent to mark: the selection ends.
    const_cast<OdGiDrawableDesc&>(desc).nReserved |= OdGiSelectProc::kDescStop;
    return true;
  }
  const SimplifiedGsPath* head() const { return m_head.get(); }

private:
  // The chain from the outermost id down, the innermost node last made.
  void build(const OdDbObjectIdArray& innermostFirst)
  {
    for (unsigned i = innermostFirst.size(); i-- > 0;)
      m_head.reset(new SimplifiedGsPath(std::move(m_head), innermostFirst[i]));
  }
  bool m_subentities;
  std::unique_ptr<SimplifiedGsPath> m_head;
};

const char16_t* const kMethods[4] = {u"Highlighting method selected", u"Unhighlighting method selected",
                                     u"Subentities highlighting method selected",
                                     u"Subentities unhighlighting method selected"};

// The graphics view of the current layout's active viewport, or null.
OdGsView* activeView(OdDbDatabase* database)
{
  OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(database->getActiveLayoutBTRId(), OdDbObject::kForRead);
  OdDbLayoutPtr layout = exCustOpenAs<OdDbLayout>(space->getLayoutId(), OdDbObject::kForRead);
  OdDbObjectPtr active = layout->activeViewportId().openObject();
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(active.get());
  if (!record.isNull()) return static_cast<OdGsView*>(record->gsView());
  OdDbViewportPtr viewport = OdDbViewport::castFrom(active.get());
  return viewport.isNull() ? nullptr : viewport->gsView();
}
// The graphics cache node of the entity: the one the object holds, else the one a model of the
// view's drawables keeps for it (the cache keeps its nodes by id).
OdGsNode* cacheNodeOf(const OdDbObjectId& id, const OdGsBaseVectorizeView& view)
{
  if (OdGsNode* held = dynamic_cast<OdGsNode*>(static_cast<OdGsCache*>(id.openObjectOrThrow()->gsNode()))) return held;
  for (OdGsBaseModel* model : view.distinctModels())
    if (OdGsNode* node = model ? model->nodeOf(id.stub()) : nullptr) return node;
  return nullptr;
}
}  // namespace

void exCustCmdBlockRefHighlightTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdInt32 method = 0;
  for (;;) {
    if (method < 0 || method > 3) {
      cmd.io->putString(OdString(u"No method selected"));
      return;
    }
    cmd.io->putString(OdString(kMethods[method]));
    OdGePoint3d picked;
    try {
      picked = cmd.io->getPoint(OdString(u"Selection point (or type selection method [En Dis SubEn SubDis]):"), 0, nullptr,
                                OdString(u"En Dis SubEn SubDis"));
    } catch (const OdEdKeyword& keyword) {
      method = keyword.keywordIndex();
      continue;
    } catch (const OdEdCancel&) {
      cmd.io->putString(OdString(u"Quit."));
      return;
    }
    OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(activeView(cmd.database.get()));
    if (!view) {
      cmd.io->putString(OdString(u"No GsView available!"));
      return;
    }
    const OdGePoint3d device = view->worldToDeviceMatrix() * picked;
    const double x = std::trunc(device.x), y = std::trunc(device.y);
    const double box = double(odDbGetSysVarByName(cmd.database.get(), OdString(u"PICKBOX"))->getInt16());
    const OdGePoint2d corners[2] = {OdGePoint2d(x - box, y - box), OdGePoint2d(x + box, y + box)};
    SimplifiedSelectionReactor reactor(method >= 2);
    view->select(corners, 2, &reactor, OdGiSelectProc::kCrossing);
    const SimplifiedGsPath* head = reactor.head();
    if (!head) {
      cmd.io->putString(OdString(u"Nothing selected"));
      continue;
    }
    OdString line;
    line.format(u"--> Filtered selection path dump (selmark: %d):", int(head->selectionMarker()));
    cmd.io->putString(line);
    const SimplifiedGsPath* top = head;
    for (const SimplifiedGsPath* node = head; node; node = node->parentPath()) {
      OdDbObjectPtr object = node->id().openObjectOrThrow();
      line.format(u"-> %ls : %ls", odDbHandleToStr(node->id().getHandle()).c_str(), object->isA()->getClassName().c_str());
      cmd.io->putString(line);
      top = node;
    }
    OdGsNode* cacheNode = cacheNodeOf(top->id(), *view);
    if (!cacheNode) {
      cmd.io->putString(OdString(u"No GsCache available!"));
      return;
    }
    OdGsBaseModel* model = cacheNode->baseModel();
    if (!model) {
      cmd.io->putString(OdString(u"No GsModel available!"));
      return;
    }
    model->highlight(*head, method == 0 || method == 2, nullptr);
    if (OdGsDevice* shown = view->device()) shown->invalidate();
  }
}

void exCustCmdFlushGraphicsTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbDatabase* db = cmd.database.get();
  OdDbObjectId ids[3];
  {
    OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDbObject::kForWrite);
    const OdGePoint3d ends[3] = {OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(1, 2, 0)};
    for (int i = 0; i < 3; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d::kOrigin);
      line->setEndPoint(ends[i]);
      ids[i] = space->appendEntity(line.get());
    }
  }
  db->flushGraphics();
  cmd.io->getString(OdString(u"pause"), 0, OdString(), OdString());
  db->startTransaction();
  // The second line stays open through the flush: the flush hands it over as it is.
  OdDbLinePtr line = exCustOpenAs<OdDbLine>(ids[0], OdDbObject::kForWrite);
  line->setStartPoint(OdGePoint3d(3, 3, 0));
  line = exCustOpenAs<OdDbLine>(ids[1], OdDbObject::kForWrite);
  line->setStartPoint(OdGePoint3d(3, 3, 0));
  db->flushGraphics();
  line = exCustOpenAs<OdDbLine>(ids[2], OdDbObject::kForWrite);
  line->setStartPoint(OdGePoint3d(3, 3, 0));
  line.release();
  cmd.io->getString(OdString(u"pause"), 0, OdString(), OdString());
  db->endTransaction();
}
