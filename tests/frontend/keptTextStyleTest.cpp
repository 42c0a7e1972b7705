// The graphics style of a text style record, with its fonts loaded, is kept with the record:
// every text drawn asks for it. Whatever could change it makes it again: a change of the
// record (its font file name, its width factor), of the drawing's code page, of the font table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "fonts/table/OdFontTable.h"
#include "frontend/kit.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "platform/fonts/FontFiles.h"
#include "runtime/font/OdFont.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace keptTextStyleTestFile {

class KeptTextStyle : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(OD_T("Kept"));
    record->setFileName(OD_T("txt"));
    m_id = table->add(record.get());
  }
  OdDbTextStyleTableRecordPtr record()
  {
    return OdDbTextStyleTableRecord::castFrom(m_id.openObject(OdDbObject::kForWrite).get());
  }
  OdGiTextStyle style() const
  {
    OdGiTextStyle style;
    odDbGetGiTextStyle(m_id, style);
    return style;
  }

  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdDbObjectId m_id;
};

TEST_F(KeptTextStyle, EachChangeMakesTheStyleAgain)
{
  std::u16string face;
  if (!platform::findTrueTypeFontFile(u"DejaVu Sans", face) && !platform::findTrueTypeFontFile(u"Liberation Sans", face))
    GTEST_SKIP() << "no TrueType font (DejaVu Sans, Liberation Sans) is installed";
  const OdString faceFile(face.c_str());
  struct Case
  {
    const char* what;
    std::function<void()> change;
    // What the style made after the change shows of it, given the one before.
    std::function<bool(const OdGiTextStyle& before, const OdGiTextStyle& after)> shows;
  } cases[] = {
      {"the record's font file name: a TrueType face",
       [&] { record()->setFileName(faceFile); },
       [](const OdGiTextStyle& before, const OdGiTextStyle& after) {
         return after.getFont() != before.getFont() && after.isTtfFont() && before.isShxFont();
       }},
      {"the record's width factor", [&] { record()->setXScale(0.5); },
       [](const OdGiTextStyle&, const OdGiTextStyle& after) { return after.xScale() == 0.5; }},
      {"the drawing's code page, set straight into the header",
       [&] { m_db->setDrawingCodePageRaw(m_db->getDWGCODEPAGE() == 30 ? 29 : 30); },
       [&](const OdGiTextStyle& before, const OdGiTextStyle& after) {
         return after.codePage() != before.codePage() && after.codePage() == m_db->getDWGCODEPAGE();
       }},
      {"the font table emptied: the face is loaded again", [] { OdFontTable::instance()->clear(); },
       [](const OdGiTextStyle& before, const OdGiTextStyle& after) {
         return after.getFont() && after.getFont() != before.getFont();
       }},
      {"the record's font file name: back to an SHX font", [&] { record()->setFileName(OD_T("txt")); },
       [](const OdGiTextStyle& before, const OdGiTextStyle& after) {
         return after.getFont() != before.getFont() && after.isShxFont();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made twice (the second time the fonts are in the table and the style is kept), then
    // asked for again: the same.
    style();
    const OdGiTextStyle before = style(), again = style();
    ASSERT_TRUE(before.fontsLoaded());
    EXPECT_EQ(before.getFont(), again.getFont());
    EXPECT_EQ(before.xScale(), again.xScale());
    EXPECT_EQ(OdString(OD_T("Kept")), again.styleName());
    c.change();
    const OdGiTextStyle after = style();
    EXPECT_TRUE(c.shows(before, after));
  }
}

}  // namespace keptTextStyleTestFile
}  // namespace
