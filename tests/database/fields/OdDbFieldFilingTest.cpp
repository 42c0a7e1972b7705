// The field's own records: the code cut into DXF parts, the children a count announces, the
// format that only releases up to 2004 carry, and the code options that strip, wrap and
// resolve placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fields/OdDbFieldImpl.h"
#include "database/fields/OdValue.h"
#include "database/text/OdDbText.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/fields/FieldsFixture.h"
#include "tests/database/support/DbTestSupport.h"

typedef FieldsTest FieldFiling;

namespace {
// The codes of the groups the text holds, in order, of those listed.
std::vector<int> groupCodes(const std::string& text, const std::vector<int>& wanted)
{
  std::vector<int> codes;
  size_t pos = 0;
  bool code = true;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    if (code) {
      const int value = std::atoi(line.c_str());
      for (int w : wanted)
        if (w == value) codes.push_back(value);
    }
    code = !code;
    pos = end + 1;
  }
  return codes;
}
}  // namespace

TEST_F(FieldFiling, ALongCodeGoesOutInPartsAndComesBackWhole)
{
  const struct
  {
    int length;
    std::vector<int> codes;
  } cases[] = {{249, {2}}, {250, {3}}, {251, {3, 2}}, {600, {3, 3, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::u16string code;
    for (int i = 0; i < c.length; ++i) code += char16_t(u'a' + i % 26);
    OdDbFieldPtr field = residentField();
    implOf(field.get())->m_fieldCode = OdString(code.c_str());
    TestFiling out = makeAsciiFiling(29);
    out.controller->setDatabase(fake()->db());
    field->writeDxfFields(out.filer.get());
    out.filer->writeString(0, OD_T("ENDOBJ"));
    std::string text;
    for (char ch : out.bytes())
      if (ch != '\r') text += ch;
    EXPECT_EQ(c.codes, groupCodes(text, {2, 3}));
    TestFiling in = asciiReading(out.bytes(), 29);
    in.controller->setDatabase(fake()->db());
    OdDbFieldPtr back = residentField();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(narrow(OdString(code.c_str())), narrow(back->fieldCode()));
  }
}

// A count of one child keeps the first of two child groups; a child before any count is
// dropped; the value and its key come back.
TEST_F(FieldFiling, TheCountDecidesTheChildren)
{
  OdDbFieldPtr a = residentField(), b = residentField();
  const std::string ha = narrow(a->objectId().getHandle().ascii()), hb = narrow(b->objectId().getHandle().ascii());
  const std::string file = "100\nAcDbField\n  1\n_text\n  2\n%<\\_FldIdx 0>%\n360\n" + hb + "\n 90\n1\n360\n" + ha +
                           "\n360\n" + hb + "\n 91\n63\n  7\nACFD_FIELD_VALUE\n 90\n1\n 91\n42\n301\n42\n  0\nENDOBJ\n";
  TestFiling in = asciiReading(file, 23);
  in.controller->setDatabase(fake()->db());
  OdDbFieldPtr field = residentField();
  ASSERT_EQ(eOk, field->readDxfFields(in.filer.get()));
  ASSERT_EQ(1u, field->childCount());
  EXPECT_EQ(a->objectId(), implOf(field.get())->m_childIds[0]);
  EXPECT_EQ(63, field->evaluationOption());
  OdValue value;
  ASSERT_EQ(eOk, field->getValue(value));
  OdInt32 n = 0;
  EXPECT_TRUE(value.get(n));
  EXPECT_EQ(42, n);
  EXPECT_EQ("42", narrow(field->valueText()));
  EXPECT_TRUE(field->isTextField());
}

// DWG: 2004 carries the format, 2007 does not (the value keeps it there); everything else
// comes back through both.
TEST_F(FieldFiling, TheFormatIsFiledUpTo2004)
{
  for (int version : {25, 27}) {
    SCOPED_TRACE(version);
    OdDbFieldPtr field = residentField();
    field->setFieldCode(OD_T("\\AcVar Date \\f \"%d\""));
    field->setData(OD_T("KEY"), OdValue(OD_T("data")));
    implOf(field.get())->m_value.set(OdString(u"today"));
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kCopyFiler);
    filer->setDatabase(fake()->db());
    filer->setVersion(version);
    field->writeDwgFields(filer.get());
    filer->rewind();
    OdDbFieldPtr back = residentField();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(version <= 25 ? "%d" : "", narrow(back->format()));
    EXPECT_EQ("AcVar", narrow(back->evaluatorId()));
    EXPECT_EQ("data", narrow(back->getData(OD_T("KEY")).format(OdString(), 0)));
    EXPECT_EQ(1u, back->dataCount());
    OdString key;
    OdValue value;
    EXPECT_THROW(back->dataAt(1, key, value), OdError);
  }
}

TEST_F(FieldFiling, CodeOptions)
{
  OdDbFieldPtr field = residentField();
  field->setFieldCode(OD_T("\\AcVar Date \\f \"%d\""));
  EXPECT_EQ("Date", narrow(field->fieldCode(OdDbField::kStripOptions)));
  implOf(field.get())->m_fieldCode = OD_T("%<\\AcVar Date>%");
  EXPECT_EQ("%<\\AcVar Date>%", narrow(field->fieldCode(OdDbField::kAddMarkers)));
  // Object placeholders: the bare handle, or the inline form with kFieldCode.
  OdDbFieldPtr other = residentField();
  implOf(field.get())->m_objectIds.append(other->objectId());
  implOf(field.get())->m_fieldCode = OD_T("\\AcObjProp Object(%<\\_ObjIdx 0>%).Area");
  const unsigned long long handle = OdUInt64(other->objectId().getHandle());
  EXPECT_EQ("\\AcObjProp Object(" + std::to_string(handle) + ").Area", narrow(field->fieldCode()));
  EXPECT_EQ("\\AcObjProp Object(%<\\_ObjId " + std::to_string(handle) + ">%).Area",
            narrow(field->fieldCode(OdDbField::kFieldCode)));
  // The evaluated text of a real value without a text of its own: formatted with the
  // drawing's precision added to the field's format.
  // (The value took the code's format "%d" when the code was set; a value without a format
  // of its own is meant here.)
  implOf(field.get())->m_value.set(2.0);
  implOf(field.get())->m_value.setFormat(OdString());
  implOf(field.get())->m_format = OD_T("%lu2");
  implOf(field.get())->m_evaluationStatus = 2;
  fake()->db()->setLUPREC(2);
  EXPECT_EQ("2.00", narrow(field->fieldCode(OdDbField::kEvaluatedText)));
}

// A text given a text field shows the field's evaluated text: the texts of its children
// (a child without an evaluator shows the text it holds), not the text field's own empty
// value text.
TEST_F(FieldFiling, ATextShowsTheTextOfItsTextFieldsChildren)
{
  OdDbTextPtr text = OdDbText::createObject();
  fake()->add(text.get());
  OdDbFieldPtr child = residentField();
  implOf(child.get())->m_valueText = OD_T("####");
  implOf(child.get())->m_evaluationStatus = 4;
  OdDbObjectIdArray children;
  children.append(child->objectId());
  child.release();
  OdDbFieldPtr field = residentField();
  ASSERT_EQ(eOk, field->setFieldCode(OD_T("Sheet %<\\_FldIdx 0>%"), OdDbField::kTextField, &children));
  text->setField(OD_T("TEXT"), field.get());
  EXPECT_EQ("Sheet ####", narrow(text->textString()));
}
