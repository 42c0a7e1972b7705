// Block references recorded for the graphics cache, over drawings made here and drawn through the
// layout helper: a plain reference is drawn by its node from its data, one whose draw depends on
// the viewport (an annotative block, a block oriented to the layout) or whose class draws by its
// own rules (a multiple insert) by its own draw; either way the cached picture is the uncached
// one. A reference to an external drawing that is missing shows its stand-in, unclipped.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/xref/OdDbXrefOperations.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "tests/graphics/files/ReferenceClip.h"
#include "tests/graphics/files/ReferenceSelection.h"

namespace
{
// Block-reference data that count, by reference, the block transforms they are asked for.
class CountingReferenceData : public OdGsIndirectEntityDataForBlockRef
{
public:
  mutable std::map<OdDbStub*, int> transforms;
  OdGeMatrix3d blockTransform(const OdRxObject* reference) const override
  {
    if (const auto* drawable = dynamic_cast<const OdGiDrawable*>(reference)) ++transforms[drawable->id()];
    return OdGsIndirectEntityDataForBlockRef::blockTransform(reference);
  }
};

// The databases' accessor handing out the counting data for block references.
class CountingAccessor : public OdGsIndirectEntityAccessorForDbDatabase
{
public:
  mutable CountingReferenceData references;
  OdGiIndirectEntityDataBase* getData(const OdRxObject* object, int kind) const override
  {
    OdGiIndirectEntityDataBase* data = OdGsIndirectEntityAccessorForDbDatabase::getData(object, kind);
    return data && kind == kBlockReference ? &references : data;
  }
};

// A view that keeps the contents of every reference for the reference alone.
class PrivateContentsView : public OdGsBaseVectorizeView
{
public:
  bool supportSharedReferences() const override { return false; }
};

class PrivateContentsDevice : public CachePointDevice
{
public:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<PrivateContentsView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

// The drawing's model space drawn without the cache and through it, the cached view's model
// asking the counting data; the cached view shares references' contents or keeps them private.
enum class CachedView { kShared, kPrivate };
struct Pictures
{
  OdStaticRxObject<CountingAccessor> accessor;
  RefView uncached, cached;
  bool setUp(RefDrawing& d, CachedView kind = CachedView::kShared)
  {
    if (kind == CachedView::kPrivate)
      cached.device = OdSmartPtr<CachePointDevice>(OdRxObjectImpl<PrivateContentsDevice>::createObject().get());
    if (!uncached.setUp(d, false) || !cached.setUp(d)) return false;
    cached.model->setIndirectEntityAccessor(&accessor);
    return true;
  }
  void draw()
  {
    accessor.references.transforms.clear();
    uncached.draw();
    cached.draw();
  }
  // The cached draw asked the reference's data for its transform: its node drew it.
  bool drawnByNode(const OdDbObjectId& id) const { return accessor.references.transforms.count(id.stub()) != 0; }
};

void expectSamePoints(const std::vector<OdGePoint3d>& expected, const std::vector<OdGePoint3d>& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(expected[i].isEqualTo(actual[i])) << i;
}

void expectSamePictures(const Pictures& p)
{
  EXPECT_FALSE(p.uncached.device->m_terminal.points.empty());
  expectSamePoints(p.uncached.device->m_terminal.points, p.cached.device->m_terminal.points);
}

OdDbObjectId addAttribute(RefDrawing& d, const OdDbObjectId& referenceId, const OdGePoint3d& at)
{
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setDatabaseDefaults(d.db.get());
  attribute->setTag(OD_T("TAG"));
  attribute->setTextString(OD_T("V"));
  attribute->setPosition(at);
  attribute->setHeight(0.5);
  return d.open(referenceId)->appendAttribute(attribute.get());
}

// The block marked to match the layout's orientation (the drawing knows the application of the
// mark).
void orientToLayout(const OdDbObjectId& blockId)
{
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(OD_T("AcadAnnoPO"));
  OdResBufPtr flag = OdResBuf::newRb(1070);
  flag->setInt16(1);
  head->setNext(flag.get());
  ASSERT_EQ(eOk, OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get())->setXData(head.get()));
}

void setAnnotative(const OdDbObjectId& blockId, bool annotative)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(block.get())->setAnnotative(block.get(), annotative));
}
}  // namespace

TEST(GraphicsCacheReferenceDraw, APlainReferenceIsDrawnByItsNodeOthersByTheirOwnDraw)
{
  RefDrawing d;
  const OdDbObjectId part = d.block(OD_T("PART"), 2);
  const OdDbObjectId plain = d.reference(part, OdGePoint3d(0, 0, 0));
  addAttribute(d, plain, OdGePoint3d(1, -1, 0));
  const OdDbObjectId clipped = d.reference(part, OdGePoint3d(6, 0, 0));
  clipReference(*d.open(clipped));

  const OdDbObjectId annotativeBlock = d.block(OD_T("ANNO"), 2);
  setAnnotative(annotativeBlock, true);
  const OdDbObjectId annotative = d.reference(annotativeBlock, OdGePoint3d(12, 0, 0));

  // A block marked to match the layout's orientation.
  const OdDbObjectId levelBlock = d.block(OD_T("LEVEL"), 2);
  d.db->newRegApp(OD_T("AcadAnnoPO"));
  orientToLayout(levelBlock);
  const OdDbObjectId level = d.reference(levelBlock, OdGePoint3d(18, 0, 0));

  // A reference that got scale data while its block was annotative, drawn at the 1:2 scale's
  // data no more once the block is not: by its stored fields.
  const OdDbObjectId scaledBlock = d.block(OD_T("SCALED"), 2);
  setAnnotative(scaledBlock, true);
  const OdDbObjectId scaled = d.reference(scaledBlock, OdGePoint3d(0, 20, 0));
  {
    OdDbBlockReferencePtr reference = d.open(scaled);
    ASSERT_TRUE(giveScaleData(*reference));
    ASSERT_FALSE(reference->blockTransform().isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(0, 20, 0)) *
                                                       OdGeMatrix3d::scaling(2.0)));
  }
  setAnnotative(scaledBlock, false);

  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setBlockTableRecord(part);
  grid->setPosition(OdGePoint3d(0, 10, 0));
  grid->setRowCount(2);
  grid->setColumnCount(2);
  grid->setRowSpacing(4);
  grid->setColumnSpacing(5);
  const OdDbObjectId gridId = d.space()->appendEntity(grid.get());
  grid.release();

  Pictures p;
  ASSERT_TRUE(p.setUp(d));
  p.draw();
  expectSamePictures(p);

  struct Case
  {
    const char* name;
    OdDbObjectId id;
    bool byNode;
  };
  const Case cases[] = {
      {"a plain reference with an attribute", plain, true},
      {"a clipped reference", clipped, true},
      {"a reference with scale data of a block that is not annotative", scaled, true},
      {"an annotative reference: drawn per viewport", annotative, false},
      {"a block oriented to the layout: turned per viewport", level, false},
      {"a multiple insert: its grid's own route", gridId, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(nullptr, p.cached.node(c.id)) << "the reference has its node";
    EXPECT_EQ(c.byNode, p.drawnByNode(c.id));
  }

  // Redrawn from the cache, the picture stays.
  const std::vector<OdGePoint3d> first = p.uncached.device->m_terminal.points;
  p.cached.device->m_terminal.points.clear();
  p.cached.model->resetCounters();
  p.cached.helper->invalidate();
  p.cached.helper->update();
  EXPECT_EQ(0u, p.cached.model->regenerationCount());
  expectSamePoints(first, p.cached.device->m_terminal.points);
}

// The block of a reference whose contents are its own marked to match the layout's orientation
// after the first draw: the reference is drawn by its own draw from then on, as without the cache.
TEST(GraphicsCacheReferenceDraw, ABlockOrientedToTheLayoutLaterIsDrawnByTheReferencesOwnDraw)
{
  RefDrawing d;
  const OdDbObjectId part = d.block(OD_T("PART"), 3);
  const OdDbObjectId reference = d.reference(part, OdGePoint3d(2, 1, 0));
  // The drawing knows the application of the mark: marking the block later changes the block
  // alone.
  d.db->newRegApp(OD_T("AcadAnnoPO"));
  Pictures p;
  ASSERT_TRUE(p.setUp(d, CachedView::kPrivate));
  p.draw();
  expectSamePictures(p);
  ASSERT_TRUE(p.drawnByNode(reference));
  ASSERT_NE(nullptr, p.cached.impl(reference));
  ASSERT_FALSE(p.cached.impl(reference)->isSharedReference());

  // Redrawn as the change leaves the view to redraw.
  orientToLayout(part);
  p.cached.model->resetCounters();
  p.accessor.references.transforms.clear();
  p.uncached.draw();
  p.cached.device->m_terminal.points.clear();
  p.cached.helper->update();
  EXPECT_NE(0u, p.cached.model->regenerationCount()) << "the change reached the cache";
  EXPECT_FALSE(p.drawnByNode(reference));
  OdSmartPtr<OdGiDrawable> drawable = d.context.openDrawable(reference.stub());
  ASSERT_FALSE(drawable.isNull());
  EXPECT_FALSE(p.cached.node(reference)->drawsByData(*drawable));
  expectSamePoints(p.uncached.device->m_terminal.points, p.cached.device->m_terminal.points);
}

// Attached or overlaid, the reference is drawn by its own draw.
TEST(GraphicsCacheReferenceDraw, AReferenceToAMissingDrawingShowsItsStandInUnclipped)
{
  for (bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "overlaid" : "attached");
    RefDrawing d;
    OdDbBlockTableRecordPtr xref =
        attachXref(d.db.get(), OD_T("/nonexistent/mc-missing-drawing.dwg"), OD_T("MISSING"), overlay);
    ASSERT_FALSE(xref.isNull());
    const OdDbObjectId xrefId = xref->objectId();
    xref.release();
    const OdDbObjectId reference = d.reference(xrefId, OdGePoint3d(0, 0, 0));
    clipReference(*d.open(reference));
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(xrefId.openObject().get());
      ASSERT_EQ(OdDbBlockTableRecord::kXrfUnresolved, block->xrefStatus());
    }

    Pictures p;
    ASSERT_TRUE(p.setUp(d));
    p.draw();
    expectSamePictures(p);
    EXPECT_FALSE(p.drawnByNode(reference));
    // The text reaches beyond the clip's square.
    double right = 0.0;
    for (const OdGePoint3d& q : p.cached.device->m_terminal.points) right = std::max(right, q.x);
    EXPECT_GT(right, 1.5);
  }
}
