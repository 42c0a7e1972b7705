// The light list: its DXF reading (counts announced anew, entries beyond the count refused,
// no room made ahead of the entries), its DWG sequence with a count checked against the
// stream, and the save step that takes it out of its dictionary for old releases.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/render/OdDbLightList.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Reads and writes light lists through DXF text and a memory DWG filer, and runs their save step
// against the named objects dictionary. The helper added() puts a new list into the test's
// drawing, readDxf() frames bare groups as an AcDbLightList section, and dwgFiler() gives an empty
// stream that must be rewound between writing and reading. Result codes are checked together with
// the entries left in the list, so that a bad count is seen to leave no made-up lights behind.
class LightListTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    drawing.reset();
    DbModuleTest::TearDown();
  }
  OdDbLightListPtr added()
  {
    OdDbLightListPtr list = OdDbLightList::createObject();
    drawing->add(list.get());
    return list;
  }
  // Adds the subclass marker in front and an ENDSEC behind, so a test gives just the groups
  // between them and the reader meets a group 0 where the data ends.
  OdResult readDxf(OdDbLightList* list, const std::string& groups)
  {
    TestFiling in = asciiReading("100\nAcDbLightList\n" + groups + "  0\nENDSEC\n", 27);
    return list->readDxfFields(in.filer.get());
  }
  OdDbDwgMemoryFilerPtr dwgFiler()
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kFileFiler);
    filer->setDatabase(drawing->database());
    filer->setVersion(27);
    return filer;
  }
  std::unique_ptr<TestDatabase> drawing;
};

TEST_F(LightListTest, DxfEntriesFollowTheirCount)
{
  OdDbLightListPtr list = added();
  // The first 90 is the version and the second the count; then each light is a 5 with its handle
  // in hexadecimal and a 1 with its name.
  ASSERT_EQ(eOk, readDxf(list.get(), " 90\n1\n 90\n2\n  5\nA\n  1\nLamp1\n  5\nB\n  1\nLamp2\n"));
  EXPECT_EQ(1, list->version());
  ASSERT_EQ(2, list->numLights());
  EXPECT_EQ(0xAu, list->lightHandleAt(0));
  EXPECT_EQ(OdString(OD_T("Lamp2")), list->lightNameAt(1));

  OdDbLightListPtr over = added();
  // The count of 2 is used up by A and B, so the third group 5 is refused.
  EXPECT_EQ(eBadDxfSequence, readDxf(over.get(), " 90\n1\n 90\n2\n  5\nA\n  1\nL1\n  5\nB\n  1\nL2\n  5\nC\n"));
  OdDbLightListPtr early = added();
  // The one 90 here was taken as the version. No count has been given, so there is no room for an
  // entry.
  EXPECT_EQ(eBadDxfSequence, readDxf(early.get(), " 90\n1\n  5\nA\n"));
  // A count announced anew restarts at the first entry.
  OdDbLightListPtr again = added();
  // The first count leaves A in the list. The later count of 1 drops it, and C becomes entry 0
  // instead of entry 1.
  ASSERT_EQ(eOk, readDxf(again.get(), " 90\n0\n 90\n2\n  5\nA\n  1\nL1\n 90\n1\n  5\nC\n  1\nL3\n"));
  ASSERT_EQ(1, again->numLights());
  EXPECT_EQ(0xCu, again->lightHandleAt(0));
  // A count of 10^9 with one entry holds one entry; a negative one none.
  OdDbLightListPtr huge = added();
  // The count is an upper limit in DXF: fewer entries than announced still read as a success.
  ASSERT_EQ(eOk, readDxf(huge.get(), " 90\n0\n 90\n1000000000\n  5\nA\n  1\nL1\n"));
  EXPECT_EQ(1, huge->numLights());
  OdDbLightListPtr negative = added();
  // -3 leaves room for nothing, so the first group 5 is already one too many.
  EXPECT_EQ(eBadDxfSequence, readDxf(negative.get(), " 90\n0\n 90\n-3\n  5\nA\n"));
  EXPECT_EQ(0, negative->numLights());
  // Without the marker.
  OdDbLightListPtr bare = added();
  TestFiling in = asciiReading("  0\nENDSEC\n", 27);
  // This text ends at once, without the AcDbLightList marker, and is refused before any field is
  // looked at.
  EXPECT_EQ(eBadDxfSequence, bare->readDxfFields(in.filer.get()));
}

TEST_F(LightListTest, DwgKeepsTheEntriesAndRefusesACountBeyondTheStream)
{
  OdDbLightListPtr list = added();
  list->appendLight(0x2A, OD_T("Lamp1"));
  list->appendLight(0x2B, OD_T("Lamp2"));
  OdDbDwgMemoryFilerPtr filer = dwgFiler();
  list->writeDwgFields(filer.get());
  filer->rewind();
  OdDbLightListPtr back = added();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  ASSERT_EQ(2, back->numLights());
  EXPECT_EQ(0x2Bu, back->lightHandleAt(1));
  EXPECT_EQ(OdString(OD_T("Lamp1")), back->lightNameAt(0));

  OdDbDwgMemoryFilerPtr claimed = dwgFiler();
  // Writes the common object part alone, so that the version and a count with no entries after it
  // can be put in by hand.
  list->OdDbObject::writeDwgFields(claimed.get());
  claimed->writeInt32(0);
  claimed->writeInt32(1000000000);
  claimed->rewind();
  OdDbLightListPtr bad = added();
  // Any error will do here; what counts is that the reader stops at a count the stream cannot hold
  // and stores no entries.
  EXPECT_NE(eOk, bad->readDwgFields(claimed.get()));
  EXPECT_EQ(0, bad->numLights());
}

TEST_F(LightListTest, OldReleasesWithoutRoundTripDataTakeTheListOutOfItsDictionary)
{
  OdDbDatabase* db = drawing->database();
  for (bool roundTrip : {false, true}) {
    SCOPED_TRACE(roundTrip ? "round trip on" : "round trip off");
    drawing->real().host()->setSAVEROUNDTRIP(roundTrip);
    // Opened for writing to take the entry, then released before the save step, which has to
    // change the same dictionary.
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbLightListPtr list = OdDbLightList::createObject();
    named->setAt(OD_T("LIGHTS"), list.get());
    named.release();
    // For version 23 the round trip setting decides: with it on the list stays, with it off it is
    // taken out.
    OdDbObjectImpl::getImpl(list.get())->prepareForSave(list.get(), 0, 23);
    named = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
    EXPECT_EQ(roundTrip, named->has(OD_T("LIGHTS")));
    named.release();
    // Version 16 takes the list out under either setting. In the pass with round trip off it is
    // gone already, so this also shows that a second save step does no harm.
    OdDbObjectImpl::getImpl(list.get())->prepareForSave(list.get(), 0, 16);
    named = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    EXPECT_FALSE(named->has(OD_T("LIGHTS")));
    // Matters when the check above has failed: it keeps a left-over entry from spoiling the next
    // pass.
    named->remove(OD_T("LIGHTS"));
  }
}
}  // namespace
