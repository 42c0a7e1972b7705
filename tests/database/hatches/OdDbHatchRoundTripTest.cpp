// A hatch's gradient through the binary round-trip record: its layout with a short name in one
// chunk and a long one in two, the gradient read back from it, and the record and its emptied
// extension dictionary taken out.
#include <gtest/gtest.h>
#include "database/filing/OdResBuf.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

// Named apart: the folder's tests build as one unit.
namespace hatch_round_trip_test
{
class HatchRoundTripTest : public DbModuleTest
{
};

// The cast is unchecked, so the pointer must belong to a real hatch. It opens the private record
// to the tests, which set gradient fields directly and call the save and restore of the round-trip
// record on it.
OdDbHatchImpl* implOf(const OdDbHatchPtr& hatch) { return static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get())); }

// Builds a three-cornered gradient hatch that is in no database yet. Angle 0.5, shift 0.25 and
// tint 0.75 all differ, so two fields swapped in the record show up in expectRestored.
OdDbHatchPtr gradientHatch(const OdChar* name)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdArray<OdGePoint2d> points;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)}) points.push_back(p);
  hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, OdArray<double>());
  // The object type has to come before the gradient setters, because setGradientColors and
  // setGradientShift throw on a hatch that is not a gradient.
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, name);
  OdCmColor colors[2];
  colors[0].setRGB(10, 20, 30);
  colors[1].setRGB(200, 100, 50);
  const double values[2] = {0.0, 1.0};
  hatch->setGradientColors(2, colors, values);
  hatch->setGradientAngle(0.5);
  hatch->setGradientShift(0.25);
  hatch->setShadeTintValue(0.75);
  hatch->setGradientOneColorMode(false);
  return hatch;
}

// Reads a little-endian integer by starting at its highest byte and shifting eight bits for each
// lower one: 7B 00 00 00 gives 123. The caller must make sure that at + 3 still lies inside the
// chunk.
OdInt32 int32At(const OdBinaryData& bytes, unsigned at)
{
  OdUInt32 value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + unsigned(i)];
  return OdInt32(value);
}

// The round-trip record's items.
std::vector<OdResBufPtr> recordItems(const OdDbHatchPtr& hatch)
{
  std::vector<OdResBufPtr> items;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(hatch->extensionDictionary().openObject().get());
  // A missing dictionary or record gives an empty list, so a test's assertion on the item count
  // stops it before it indexes anything.
  if (dictionary.isNull()) return items;
  OdDbXrecordPtr record = OdDbXrecord::castFrom(dictionary->getAt(OD_T("ACAD_XREC_ROUNDTRIP")).openObject().get());
  if (record.isNull()) return items;
  for (OdResBufPtr item = record->rbChain(); !item.isNull(); item = item->next()) items.push_back(item);
  return items;
}

// Clears the gradient, reads it back from the record and checks every field.
void expectRestored(const OdDbHatchPtr& hatch, const OdChar* name)
{
  OdDbHatchImpl* d = implOf(hatch);
  // The fields are overwritten first, so that one the read skips cannot pass with the value it had
  // before the save.
  d->m_gradientFill = false;
  d->m_gradientName = OD_T("");
  d->m_gradientColors.clear();
  d->m_gradientValues.clear();
  d->m_patternAngle = d->m_gradientShift = d->m_gradientTint = 0.0;
  d->m_gradientOneColorMode = true;
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(d->restoreGradientRoundTrip(hatch.get()));
  EXPECT_TRUE(d->m_gradientFill);
  EXPECT_TRUE(d->m_gradientName == OdString(name));
  EXPECT_DOUBLE_EQ(0.5, d->m_patternAngle);
  EXPECT_DOUBLE_EQ(0.25, d->m_gradientShift);
  EXPECT_DOUBLE_EQ(0.75, d->m_gradientTint);
  EXPECT_FALSE(d->m_gradientOneColorMode);
  ASSERT_EQ(2u, d->m_gradientColors.size());
  EXPECT_EQ(10, d->m_gradientColors[0].red());
  EXPECT_EQ(50, d->m_gradientColors[1].blue());
  EXPECT_DOUBLE_EQ(1.0, d->m_gradientValues[1]);
  // Either outcome passes: the hatch has lost its dictionary id, or the id remains and its
  // dictionary is erased. The second restore below then finds no record and answers false.
  EXPECT_TRUE(hatch->extensionDictionary().isNull() || hatch->extensionDictionary().isErased());
  EXPECT_FALSE(d->restoreGradientRoundTrip(hatch.get()));
}

// A database-resident gradient hatch of the name with its round-trip record written, and the
// record's items.
OdDbHatchPtr savedHatch(TestDatabase& db, const OdChar* name, std::vector<OdResBufPtr>& items)
{
  OdDbHatchPtr hatch = gradientHatch(name);
  // The hatch joins the database before the save, since the record hangs in an extension
  // dictionary, which is a database object itself. The items are collected right after, before a
  // restore takes the record out.
  db.add(hatch.get());
  implOf(hatch)->saveGradientRoundTrip(hatch.get());
  items = recordItems(hatch);
  return hatch;
}

TEST_F(HatchRoundTripTest, AShortNameFitsIntoOneChunkAndComesBack)
{
  TestDatabase db(true);
  std::vector<OdResBufPtr> items;
  OdDbHatchPtr hatch = savedHatch(db, OD_T("LINEAR"), items);
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ(102, items[0]->restype());
  EXPECT_TRUE(items[0]->getString() == OD_T("Gradient1"));
  ASSERT_EQ(1004, items[1]->restype());
  const OdBinaryData& bytes = items[1]->getBinaryChunk();
  // 112 fixed bytes, a four-byte name length and the seven bytes of the name with its zero make
  // 123, the same number that the chunk's first integer holds.
  ASSERT_EQ(112u + 4u + 7u, bytes.size());
  EXPECT_EQ(OdInt32(bytes.size()), int32At(bytes, 0));
  EXPECT_EQ(2, int32At(bytes, 4));
  EXPECT_EQ(2, int32At(bytes, 44));   // colours
  EXPECT_EQ(24, int32At(bytes, 56));  // the first entry's fixed field
  EXPECT_EQ(7, int32At(bytes, 112));  // "LINEAR" and its zero
  EXPECT_EQ('L', bytes[116]);
  EXPECT_EQ(0, bytes[122]);
  expectRestored(hatch, OD_T("LINEAR"));
}

TEST_F(HatchRoundTripTest, ALongNameGoesIntoASecondChunkAndComesBack)
{
  TestDatabase db(true);
  std::vector<OdResBufPtr> items;
  OdDbHatchPtr hatch = savedHatch(db, OD_T("INVHEMISPHERICAL"), items);
  // Two pairs of a 102 label and a 1004 chunk. The name is no longer appended to the first chunk,
  // which ends at its 112 fixed bytes, and its leading integer is 88 instead of the chunk's size.
  ASSERT_EQ(4u, items.size());
  EXPECT_TRUE(items[2]->getString() == OD_T("Gradient4"));
  const OdBinaryData& first = items[1]->getBinaryChunk();
  ASSERT_EQ(112u, first.size());
  EXPECT_EQ(88, int32At(first, 0));
  EXPECT_EQ(3, int32At(first, 4));
  const OdBinaryData& second = items[3]->getBinaryChunk();
  // Three integers, 12 bytes, precede the name: the chunk's size 29, the value 4 and the name
  // length 17, which is sixteen letters and the closing zero.
  ASSERT_EQ(12u + 17u, second.size());
  EXPECT_EQ(29, int32At(second, 0));
  EXPECT_EQ(4, int32At(second, 4));
  EXPECT_EQ(17, int32At(second, 8));
  expectRestored(hatch, OD_T("INVHEMISPHERICAL"));
}

TEST_F(HatchRoundTripTest, AShortRecordEndsTheReadAndAHatchWithoutOneIsLeftAlone)
{
  TestDatabase db(true);
  OdDbHatchPtr plain = gradientHatch(OD_T("LINEAR"));
  db.add(plain.get());
  EXPECT_FALSE(implOf(plain)->restoreGradientRoundTrip(plain.get()));
  OdDbHatchPtr hatch = gradientHatch(OD_T("LINEAR"));
  db.add(hatch.get());
  OdResBufPtr head = OdResBuf::newRb(102);
  head->setString(OD_T("Gradient1"));
  OdResBufPtr chunk = OdResBuf::newRb(1004);
  OdBinaryData bytes;
  // Twenty bytes hold five integers, far short of the 112 fixed bytes, so the read runs past the
  // end and has to throw instead of returning false as it does for the hatch without a record.
  for (int i = 0; i < 20; ++i) bytes.push_back(0);
  chunk->setBinaryChunk(bytes);
  head->setNext(chunk.get());
  hatch->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"), 1)->setFromRbChain(head.get());
  int code = 0;
  try {
    implOf(hatch)->restoreGradientRoundTrip(hatch.get());
  } catch (const OdError& e) {
    code = int(e.code());
  }
  EXPECT_EQ(int(eUnexpectedEndOfFile), code);
}

}  // namespace hatch_round_trip_test
