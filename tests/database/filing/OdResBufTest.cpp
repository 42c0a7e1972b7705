// OdResBuf: storage by group code, access rules, copy, comparison and chains.
#include <gtest/gtest.h>

#include "database/objects/OdCmColor.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdError_InvalidResBuf.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbStub.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Takes a plain function pointer, so the lambdas passed to it cannot capture and get their buffer
// as the argument instead. A call that returns normally counts as eOk; an exception that is not an
// OdError passes through and fails the test.
static OdResult codeOf(void (*call)(OdResBuf*), OdResBuf* rb)
{
  try {
    call(rb);
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST(OdDxfGroupCodeKind, RangesAndOutsiders)
{
  struct Row { int code; int kind; };
  // Each row pairs a code with its expected kind. Many rows sit on both sides of a range's edge,
  // such as 19 with kind 9 and 20 with kind 7, or 5020 with kind 2 and 5021 with kind 0.
  const Row rows[] = {
    {-7, 0}, {-6, 0}, {-4, 2}, {-2, 15}, {-1, 14}, {0, 2}, {5, 12}, {8, 1}, {10, 9}, {19, 9}, {20, 7},
    {50, 8}, {70, 5}, {80, 0}, {90, 6}, {100, 2}, {103, 0}, {105, 12}, {160, 18}, {210, 9}, {220, 7},
    {230, 7}, {280, 4}, {290, 3}, {310, 10}, {330, 14}, {360, 17}, {370, 5}, {390, 13}, {420, 6},
    {479, 2}, {480, 0}, {999, 0}, {1003, 11}, {1004, 10}, {1005, 12}, {1010, 9}, {1014, 0},
    {1040, 7}, {1070, 5}, {1071, 6}, {1072, 0}, {5000, 0}, {5004, 8}, {5006, 15}, {5020, 2}, {5021, 0},
  };
  for (const Row& r : rows) {
    // Adds the code to a failure message, as the loop would otherwise not tell which row failed.
    SCOPED_TRACE(r.code);
    EXPECT_EQ(r.kind, int(odDxfGroupCodeKind(r.code)));
  }
}

TEST(OdResBuf, NewBufferHasNoValue)
{
  OdResBufPtr rb = OdResBuf::newRb();
  EXPECT_EQ(5000, rb->restype());
  // The two getters refuse an empty buffer with different codes: the string getter reports the
  // buffer, the point getter the group code.
  EXPECT_EQ(eInvalidResBuf, codeOf([](OdResBuf* b) { b->getString(); }, rb.get()));
  EXPECT_EQ(eInvalidGroupCode, codeOf([](OdResBuf* b) { b->getPoint3d(); }, rb.get()));
  EXPECT_THROW(rb->getString(), OdError_InvalidResBuf);
}

// The two typed factories hold their value; a code of another kind gives no buffer.
TEST(OdResBuf, TypedFactoriesCheckTheKindOfTheirCode)
{
  EXPECT_EQ(-3, OdResBuf::newRbInt32(90, -3)->getInt32());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), OdResBuf::newRbPoint3d(10, OdGePoint3d(1, 2, 3))->getPoint3d());
  // The factories throw before the assignment takes place, so this pointer must still be null
  // after both attempts.
  OdResBufPtr none;
  EXPECT_THROW(none = OdResBuf::newRbInt32(1, 5), OdError_InvalidResBuf);
  EXPECT_THROW(none = OdResBuf::newRbPoint3d(90, OdGePoint3d()), OdError_InvalidResBuf);
  EXPECT_TRUE(none.isNull());
}

TEST(OdResBuf, ChangingCodeKeepsOrResetsStorage)
{
  OdResBufPtr rb = OdResBuf::newRb(10);
  rb->setPoint3d(OdGePoint3d(1, 2, 3));
  rb->setRestype(11);  // same storage: the point stays
  EXPECT_EQ(OdGePoint3d(1, 2, 3), rb->getPoint3d());
  rb->setRestype(20);  // eight plain bytes, zero
  // The point's x was 1, so a zero here shows that the change of storage cleared the value and did
  // not reinterpret its bytes.
  EXPECT_EQ(0.0, rb->getDouble());
  rb->setDouble(2.5);
  rb->setRestype(40);  // plain to plain keeps the bytes
  EXPECT_EQ(2.5, rb->getDouble());
}

TEST(OdResBuf, HandlesAsTextAndAsBits)
{
  OdResBufPtr rb = OdResBuf::newRb(1003);
  // A handle stored under a text code becomes upper-case hexadecimal without a prefix, and zero
  // becomes "0", not an empty string.
  rb->setHandle(0x1A2B);
  EXPECT_EQ(OdString(u"1A2B"), rb->getString());
  rb->setHandle(0);
  EXPECT_EQ(OdString(u"0"), rb->getString());
  OdResBufPtr text = OdResBuf::newRb(5);
  text->setString(OdString(u"1f"));
  EXPECT_EQ(0x1Fu, text->getHandle());
  // A character that is no hexadecimal digit still takes a place, with the value 0: "1G" gives 1 *
  // 16 + 0 = 0x10. Parsing that stopped at the G would give 1.
  text->setString(OdString(u"1G"));
  EXPECT_EQ(0x10u, text->getHandle());
  OdResBufPtr id = OdResBuf::newRb(330);
  // Forty bits set: a handle cut to 32 bits on the way in or out would come back smaller.
  id->setHandle(0xFFFFFFFFFFull);
  EXPECT_EQ(0xFFFFFFFFFFull, id->getHandle());
}

TEST(OdResBuf, IntegerWidening)
{
  OdResBufPtr rb = OdResBuf::newRb(280);
  // Stored in eight bits, the value must be sign-extended by the wider getters; read as unsigned
  // it would come back as 255.
  rb->setInt8(-1);
  EXPECT_EQ(-1, rb->getInt16());
  EXPECT_EQ(OdInt8(-1), rb->getInt8());
  EXPECT_EQ(-1, rb->getInt32());
  EXPECT_EQ(-1, rb->getInt64());
  EXPECT_THROW(rb->getBool(), OdError_InvalidResBuf);
  OdResBufPtr flags = OdResBuf::newRb(70);
  flags->setInt16(2);
  // A 16-bit value reads as true when it is not zero, so 2 serves as well as 1.
  EXPECT_TRUE(flags->getBool());
  // Setters do not narrow: a 32-bit set is refused under a 16-bit code although the value 1 would
  // fit.
  EXPECT_THROW(flags->setInt32(1), OdError_InvalidResBuf);
  EXPECT_EQ(2, flags->getInt16());  // a failed setter changes nothing
}

TEST(OdResBuf, ObjectIdsNeedADatabaseUnlessStored)
{
  // The stub has a handle but no database. Declared first, it outlives the buffers below, one of
  // which holds its id directly.
  OdDbStub stub(nullptr, OdDbHandle(0x42));
  OdResBufPtr soft = OdResBuf::newRb(330);
  // Under code 330 the handle 0x42 can be read back by itself, but turning it into an id takes a
  // database. Code 5006 keeps the id, so the null database below does no harm.
  soft->setObjectId(OdDbObjectId(&stub));
  EXPECT_EQ(0x42u, soft->getHandle());
  EXPECT_EQ(eNoDatabase, codeOf([](OdResBuf* b) { b->getObjectId(nullptr); }, soft.get()));
  OdResBufPtr direct = OdResBuf::newRb(5006);
  direct->setObjectId(OdDbObjectId(&stub));
  EXPECT_EQ(OdDbObjectId(&stub), direct->getObjectId(nullptr));
  EXPECT_EQ(OdDbObjectId(&stub), direct->idStorage());
}

TEST(OdResBuf, CopySharesNestedChainsAndObjects)
{
  OdResBufPtr nested = OdResBuf::newRb(1);
  OdResBufPtr a = OdResBuf::newRb(5023);
  a->setResBuf(nested.get());
  OdResBufPtr b = OdResBuf::newRb();
  b->copyFrom(a.get());
  // Both buffers point to the same nested chain, so a change made to it through one is seen
  // through the other.
  EXPECT_EQ(nested.get(), b->getResBuf().get());
  EXPECT_TRUE(a->isValueEqual(b.get()));

  OdResBufPtr nonValue = OdResBuf::newRb(1014);  // kind 0 outside the markers
  // The target is made inside the lambda, which cannot capture. The refusal comes from the
  // source's code, as the target is a plain new buffer.
  EXPECT_EQ(eInvalidGroupCode, codeOf([](OdResBuf* x) { OdResBufPtr c = OdResBuf::newRb(); c->copyFrom(x); },
                                      nonValue.get()));
  OdDbFilerControllerPtr other = OdDbFilerController::createObject();
  EXPECT_THROW(b->copyFrom(other.get()), OdError_NotThatKindOfClass);
}

TEST(OdResBuf, ValueEquality)
{
  OdResBufPtr p = OdResBuf::newRb(10), q = OdResBuf::newRb(10);
  p->setPoint3d(OdGePoint3d(1, 1, 1));
  // The same difference of 1e-11 is used for the point here and for the double below, so the two
  // results differ only by the rule of comparison.
  q->setPoint3d(OdGePoint3d(1 + 1e-11, 1, 1));
  EXPECT_TRUE(p->isValueEqual(q.get()));  // within the point tolerance
  OdResBufPtr d = OdResBuf::newRb(40), e = OdResBuf::newRb(40);
  d->setDouble(1.0);
  e->setDouble(1.0 + 1e-11);
  EXPECT_FALSE(d->isValueEqual(e.get()));  // doubles compare exactly
  OdResBufPtr s = OdResBuf::newRb(1), t = OdResBuf::newRb(1);
  s->setString(OdString(u"Abc"));
  t->setString(OdString(u"abc"));
  EXPECT_FALSE(s->isValueEqual(t.get()));
  EXPECT_FALSE(s->isValueEqual(nullptr));
  OdResBufPtr bin1 = OdResBuf::newRb(310), bin2 = OdResBuf::newRb(310);
  OdBinaryData bytes;
  bytes.append(1);
  bytes.append(2);
  bin1->setBinaryChunk(bytes);
  // Two bytes against a chunk that was never set: not equal until the second buffer gets the same
  // bytes.
  EXPECT_FALSE(bin1->isValueEqual(bin2.get()));
  bin2->setBinaryChunk(bytes);
  EXPECT_TRUE(bin1->isValueEqual(bin2.get()));
}

TEST(OdResBuf, ChainLinks)
{
  EXPECT_THROW(OdResBuf::last(nullptr), OdError);
  OdResBufPtr head = OdResBuf::newRb(1);
  EXPECT_THROW(head->insertChain(nullptr), OdError);
  OdResBufPtr tail = OdResBuf::newRb(2);
  head->setNext(tail.get());
  OdResBufPtr middle = OdResBuf::newRb(3);
  middle->setNext(OdResBuf::newRb(4).get());
  // The whole inserted chain goes between the head and its old successor: 1 -> 2 with 3 -> 4
  // inserted becomes 1 -> 3 -> 4 -> 2.
  head->insertChain(middle.get());
  int codes[4];
  int n = 0;
  // The bound on n keeps the writes inside the four-element array even if the links were longer
  // than expected or formed a ring.
  for (OdResBufPtr rb = head; !rb.isNull() && n < 4; rb = rb->next()) codes[n++] = rb->restype();
  ASSERT_EQ(4, n);
  EXPECT_EQ(1, codes[0]);
  EXPECT_EQ(3, codes[1]);
  EXPECT_EQ(4, codes[2]);
  EXPECT_EQ(2, codes[3]);
  EXPECT_EQ(tail.get(), OdResBuf::last(head.get()).get());
}

TEST(OdResBuf, LongChainReleasesWithoutRecursion)
{
  OdResBufPtr head = OdResBuf::newRb(1);
  OdResBufPtr last = head;
  // setNext answers the buffer just linked, so each step appends at the end without walking the
  // chain.
  for (int i = 0; i < 1000000; ++i) last = last->setNext(OdResBuf::newRb(70).get());
  OdResBufPtr kept = last;  // still referenced: survives the release of the chain
  last.release();
  // Drops the last outside reference to the head, which frees the chain. A release that nested one
  // destructor call per link would need a million stack frames here.
  head.release();
  // One reference is left, the local one: the link from the predecessor was given back as that
  // buffer went.
  EXPECT_EQ(1, kept->numRefs());
  EXPECT_EQ(70, kept->restype());
}

TEST(OdResBuf, ColourIsCopiedNotShared)
{
  OdResBufPtr a = OdResBuf::newRb(5011);
  EXPECT_EQ(256, a->getColor().colorIndex());  // a new colour is by layer
  OdCmColor red;
  red.setColorIndex(1);
  a->setColor(red);
  OdResBufPtr b = OdResBuf::newRb();
  b->copyFrom(a.get());
  EXPECT_TRUE(a->isValueEqual(b.get()));
  OdCmColor blue;
  blue.setColorIndex(5);
  // Sets a new colour in the copy. The source still answers index 1 afterwards, which it could not
  // if both held one colour object.
  b->setColor(blue);
  EXPECT_EQ(1, a->getColor().colorIndex());
  EXPECT_FALSE(a->isValueEqual(b.get()));
  b->setRestype(40);  // the colour goes with its storage class
  EXPECT_THROW(b->getColor(), OdError_InvalidResBuf);
}
