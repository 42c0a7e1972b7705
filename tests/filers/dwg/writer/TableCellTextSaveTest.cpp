// Table cell texts through DWG of releases before 2007, whose strings are bytes of the drawing's
// code page (what it lacks goes as a \U+ escape): the drawing read back gives every cell its
// text as the cell's font reads those bytes, with the escapes decoded.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/tables/OdDbTable.h"
#include "runtime/OdCodePage.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/tables/TableTestSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace tableCellTextSaveTestFile {

OdDbObjectId addStyle(OdDbDatabase* db, const OdChar* name, int charset)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(name);
  style->setFont(OD_T("Arial"), false, false, charset, 34);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  return table->add(style.get());
}

OdDbTablePtr onlyTable(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbTablePtr table = OdDbTable::castFrom(it->objectId().openObject().get())) return table;
  return OdDbTablePtr();
}

std::string hexOf(const OdString& text)
{
  std::string out;
  static const char kDigits[] = "0123456789ABCDEF";
  for (int i = 0; i < text.getLength(); ++i) {
    const unsigned c = text[i];
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      out += "<";
      for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
      out += ">";
    }
  }
  return out;
}

// A drawing of code page 1251 with a table of three text cells: Cyrillic text in the drawing's
// style, a character no single-byte code page holds, and Cyrillic text in a style of a Greek
// font.
TEST_F(DxfWriterTest, PreR2007TableCellTextsAreReadInTheirFontsCodePages)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  db->setDrawingCodePageRaw(kCpAnsi1251);
  const OdDbObjectId greek = addStyle(db, OD_T("GREEK"), 161);
  {
    OdDbTablePtr table = tableInModelSpace(db, 3, 1).openObject(OdDbObject::kForWrite);
    table->setTextString(0, 0, OdString(u"cell0 \u0416\u0418\u0412"));
    table->setTextString(1, 0, OdString(u"cell1 \u4E2D"));
    table->setTextString(2, 0, OdString(u"cell2 \u0416"));
    table->setTextStyle(2, 0, greek);
  }
  const struct
  {
    const char* name;
    int release;
    const char16_t* texts[3];
  } cases[] = {
      // The Greek cell's grid text reads as U+0396 in its font (1251 byte C6 in 1253), but the
      // content copy the save leaves beside the table gives the drawing its text back.
      {"dwg2000", 23, {u"cell0 \u0416\u0418\u0412", u"cell1 \u4E2D", u"cell2 \u0416"}},
      {"dwg2004", 25, {u"cell0 \u0416\u0418\u0412", u"cell1 \u4E2D", u"cell2 \u0416"}},
      {"dwg2010", 29, {u"cell0 \u0416\u0418\u0412", u"cell1 \u4E2D", u"cell2 \u0416"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = dbSaveBytes(db, kDbSaveDwg, c.release);
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    OdDbTablePtr back = onlyTable(read->db());
    ASSERT_FALSE(back.isNull());
    ASSERT_EQ(3u, back->numRows());
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(hexOf(OdString(c.texts[row])), hexOf(back->textString(row, 0))) << row;
  }
}

// A table as another program's file before 2007 leaves it (its grid alone, no round-trip data):
// the load reads each text cell again with its text style, a cell of a Greek font in 1253, and
// decodes the escapes; a load from 2007 on leaves the texts as they are.
TEST_F(DxfWriterTest, PreR2007LoadReadsGridTextsWithTheCellsTextStyles)
{
  const struct
  {
    const char* what;
    int version;
    const char16_t* texts[3];
  } cases[] = {
      {"2004", 25, {u"\u0416\u0418\u0412", u"cell \u4E2D", u"\u0396"}},
      {"2000", 23, {u"\u0416\u0418\u0412", u"cell \u4E2D", u"\u0396"}},
      {"2007", 27, {u"\u0416\u0418\u0412", u"cell \\U+4E2D", u"\u0416"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RealDb drawing;
    OdDbDatabase* db = drawing.db();
    db->setDrawingCodePageRaw(kCpAnsi1251);
    const OdDbObjectId greek = addStyle(db, OD_T("GREEK"), 161);
    OdDbTablePtr table = tableInModelSpace(db, 3, 1).openObject(OdDbObject::kForWrite);
    table->setTextString(0, 0, OdString(u"\u0416\u0418\u0412"));
    table->setTextString(1, 0, OdString(u"cell \\U+4E2D"));
    table->setTextString(2, 0, OdString(u"\u0416"));
    table->setTextStyle(2, 0, greek);
    OdDbTableImpl* impl = static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(table.get()));
    impl->syncGrid();
    ASSERT_EQ(greek, impl->gridTextStyle(2, 0));
    impl->completeLoad(table.get(), 0, c.version);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(hexOf(OdString(c.texts[row])), hexOf(impl->gridTextString(row, 0))) << row;
      EXPECT_EQ(hexOf(OdString(c.texts[row])), hexOf(table->textString(row, 0))) << row;
    }
  }
}

}  // namespace tableCellTextSaveTestFile
}  // namespace
