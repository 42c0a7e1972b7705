// OdDbTableOverrideFiler: each kind of property override value through DWG of 2004 and 2007
// and through DXF, with the value format's release limit, inverted visibility, the flag that
// files no value and text styles by name.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/table/OdDbTableOverrideFiler.h"
#include "database/table/OdTableVariant.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTableOverrideFilerTestFile {

namespace
{
using Filer = OdDbTableOverrideFiler;

OdTableVariant::FormatData format(OdInt32 dataType, OdInt32 unitType, const char16_t* text)
{
  OdTableVariant::FormatData f;
  f.m_dataType = dataType;
  f.m_unitType = unitType;
  f.m_format = OdString(text);
  return f;
}

// The value's kind and contents as text, for comparing a value with its read-back.
std::string describe(const OdTableVariant& v)
{
  // The text is a shortened form: an id shows only whether it is null, and names and format texts
  // count by their length. Tests that need the exact id compare it separately.
  switch (v.varType()) {
    case OdVariant::kBool: return std::string("bool ") + (v.getBool() ? "1" : "0");
    case OdVariant::kInt16: return "int16 " + std::to_string(v.getInt16());
    case OdVariant::kDouble: return "double " + std::to_string(v.getDouble());
    case OdTableVariant::kCmColor: {
      const OdCmColor& c = v.getCmColor();
      return "colour " + std::to_string(c.color()) + " " + std::to_string(c.colorName().getLength());
    }
    case OdTableVariant::kObjectId: return std::string("id ") + (v.getObjectId().isNull() ? "null" : "set");
    case OdTableVariant::kFormatData: {
      const OdTableVariant::FormatData& f = v.getFormatData();
      return "format " + std::to_string(f.m_dataType) + " " + std::to_string(f.m_unitType) + " " +
             std::to_string(f.m_format.getLength());
    }
    // An empty variant has type 0 and ends up here as "kind 0", the text expected when a value
    // format was not filed.
    default: return "kind " + std::to_string(v.varType());
  }
}

class TableOverrideFilerTest : public SymtabDrawingTest
{
protected:
  TableOverrideFilerTest() : SymtabDrawingTest(true) {}

  // A text style of the drawing other than its first.
  OdDbObjectId notesStyle()
  {
    OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    OdDbObjectId id = styles->getAt(OD_T("NOTES"));
    // The case list is built more than once within a test, so later calls must find the style of
    // the first call instead of adding the name again.
    if (!id.isNull()) return id;
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(OD_T("NOTES"));
    return styles->add(record.get());
  }

  struct Case
  {
    const char* name;
    int id;
    // A setter instead of a ready value, so that each run starts from a fresh variant.
    std::function<void(OdTableVariant&)> set;
    std::vector<int> dxfCodes;  // the groups written under the caller's code
    int code;                   // the caller's group code
  };
  std::vector<Case> cases()
  {
    OdCmColor red;
    red.setRGB(200, 10, 10);
    // The names add a group of their own. The colour under code 64 is expected as 64, 422 and 432,
    // and under 69 as 69, 427 and 437: the true colour lies 358 above the caller's code and the
    // name 368 above. The index colour below needs one group.
    red.setNames(OD_T("Brick"), OD_T("Book"));
    OdCmColor index;
    index.setColorIndex(3);
    // The style id and the colours are captured by value, because the setters run after this
    // method has returned.
    const OdDbObjectId style = notesStyle();
    return {
        {"title suppressed", 1, [](OdTableVariant& v) { v.setBool(true); }, {280}, 280},
        {"header shown, in DXF only", 2, [](OdTableVariant& v) { v.setBool(false); }, {281}, 281},
        {"flow direction", 3, [](OdTableVariant& v) { v.setInt16(1); }, {70}, 70},
        {"vertical margin", 5, [](OdTableVariant& v) { v.setDouble(0.125); }, {41}, 41},
        {"content colour, true colour with a name", 8, [red](OdTableVariant& v) { v.setCmColor(red); }, {64, 422, 432}, 64},
        {"background none", 10, [](OdTableVariant& v) { v.setBool(false); }, {283}, 283},
        {"background colour, index", 12, [index](OdTableVariant& v) { v.setCmColor(index); }, {63}, 63},
        {"alignment", 16, [](OdTableVariant& v) { v.setInt16(5); }, {170}, 170},
        {"text style", 19, [style](OdTableVariant& v) { v.setObjectId(style); }, {7}, 7},
        {"text height", 22, [](OdTableVariant& v) { v.setDouble(2.5); }, {140}, 140},
        {"value format", 25, [](OdTableVariant& v) { v.setFormatData(format(2, 1, u"%lu2%pr3")); }, {97, 98, 4}, 0},
        {"border colour", 45, [red](OdTableVariant& v) { v.setCmColor(red); }, {69, 427, 437}, 69},
        {"border lineweight", 73, [](OdTableVariant& v) { v.setInt16(50); }, {277}, 277},
        {"border visibility shown", 100, [](OdTableVariant& v) { v.setBool(true); }, {284}, 284},
        {"cell edge visibility hidden", 147, [](OdTableVariant& v) { v.setBool(false); }, {288}, 288},
        {"cell text style", 134, [style](OdTableVariant& v) { v.setObjectId(style); }, {7}, 7},
    };
  }
};
}  // namespace

TEST_F(TableOverrideFilerTest, EveryKindKeepsItsValueThroughDwg)
{
  // The value format's release limit lies between these two versions: it is left out at 25 and
  // filed at 27.
  for (int version : {25, 27}) {
    for (const Case& c : cases()) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(version));
      OdTableVariant value;
      c.set(value);
      // A new filer for each value, so that an empty byte list says something about this value
      // alone.
      OdStaticRxObject<OdDbDwgMemoryFiler> filer;
      filer.setVersion(version);
      filer.setDatabase(db);
      Filer::writeDwg(&filer, c.id, value);
      // The header flag files no value in DWG (its own test below).
      if (Filer::kindOf(c.id) == Filer::kFlagOnly) continue;
      // For a format at version 25 the three checks below turn round: no bytes are written,
      // reading returns false, and the target stays an empty variant.
      const bool formatLeftOut = Filer::kindOf(c.id) == Filer::kFormat && version <= 25;
      EXPECT_EQ(formatLeftOut, filer.bytes().empty());
      // The same filer is read back, so it has to return to the start of what was just written.
      filer.rewind();
      OdTableVariant back;
      EXPECT_EQ(!formatLeftOut, Filer::readDwg(&filer, c.id, back));
      EXPECT_EQ(formatLeftOut ? describe(OdTableVariant()) : describe(value), describe(back));
      // The description of an id says no more than "set", so the ids themselves are compared here.
      if (!formatLeftOut && value.varType() == OdTableVariant::kObjectId) {
        EXPECT_EQ(value.getObjectId(), back.getObjectId());
      }
    }
  }
}

TEST_F(TableOverrideFilerTest, VisibilityIsFiledInvertedAndTheHeaderFlagFilesNothing)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(27);
  OdTableVariant shown;
  shown.setBool(true);
  Filer::writeDwg(&filer, 110, shown);
  Filer::writeDwg(&filer, 2, shown);
  filer.rewind();
  // Property 110 was set to true, meaning shown, and arrives as the number 0.
  EXPECT_EQ(0, filer.readInt16());  // shown is filed as 0
  OdTableVariant header;
  header.setBool(false);
  // Nothing was filed for property 2 and the variant starts as false, so the true found afterwards
  // is supplied by the reader.
  EXPECT_TRUE(Filer::readDwg(&filer, 2, header));
  EXPECT_TRUE(header.getBool());
  // No property: nothing is filed or read.
  OdTableVariant none;
  // Ids 30 and 58 lie in gaps of the numbering: one is refused by the reader, the other has no
  // known kind.
  EXPECT_FALSE(Filer::readDwg(&filer, 30, none));
  EXPECT_EQ(Filer::kUnknown, Filer::kindOf(58));
}

TEST_F(TableOverrideFilerTest, AValueOfAnotherKindIsRefused)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(27);
  OdTableVariant number;
  number.setInt16(3);
  try {
    // A 16-bit integer is not converted to a colour; the writer raises an error instead.
    Filer::writeDwg(&filer, 8, number);  // a colour property
    // Reached if the write returns normally. An exception of another type would pass the handler
    // below and fail the test as well.
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidResBuf, e.code());
  }
}

TEST_F(TableOverrideFilerTest, EveryKindKeepsItsValueThroughDxf)
{
  for (int version : {25, 27}) {
    for (const Case& c : cases()) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(version));
      OdTableVariant value;
      c.set(value);
      TestFiling out = inDrawing(makeAsciiFiling(version));
      // The value format passes 0 as the caller's code, since its groups 97, 98 and 4 do not
      // depend on it.
      Filer::writeDxf(out.filer.get(), c.code, c.id, value);
      const bool formatLeftOut = Filer::kindOf(c.id) == Filer::kFormat && version < 26;
      std::vector<int> codes;
      for (const DxfGroup& g : dxfGroupsOfText(out.bytes())) codes.push_back(g.code);
      // True colours and names reach DXF from 2004 on.
      std::vector<int> expected = formatLeftOut ? std::vector<int>() : c.dxfCodes;
      // Compares the whole sequence, so an extra, missing or misplaced group fails as much as a
      // wrong code.
      EXPECT_EQ(expected, codes);
      if (formatLeftOut) continue;
      // Ends the written groups with a 0 group, on which the loop below fails instead of reading
      // past the value.
      out.filer->writeString(0, OD_T("ENDSEC"));
      TestFiling in = inDrawing(asciiReading(out.bytes(), version));
      // One reader serves all groups of a value, because a value may be spread over several of
      // them, such as a colour over 64, 422 and 432. The loop goes on until readDxf reports that
      // the value is stored.
      Filer reader;
      OdTableVariant back;
      bool stored = false;
      while (!stored) {
        const int code = in.filer->nextCode();
        ASSERT_NE(0, code);
        stored = reader.readDxf(in.filer.get(), code, c.id, back);
      }
      EXPECT_EQ(describe(value), describe(back));
      if (value.varType() == OdTableVariant::kObjectId) {
        EXPECT_EQ(value.getObjectId(), back.getObjectId());
      }
    }
  }
}

TEST_F(TableOverrideFilerTest, UnknownTextStyleNameGivesTheFirstStyle)
{
  // A minimal input written by hand: group 7 with a style name the drawing does not have, then the
  // closing 0 group.
  TestFiling in = inDrawing(asciiReading("  7\nNO SUCH STYLE\n  0\nENDSEC\n", 27));
  Filer reader;
  OdTableVariant back;
  // nextCode runs while the arguments are evaluated, so the filer already stands on group 7 when
  // readDxf starts. The unknown name still counts as a stored value.
  ASSERT_TRUE(reader.readDxf(in.filer.get(), in.filer->nextCode(), 18, back));
  OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
  EXPECT_EQ(styles->getAt(OD_T("Standard")), back.getObjectId());
}

}  // namespace odDbTableOverrideFilerTestFile
}  // namespace
