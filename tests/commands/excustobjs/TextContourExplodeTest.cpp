// textContourExplode through the scripted host: a TrueType text becomes one 2D polyline per
// glyph contour, returning to its start; a line and a stroke-font text make none; a block
// reference gives the contours of its block's text; only the first selected entity goes; the
// entity is erased in every case.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbLine.h"
#include "database/text/OdDbText.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "platform/fonts/FontFiles.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace textContourExplodeTestFile
{
class TextContourExplodeTest : public ExCustObjsTest
{
protected:
  // A style drawing with the TrueType face "DejaVu Sans".
  OdDbObjectId trueTypeStyle()
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(u"TT"));
    style->setFileName(OdString(u"DejaVuSans.ttf"));
    style->setFont(OdString(u"DejaVu Sans"), false, false, 0, 34);
    return OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get())->add(style.get());
  }
  OdDbObjectId text(const char16_t* value, const OdDbObjectId& style, const OdDbObjectId& space)
  {
    OdDbTextPtr made = OdDbText::createObject();
    made->setDatabaseDefaults(db.get());
    made->setTextString(OdString(value));
    made->setHeight(1.0);
    if (!style.isNull()) made->setTextStyle(style);
    return OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get())->appendEntity(made.get());
  }
  std::vector<OdDb2dPolylinePtr> contours()
  {
    std::vector<OdDb2dPolylinePtr> out;
    for (const OdDbObjectId& id : modelSpaceIds()) {
      OdDb2dPolylinePtr line = OdDb2dPolyline::castFrom(id.openObject().get());
      if (!line.isNull()) out.push_back(line);
    }
    return out;
  }
  static std::vector<OdGePoint3d> points(const OdDb2dPolyline* contour)
  {
    std::vector<OdGePoint3d> out;
    for (OdDbObjectIteratorPtr it = contour->vertexIterator(); !it->done(); it->step())
      out.push_back(OdDb2dVertex::castFrom(it->entity().get())->position());
    return out;
  }
};

TEST_F(TextContourExplodeTest, NothingSelectedChangesNothing)
{
  select({});
  EXPECT_EQ((std::vector<std::string>{"Nothing selected."}), run("textContourExplode"));
}

// A line and a text of the stroke font draw no outline: nothing is made, both are erased.
TEST_F(TextContourExplodeTest, EntitiesWithoutOutlinesAreErasedAlone)
{
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  const OdDbObjectId strokes = text(u"AB", OdDbObjectId(), db->getModelSpaceId());
  select({line, strokes});
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("textContourExplode"));
  EXPECT_TRUE(line.isErased());
  EXPECT_FALSE(strokes.isErased()) << "only the first selected entity is exploded";
  select({strokes});
  run("textContourExplode");
  EXPECT_TRUE(strokes.isErased());
  EXPECT_TRUE(contours().empty());
}

// "O" in a TrueType face has two contours, "l" one; each polyline ends where it starts and is
// not marked closed. Through a block reference the block's text gives the same contours.
TEST_F(TextContourExplodeTest, TrueTypeGlyphsBecomeOnePolylinePerContour)
{
  std::u16string file;
  if (!platform::findInstalledFontFileNamed(u"DejaVuSans.ttf", file)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const OdDbObjectId style = trueTypeStyle();
  const OdDbObjectId glyphs = text(u"Ol", style, db->getModelSpaceId());
  select({glyphs});
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("textContourExplode"));
  EXPECT_TRUE(glyphs.isErased());
  std::vector<OdDb2dPolylinePtr> made = contours();
  ASSERT_EQ(3u, made.size());
  for (const OdDb2dPolylinePtr& contour : made) {
    const std::vector<OdGePoint3d> at = points(contour.get());
    ASSERT_GE(at.size(), 3u);
    EXPECT_TRUE(at.front().isEqualTo(at.back()));
    EXPECT_FALSE(contour->isClosed());
  }
  for (OdDb2dPolylinePtr& contour : made) {
    contour->upgradeOpen();
    contour->erase();
  }
  made.clear();

  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"WORDS"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  block.release();
  text(u"Ol", style, blockId);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  const OdDbObjectId referenceId = append(reference.get(), db->getModelSpaceId());
  reference.release();
  select({referenceId});
  run("textContourExplode");
  EXPECT_TRUE(referenceId.isErased());
  EXPECT_FALSE(blockId.isErased());
  EXPECT_EQ(3u, contours().size());
}
}  // namespace textContourExplodeTestFile
}  // namespace
