// Block references recorded for the graphics cache, over drawings made here and drawn through the
// layout helper: a plain reference is drawn by its node from its data, one whose draw depends on
// the viewport (an annotative block, a block oriented to the layout) or whose class draws by its
// own rules (a multiple insert) by its own draw; either way the cached picture is the uncached
// one. A reference to an external drawing that is missing shows its stand-in, unclipped.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/xref/OdDbXrefOperations.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/db/OdGiContextForDbDatabase.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "database/filing/OdResBuf.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/ReferenceClip.h"

namespace
{
OdDbBlockTableRecordPtr openSpace(OdDbDatabase* db)
{
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
}

// A block of the name with a line from (0, 0) to (4, 3).
OdDbObjectId addBlock(OdDbDatabase* db, const OdChar* name)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  const OdDbObjectId id =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(4, 3, 0));
  block->appendEntity(line.get());
  return id;
}

OdDbObjectId insert(OdDbDatabase* db, const OdDbObjectId& blockId, const OdGePoint3d& at)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(at);
  return openSpace(db)->appendEntity(reference.get());
}

// The reference clipped by the unit square of its block.
void clip(const OdDbObjectId& referenceId)
{
  clipReference(*OdDbBlockReference::castFrom(referenceId.openObject(OdDbObject::kForWrite).get()));
}

// The drawing's model space drawn once through the cache and once without it.
struct Drawn
{
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdSmartPtr<OdRxObjectImpl<CachePointDevice>> device = OdRxObjectImpl<CachePointDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  std::vector<OdGePoint3d> cached, uncached;

  bool draw(OdDbDatabase* db)
  {
    context.setDatabase(db);
    for (bool withCache : {false, true}) {
      OdSmartPtr<OdRxObjectImpl<CachePointDevice>> d = OdRxObjectImpl<CachePointDevice>::createObject();
      d->m_cached = withCache;
      OdGsDevicePtr h;
      OdGsBaseModel* m = nullptr;
      OdGsBaseVectorizeView* view = nullptr;
      if (!setUpModelLayoutView(*db, *d, context, h, m, view)) return false;
      h->viewAt(0)->setView(OdGePoint3d(10, 5, 10), OdGePoint3d(10, 5, 0), OdGeVector3d::kYAxis, 40, 30);
      h->update();
      (withCache ? cached : uncached) = d->m_terminal.points;
      if (withCache) {
        device = d;
        helper = h;
        model = m;
      }
    }
    return model != nullptr;
  }
  OdGsBlockReferenceNode* node(const OdDbObjectId& id) const
  {
    return dynamic_cast<OdGsBlockReferenceNode*>(model->entityNode(id.stub(), false));
  }
  bool drawsByData(const OdDbObjectId& id)
  {
    OdGsBlockReferenceNode* reference = node(id);
    OdSmartPtr<OdGiDrawable> drawable = context.openDrawable(id.stub());
    return reference && !drawable.isNull() && reference->drawsByData(*drawable);
  }
};

void expectSamePoints(const std::vector<OdGePoint3d>& expected, const std::vector<OdGePoint3d>& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(expected[i].isEqualTo(actual[i])) << i;
}
}  // namespace

TEST(GraphicsCacheReferenceDraw, APlainReferenceIsDrawnByItsNodeOthersByTheirOwnDraw)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId part = addBlock(db.get(), OD_T("PART"));
  const OdDbObjectId plain = insert(db.get(), part, OdGePoint3d(0, 0, 0));
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(plain.openObject(OdDbObject::kForWrite).get());
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(OD_T("TAG"));
    attribute->setTextString(OD_T("V"));
    attribute->setPosition(OdGePoint3d(1, -1, 0));
    attribute->setHeight(0.5);
    reference->appendAttribute(attribute.get());
  }
  const OdDbObjectId clipped = insert(db.get(), part, OdGePoint3d(6, 0, 0));
  clip(clipped);
  // A reference placed at an offset of 1e-21 from the origin: placed as its draw places it.
  const OdDbObjectId nearOrigin = insert(db.get(), part, OdGePoint3d(1e-21, 6, 0));

  const OdDbObjectId annotativeBlock = addBlock(db.get(), OD_T("ANNO"));
  {
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::castFrom(annotativeBlock.openObject(OdDbObject::kForWrite).get());
    ASSERT_EQ(eOk, odDbAnnotativeObjectPE(block.get())->setAnnotative(block.get(), true));
  }
  const OdDbObjectId annotative = insert(db.get(), annotativeBlock, OdGePoint3d(12, 0, 0));

  // A block marked to match the layout's orientation.
  const OdDbObjectId levelBlock = addBlock(db.get(), OD_T("LEVEL"));
  {
    db->newRegApp(OD_T("AcadAnnoPO"));
    OdResBufPtr head = OdResBuf::newRb(1001);
    head->setString(OD_T("AcadAnnoPO"));
    OdResBufPtr flag = OdResBuf::newRb(1070);
    flag->setInt16(1);
    head->setNext(flag.get());
    ASSERT_EQ(eOk, OdDbBlockTableRecord::castFrom(levelBlock.openObject(OdDbObject::kForWrite).get())->setXData(head.get()));
  }
  const OdDbObjectId level = insert(db.get(), levelBlock, OdGePoint3d(18, 0, 0));

  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setBlockTableRecord(part);
  grid->setPosition(OdGePoint3d(0, 10, 0));
  grid->setRowCount(2);
  grid->setColumnCount(2);
  grid->setRowSpacing(4);
  grid->setColumnSpacing(5);
  const OdDbObjectId gridId = openSpace(db.get())->appendEntity(grid.get());
  grid.release();

  Drawn d;
  ASSERT_TRUE(d.draw(db.get()));
  EXPECT_FALSE(d.uncached.empty());
  expectSamePoints(d.uncached, d.cached);

  struct Case
  {
    const char* name;
    OdDbObjectId id;
    bool byNode;
  };
  const Case cases[] = {
      {"a plain reference with an attribute", plain, true},
      {"a clipped reference", clipped, true},
      {"a reference near the origin", nearOrigin, true},
      {"an annotative reference: drawn per viewport", annotative, false},
      {"a block oriented to the layout: turned per viewport", level, false},
      {"a multiple insert: its grid's own route", gridId, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(nullptr, d.node(c.id)) << "the reference has its node";
    EXPECT_EQ(c.byNode, d.drawsByData(c.id));
  }

  // Redrawn from the cache, the picture stays.
  d.device->m_terminal.points.clear();
  d.model->resetCounters();
  d.helper->invalidate();
  d.helper->update();
  EXPECT_EQ(0u, d.model->regenerationCount());
  expectSamePoints(d.uncached, d.device->m_terminal.points);
}

TEST(GraphicsCacheReferenceDraw, AReferenceToAMissingDrawingShowsItsStandInUnclipped)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdDbBlockTableRecordPtr xref = attachXref(db.get(), OD_T("/nonexistent/mc-missing-drawing.dwg"), OD_T("MISSING"), false);
  ASSERT_FALSE(xref.isNull());
  const OdDbObjectId xrefId = xref->objectId();
  xref.release();
  const OdDbObjectId reference = insert(db.get(), xrefId, OdGePoint3d(0, 0, 0));
  clip(reference);
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(xrefId.openObject().get());
    ASSERT_EQ(OdDbBlockTableRecord::kXrfUnresolved, block->xrefStatus());
  }

  Drawn d;
  ASSERT_TRUE(d.draw(db.get()));
  EXPECT_FALSE(d.uncached.empty()) << "the stand-in's text";
  expectSamePoints(d.uncached, d.cached);
  // The text reaches beyond the clip's square.
  double right = 0.0;
  for (const OdGePoint3d& p : d.cached) right = std::max(right, p.x);
  EXPECT_GT(right, 1.5);
}
