// Tests of the stream over a caller's memory block.
#include "runtime/OdFlatMemStream.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"

// Runs the action and turns a thrown OdError into its code. An action that throws nothing gives
// eOk, so a missing error shows up as a mismatch. Exceptions of other types pass through. Being a
// template, it accepts lambdas that capture.
template <class F>
static OdResult codeOf(F action)
{
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST(OdFlatMemStream, StartOffsetCountsInTheLength)
{
  char block[14] = "abcdefghijklm";
  // The second argument counts the bytes behind the start offset, not the whole block: 10 + 4
  // gives the length of 14, which is the 13 letters and their terminator.
  OdFlatMemStreamPtr s = OdFlatMemStream::createNew(block, 10, 4);
  EXPECT_EQ(14u, s->length());
  EXPECT_EQ(4u, s->tell());
  char back[10];
  s->getBytes(back, 10);
  EXPECT_EQ("efghijklm", std::string(back, 9));
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(0u, s->seek(0, kOdSeekFromStart));
  EXPECT_EQ('a', s->getByte());
}

TEST(OdFlatMemStream, Bounds)
{
  char block[8] = "1234567";
  OdFlatMemStreamPtr s = OdFlatMemStream::createNew(block, 8);
  EXPECT_EQ(8u, s->seek(0, kOdSeekFromEnd));
  // Position 8, just behind the last byte, is a valid place to stand; 9 is not.
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->seek(9, kOdSeekFromStart); }));
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->seek(-1, kOdSeekFromStart); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { s->seek(0, 7); }));
  EXPECT_EQ(8u, s->tell());
  s->seek(5, kOdSeekFromStart);
  char back[4] = {};
  // Only 3 bytes are left from position 5, so a request for 4 fails as a whole. The position stays
  // at 5, which is why the next getByte() gives '6'.
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->getBytes(back, 4); }));
  EXPECT_EQ(0, back[0]);  // nothing copied
  EXPECT_EQ('6', s->getByte());
  s->seek(7, kOdSeekFromStart);
  s->putByte('X');  // the last byte of the block
  EXPECT_EQ('X', block[7]);
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->putByte('Y'); }));
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->getByte(); }));
  s->seek(6, kOdSeekFromStart);
  // Three bytes from position 6 would end at 9 in a block of 8. The write is refused before the
  // first byte is stored, so block[6] still holds '7'.
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->putBytes("ab", 3); }));
  EXPECT_EQ('7', block[6]);
  s->putBytes("Z", 1);
  EXPECT_EQ('Z', block[6]);
  EXPECT_EQ(eNotApplicable, codeOf([&] { s->fileName(); }));
  EXPECT_EQ(eNotApplicable, codeOf([&] { s->truncate(); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { s->reopenForWrite(); }));
  EXPECT_EQ(8u, s->length());
}

TEST(OdFlatMemStream, EmptyStreamAndBadBlocks)
{
  // A null block is accepted when there are no bytes to reach, and transfers of zero bytes accept
  // a null buffer too.
  OdFlatMemStreamPtr s = OdFlatMemStream::createNew(nullptr, 0, 0);
  EXPECT_TRUE(s->isEof());
  s->getBytes(nullptr, 0);
  s->putBytes(nullptr, 0);
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->getByte(); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { OdFlatMemStream::createNew(nullptr, 4, 0); }));
  char one = 0;
  // In 64-bit unsigned arithmetic ~0 + 2 wraps to 1, which would look like a tiny block, so a
  // length that overflows has to be refused.
  EXPECT_EQ(eInvalidInput, codeOf([&] { OdFlatMemStream::createNew(&one, ~0ull, 2); }));
}

TEST(OdFlatMemStream, CopyDataTo)
{
  char block[] = "0123456789";
  OdFlatMemStreamPtr s = OdFlatMemStream::createNew(block, 10);
  s->seek(3, kOdSeekFromStart);
  OdMemoryStreamPtr target = OdMemoryStream::createNew();
  // Without bounds the copy runs from the position to the end: 10 - 3 = 7 bytes.
  s->copyDataTo(target.get());
  EXPECT_EQ(3u, s->tell());  // position unchanged
  EXPECT_EQ(7u, target->length());
  s->copyDataTo(target.get(), 8, 2);  // nothing
  EXPECT_EQ(7u, target->length());
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { s->copyDataTo(target.get(), 2, 11); }));
  target->rewind();
  char back[7];
  target->getBytes(back, 7);
  EXPECT_EQ("3456789", std::string(back, 7));
}
