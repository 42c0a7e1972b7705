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
    if (item.first == 1070) rb->setInt16(OdInt16(std::u16string(item.second).size()));
    else rb->setString(item.second);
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
    buffer.setNarrow(narrow);
    buffer.setXData(chain({{1001, u"ONE"}, {1000, u"a"}, {1070, u"xx"}, {1001, u"TWO"}, {1000, u"b"}}).get(),
                    false, 16384, nullptr);
    EXPECT_EQ(u"ONE a n** TWO b", describe(buffer.xData(OdString(), false, nullptr).get()));
    EXPECT_EQ(u"TWO b", describe(buffer.xData(u"two", false, nullptr).get()));  // any letter case
    EXPECT_EQ(nullptr, buffer.xData(u"THREE", false, nullptr).get());

    // Replacing keeps the record's place; an application without items is removed.
    buffer.setXData(chain({{1001, u"one"}, {1000, u"c"}, {1000, u"d"}}).get(), false, 16384, nullptr);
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
  EXPECT_EQ(expected, std::vector<OdUInt8>(buffer.bytes().begin(), buffer.bytes().end()));
  EXPECT_EQ(0u, buffer.findRecordOffset(u"ab"));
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
  EXPECT_TRUE(reached);
  EXPECT_EQ(u"KEEP k SMALL s", describe(buffer.xData(OdString(), false, nullptr).get()));
}

TEST(OdDbXDataBuffer, Errors)
{
  OdDbXDataBuffer buffer;
  EXPECT_FALSE(buffer.setXData(nullptr, false, 16384, nullptr));
  try
  {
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
  OdDbObjectPtr obj(new PlainObject(), kOdRxObjAttach);
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj.get());
  EXPECT_EQ(nullptr, obj->xData().get());
  EXPECT_EQ(eOk, obj->setXData(chain({{1001, u"APP"}, {1000, u"v"}}).get()));
  EXPECT_TRUE(impl->flag(kOdDbImplXDataModified));
  EXPECT_EQ(u"APP v", describe(obj->xData().get()));
  EXPECT_EQ(u"APP v", describe(obj->xData(u"app").get()));

  // A refused item leaves every application as it was, also those before it in the chain.
  OdResBufPtr bad = chain({{1001, u"OTHER"}, {1000, u"w"}, {1001, u"APP"}, {1000, u"x"}});
  OdResBuf::last(bad.get())->setNext(OdResBuf::newRb(1006).get());
  EXPECT_THROW(obj->setXData(bad.get()), OdError);
  EXPECT_EQ(u"APP v", describe(obj->xData().get()));
}
