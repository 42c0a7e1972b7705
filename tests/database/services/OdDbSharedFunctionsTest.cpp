// The shared database functions: lineweight indexes both ways, records by position with the
// fallback past the end and the refusal of a record the table does not hold, the plot-style
// name by position, extended data appended under "ACAD", the standard multiline style, and
// a block's attributes put on a reference (constant and erased definitions left out, wrong
// ids refused with their codes).
#include <gtest/gtest.h>

#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
// The tests call free functions on a new drawing and compare the answers with ids, records and
// error codes taken from that same drawing. The lookups by position are checked at a valid
// position and far past the end. The attribute tests build on a derived fixture: a block is made
// first, then a reference to it, then the function under test copies attributes over, and the tags
// are read back from the reference.
class SharedFunctionsTest : public NewDrawingTest
{
};

TEST_F(SharedFunctionsTest, LineweightIndexesBothWays)
{
  // An index is a place in a list, not the weight itself: 50 stands at 11 and 211 at 23, while the
  // three negative weights stand at 29 to 31.
  struct Case
  {
    OdInt32 lineweight;
    OdUInt32 index;
  } cases[] = {{0, 0}, {5, 1}, {50, 11}, {211, 23}, {-1, 29}, {-2, 30}, {-3, 31}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.index, lineweightToIndex(c.lineweight)) << c.lineweight;
    EXPECT_EQ(c.lineweight, indexToLineweight(c.index)) << c.index;
  }
  // A weight that is not in the list gets index 0, not its nearest neighbour: 7 gives 0 although 5
  // has index 1.
  EXPECT_EQ(0u, lineweightToIndex(7));
  // An index without a weight gives -1, the same answer as the valid index 29. 25 lies in the gap
  // before the negative weights and 32 just past the last one.
  EXPECT_EQ(-1, indexToLineweight(25));
  EXPECT_EQ(-1, indexToLineweight(32));
  EXPECT_EQ(211, indexToLineweight(0x100 + 23));  // the low 8 bits count
}

TEST_F(SharedFunctionsTest, RecordsByPosition)
{
  const OdDbObjectId fallback = database->getLayerZeroId();
  // The null fallback makes the check below meaningful: an id that is not null can only be a
  // record that was found.
  const OdDbObjectId first = layerIdAt(0, database, OdDbObjectId());
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(0, layerIndexOf(first, database));
  EXPECT_EQ(fallback, layerIdAt(100000, database, fallback));
  const OdDbObjectId continuous = database->getLinetypeContinuousId();
  // The index goes straight back into the lookup, so the test does not depend on where the
  // linetype stands in its table.
  EXPECT_EQ(continuous, linetypeIdAt(linetypeIndexOf(continuous, database), database, OdDbObjectId()));
  // A layer is no record of the linetype table.
  EXPECT_EQ(eInvalidKey, codeOf([&] { linetypeIndexOf(first, database); }));
}

TEST_F(SharedFunctionsTest, AcadExtendedDataStartsWithItsApplication)
{
  OdDbLinePtr line = OdDbLine::createObject();
  drawing->add(line.get(), database->getModelSpaceId());
  OdResBufPtr first = OdResBuf::newRb(1000);
  first->setString(OD_T("one"));
  // The line has no "ACAD" data yet, so this call also has to put the 1001 item with the
  // application name in front.
  appendAcadXData(line.get(), first.get());
  OdResBufPtr second = OdResBuf::newRb(1000);
  second->setString(OD_T("two"));
  // The second call must add behind the first without another name item: the chain read below is
  // 1001 "ACAD", 1000 "one", 1000 "two".
  appendAcadXData(line.get(), second.get());
  OdResBufPtr data = line->xData(OD_T("ACAD"));
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(1001, data->restype());
  EXPECT_EQ(OdString(OD_T("ACAD")), data->getString());
  ASSERT_FALSE(data->next().isNull());
  EXPECT_EQ(OdString(OD_T("one")), data->next()->getString());
  ASSERT_FALSE(data->next()->next().isNull());
  EXPECT_EQ(OdString(OD_T("two")), data->next()->next()->getString());
}

TEST_F(SharedFunctionsTest, PlotStyleNamePastTheEndIsTheDefault)
{
  const OdDbObjectId dictionaryId = database->getPlotStyleNameDictionaryId(true);
  OdDbDictionaryWithDefaultPtr names =
      OdDbDictionaryWithDefault::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(names.isNull());
  EXPECT_EQ(names->defaultId(), plotStyleNameIdAt(100000, database));
  // The dictionary may be empty, and then there is no first entry to compare with.
  if (names->numEntries() > 0) {
    EXPECT_EQ(names->newIterator()->objectId(), plotStyleNameIdAt(0, database));
  }
  // The lookup follows the named-objects dictionary as it is now: once its entry is gone,
  // no plot style is found.
  names.release();
  OdDbDictionaryPtr root =
      OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(root.isNull());
  root->remove(OD_T("ACAD_PLOTSTYLENAME"));
  // Lets go of the test's own pointer, opened for writing, before the lookup goes through the same
  // dictionary.
  root.release();
  EXPECT_TRUE(plotStyleNameIdAt(0, database).isNull());
}

TEST_F(SharedFunctionsTest, TheStandardMultilineStyleHasTwoElementsInTheLinetype)
{
  const OdDbObjectId byLayer = database->getLinetypeByLayerId();
  OdSmartPtr<OdDbMlineStyle> style = createStandardMlineStyle(byLayer);
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(OdString(OD_T("Standard")), style->name());
  // Stops the test here on a wrong count, because the loop reads elements 0 and 1.
  ASSERT_EQ(2, style->numElements());
  // The order matters, the positive offset first. Both values are exact in binary, so they can be
  // compared without a tolerance.
  const double offsets[] = {0.5, -0.5};
  for (int i = 0; i < 2; ++i) {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetype;
    style->getElementAt(i, offset, color, linetype);
    EXPECT_EQ(offsets[i], offset) << i;
    EXPECT_TRUE(color.isByLayer()) << i;
    EXPECT_EQ(byLayer, linetype) << i;
  }
}

// Adds the steps for a block, a reference to it and the tags found on that reference. block() must
// run first, since reference() needs the id it returns.
class AppendAttributesTest : public SharedFunctionsTest
{
protected:
  // A block "DOOR" with a line and the definitions (tag, constant), in this order.
  OdDbObjectId block(const std::vector<std::pair<const char*, bool>>& definitions)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OD_T("DOOR"));
    // The record joins the block table before it gets its entities, so they are appended to a
    // record that already belongs to the drawing.
    const OdDbObjectId id =
        OdDbSymbolTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(record.get());
    // An entity that is no attribute definition, which the copying has to pass over.
    OdDbLinePtr line = OdDbLine::createObject();
    record->appendEntity(line.get());
    for (const auto& d : definitions) {
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
      definition->setTag(OdString(d.first));
      // The text is made from the tag, so a text taken from the wrong definition would show.
      definition->setTextString(OD_T("value of ") + OdString(d.first));
      definition->setPosition(OdGePoint3d(1, 2, 0));
      definition->setConstant(d.second);
      // Kept in the order of the argument, without the line: definitionIds[3] is the fourth
      // definition.
      definitionIds.push_back(record->appendEntity(definition.get()));
    }
    return id;
  }
  OdDbBlockReferencePtr reference(const OdDbObjectId& blockId)
  {
    OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setBlockTableRecord(blockId);
    made->setPosition(OdGePoint3d(10, 20, 0));
    // Once in model space the reference has an object id, which its attributes can name as their
    // owner.
    OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(made.get());
    return made;
  }
  static std::vector<std::string> tags(const OdDbBlockReference* reference)
  {
    std::vector<std::string> out;
    // Relies on the reference's iterator giving attributes only, as the result of the cast is used
    // at once.
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->isDone(); it->moveNext())
      out.push_back(OdDbAttribute::castFrom(it->openCurrentEntity().get())->tag().ansiChars());
    return out;
  }
  std::vector<OdDbObjectId> definitionIds;
};

TEST_F(AppendAttributesTest, EveryDefinitionButTheConstantOnesInTheBlocksOrder)
{
  const OdDbObjectId door = block({{"WIDTH", false}, {"MAKER", true}, {"HEIGHT", false}, {"GONE", false}});
  // Erases "GONE" before the copying; with "MAKER" constant, two of the four definitions are left.
  definitionIds[3].openObject(OdDbObject::kForWrite)->erase();
  OdDbBlockReferencePtr insert = reference(door);
  EXPECT_EQ(2, appendAttributesFromBlock(insert.get(), door));
  EXPECT_EQ((std::vector<std::string>{"WIDTH", "HEIGHT"}), tags(insert.get()));
  // Placed by the reference: the definition's point moved by the insertion point.
  OdDbObjectIteratorPtr it = insert->attributeIterator();
  OdDbAttributePtr first = OdDbAttribute::castFrom(it->openCurrentEntity().get());
  EXPECT_EQ(OdGePoint3d(11, 22, 0), first->position());
  EXPECT_EQ(OdString(OD_T("value of WIDTH")), first->textString());
  // The new attribute belongs to the reference, not to the block that holds its definition.
  EXPECT_EQ(insert->objectId(), first->ownerId());
}

TEST_F(AppendAttributesTest, ABlockWithoutDefinitionsAddsNothing)
{
  // The block is not empty: it still holds the line that block() puts in.
  const OdDbObjectId plain = block({});
  OdDbBlockReferencePtr insert = reference(plain);
  EXPECT_EQ(0, appendAttributesFromBlock(insert.get(), plain));
  EXPECT_TRUE(tags(insert.get()).empty());
}

TEST_F(AppendAttributesTest, AnIdThatIsNoBlockIsRefused)
{
  // The block has a usable definition, so the empty tag list at the end shows that the refused
  // calls added nothing.
  const OdDbObjectId door = block({{"WIDTH", false}});
  OdDbBlockReferencePtr insert = reference(door);
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { appendAttributesFromBlock(insert.get(), database->getLayerZeroId()); }));
  // For a null id only a failure is required; the code is left open.
  EXPECT_NE(eOk, codeOf([&] { appendAttributesFromBlock(insert.get(), OdDbObjectId()); }));
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
                                  ->appendEntity(line.get());
  line.release();
  lineId.openObject(OdDbObject::kForWrite)->erase();
  // The erased line is no block either, so this code shows that erasure is reported ahead of the
  // wrong class.
  EXPECT_EQ(eObjectWasErased, codeOf([&] { appendAttributesFromBlock(insert.get(), lineId); }));
  EXPECT_TRUE(tags(insert.get()).empty());
}
}  // namespace
