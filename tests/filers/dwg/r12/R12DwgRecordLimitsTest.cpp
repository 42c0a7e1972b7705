// What an R12 DWG record can hold: a counted text takes at most 32767 bytes and a whole
// entity record at most 65535 (its 16-bit length), a style index in a text record one byte,
// a table at most 32768 records (the records are named by signed 16-bit indexes), a block
// address 26 bits. Longer texts are cut between characters with a warning, so the file
// always reads back; a drawing that cannot be saved fails with 28 or 145.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dwg/r12/R12DwgRecordWalk.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace r12DwgRecordLimitsTestFile {

namespace {
OdString repeated(char c, size_t n) { return OdString(std::string(n, c).c_str()); }

bool warned(const RealDb& db, const std::string& text)
{
  for (const std::string& w : db.warnings)
    if (w.find(text) != std::string::npos) return true;
  return false;
}

OdDbBlockTableRecordPtr modelSpace(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(mode).get());
}

OdDbObjectId append(OdDbDatabase* db, OdDbEntity* entity)
{
  entity->setDatabaseDefaults(db);
  return modelSpace(db, OdDbObject::kForWrite)->appendOdDbEntity(entity);
}

// The entities of model space of a drawing read back, in order.
std::vector<OdDbEntityPtr> entitiesOf(OdDbDatabase* db)
{
  std::vector<OdDbEntityPtr> all;
  for (OdDbObjectIteratorPtr it = modelSpace(db)->newIterator(); !it->done(); it->step())
    all.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
  return all;
}

// Extended data of one application: n texts of 250 bytes, then one of rest bytes when rest
// is not 0. In the R12 form the group takes 3 + 252 n (+ 2 + rest) bytes.
OdResBufPtr bulkyXData(const OdString& app, int n, size_t rest = 0)
{
  OdResBufPtr head = OdResBuf::newRb(1001), tail = head;
  head->setString(app);
  for (int i = 0; i < n; ++i) {
    OdResBufPtr item = OdResBuf::newRb(1000);
    item->setString(repeated(char('a' + i % 26), 250));
    tail->setNext(item.get());
    tail = item;
  }
  if (rest) {
    OdResBufPtr item = OdResBuf::newRb(1000);
    item->setString(repeated('z', rest));
    tail->setNext(item.get());
  }
  return head;
}

class R12DwgRecordLimitsTest : public DxfLoadTest
{
protected:
  // The drawing saved as R12 DWG and read back; the read drawing, null on failure.
  std::unique_ptr<RealDb> roundTrip(OdDbDatabase* db)
  {
    std::string bytes;
    try {
      bytes = dbSaveBytes(db, kDbSaveDwg, 16);
    } catch (const OdError& e) {
      ADD_FAILURE() << "OdError " << e.code() << " saving";
      return nullptr;
    }
    EXPECT_EQ("", r12RecordChainFault(bytes));
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    EXPECT_NE(nullptr, read) << "code " << code;
    return read;
  }
};
}  // namespace

// Texts longer than a counted string can carry are cut to 32767 bytes with a warning: a
// TEXT, and a dimension's text.
TEST_F(R12DwgRecordLimitsTest, ALongTextIsCutToWhatItsRecordCanHold)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(repeated('t', 40000));
  append(db, text.get());
  std::string textHandle;
  const OdString handle = text->objectId().getHandle().ascii();
  for (int i = 0; i < handle.getLength(); ++i) textHandle += char(handle[i]);
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  auto* dimImpl = dynamic_cast<OdDbRotatedDimensionImpl*>(OdDbObjectImpl::getImpl(dim.get()));
  ASSERT_NE(nullptr, dimImpl);
  dimImpl->m_xLine2Point = OdGePoint3d(10, 0, 0);
  dimImpl->m_defPoint = OdGePoint3d(5, 5, 0);
  dimImpl->m_dimText = repeated('d', 33000);
  append(db, dim.get());
  text = nullptr;
  dim = nullptr;
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  EXPECT_TRUE(warned(source, "String too long"));
  // The warning names the entity and the text's length before and after.
  EXPECT_TRUE(warned(source, "String too long: a text of TEXT (" + textHandle + ") of 40000 bytes cut to "));
  bool sawText = false, sawDimension = false;
  for (const OdDbEntityPtr& e : entitiesOf(read->db())) {
    if (auto t = OdDbText::castFrom(e.get())) {
      sawText = true;
      EXPECT_EQ(repeated('t', 32767), t->textString());
    }
    if (auto d = OdDbDimension::castFrom(e.get())) {
      sawDimension = true;
      const auto* impl = dynamic_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(d.get()));
      ASSERT_NE(nullptr, impl);
      EXPECT_EQ(repeated('d', 32767), impl->m_dimText);
    }
  }
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(sawDimension);
}

// An attribute definition whose default and prompt together pass the record's 16-bit length
// has them cut, the longest first, so that the record fits; the short tag stays whole.
TEST_F(R12DwgRecordLimitsTest, TheTextsOfAnAttributeDefinitionShareTheRecord)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setTextString(repeated('v', 32767));
  def->setPrompt(repeated('p', 32767));
  def->setTag(OD_T("TAG"));
  append(db, def.get());
  def = nullptr;
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  EXPECT_TRUE(warned(source, "String too long"));
  const std::vector<OdDbEntityPtr> all = entitiesOf(read->db());
  ASSERT_EQ(1u, all.size());
  OdDbAttributeDefinitionPtr back = OdDbAttributeDefinition::castFrom(all[0].get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(OdString(OD_T("TAG")), back->tag());
  const int value = back->textString().getLength(), prompt = back->prompt().getLength();
  EXPECT_GT(value, 32000);
  EXPECT_GT(prompt, 32000);
  EXPECT_LE(value + prompt + 3, 65535 - 30);
  EXPECT_EQ(repeated('v', size_t(value)), back->textString());
  EXPECT_EQ(repeated('p', size_t(prompt)), back->prompt());
}

// A text that fills its counted string beside extended data that fills its own count
// (32767 bytes) passes the record's 16-bit length together: the text gives up
// the bytes too many with a warning, and the extended data is kept whole.
TEST_F(R12DwgRecordLimitsTest, AFullTextBesideLargeExtendedDataGivesUpWhatTheRecordLacks)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(repeated('t', 32767));
  append(db, text.get());
  // Five applications of 2523, 7563, 7563, 7563 and 7543 bytes in the R12 form: 32755
  // together, within the extended data's own count.
  const int items[5] = {10, 30, 30, 30, 29};
  OdResBufPtr head, last;
  for (int app = 0; app < 5; ++app) {
    const OdString name(("APP" + std::to_string(app)).c_str());
    source.addRegApp(name);
    OdResBufPtr group = bulkyXData(name, items[app], app == 4 ? 230 : 0);
    if (head.isNull()) head = group;
    else last->setNext(group.get());
    last = group;
    while (!last->next().isNull()) last = last->next();
  }
  text->setXData(head.get());
  ASSERT_FALSE(warned(source, "XData size exceeded"));
  text = nullptr;
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  EXPECT_FALSE(warned(source, "XData size exceeded"));
  EXPECT_TRUE(warned(source, "String too long"));
  const std::vector<OdDbEntityPtr> all = entitiesOf(read->db());
  ASSERT_EQ(1u, all.size());
  OdDbTextPtr back = OdDbText::castFrom(all[0].get());
  ASSERT_FALSE(back.isNull());
  const int length = back->textString().getLength();
  EXPECT_LT(length, 32767);
  EXPECT_GT(length, 32600);
  EXPECT_EQ(repeated('t', size_t(length)), back->textString());
  for (int app = 0; app < 5; ++app) {
    int found = 0;
    for (OdResBufPtr rb = back->xData(OdString(("APP" + std::to_string(app)).c_str())); !rb.isNull(); rb = rb->next())
      ++found;
    EXPECT_EQ(1 + items[app] + (app == 4 ? 1 : 0), found) << app;
  }
}

// A text style beyond the 255 that a text record's style byte can name is written as the
// first style, not as the style whose index the byte's wrap-around gives.
TEST_F(R12DwgRecordLimitsTest, ATextStyleBeyondTheStyleByteBecomesTheFirstStyle)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  OdDbObjectId last;
  for (int i = 0; i < 300; ++i) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(("S" + std::to_string(i)).c_str()));
    style->setFileName(OD_T("txt"));
    last = styles->add(style.get());
  }
  styles = nullptr;
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(OD_T("styled"));
  append(db, text.get());
  text->setTextStyle(last);
  text = nullptr;
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  const std::vector<OdDbEntityPtr> all = entitiesOf(read->db());
  ASSERT_EQ(1u, all.size());
  OdDbTextPtr back = OdDbText::castFrom(all[0].get());
  ASSERT_FALSE(back.isNull());
  OdDbSymbolTablePtr readStyles = OdDbSymbolTable::castFrom(read->db()->getTextStyleTableId().openObject().get());
  OdDbSymbolTableIteratorPtr first = readStyles->newIterator();
  ASSERT_FALSE(first->done());
  EXPECT_EQ(first->getRecordId(), back->textStyle());
}

// A table of more records than signed 16-bit indexes can name cannot be saved: the save
// fails with 28 "Invalid index" naming the table, its records and the limit (a save to a path
// then keeps its old file, which the write driver's tests show).
TEST_F(R12DwgRecordLimitsTest, ATableTooLargeForItsIndexesFailsTheSave)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  for (int i = 0; i < 32768; ++i) source.addLayer(OdString(("L" + std::to_string(i)).c_str()));
  // Layer "0" and 32768 more: one past what the indexes (0 to 32767) can name.
  int code = 0;
  OdString text;
  try {
    dbSaveBytes(db, kDbSaveDwg, 16);
  } catch (const OdError& e) {
    code = e.code();
    text = e.description();
  }
  EXPECT_EQ(28, code);
  EXPECT_EQ(OdString(u"Invalid index: the layer table holds 32769 records; R12 DWG holds at most 32768"), text);
}

// One record fewer saves, and an entity on the last layer reads back on it.
TEST_F(R12DwgRecordLimitsTest, TheLastLayerAnIndexCanNameIsKept)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbObjectId layer;
  for (int i = 0; i < 32767; ++i) layer = source.addLayer(OdString(("L" + std::to_string(i)).c_str()));
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(OD_T("on the last layer"));
  append(db, text.get());
  text->setLayer(layer);
  text = nullptr;
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  const std::vector<OdDbEntityPtr> all = entitiesOf(read->db());
  ASSERT_EQ(1u, all.size());
  EXPECT_EQ(OdString(OD_T("L32766")), all[0]->layer());
}

// A block definition that starts past the 26 bits of its block address (64 MB after blocks
// start) cannot be named by its BLOCK record: the save fails with 145 "Out of range".
TEST_F(R12DwgRecordLimitsTest, ABlockBeyondWhatItsAddressCanCountFailsTheSave)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr big = OdDbBlockTableRecord::createObject();
  big->setName(OD_T("BIG"));
  blocks->add(big.get());
  OdDbBlockTableRecordPtr after = OdDbBlockTableRecord::createObject();
  after->setName(OD_T("AFTER"));
  blocks->add(after.get());
  blocks = nullptr;
  // About 64 kB per record: 1025 of them pass 64 MB.
  const OdString value = repeated('v', 32767), prompt = repeated('p', 32700);
  for (int i = 0; i < 1025; ++i) {
    OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
    def->setDatabaseDefaults(db);
    def->setTextString(value);
    def->setPrompt(prompt);
    def->setTag(OD_T("T"));
    big->appendOdDbEntity(def.get());
  }
  big = nullptr;
  after = nullptr;
  int code = 0;
  try {
    dbSaveBytes(db, kDbSaveDwg, 16);
  } catch (const OdError& e) {
    code = e.code();
  }
  EXPECT_EQ(145, code);
}

// The field length of an attribute definition is one byte in the record: a longer one
// reads back as 255, one that fits as itself.
TEST_F(R12DwgRecordLimitsTest, AFieldLengthPastItsByteIsCutTo255)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  const OdInt16 lengths[] = {12, 255, 300};
  for (OdInt16 length : lengths) {
    OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
    def->setTextString(OD_T("v"));
    def->setTag(OD_T("T"));
    def->setFieldLength(length);
    append(db, def.get());
  }
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  std::vector<int> found;
  for (const OdDbEntityPtr& e : entitiesOf(read->db()))
    if (auto def = OdDbAttributeDefinition::castFrom(e.get())) found.push_back(def->fieldLength());
  EXPECT_EQ((std::vector<int>{12, 255, 255}), found);
}

// A text cut to its counted string is cut between characters: characters that the drawing's
// code page writes as several bytes come back whole, none of them in part.
TEST_F(R12DwgRecordLimitsTest, ALongTextIsCutBetweenCharacters)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  std::u16string wide(6000, u'\x4E2D');
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(OdString(wide.c_str()));
  append(db, text.get());
  text = nullptr;
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  EXPECT_TRUE(warned(source, "String too long"));
  const std::vector<OdDbEntityPtr> all = entitiesOf(read->db());
  ASSERT_EQ(1u, all.size());
  OdDbTextPtr back = OdDbText::castFrom(all[0].get());
  ASSERT_FALSE(back.isNull());
  const OdString value = back->textString();
  ASSERT_GT(value.getLength(), 1000);
  EXPECT_LT(value.getLength(), 6000);
  EXPECT_EQ(OdString(std::u16string(size_t(value.getLength()), u'\x4E2D').c_str()), value);
}

// An extended-data text is cut to its 255-byte item between characters as well.
TEST_F(R12DwgRecordLimitsTest, AnExtendedDataTextIsCutBetweenCharacters)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  source.addRegApp(OD_T("APP"));
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(OD_T("t"));
  append(db, text.get());
  OdResBufPtr head = OdResBuf::newRb(1001), item = OdResBuf::newRb(1000);
  head->setString(OD_T("APP"));
  item->setString(OdString(std::u16string(100, u'\x4E2D').c_str()));
  head->setNext(item.get());
  text->setXData(head.get());
  text = nullptr;
  std::unique_ptr<RealDb> read = roundTrip(db);
  ASSERT_NE(nullptr, read);
  const std::vector<OdDbEntityPtr> all = entitiesOf(read->db());
  ASSERT_EQ(1u, all.size());
  OdResBufPtr back = all[0]->xData(OD_T("APP"));
  ASSERT_FALSE(back.isNull());
  ASSERT_FALSE(back->next().isNull());
  const OdString value = back->next()->getString();
  ASSERT_GT(value.getLength(), 10);
  EXPECT_LT(value.getLength(), 100);
  EXPECT_EQ(OdString(std::u16string(size_t(value.getLength()), u'\x4E2D').c_str()), value);
}

}  // namespace r12DwgRecordLimitsTestFile
}  // namespace
