// The field value: an OdValue under a class of its own.
#include <gtest/gtest.h>
#include "database/fields/OdFieldValue.h"
#include "runtime/OdRxClass.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace {
// Checks both ways a field value comes into being: through its run-time class, which yields an
// unset value, and through constructors that settle the data type from their arguments.
class FieldValueTest : public DbModuleTest
{
};

TEST_F(FieldValueTest, TheClassMakesAnEmptyValue)
{
  ASSERT_NE(nullptr, OdFieldValue::desc());
  EXPECT_EQ(OdValue::desc(), OdFieldValue::desc()->getParentClass());
  OdRxObjectPtr made = OdFieldValue::desc()->createInstance();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(OdFieldValue::desc(), made->isA());
  OdValuePtr value = OdValue::castFrom(made.get());
  ASSERT_FALSE(value.isNull());
  EXPECT_FALSE(value->isValid());
  EXPECT_EQ(OdValue::kUnknown, value->dataType());
  // Comparing addresses shows that the cast hands back the very object that was made, not a
  // converted copy.
  EXPECT_TRUE(OdFieldValue::castFrom(made.get()).get() == made.get());
}

TEST_F(FieldValueTest, ACopyKeepsTheValueAndItsFormat)
{
  OdFieldValue source(2.5);
  source.setFormat(OD_T("%lu2%pr3"));
  OdFieldValue copy(source);
  double number = 0;
  EXPECT_TRUE(copy.get(number));
  EXPECT_DOUBLE_EQ(2.5, number);
  EXPECT_EQ(OdString(OD_T("%lu2%pr3")), copy.getFormat());
  // The C++ argument types alone pick the data type: a 64-bit integer becomes a date while a
  // 32-bit one is a long, and two or three doubles give a 2D or 3D point.
  const OdFieldValue text(OdString(OD_T("abc"))), date(OdInt64(86400)), point(1.0, 2.0), point3(1.0, 2.0, 3.0);
  EXPECT_EQ(OdValue::kString, text.dataType());
  EXPECT_EQ(OdValue::kDate, date.dataType());
  EXPECT_EQ(OdValue::kPoint, point.dataType());
  EXPECT_EQ(OdValue::k3dPoint, point3.dataType());
  EXPECT_EQ(OdValue::kLong, OdFieldValue(OdInt32(7)).dataType());
  EXPECT_EQ(OdValue::kObjectId, OdFieldValue(OdDbObjectId()).dataType());
}
}  // namespace
