// BlockRefHighlightTest through the scripted host: without a view, with a device-less view of
// the model viewport record, picks on a line and on empty space, the methods and the cancel.
// FlushGraphicsTest: what its flushes hand to the drawing's graphics node, and the lines it
// leaves.
#include <string>
#include <vector>
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/objects/OdDbHandle.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "graphics/gsdb/MemoryGsView.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace highlightCommandsTestFile
{
class HighlightCommandsTest : public ExCustObjsTest
{
protected:
  OdDbSelectionViewPtr m_view;
  void TearDown() override
  {
    if (!m_view.isNull()) {
      OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get())->setGsView(nullptr);
      m_view.release();
    }
    ExCustObjsTest::TearDown();
  }
  // The model record shows 12.5 by 10 units about the origin in a view of its own.
  void showModelSpace()
  {
    OdDbViewportTableRecordPtr record =
        OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    record->setCenterPoint(OdGePoint2d(0, 0));
    record->setHeight(10.0);
    record->setWidth(12.5);
    m_view = odGsMakeSelectionView(db.get(), record.get());
    record->setGsView(m_view->view());
  }
};

TEST_F(HighlightCommandsTest, WithoutAViewTheCommandEndsAfterThePoint)
{
  EXPECT_EQ((std::vector<std::string>{"Highlighting method selected", "No GsView available!"}),
            run("BlockRefHighlightTest", {"1,1"}));
  // Keywords change the method; a cancel ends the command.
  EXPECT_EQ((std::vector<std::string>{"Highlighting method selected", "Subentities highlighting method selected",
                                      "Unhighlighting method selected", "Quit."}),
            run("BlockRefHighlightTest", {"SubEn", "Dis", "<cancel>"}));
}

// A pick on the line dumps its path (the line, then the model space the view draws it in; marker
// 0 for a whole entity); the view has
// no graphics cache, which ends the command. A pick on empty space selects nothing and asks
// again.
TEST_F(HighlightCommandsTest, APickDumpsThePathTheViewReports)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  line->setStartPoint(OdGePoint3d(-2, 1, 0));
  line->setEndPoint(OdGePoint3d(2, 1, 0));
  const OdDbObjectId lineId =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(line.get());
  line.release();
  OdResBufPtr box = OdResBuf::newRb(5003);
  box->setInt16(3);
  odDbSetSysVarByName(db.get(), OdString(u"PICKBOX"), box.get());
  showModelSpace();
  const std::string handle = scriptedText(odDbHandleToStr(lineId.getHandle()));
  const std::string space = scriptedText(odDbHandleToStr(db->getModelSpaceId().getHandle()));
  EXPECT_EQ((std::vector<std::string>{"Highlighting method selected", "Nothing selected", "Highlighting method selected",
                                      "--> Filtered selection path dump (selmark: 0):", "-> " + handle + " : AcDbLine",
                                      "-> " + space + " : AcDbBlockTableRecord", "No GsCache available!"}),
            run("BlockRefHighlightTest", {"0,-3", "0.5,1.02"}));
}
// The graphics cache's link, listing the objects a flush hands it.
struct FlushedGraphics : OdDbGsNodeLink
{
  std::vector<OdDbObjectId> flushed;
  FlushedGraphics() { odDbSetGsNodeLink(this); }
  ~FlushedGraphics() override { odDbSetGsNodeLink(nullptr); }
  void objectModified(void*, OdDbObject* object, const OdDbObjectId&) override { flushed.push_back(object->objectId()); }
};

// The flush before the transaction hands nothing over; the one inside it the second line, still
// open (the first told the graphics as it closed, the third changes after). All three lines
// then start at (3, 3, 0), and the transaction is over.
TEST_F(HighlightCommandsTest, FlushGraphicsTestHandsTheOpenLineToTheGraphics)
{
  FlushedGraphics link;
  int cache = 0;
  db->setGsNode(reinterpret_cast<OdGsCache*>(&cache));  // a node, as a mark
  EXPECT_EQ((std::vector<std::string>{}), run("FlushGraphicsTest", {"", ""}));
  db->setGsNode(nullptr);
  EXPECT_EQ(0, db->numActiveTransactions());
  std::vector<OdDbObjectId> lines;
  for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->newIterator();
       !it->done(); it->step()) {
    OdDbLinePtr line = OdDbLine::castFrom(it->entity().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(OdGePoint3d(3, 3, 0), line->startPoint());
    lines.push_back(it->objectId());
  }
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ((std::vector<OdDbObjectId>{lines[1]}), link.flushed);
}
}  // namespace highlightCommandsTestFile
}  // namespace
