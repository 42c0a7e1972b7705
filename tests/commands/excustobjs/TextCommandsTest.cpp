// CONVERTTOMTEXTATTRIBUTE through the scripted host: the attributes of each selected block
// reference become multiline or single-line as answered; other objects are passed over.
#include <string>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbBlockTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace textCommandsTestFile
{
class TextCommandsTest : public ExCustObjsTest
{
};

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
