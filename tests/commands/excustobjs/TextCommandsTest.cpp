// The text commands through the scripted host: ADJUSTTEXT and ANNOTATION_TEST recompute the
// alignment of texts, DUMPMTEXTFRAGMENTS prints the fragments of multiline texts, and
// CONVERTTOMTEXTATTRIBUTE turns the attributes of each selected block reference multiline or
// single-line as answered; other objects are passed over.
#include <string>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace textCommandsTestFile
{
class TextCommandsTest : public ExCustObjsTest
{
protected:
  // A centred text "abc" of height 2 aligned on (10, 0), its position left at the origin.
  OdDbObjectId centredText(const OdDbObjectId& space)
  {
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(db.get());
    text->setTextString(OdString(u"abc"));
    text->setHeight(2.0);
    text->setHorizontalMode(OdDb::kTextCenter);
    text->setAlignmentPoint(OdGePoint3d(10, 0, 0));
    text->setPosition(OdGePoint3d(0, 0, 0));
    return OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get())->appendEntity(text.get());
  }
  static OdGePoint3d positionOf(const OdDbObjectId& id)
  {
    return OdDbText::castFrom(id.openObject().get())->position();
  }
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
};

// ADJUSTTEXT runs over the texts of the named blocks quietly; every text stays placed by its
// alignment point (the drawing places a text when it closes, so nothing is stale before).
TEST_F(TextCommandsTest, AdjustTextLeavesEveryTextOnItsAlignmentPoint)
{
  const OdDbObjectId inModel = centredText(db->getModelSpaceId());
  OdDbBlockTableRecordPtr anonymous = OdDbBlockTableRecord::createObject();
  anonymous->setName(OdString(u"*U"));
  const OdDbObjectId anonymousId =
      OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(anonymous.get());
  anonymous.release();
  const OdDbObjectId inAnonymous = centredText(anonymousId);
  const OdGePoint3d placed = positionOf(inModel);
  EXPECT_TRUE(run("ADJUSTTEXT").empty());
  EXPECT_LT(0.0, placed.x);
  EXPECT_EQ(placed, positionOf(inModel));
  EXPECT_EQ(placed, positionOf(inAnonymous));
}

// ANNOTATION_TEST prints five lines per text (the alignment point before and after); others
// are passed over. DUMPMTEXTFRAGMENTS prints three lines per fragment.
TEST_F(TextCommandsTest, AnnotationTestAndFragmentDump)
{
  const OdDbObjectId text = centredText(db->getModelSpaceId());
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(line.get());
  line.release();
  select({lineId, text});
  const std::vector<std::string> printed = run("ANNOTATION_TEST");
  ASSERT_EQ(5u, printed.size());
  EXPECT_EQ("alignmentPoint() = {10,0,0}", printed[0]);
  EXPECT_EQ("rotation()=0", printed[1]);
  EXPECT_EQ("height()=2", printed[2]);
  EXPECT_EQ("horizontalMode()=1", printed[3]);
  EXPECT_EQ("alignmentPoint() = {10,0,0}", printed[4]);
  EXPECT_LT(0.0, positionOf(text).x);

  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setDatabaseDefaults(db.get());
  mtext->setContents(OdString(u"first\\Psecond"));
  const OdDbObjectId mtextId =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(mtext.get());
  mtext.release();
  select({lineId, mtextId});
  const std::vector<std::string> fragments = run("DUMPMTEXTFRAGMENTS");
  ASSERT_EQ(6u, fragments.size());
  EXPECT_EQ("first", fragments[0]);
  EXPECT_EQ(0u, fragments[1].find("x - ")) << fragments[1];
  EXPECT_EQ("Property -  ", fragments[2]);
  EXPECT_EQ("second", fragments[3]);
}

TEST_F(TextCommandsTest, ConvertToMTextAttributeTurnsEachReferencesAttributes)
{
  OdDbBlockTableRecordPtr made = OdDbBlockTableRecord::createObject();
  made->setName(OdString(u"TAGGED"));
  const OdDbObjectId blockId =
      OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(made.get());
  made.release();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(db.get());
  reference->setBlockTableRecord(blockId);
  const OdDbObjectId referenceId = model->appendEntity(reference.get());
  for (const char16_t* text : {u"first", u"second"}) {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(db.get());
    attribute->setTag(OdString(u"T"));
    attribute->setTextString(OdString(text));
    reference->appendAttribute(attribute.get());
  }
  reference.release();
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = model->appendEntity(line.get());
  line.release();
  model.release();
  auto forms = [&]() {
    std::vector<bool> out;
    OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(referenceId.openObject().get());
    for (OdDbObjectIteratorPtr it = ref->attributeIterator(); !it->done(); it->step())
      out.push_back(OdDbAttribute::castFrom(it->entity().get())->hasMTextForm());
    return out;
  };
  ASSERT_EQ((std::vector<bool>{false, false}), forms());
  for (const char* answer : {"", "S"}) {
    SCOPED_TRACE(answer);
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    set->append(lineId);
    set->append(referenceId);
    host->io.selections.push_back(set);
    host->io.prompts.clear();
    EXPECT_TRUE(run("CONVERTTOMTEXTATTRIBUTE", {answer}).empty());
    // One question, for the reference only.
    EXPECT_EQ((std::vector<std::string>{"select block reference",
                                        "Convert to multiline attribute (M)/Convert to single line attribute (S)"}),
              host->io.prompts);
    const bool multiline = std::string(answer).empty();
    EXPECT_EQ((std::vector<bool>{multiline, multiline}), forms());
  }
}
}  // namespace textCommandsTestFile
}  // namespace
