// What an attribute definition shows: its tag in a layout, in a block definition only the text
// of a constant definition by ATTMODE, and its tag for extents.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/BoxFontDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"

namespace attdef_draw_tests
{
// Records the strings drawn.
class TextLog : public RecordingWorldDraw
{
public:
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar* msg, OdInt32 length, bool,
            const OdGiTextStyle*) override
  {
    std::string line;
    // The length given decides where the text ends, not a closing zero. Narrowing to char is
    // enough for the ASCII strings used here.
    for (OdInt32 i = 0; i < length; ++i) line += char(msg[i]);
    log.push_back(line);
  }
};

class AttributeDefinitionDraw : public BoxFontDrawingTest
{
protected:
  // Tag and text differ, so the log tells which of them was drawn. With a null owner the
  // definition stays outside the database.
  OdDbAttributeDefinitionPtr definition(const OdDbObjectId& owner, bool constant, bool invisible)
  {
    OdDbAttributeDefinitionPtr made = OdDbAttributeDefinition::createObject();
    made->setTag(OD_T("TAG"));
    made->setTextString(OD_T("value"));
    made->setConstant(constant);
    made->setInvisible(invisible);
    if (!owner.isNull())
      OdDbBlockTableRecord::castFrom(owner.openObject(OdDbObject::kForWrite).get())->appendEntity(made.get());
    return made;
  }
  OdDbObjectId blockDefinition()
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    // The counter gives PART1, PART2 and so on, so the block cases of one test do not clash over a
    // name in the block table.
    block->setName(OD_T("PART") + OdString(std::to_string(++m_blocks).c_str()));
    return OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  }
  int m_blocks = 0;
};

TEST_F(AttributeDefinitionDraw, ShowsItsTagInALayoutAndInABlockOnlyAConstantText)
{
  // In a layout or without an owner the tag is shown whatever the flags and ATTMODE say. In a
  // block definition a text that is not constant stays hidden even at ATTMODE 2; a constant one is
  // hidden at 0, shown at 1 unless it is invisible, and shown at 2 even then.
  const struct
  {
    const char* name;
    int where;  // 0 no owner, 1 model space, 2 paper space, 3 a block definition
    bool constant, invisible;
    OdInt16 attmode;
    OdGiRegenType regen;
    std::vector<std::string> shown;
  } cases[] = {
      {"no owner", 0, false, false, 1, kOdGiStandardDisplay, {"TAG"}},
      {"model space", 1, false, false, 1, kOdGiStandardDisplay, {"TAG"}},
      {"model space, constant", 1, true, true, 0, kOdGiStandardDisplay, {"TAG"}},
      {"paper space", 2, false, false, 1, kOdGiStandardDisplay, {"TAG"}},
      {"model space, extents", 1, false, false, 1, kOdGiForExtents, {"TAG"}},
      {"block, not constant", 3, false, false, 2, kOdGiStandardDisplay, {}},
      {"block, constant, ATTMODE 1", 3, true, false, 1, kOdGiStandardDisplay, {"value"}},
      {"block, constant invisible, ATTMODE 1", 3, true, true, 1, kOdGiStandardDisplay, {}},
      {"block, constant invisible, ATTMODE 2", 3, true, true, 2, kOdGiStandardDisplay, {"value"}},
      {"block, constant, ATTMODE 0", 3, true, false, 0, kOdGiStandardDisplay, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the draw, which depends on the mode held by the database.
    db->setATTMODE(c.attmode);
    const OdDbObjectId owner = c.where == 0   ? OdDbObjectId()
                               : c.where == 1 ? db->getModelSpaceId()
                               : c.where == 2 ? db->getPaperSpaceId()
                                              : blockDefinition();
    OdDbAttributeDefinitionPtr made = definition(owner, c.constant, c.invisible);
    // A new log in each round, so strings of an earlier case cannot count for this one.
    OdStaticRxObject<TextLog> draw;
    draw.m_regenType = c.regen;
    // The draw returns true also where nothing is shown; only the empty log tells a hidden
    // definition from a visible one.
    EXPECT_TRUE(made->worldDraw(&draw));
    EXPECT_EQ(c.shown, draw.log);
  }
}
}  // namespace attdef_draw_tests
