// UCS records: axes and origin, the orthographic origins list, DWG of each release, DXF and
// R12 DXF filing.
#include <gtest/gtest.h>
#include "database/filing/OdDbDwgFiler.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbUCSTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace ucsRecordTestFile {

namespace
{
// Gives the tests direct access to the origins list, the elevation and the orthographic type. The
// cast is unchecked, so it holds only for UCS records.
OdDbUCSTableRecordImpl* implOf(const OdDbUCSTableRecordPtr& record)
{
  return static_cast<OdDbUCSTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()));
}

// The axes are the world axes turned by 90 degrees about Z, so they stay perpendicular unit
// vectors but differ from the defaults. The list gets two entries, for types 3 and 5, in that
// order.
OdDbUCSTableRecordPtr tiltedUcs()
{
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setName(OD_T("Tilted"));
  ucs->setOrigin(OdGePoint3d(1, 2, 3));
  ucs->setXAxis(OdGeVector3d(0, 1, 0));
  ucs->setYAxis(OdGeVector3d(-1, 0, 0));
  ucs->setUcsBaseOrigin(OdGePoint3d(5, 0, 0), 3);
  ucs->setUcsBaseOrigin(OdGePoint3d(0, 7, 0), 5);
  // Elevation and orthographic type are set in the implementation, away from their default 0, so
  // that a filing which drops them is noticed.
  implOf(ucs)->m_elevation = 2.5;
  implOf(ucs)->m_orthoUcsType = 1;
  return ucs;
}

// Filing that writes the record's class name needs the registered classes.
class UcsModuleTest : public SymtabDrawingTest
{
};
}  // namespace

TEST(UcsRecord, NewRecordIsTheWorldSystem)
{
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  EXPECT_EQ(OdGePoint3d(0, 0, 0), ucs->origin());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), ucs->xAxis());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), ucs->yAxis());
  EXPECT_TRUE(implOf(ucs)->m_orthoOrigins.isEmpty());
}

// The list holds at most one entry for a type set this way. The second call for type 3 replaces
// the first, and a zero origin removes the entry instead of storing it.
TEST(UcsRecord, OrthographicOriginsAreReplacedAddedAndRemoved)
{
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setOrigin(OdGePoint3d(9, 9, 9));
  EXPECT_EQ(OdGePoint3d(9, 9, 9), ucs->ucsBaseOrigin(3));  // no entry: the record's origin
  ucs->setUcsBaseOrigin(OdGePoint3d(1, 0, 0), 3);
  ucs->setUcsBaseOrigin(OdGePoint3d(2, 0, 0), 3);
  ASSERT_EQ(1u, implOf(ucs)->m_orthoOrigins.size());
  EXPECT_EQ(OdGePoint3d(2, 0, 0), ucs->ucsBaseOrigin(3));
  ucs->setUcsBaseOrigin(OdGePoint3d(0, 0, 0), 3);
  EXPECT_TRUE(implOf(ucs)->m_orthoOrigins.isEmpty());
  // With the entry gone the answer is the record's own origin again, (9, 9, 9) and not the zero
  // just passed in.
  EXPECT_EQ(OdGePoint3d(9, 9, 9), ucs->ucsBaseOrigin(3));
}

TEST_F(UcsModuleTest, ZeroOriginForAnAbsentTypeNeedsNoWriteAccess)
{
  OdDbUCSTableRecordPtr made = OdDbUCSTableRecord::createObject();
  OdDbObjectId id = add(made.get());
  // The writing pointer is let go before the record is opened again through its id for reading.
  made.release();
  OdDbObjectPtr reader = id.openObject(OdDbObject::kForRead);
  OdDbUCSTableRecord* ucs = static_cast<OdDbUCSTableRecord*>(reader.get());
  // Type 2 has no entry, so a zero origin has nothing to remove and the call returns before write
  // access is asked for. The next call would have to add an entry and is refused.
  EXPECT_NO_THROW(ucs->setUcsBaseOrigin(OdGePoint3d(0, 0, 0), 2));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { ucs->setUcsBaseOrigin(OdGePoint3d(1, 0, 0), 2); }));
}

TEST(UcsRecord, DwgCarriesTheOrthographicDataAfterR14Only)
{
  // 21 stands for the side without orthographic data and 23 for the side with it. Origin and axes
  // are filed in both.
  for (OdInt32 version : {21, 23}) {
    SCOPED_TRACE(version);
    OdDbUCSTableRecordPtr ucs = tiltedUcs();
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    ucs->writeDwgFields(filer.get());
    filer->rewind();
    OdDbUCSTableRecordPtr back = OdDbUCSTableRecord::createObject();
    back->setUcsBaseOrigin(OdGePoint3d(4, 4, 4), 1);  // replaced by what the file holds
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(ucs->origin(), back->origin());
    EXPECT_EQ(ucs->xAxis(), back->xAxis());
    EXPECT_EQ(ucs->yAxis(), back->yAxis());
    if (version == 21) {
      // The entry for type 1 set before reading is gone even though this release files no list:
      // reading empties the list whatever the version.
      EXPECT_TRUE(implOf(back)->m_orthoOrigins.isEmpty());
      EXPECT_EQ(0.0, implOf(back)->m_elevation);
      EXPECT_EQ(0, implOf(back)->m_orthoUcsType);
    } else {
      ASSERT_EQ(2u, implOf(back)->m_orthoOrigins.size());
      EXPECT_EQ(OdGePoint3d(0, 7, 0), back->ucsBaseOrigin(5));
      EXPECT_EQ(2.5, implOf(back)->m_elevation);
      EXPECT_EQ(1, implOf(back)->m_orthoUcsType);
    }
  }
}

// The stream is written by hand, because a record's own writer would file its true count and never
// -1.
TEST(UcsRecord, DwgCountOfZeroOrLessLeavesNoOrigins)
{
  for (OdInt16 count : {OdInt16(0), OdInt16(-1)}) {
    SCOPED_TRACE(count);
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
    OdDbUCSTableRecordPtr source = OdDbUCSTableRecord::createObject();
    source->setName(OD_T("U"));
    // The qualified call files only the base class's part. The UCS's own fields follow by hand and
    // must keep the order and types that readDwgFields expects for this version.
    source->OdDbSymbolTableRecord::writeDwgFields(filer.get());
    filer->writePoint3d(OdGePoint3d(1, 2, 3));
    filer->writeVector3d(OdGeVector3d(1, 0, 0));
    filer->writeVector3d(OdGeVector3d(0, 1, 0));
    filer->writeDouble(0.0);
    filer->writeHardPointerId(OdDbObjectId());
    filer->writeHardPointerId(OdDbObjectId());
    filer->writeInt16(0);
    // The count is the last value in the stream. Neither 0 nor -1 may lead the reader to look for
    // an entry after it.
    filer->writeInt16(count);
    filer->rewind();
    OdDbUCSTableRecordPtr back = OdDbUCSTableRecord::createObject();
    back->setUcsBaseOrigin(OdGePoint3d(4, 4, 4), 1);
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_TRUE(implOf(back)->m_orthoOrigins.isEmpty());
    EXPECT_EQ(OdGePoint3d(1, 2, 3), back->origin());
  }
}

TEST_F(UcsModuleTest, DxfRoundTripAndDefaultsLeftOutForR14)
{
  OdDbUCSTableRecordPtr ucs = tiltedUcs();
  TestFiling out = inDrawing(makeAsciiFiling(23));
  ucs->writeDxfFields(out.filer.get());
  out.filer->writeString(0, OD_T("ENDTAB"));
  TestFiling in = inDrawing(asciiReading(out.bytes(), 23));
  OdDbUCSTableRecordPtr back = OdDbUCSTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  EXPECT_EQ(ucs->origin(), back->origin());
  EXPECT_EQ(ucs->xAxis(), back->xAxis());
  ASSERT_EQ(2u, implOf(back)->m_orthoOrigins.size());
  EXPECT_EQ(OdGePoint3d(5, 0, 0), back->ucsBaseOrigin(3));
  EXPECT_EQ(2.5, implOf(back)->m_elevation);

  // This record holds nothing but defaults, so the groups found below depend on the version alone:
  // 79 and 146 are written for 23 even at their defaults and left out for 21.
  OdDbUCSTableRecordPtr plain = OdDbUCSTableRecord::createObject();
  plain->setName(OD_T("Plain"));
  for (OdInt32 version : {21, 23}) {
    TestFiling text = inDrawing(makeAsciiFiling(version));
    plain->writeDxfFields(text.filer.get());
    const std::string groups = withoutCr(text.bytes());
    const bool expected = version == 23;
    EXPECT_EQ(expected, groups.find(" 79\n") != std::string::npos) << version;
    EXPECT_EQ(expected, groups.find("146\n") != std::string::npos) << version;
  }
}

// A group 71 opens a new entry for its type, and a group 13 sets the origin of the entry opened
// last. The second 71 has no 13 after it, so type 5 keeps a zero origin.
TEST_F(UcsModuleTest, DxfOriginsOpenWith71AndTakeTheir13)
{
  const std::string text =
      "100\nAcDbSymbolTableRecord\n100\nAcDbUCSTableRecord\n  2\nU\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
      " 71\n3\n 13\n5\n 23\n0\n 33\n0\n 71\n5\n  0\nENDTAB\n";
  TestFiling in = inDrawing(asciiReading(text, 23));
  OdDbUCSTableRecordPtr back = OdDbUCSTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  ASSERT_EQ(2u, implOf(back)->m_orthoOrigins.size());
  EXPECT_EQ(OdGePoint3d(5, 0, 0), back->ucsBaseOrigin(3));
  // The list is read directly because ucsBaseOrigin(5) could not tell the difference: without an
  // entry it would answer the record's origin, which is also zero here. Reading thus keeps a zero
  // entry that the setter would remove.
  EXPECT_EQ(OdGePoint3d(0, 0, 0), implOf(back)->m_orthoOrigins[1].m_origin);

  // The 13 comes before any 71, so there is no entry to take the point and the read throws.
  const std::string early = "100\nAcDbSymbolTableRecord\n100\nAcDbUCSTableRecord\n 13\n5\n 23\n0\n 33\n0\n  0\nENDTAB\n";
  TestFiling bad = inDrawing(asciiReading(early, 23));
  OdDbUCSTableRecordPtr refused = OdDbUCSTableRecord::createObject();
  EXPECT_EQ(eInvalidIndex, codeOf([&] { refused->readDxfFields(bad.filer.get()); }));
}

TEST_F(UcsModuleTest, R12DxfReadsCoordinatesOneByOne)
{
  // Each coordinate has its own group, such as 10, 20 and 30 for the origin, and there are no
  // subclass markers. The closing group 0 is the start of a next record, which ends the fields
  // just as ENDTAB would.
  const std::string text =
      "  2\nOLD\n 70\n0\n 10\n1\n 20\n2\n 30\n3\n 11\n0\n 21\n1\n 31\n0\n 12\n0\n 22\n0\n 32\n1\n  0\nUCS\n";
  TestFiling in = inDrawing(asciiReading(text, 16));
  OdDbUCSTableRecordPtr back = OdDbUCSTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("OLD")), back->getName());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), back->origin());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), back->xAxis());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), back->yAxis());
}

}  // namespace ucsRecordTestFile
}  // namespace
