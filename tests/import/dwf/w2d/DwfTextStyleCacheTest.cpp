// The text styles of an import's fonts: one per name, bold, italic and flags, named "style0" ...
// as the table has them free, measured once, and the text heights they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "import/dwf/w2d/DwfTextStyleCache.h"
#include "runtime/font/OdFont.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {

DwfFont font(const char16_t* name, std::int32_t height, bool bold = false, std::int32_t flags = 0)
{
  DwfFont f;
  f.name = name, f.height = height, f.bold = bold, f.flags = flags;
  return f;
}

std::string nameOf(const OdDbObjectId& id)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(id.openObject().get());
  return style.isNull() ? std::string() : to_utf8(style->getName());
}

// The font's em over its height above the baseline, as the style's font tells them.
double ratioOf(const OdDbObjectId& id)
{
  OdGiTextStyle gi;
  odDbGetGiTextStyle(id, gi);
  const OdFont* f = gi.getFont();
  if (!f || !(f->aboveHeight() > 0)) return 1.0;
  return (f->fullHeight() - f->internalLeading()) / f->aboveHeight();
}

class DwfTextStyles : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db = m_kit.host().createDatabase(true, 1);
};

TEST_F(DwfTextStyles, OneStylePerNameBoldItalicAndFlags)
{
  {
    // A name already taken is passed over.
    OdDbSymbolTablePtr table = m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
    OdDbTextStyleTableRecordPtr taken = OdDbTextStyleTableRecord::createObject();
    taken->setName(OD_T("style1"));
    table->add(taken.get());
  }
  DwfTextStyleCache cache(m_db.get());
  EXPECT_TRUE(cache.currentStyle().isNull());
  EXPECT_DOUBLE_EQ(50.0, cache.textHeight(50.0)) << "no font yet: the plain scaled height";
  DwfFont narrow = font(u"Arial", 300, false, 0x1 | 0x2 | 0x4);
  narrow.widthScale = 512, narrow.oblique = 2048;
  DwfFont boxed = narrow;
  boxed.flags = 0x2000;
  struct Step
  {
    DwfFont font;
    const char* style;
  } steps[] = {{font(u"Arial", 100), "style0"},        {font(u"Arial", 200), "style0"},
               {font(u"Arial", 100, true), "style2"},  {font(u"arial", 100), "style3"},
               {narrow, "style4"},                     {boxed, "style5"}};
  std::vector<OdDbObjectId> made;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.style);
    cache.setCurrentFont(s.font);
    EXPECT_EQ(s.style, nameOf(cache.currentStyle()));
    EXPECT_EQ(cache.currentStyle(), m_db->getTEXTSTYLE());
    made.push_back(cache.currentStyle());
  }
  // The first font's measure: its size is its height over the ratio, and so is a text's height.
  const double ratio = ratioOf(made[0]);
  OdDbTextStyleTableRecordPtr first = made[0].openObject();
  EXPECT_NEAR(100.0 / ratio, first->textSize(), 1e-9);
  OdString typeface;
  bool bold = false, italic = true;
  int charset = 0, pitchAndFamily = 0;
  OdDbTextStyleTableRecordPtr(made[2].openObject())->font(typeface, bold, italic, charset, pitchAndFamily);
  EXPECT_EQ("Arial", to_utf8(typeface));
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  OdDbTextStyleTableRecordPtr four = made[4].openObject();
  EXPECT_DOUBLE_EQ(0.5, four->xScale());
  EXPECT_NEAR(2048 * 6.283185307179586 / 65536.0, four->obliquingAngle(), 1e-12);
  EXPECT_TRUE(four->isVertical());
  EXPECT_TRUE(four->isBackwards());
  EXPECT_TRUE(four->isUpsideDown());
  OdDbTextStyleTableRecordPtr five = made[5].openObject();
  EXPECT_DOUBLE_EQ(1.0, five->xScale()) << "the text's box gives the shape";
  EXPECT_DOUBLE_EQ(0.0, five->obliquingAngle());
  EXPECT_FALSE(five->isVertical());
  // A new sheet has no current font; a font met again finds its style.
  cache.resetSheet();
  EXPECT_TRUE(cache.currentStyle().isNull());
  cache.setCurrentFont(font(u"Arial", 400));
  EXPECT_EQ(made[0], cache.currentStyle());
  EXPECT_NEAR(400.0 / ratio, cache.textHeight(400.0), 1e-9);
}

// Through an import: the texts of one font in two heights share its style, at heights that keep
// the fonts' proportion.
TEST_F(DwfTextStyles, TextsTakeTheStyleAndHeightOfTheirFont)
{
  m_kit.host().meter().setQuiet(true);
  ASSERT_EQ(0, dwftest::importInto(m_db.get(),
                                   "(W2D V06.00)(Font 'Arial' (Height 100))(Text 0,0 'a')"
                                   "(Font 'Arial' (Height 300))(Text 0,500 'b')L 0,0 1000,0(EndOfDWF)",
                                   "fonts.w2d"));
  std::vector<OdDbEntityPtr> made;
  OdDbBlockTableRecordPtr model = m_db->getModelSpaceId().openObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    made.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
  ASSERT_EQ(3u, made.size());
  OdSmartPtr<OdDbMText> a = OdDbMText::castFrom(made[0].get()), b = OdDbMText::castFrom(made[1].get());
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  EXPECT_EQ("style0", nameOf(a->textStyle()));
  EXPECT_EQ(a->textStyle(), b->textStyle());
  EXPECT_NEAR(3.0, b->textHeight() / a->textHeight(), 1e-9);
  // The sheet's scale from the line, 1000 logical units long: a height of 100 scaled, over the ratio.
  OdGeExtents3d line;
  ASSERT_EQ(eOk, made[2]->getGeomExtents(line));
  const double scale = (line.maxPoint().x - line.minPoint().x) / 1000.0;
  EXPECT_NEAR(100.0 * scale / ratioOf(a->textStyle()), a->textHeight(), 1e-9 * a->textHeight());
  OdDbTextStyleTableRecordPtr style = a->textStyle().openObject();
  EXPECT_NEAR(a->textHeight(), style->textSize(), 1e-9 * a->textHeight()) << "the style measured at the first font's height";
}

}  // namespace
