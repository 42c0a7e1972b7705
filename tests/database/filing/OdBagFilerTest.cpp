// The bag filer: stepping, the end and extended-data tests, writes that cut the chain.
#include <gtest/gtest.h>

#include <vector>

#include "database/filing/OdBagFiler.h"
#include "runtime/OdRxClass.h"

namespace {
class BagFiler : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!OdResBuf::desc()) OdResBuf::rxInit(), m_resBuf = true;
    if (!OdDbFiler::desc()) OdDbFiler::rxInit(), m_filer = true;
    if (!OdDbDxfFiler::desc()) OdDbDxfFiler::rxInit(), m_dxfFiler = true;
    OdBagFiler::rxInit();
  }
  void TearDown() override
  {
    OdBagFiler::rxUninit();
    if (m_dxfFiler) OdDbDxfFiler::rxUninit();
    if (m_filer) OdDbFiler::rxUninit();
    if (m_resBuf) OdResBuf::rxUninit();
  }
  // A chain of items with the codes given: text "s" for string codes, the code for 16-bit codes.
  static OdResBufPtr chain(const std::vector<int>& codes)
  {
    OdResBufPtr head, last;
    for (int code : codes) {
      OdResBufPtr rb = OdResBuf::newRb(code);
      if (code == 0 || code == 100 || code == 1001) rb->setString(OdString(u"s"));
      if (code == 70 || code == 1070) rb->setInt16(OdInt16(code));
      if (head.get() == nullptr) head = rb;
      else last->setNext(rb.get());
      last = rb;
    }
    return head;
  }
  static std::vector<int> codes(const OdResBufPtr& head)
  {
    std::vector<int> out;
    for (OdResBufPtr rb = head; rb.get(); rb = rb->next()) out.push_back(rb->restype());
    return out;
  }
  bool m_resBuf = false, m_filer = false, m_dxfFiler = false;
};

TEST_F(BagFiler, StartsAfterTheObjectNameAndStepsLazily)
{
  OdBagFilerPtr f = OdBagFiler::createObject();
  OdResBufPtr c = chain({-1, 0, 100, 70, 1001, 1070});
  f->setup(nullptr, 29, c.get());
  EXPECT_EQ(OdDbFiler::kBagFiler, f->filerKind());
  EXPECT_EQ(29, f->fileVersion());
  EXPECT_EQ(0, f->nextCode());  // the first step returns the current item without moving
  EXPECT_FALSE(f->atObjectEnd());
  EXPECT_TRUE(f->atEndOfObjectData());  // 100 follows
  EXPECT_FALSE(f->atSubclass(OdString(u"t")));
  EXPECT_TRUE(f->atSubclass(OdString(u"s")));  // steps onto the 100 item
  EXPECT_EQ(70, f->nextCode());
  EXPECT_EQ(70, f->readInt16());
  EXPECT_TRUE(f->atXData());  // 1001 next
  EXPECT_EQ(1001, f->nextCode());
  EXPECT_EQ(1070, f->nextCode());
  EXPECT_TRUE(f->atObjectEnd());
  EXPECT_EQ(-9999, f->nextCode());
  EXPECT_THROW(f->readInt16(), OdError);  // no current item
  f->seek(0, 0);
  EXPECT_EQ(-1, f->nextCode());
  f->pushBack();  // at the head: nothing
  EXPECT_EQ(0, f->nextCode());
  f->pushBack();
  EXPECT_EQ(0, f->nextCode());
}

TEST_F(BagFiler, PushBackReturnsToTheItemBeforeAfterEveryKindOfStep)
{
  OdBagFilerPtr f = OdBagFiler::createObject();
  OdResBufPtr c = chain({0, 100, 70, -3, 1001, 1070});
  f->setup(nullptr, 29, c.get());
  EXPECT_EQ(0, f->nextCode());
  EXPECT_TRUE(f->atSubclass(OdString(u"s")));
  f->pushBack();  // back from the subclass marker stepped onto
  EXPECT_EQ(100, f->nextCode());
  EXPECT_EQ(70, f->nextCode());
  EXPECT_TRUE(f->atXData());  // steps onto the -3 item
  f->pushBack();
  EXPECT_EQ(-3, f->nextCode());
  EXPECT_EQ(1001, f->nextCode());
  EXPECT_EQ(1070, f->nextCode());
  f->pushBack();  // two in a row: each goes one item back
  f->pushBack();
  EXPECT_EQ(1001, f->nextCode());
  f->pushBack();
  f->pushBack();
  f->pushBack();
  EXPECT_EQ(70, f->nextCode());
  f->seek(0, 0);
  EXPECT_EQ(0, f->nextCode());
  EXPECT_EQ(100, f->nextCode());
  f->pushBack();
  EXPECT_EQ(100, f->nextCode());
}

TEST_F(BagFiler, PushBackAfterWritesAndOnALongChain)
{
  OdBagFilerPtr f = OdBagFiler::createObject();
  f->setup(nullptr, 29, nullptr);
  f->writeInt16(70, 1);
  f->writeInt16(71, 2);
  f->pushBack();
  EXPECT_EQ(71, f->nextCode());
  f->pushBack();
  f->pushBack();  // at the head: nothing
  EXPECT_EQ(71, f->nextCode());

  // Each read steps and steps back once, as a reader looking one group ahead does.
  std::vector<int> many(20001, 70);
  many[0] = -1;  // the object name, passed over
  OdResBufPtr c = chain(many);
  f->setup(nullptr, 29, c.get());
  int read = 0;
  while (f->nextCode() == 70) {
    f->pushBack();
    EXPECT_EQ(70, f->nextCode());
    ++read;
  }
  EXPECT_EQ(20000, read);
}

TEST_F(BagFiler, ExtendedDataMarkerIsSteppedOver)
{
  OdBagFilerPtr f = OdBagFiler::createObject();
  OdResBufPtr c = chain({0, -3, 1001});
  f->setup(nullptr, 29, c.get());
  f->nextCode();
  EXPECT_TRUE(f->atXData());
  EXPECT_EQ(1001, f->nextCode());
  EXPECT_FALSE(f->atXData());
}

TEST_F(BagFiler, WritesAppendAndCutTheChain)
{
  OdBagFilerPtr f = OdBagFiler::createObject();
  f->setup(nullptr, 29, nullptr);
  f->writeString(0, OdString(u"LINE"));
  f->writeDouble(40, 2.5);
  f->writePoint3d(10, OdGePoint3d(1, 2, 3));
  f->onXDataStart();
  EXPECT_EQ((std::vector<int>{0, 40, 10, -3}), codes(f->head()));
  f->seek(0, 0);
  EXPECT_EQ(0, f->nextCode());
  EXPECT_EQ(40, f->nextCode());
  EXPECT_EQ(2.5, f->readDouble());
  EXPECT_EQ(2.5, f->readAngle());  // as stored
  EXPECT_EQ(10, f->nextCode());
  OdGePoint3d p;
  f->readPoint3d(p);
  EXPECT_EQ(3.0, p.z);
  OdString s;
  EXPECT_THROW(f->readString(s), OdError);  // another kind: the result buffer's error
  // Writing in the middle drops what followed.
  f->writeInt16(70, 5);
  EXPECT_EQ((std::vector<int>{0, 40, 10, 70}), codes(f->head()));
  // A written result buffer is copied.
  OdResBufPtr item = OdResBuf::newRb(1000);
  item->setString(OdString(u"x"));
  f->writeResBuf(item.get());
  OdResBufPtr lastItem = OdResBuf::last(f->head().get());
  EXPECT_NE(item.get(), lastItem.get());
  EXPECT_EQ(1000, lastItem->restype());
  EXPECT_EQ((std::vector<int>{0, 40, 10, 70, 1000}), codes(f->head()));
  f->seek(0, 2);
  EXPECT_EQ(-9999, f->nextCode());
  OdBagFilerPtr empty = OdBagFiler::createObject();
  EXPECT_THROW(empty->seek(0, 2), OdError);
}

}  // namespace
