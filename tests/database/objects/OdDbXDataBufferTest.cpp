// Application records of packed extended data: set, read back, replace, remove, size limit.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "database/objects/OdDbXDataBuffer.h"
#include "runtime/OdError.h"

namespace
{
// A chain from "1001:APP", "1000:text", "1070:5" entries.
OdResBufPtr chain(std::initializer_list<std::pair<int, const char16_t*>> items)
{
  OdResBufPtr head, tail;
  for (const auto& item : items)
  {
    OdResBufPtr rb = OdResBuf::newRb(item.first);
    // A 1070 item takes the length of its text as its value, so u"xx" stores 2 and the characters
    // themselves do not matter.
    if (item.first == 1070) rb->setInt16(OdInt16(std::u16string(item.second).size()));
    else rb->setString(item.second);
    // The head keeps the whole chain alive through the links; an empty list gives a null chain.
    if (tail) tail->setNext(rb.get()); else head = rb;
    tail = rb;
  }
  return head;
}

// "APP 1000:x 1070:1 | ..." for comparisons.
std::u16string describe(const OdResBuf* rb)
{
  std::u16string out;
  for (OdResBufPtr p(const_cast<OdResBuf*>(rb)); p; p = p->next())
  {
    if (!out.empty()) out += u" ";
    // The number is written as that many stars, so 2 reads "n**". Values must not be negative: the
    // cast to size_t would turn -1 into an impossible length.
    if (p->restype() == 1070) out += u"n" + std::u16string(size_t(p->getInt16()), u'*');
    else out += p->getString().c_str();
  }
  return out;
}
}  // namespace

TEST(OdDbXDataBuffer, SetReadReplaceRemove)
{
  for (bool narrow : {false, true})
  {
    SCOPED_TRACE(narrow ? "narrow" : "wide");
    OdDbXDataBuffer buffer;
    // The form is chosen while the buffer is still empty, before any record is packed in it.
    buffer.setNarrow(narrow);
    buffer.setXData(chain({{1001, u"ONE"}, {1000, u"a"}, {1070, u"xx"}, {1001, u"TWO"}, {1000, u"b"}}).get(),
                    false, 16384, nullptr);
    EXPECT_EQ(u"ONE a n** TWO b", describe(buffer.xData(OdString(), false, nullptr).get()));
    EXPECT_EQ(u"TWO b", describe(buffer.xData(u"two", false, nullptr).get()));  // any letter case
    // An unknown application gives a null chain, not a chain holding only its name.
    EXPECT_EQ(nullptr, buffer.xData(u"THREE", false, nullptr).get());

    // Replacing keeps the record's place; an application without items is removed.
    buffer.setXData(chain({{1001, u"one"}, {1000, u"c"}, {1000, u"d"}}).get(), false, 16384, nullptr);
    // The replaced record stays ahead of TWO but takes the new spelling of its name, "one" in
    // place of "ONE".
    EXPECT_EQ(u"one c d TWO b", describe(buffer.xData(OdString(), false, nullptr).get()));
    buffer.setXData(chain({{1001, u"ONE"}}).get(), false, 16384, nullptr);
    EXPECT_EQ(u"TWO b", describe(buffer.xData(OdString(), false, nullptr).get()));
    buffer.setXData(chain({{1001, u"TWO"}}).get(), false, 16384, nullptr);
    EXPECT_TRUE(buffer.isEmpty());
  }
}

TEST(OdDbXDataBuffer, RecordBytes)
{
  OdDbXDataBuffer buffer;
  buffer.setXData(chain({{1001, u"AB"}, {1070, u"xxx"}}).get(), false, 16384, nullptr);
  // Name length, name, data size, then one 1070 item.
  const std::vector<OdUInt8> expected = {2, 0, 'A', 'B', 3, 0, 70, 3, 0};
  // The data size of 3 counts the item alone, not the name or the size fields. The item is its
  // code less 1000 in one byte (70), then the value 3 in two bytes, low byte first.
  EXPECT_EQ(expected, std::vector<OdUInt8>(buffer.bytes().begin(), buffer.bytes().end()));
  EXPECT_EQ(0u, buffer.findRecordOffset(u"ab"));
  // A name that is not found gives the end of the buffer: 2 + 2 for the name, 2 for the size and 3
  // for the item make 9.
  EXPECT_EQ(9u, buffer.findRecordOffset(u"CD"));
}

TEST(OdDbXDataBuffer, SizeLimitDropsTheApplication)
{
  OdDbXDataBuffer buffer;
  buffer.setXData(chain({{1001, u"KEEP"}, {1000, u"k"}}).get(), false, 16384, nullptr);
  // Each 1000 "abcd" item takes 11 wide bytes: the second reaches 20.
  const bool reached = buffer.setXData(
      chain({{1001, u"BIG"}, {1000, u"abcd"}, {1000, u"abcd"}, {1000, u"abcd"}, {1001, u"SMALL"}, {1000, u"s"}})
          .get(),
      false, 20, nullptr);
  // The result tells the caller that some application hit the limit, although the call raises no
  // error and stores the others.
  EXPECT_TRUE(reached);
  // BIG goes as a whole, without keeping its first item of 11 bytes. The limit counts each
  // application separately, so SMALL, after it in the chain, is still stored.
  EXPECT_EQ(u"KEEP k SMALL s", describe(buffer.xData(OdString(), false, nullptr).get()));
}

TEST(OdDbXDataBuffer, Errors)
{
  OdDbXDataBuffer buffer;
  // A null chain is accepted and changes nothing; false here means that no limit was reached.
  EXPECT_FALSE(buffer.setXData(nullptr, false, 16384, nullptr));
  try
  {
    // Items need an application to belong to, so a chain has to open with a 1001 item.
    buffer.setXData(chain({{1000, u"no application"}}).get(), false, 16384, nullptr);
    ADD_FAILURE() << "no error";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(eInvalidResBuf, e.code());
  }
  EXPECT_TRUE(buffer.isEmpty());
  try
  {
    // An empty application name has an error code of its own, distinct from that of a malformed
    // chain.
    buffer.setXData(chain({{1001, u""}, {1000, u"x"}}).get(), false, 16384, nullptr);
    ADD_FAILURE() << "no error";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(eInvalidRegApp, e.code());
  }
  EXPECT_TRUE(buffer.isEmpty());
}

#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"

TEST(OdDbXDataBuffer, ObjectExtendedData)
{
  typedef OdObjectWithImpl<OdDbObject, OdDbObjectImpl> PlainObject;
  // Attaching takes over the reference the new object starts with, so the smart pointer alone
  // releases it.
  OdDbObjectPtr obj(new PlainObject(), kOdRxObjAttach);
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj.get());
  EXPECT_EQ(nullptr, obj->xData().get());
  EXPECT_EQ(eOk, obj->setXData(chain({{1001, u"APP"}, {1000, u"v"}}).get()));
  EXPECT_TRUE(impl->flag(kOdDbImplXDataModified));
  EXPECT_EQ(u"APP v", describe(obj->xData().get()));
  EXPECT_EQ(u"APP v", describe(obj->xData(u"app").get()));

  // A refused item leaves every application as it was, also those before it in the chain.
  OdResBufPtr bad = chain({{1001, u"OTHER"}, {1000, u"w"}, {1001, u"APP"}, {1000, u"x"}});
  // The item that is refused comes last, after two complete applications, so a setter that stored
  // records as it went would already have added OTHER and changed APP to "x".
  OdResBuf::last(bad.get())->setNext(OdResBuf::newRb(1006).get());
  EXPECT_THROW(obj->setXData(bad.get()), OdError);
  EXPECT_EQ(u"APP v", describe(obj->xData().get()));
}

#include "geometry/OdGeMatrix3d.h"

TEST(OdDbXDataBuffer, TransformByMatrixKinds)
{
  auto point = [](int code, double x, double y, double z) {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setPoint3d(OdGePoint3d(x, y, z));
    return rb;
  };
  auto number = [](int code, double v) {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setDouble(v);
    return rb;
  };
  // The members after the matrix are the values expected once it is applied, named by the group
  // code of their item.
  struct Case
  {
    const char* name;
    OdGeMatrix3d m;
    OdGePoint3d p1011, v1012, v1013, p1010;
    double d1041, d1042, d1040;
  };
  OdGeMatrix3d move, mirror, scale, turn;
  move.setToTranslation(OdGeVector3d(10, 0, 0));
  mirror.setToScaling(-1, 1, 1);
  scale.setToScaling(2);
  // A quarter turn about Z takes (x, y, z) to (-y, x, z), so the point (1,2,3) becomes (-2,1,3).
  turn.setToRotation(1.5707963267948966, OdGeVector3d(0, 0, 1));
  // Items: 1011 (1,2,3), 1012 (1,0,0), 1013 (1,0,0), 1010 (1,2,3), 1041 4, 1042 5, 1040 6.
  const Case cases[] = {
      {"translation moves only 1011", move, {11, 2, 3}, {1, 0, 0}, {1, 0, 0}, {1, 2, 3}, 4, 5, 6},
      {"mirror", mirror, {-1, 2, 3}, {-1, 0, 0}, {-1, 0, 0}, {1, 2, 3}, -4, -5, 6},
      {"scale", scale, {2, 4, 6}, {2, 0, 0}, {1, 0, 0}, {1, 2, 3}, 8, 10, 6},
      {"rotation", turn, {-2, 1, 3}, {0, 1, 0}, {0, 1, 0}, {1, 2, 3}, 4, 5, 6},
  };
  // The codes differ in what they follow. 1011 takes the full transform; 1012 turns and scales but
  // does not move; 1013 only turns or mirrors, keeping its length. 1041 and 1042 are multiplied by
  // the scale, which is negative for a mirror: 4 becomes -4. 1010 and 1040 stay as they were under
  // every matrix.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdResBufPtr app = OdResBuf::newRb(1001);
    app->setString(u"APP");
    OdResBufPtr items[] = {point(1011, 1, 2, 3), point(1012, 1, 0, 0), point(1013, 1, 0, 0), point(1010, 1, 2, 3),
                           number(1041, 4),      number(1042, 5),      number(1040, 6)};
    OdResBufPtr tail = app;
    // setNext hands back the item just linked, which moves the tail along.
    for (OdResBufPtr& item : items) tail = tail->setNext(item.get());
    OdDbXDataBuffer buffer;
    buffer.setXData(app.get(), false, 16384, nullptr);
    buffer.transformBy(c.m);
    // The first item of the result is the 1001 name, so the checks start at the one after it.
    OdResBufPtr rb = buffer.xData(u"APP", false, nullptr)->next();
    // These must stay in the order of the items built above, because the loop walks the chain once
    // and does not look at the codes.
    const OdGePoint3d points[] = {c.p1011, c.v1012, c.v1013, c.p1010};
    for (const OdGePoint3d& expected : points)
    {
      EXPECT_TRUE(rb->getPoint3d().isEqualTo(expected)) << rb->restype();
      rb = rb->next();
    }
    for (double expected : {c.d1041, c.d1042, c.d1040})
    {
      // Scales taken from a rotation matrix may be off by rounding, hence a tolerance and not an
      // exact comparison.
      EXPECT_NEAR(expected, rb->getDouble(), 1e-12) << rb->restype();
      rb = rb->next();
    }
  }
}

TEST(OdDbXDataBuffer, ObjectSizeLimitIsBelow16384Bytes)
{
  // 1070 items take 3 bytes, 1002 2 and 1071 5: 5461 x 3 = 16383; 5459 x 3 + 2 + 5 = 16384.
  auto build = [](int shorts, bool exact) {
    OdResBufPtr head = OdResBuf::newRb(1001);
    head->setString(u"APP");
    OdResBufPtr tail = head;
    for (int i = 0; i < shorts; ++i)
    {
      OdResBufPtr rb = OdResBuf::newRb(1070);
      rb->setInt16(OdInt16(i));
      tail = tail->setNext(rb.get());
    }
    // The two extra items add 7 bytes, which lands the total exactly on the limit; 1070 items
    // alone go from 16383 to 16386 and would miss it.
    if (exact)
    {
      OdResBufPtr brace = OdResBuf::newRb(1002);
      brace->setString(u"{");
      tail = tail->setNext(brace.get());
      OdResBufPtr i32 = OdResBuf::newRb(1071);
      i32->setInt32(1);
      tail->setNext(i32.get());
    }
    return head;
  };
  typedef OdObjectWithImpl<OdDbObject, OdDbObjectImpl> PlainObject;
  OdDbObjectPtr obj(new PlainObject(), kOdRxObjAttach);
  obj->setXData(build(5461, false).get());
  // This has to hold before going on: if nothing were stored here, the null result at the end
  // would prove nothing.
  ASSERT_NE(nullptr, obj->xData(u"APP").get());
  obj->setXData(build(5459, true).get());
  // Reaching the limit also loses the record stored by the call before, so an oversized
  // replacement leaves the application with no data, not with its old data.
  EXPECT_EQ(nullptr, obj->xData(u"APP").get());
}
