// The field and field-list classes: registration, the stored settings, the code and its
// child references, the id list and the field list's DWG and DXF filing.
#include <gtest/gtest.h>
#include <vector>
#include "database/fields/OdDbFieldImpl.h"
#include "database/fields/OdDbFieldListImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/fields/FieldsFixture.h"
#include "tests/database/support/DbTestSupport.h"

typedef FieldsTest OdDbFieldClasses;

TEST_F(OdDbFieldClasses, RegistrationData)
{
  struct Row { OdRxClass* desc; const char* name; const char* dxf; };
  const Row rows[] = {{OdDbField::desc(), "AcDbField", "FIELD"}, {OdDbFieldList::desc(), "AcDbFieldList", "FIELDLIST"}};
  for (const Row& row : rows) {
    ASSERT_NE(nullptr, row.desc) << row.name;
    EXPECT_EQ(row.name, narrow(row.desc->getClassName()));
    EXPECT_EQ(row.dxf, narrow(row.desc->getDxfClassName()));
    EXPECT_EQ("ObjectDBX Classes", narrow(row.desc->getApplicationName()));
    OdUInt32 maint = 99;
    EXPECT_EQ(25u, row.desc->getDwgVersion(&maint));
    EXPECT_EQ(0u, maint);
    EXPECT_EQ(0x480u, row.desc->getProxyFlags());
    EXPECT_EQ(OdDbObject::desc(), row.desc->getParentClass());
    EXPECT_FALSE(row.desc->createInstance().isNull());
  }
  EXPECT_EQ(eExtendedError, codeOf([] { OdDbField::rxInit(); }));
  EXPECT_TRUE(OdDbField::castFrom(OdDbField::desc()->createInstance().get())->objectId().isNull());
}

TEST_F(OdDbFieldClasses, NewFieldAndItsOptionRanges)
{
  OdDbFieldPtr field = OdDbField::createObject();
  EXPECT_EQ(4, field->state());
  EXPECT_EQ(1, field->evaluationStatus());
  EXPECT_EQ(0, field->evaluationOption());
  EXPECT_EQ(0u, field->childCount());
  EXPECT_EQ("ACFD_FIELD_VALUE", narrow(implOf(field.get())->m_valueKey));

  struct Case { OdInt32 value; OdResult evaluation; OdResult filing; };
  const Case cases[] = {{0, eOk, eOk}, {1, eOk, eOk}, {2, eOk, eNotApplicable}, {63, eOk, eNotApplicable},
                        {64, eNotApplicable, eNotApplicable}, {-1, eNotApplicable, eNotApplicable}};
  for (const Case& c : cases) {
    OdInt32 evaluation = field->evaluationOption();
    OdInt32 filing = field->filingOption();
    EXPECT_EQ(c.evaluation, field->setEvaluationOption(c.value)) << c.value;
    EXPECT_EQ(c.filing, field->setFilingOption(c.value)) << c.value;
    EXPECT_EQ(c.evaluation == eOk ? c.value : evaluation, field->evaluationOption()) << c.value;
    EXPECT_EQ(c.filing == eOk ? c.value : filing, field->filingOption()) << c.value;
  }
}

TEST_F(OdDbFieldClasses, TextFieldNeedsTheExactEvaluatorAndAChild)
{
  struct Case { const char16_t* evaluator; bool withChild; bool text; };
  const Case cases[] = {{u"_text", true, true}, {u"_text", false, false}, {u"_TEXT", true, false}, {u"AcVar", true, false}};
  for (const Case& c : cases) {
    OdDbFieldPtr field = residentField();
    field->setEvaluatorId(OdString(c.evaluator));
    if (c.withChild) {
      OdDbFieldPtr child = OdDbField::createObject();
      field->setField(OdString(), child.get());
    }
    EXPECT_EQ(c.text, field->isTextField()) << narrow(OdString(c.evaluator)) << c.withChild;
  }
}

TEST_F(OdDbFieldClasses, ListKeepsEachIdOnce)
{
  OdDbFieldListPtr list = OdDbFieldList::createObject();
  const OdDbObjectId a = fake()->add(OdDbField::createObject().get());
  const OdDbObjectId b = fake()->add(OdDbField::createObject().get());
  EXPECT_EQ(eOk, list->add(a));
  EXPECT_EQ(eOk, list->add(b));
  EXPECT_EQ(eOk, list->add(a));
  ASSERT_EQ(2u, list->count());
  EXPECT_EQ(eInvalidIndex, codeOf([&] { list->idAt(2); }));
  EXPECT_EQ(eOk, list->remove(a));
  EXPECT_EQ(eOk, list->removeField(a));  // no longer listed: nothing happens
  ASSERT_EQ(1u, list->count());
  EXPECT_EQ(b, list->idAt(0));
}

TEST_F(OdDbFieldClasses, ListDwgFilingRoundTripsIdsAndFlag)
{
  OdDbFieldListPtr list = OdDbFieldList::createObject();
  fake()->add(list.get());
  const OdDbObjectId a = fake()->add(OdDbField::createObject().get());
  const OdDbObjectId b = fake()->add(OdDbField::createObject().get());
  list->add(a);
  list->add(b);
  OdDbFieldListImpl* impl = static_cast<OdDbFieldListImpl*>(OdDbObjectImpl::getImpl(list.get()));
  impl->m_flag = true;

  OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  filer->setFilerKind(OdDbFiler::kCopyFiler);
  filer->setDatabase(fake()->db());
  list->writeDwgFields(filer.get());
  filer->rewind();
  OdDbFieldListPtr back = OdDbFieldList::createObject();
  fake()->add(back.get());
  back->add(a);  // reading replaces what was there
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  ASSERT_EQ(2u, back->count());
  EXPECT_EQ(a, back->idAt(0));
  EXPECT_EQ(b, back->idAt(1));
  EXPECT_TRUE(static_cast<OdDbFieldListImpl*>(OdDbObjectImpl::getImpl(back.get()))->m_flag);
}

namespace {
std::string withoutCr(const std::string& text)
{
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}
}  // namespace

TEST_F(OdDbFieldClasses, ListDxfFilingWritesTheIdSetAndReadsWhatTheHandlesName)
{
  // Two fields of the drawing, named by their handles in the file.
  const OdDbObjectId a = fake()->add(OdDbField::createObject().get());
  const OdDbObjectId b = fake()->add(OdDbField::createObject().get());
  const std::string ha = narrow(a.getHandle().ascii()), hb = narrow(b.getHandle().ascii());
  OdDbFieldListPtr list = OdDbFieldList::createObject();
  list->add(a);
  list->add(b);
  TestFiling out = makeAsciiFiling(29);
  out.controller->setDatabase(fake()->db());
  list->writeDxfFields(out.filer.get());
  const std::string text = withoutCr(out.bytes());
  EXPECT_NE(std::string::npos, text.find("100\nAcDbIdSet\n 90\n        2\n330\n" + ha + "\n330\n" + hb + "\n100\nAcDbFieldList\n"))
      << text;

  // The count is not trusted; groups of other codes are passed over; a handle that names
  // nothing is dropped; reading starts afresh.
  const std::string file = "100\nAcDbIdSet\n 90\n        5\n330\n" + hb + "\n  5\n77\n330\nABCDE\n330\n" + ha +
                           "\n100\nAcDbFieldList\n  0\nENDOBJ\n";
  for (int binary = 0; binary < 2; ++binary) {
    TestFiling in = asciiReading(file, 29);
    if (binary) {
      TestFiling written = makeBinaryFiling(29);
      written.controller->setDatabase(fake()->db());
      list->writeDxfFields(written.filer.get());
      written.filer->writeString(0, OD_T("ENDOBJ"));
      in = binaryReading(written.bytes(), 29);
    }
    in.controller->setDatabase(fake()->db());
    OdDbFieldListPtr back = OdDbFieldList::createObject();
    back->add(fake()->add(OdDbField::createObject().get()));
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    ASSERT_EQ(2u, back->count()) << binary;
    EXPECT_EQ(binary ? a : b, back->idAt(0));
    EXPECT_EQ(binary ? b : a, back->idAt(1));
    EXPECT_TRUE(in.filer->atEndOfObjectData());
  }
}

TEST_F(OdDbFieldClasses, TheCodeGivesItsChildrenAndTheValueText)
{
  OdDbFieldPtr parent = residentField();
  OdDbFieldPtr first = residentField(), second = residentField();
  ASSERT_EQ(eOk, first->setFieldCode(OdString(u"\\AcVar Date \\f \"%d\"")));
  EXPECT_EQ("AcVar", narrow(first->evaluatorId()));
  EXPECT_EQ("%d", narrow(first->format()));
  EXPECT_EQ(4, first->state());
  implOf(first.get())->m_valueText = OdString(u"today");
  ASSERT_EQ(eOk, second->setFieldCode(OdString(u"\\AcVar Author")));
  OdDbObjectIdArray children;
  children.append(first->objectId());
  children.append(second->objectId());
  ASSERT_EQ(eOk, parent->setFieldCode(OdString(u"On %<\\_FldIdx 0>% by %<\\_FldIdx 1>%"), OdDbField::kTextField, &children));
  EXPECT_EQ("_text", narrow(parent->evaluatorId()));
  ASSERT_EQ(2u, parent->childCount());
  EXPECT_EQ(parent->objectId(), first->ownerId());
  // The children's codes stand in their places; evaluated, the texts of the children (the
  // second has none yet).
  EXPECT_EQ("On \\AcVar Date \\f \"%d\" by \\AcVar Author", narrow(parent->fieldCode()));
  // Setting a code compiles the field: with no evaluator to be found its status is 4 and its
  // evaluated text the (empty) value text; a field never compiled shows "----".
  EXPECT_EQ(4, second->evaluationStatus());
  EXPECT_EQ("On today by ", narrow(parent->fieldCode(OdDbField::kEvaluatedChildren)));
  EXPECT_EQ("%<\\AcVar Author>%", narrow(second->fieldCode(OdDbField::kAddMarkers)));
  EXPECT_EQ("", narrow(second->fieldCode(OdDbField::kEvaluatedText)));
  EXPECT_EQ("----", narrow(residentField()->fieldCode(OdDbField::kEvaluatedText)));
  // Setting again empties the child list unless asked to keep it.
  ASSERT_EQ(eOk, parent->setFieldCode(OdString(u"x"), OdDbField::kTextField | OdDbField::kPreserveFields));
  EXPECT_EQ(2u, parent->childCount());
  ASSERT_EQ(eOk, parent->setFieldCode(OdString(u"x"), OdDbField::kTextField));
  EXPECT_EQ(0u, parent->childCount());
}

// A save that keeps no fields (R12, R13 to 2000 without round-trip data) takes each field out
// of its dictionary; nested fields go with the field that owns them. R13 and R14 DXF keep the
// list as a proxy when they keep round-trip data.
TEST_F(OdDbFieldClasses, SavesThatKeepNoFieldsTakeThemOutOfTheirDictionaries)
{
  struct Case
  {
    int saveType, version;
    bool roundTrip, kept;
  };
  const Case cases[] = {{0, 23, true, true},  {0, 23, false, false}, {0, 25, false, true},
                        {0, 19, true, true},  {0, 16, true, false},  {1, 21, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.saveType) + " " + std::to_string(c.version) + (c.roundTrip ? " round trip" : ""));
    fake()->host()->setSAVEROUNDTRIP(c.roundTrip);
    OdDbXrecordPtr owner = OdDbXrecord::createObject();
    openDictionary(fake()->namedObjects(), OdDbObject::kForWrite)
        ->setAt(OdString(u"HOLDER") + OdString(std::to_string(c.version * 4 + c.saveType * 2 + c.roundTrip).c_str()),
                owner.get());
    OdDbFieldPtr parent = OdDbField::createObject(), child = residentField();
    ASSERT_EQ(eOk, parent->setInObject(owner.get(), OdString(u"TEXT")));
    OdDbObjectIdArray children;
    children.append(child->objectId());
    ASSERT_EQ(eOk, parent->setFieldCode(OdString(u"%<\\_FldIdx 0>%"), OdDbField::kTextField, &children));
    const OdDbObjectId fieldDictionary = parent->ownerId();
    ASSERT_NO_THROW(OdDbObjectImpl::getImpl(child.get())->prepareForSave(child.get(), c.saveType, c.version));
    EXPECT_EQ(parent->objectId(), child->ownerId());
    ASSERT_NO_THROW(OdDbObjectImpl::getImpl(parent.get())->prepareForSave(parent.get(), c.saveType, c.version));
    EXPECT_EQ(c.kept, openDictionary(fieldDictionary)->getAt(OdString(u"TEXT")) == parent->objectId());
  }
  // The list (made by the text fields' closing) with round-trip data: DWG keeps it, R13 and
  // R14 DXF get a proxy in its place (a save of TS1.dwg as R14 DXF shows it).
  fake()->host()->setSAVEROUNDTRIP(true);
  OdDbFieldListPtr list = fieldList();
  ASSERT_FALSE(list.isNull());
  const OdDbObjectId listId = list->objectId();
  list.release();
  for (const int saveType : {0, 1}) {
    OdDbObjectPtr object = listId.openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(object.isNull());
    OdDbObjectImpl::getImpl(object.get())->prepareForSave(object.get(), saveType, 21);
    object.release();
    // (This database has no proxy classes: the list is erased in the DXF case here.)
    OdDbObjectPtr now = listId.openObject();
    EXPECT_EQ(saveType == 0, !now.isNull() && now->isA()->isDerivedFrom(OdDbFieldList::desc())) << saveType;
  }
}

// The text checksum weighs each character's low byte by its position; a text field gets a
// zero checksum when its code is set, the format goes to the value too.
TEST_F(OdDbFieldClasses, ChecksumAndFormatOfTheValue)
{
  EXPECT_DOUBLE_EQ(293.0, odDbFieldTextChecksum(OdString(u"ab")));
  EXPECT_DOUBLE_EQ(0.0, odDbFieldTextChecksum(OdString()));
  EXPECT_DOUBLE_EQ(1.0 * 0x41 + 2.0 * 0x42, odDbFieldTextChecksum(OdString(u"\u0141\u0142")));
  OdDbFieldPtr field = residentField();
  field->setFormat(OdString(u"%lu2"));
  EXPECT_EQ("%lu2", narrow(implOf(field.get())->m_value.getFormat()));
  ASSERT_EQ(eOk, field->setFieldCode(OdString(u"\\AcVar Date \\f \"%d\""), 0));
  EXPECT_EQ("%d", narrow(implOf(field.get())->m_value.getFormat()));
  EXPECT_FALSE(field->getData(OdString(u"ACFD_FIELDTEXT_CHECKSUM")).isValid());
  ASSERT_EQ(eOk, field->setFieldCode(OdString(u"x"), OdDbField::kTextField));
  double checksum = -1.0;
  EXPECT_TRUE(field->getData(OdString(u"ACFD_FIELDTEXT_CHECKSUM")).get(checksum));
  EXPECT_DOUBLE_EQ(0.0, checksum);
}

// A modified text field, when closed, takes its evaluated text as value and text with the
// text's checksum and joins the drawing's field list; an unmodified or plain field does not.
TEST_F(OdDbFieldClasses, AClosedTextFieldTakesItsTextAndJoinsTheFieldList)
{
  OdDbObjectId textId, plainId;
  {
    OdDbFieldPtr child = residentField();
    implOf(child.get())->m_valueText = OdString(u"ab");
    implOf(child.get())->m_evaluationStatus = 2;
    OdDbFieldPtr text = residentField();
    OdDbObjectIdArray children;
    children.append(child->objectId());
    ASSERT_EQ(eOk, text->setFieldCode(OdString(u"%<\\_FldIdx 0>%"), OdDbField::kTextField, &children));
    textId = text->objectId();
    OdDbFieldPtr plain = residentField();
    ASSERT_EQ(eOk, plain->setFieldCode(OdString(u"\\AcVar Date")));
    plainId = plain->objectId();
  }
  OdDbFieldPtr text = OdDbField::castFrom(textId.openObject().get());
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(8, text->state());
  EXPECT_EQ("ab", narrow(text->valueText()));
  double checksum = 0.0;
  EXPECT_TRUE(text->getData(OdString(u"ACFD_FIELDTEXT_CHECKSUM")).get(checksum));
  EXPECT_DOUBLE_EQ(293.0, checksum);
  OdString value;
  OdValue held;
  ASSERT_EQ(eOk, text->getValue(held));
  EXPECT_TRUE(held.get(value));
  EXPECT_EQ("ab", narrow(value));
  OdDbFieldPtr plain = OdDbField::castFrom(plainId.openObject().get());
  EXPECT_EQ(4, plain->state());
  OdDbFieldListPtr list = fieldList();
  ASSERT_FALSE(list.isNull());
  std::vector<OdDbObjectId> listed;
  for (OdUInt32 i = 0; i < list->count(); ++i) listed.push_back(list->idAt(i));
  EXPECT_EQ(std::vector<OdDbObjectId>{textId}, listed);
}
