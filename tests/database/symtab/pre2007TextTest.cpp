// Pre-2007 texts read again in their fonts' code pages: the text style's font at the start,
// font switches after, brace groups ending a switch, and the escapes decoded afterwards.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabase.h"
#include "database/fields/OdDbField.h"
#include "database/symtab/OdDbPre2007Text.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdCodePage.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class Pre2007TextTest : public SymtabDrawingTest
{
protected:
  Pre2007TextTest() : SymtabDrawingTest(true) {}
  OdDbObjectId addStyle(const OdChar* name, const OdChar* typeface, int charset)
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setFont(typeface, false, false, charset, 34);
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(style.get());
  }
};

TEST_F(Pre2007TextTest, RunsAreReadAgainInTheirFontsCodePages)
{
  db->setDrawingCodePageRaw(kCpAnsi1252);
  const OdDbObjectId cyrillic = addStyle(OD_T("CYR"), OD_T("Arial"), 204);
  const OdDbObjectId latin = addStyle(OD_T("LAT"), OD_T("Arial"), 0);
  // Byte C0 read as 1252 is U+00C0; in 1251 it is U+0410. Bytes 82 A0 read as 1252 are U+201A
  // U+00A0; in Shift-JIS they are U+3042.
  const struct
  {
    const char* what;
    OdDbObjectId style;
    const char16_t* stored;
    const char16_t* decoded;
  } cases[] = {
      {"the style's charset", cyrillic, u"<>\u00C0", u"<>\u0410"},
      {"a style of the drawing's code page", latin, u"<>\u00C0", u"<>\u00C0"},
      {"no style", OdDbObjectId(), u"<>\u00C0", u"<>\u00C0"},
      {"a switch to Shift-JIS", latin, u"\u00C0\\fMS Gothic|b0|i0|c128|p49;\u201A\u00A0",
       u"\u00C0\\fMS Gothic|b0|i0|c128|p49;\u3042"},
      {"a brace group ends the switch", latin, u"{\\fX|c204;\u00C0}\u00C0", u"{\\fX|c204;\u0410}\u00C0"},
      {"a switch without a charset", cyrillic, u"\\fX|b1;\u00C0", u"\\fX|b1;\u00C0"},
      {"escapes after recoding", cyrillic, u"\u00C0 \\U+00B0", u"\u0410 \u00B0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OdString decoded = odDbDecodePre2007Text(OdString(c.stored), db, c.style);
    EXPECT_TRUE(OdString(c.decoded) == decoded) << textOf(decoded);
  }
  // Without a drawing only the escapes go.
  EXPECT_TRUE(OdString(u"\u00C0\u00B0") == odDbDecodePre2007Text(OdString(u"\u00C0\\U+00B0"), nullptr, cyrillic));
}

// A field's code is read again in the code page of the text style a multiline text gives it.
TEST_F(Pre2007TextTest, AFieldsCodeIsReadAgainForItsTextStyle)
{
  db->setDrawingCodePageRaw(kCpAnsi1252);
  const OdDbObjectId cyrillic = addStyle(OD_T("CYR"), OD_T("Arial"), 204);
  OdDbFieldPtr field = OdDbField::createObject();
  ASSERT_EQ(eOk, field->postInDatabase(db));
  ASSERT_EQ(eOk, field->setFieldCode(OdString(u"\u00C0\\U+00B0")));
  field->convertCodeForStyle(cyrillic);
  EXPECT_TRUE(OdString(u"\u0410\u00B0") == field->fieldCode());
}

}  // namespace
