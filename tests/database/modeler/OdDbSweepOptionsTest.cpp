// The sweep options record: its defaults, DWG and DXF layouts, the matrix helpers and copying.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "geometry/OdGePoint3d.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace sweep_options_tests
{
// A record is filled or left at its defaults, written through an in-memory filer, read into a
// fresh record and compared there, so a value that returns can only have come through the filed
// data. DWG is checked value by value in filing order, while DXF goes through ASCII text.
class SweepOptions : public DbModuleTest
{
protected:
  // The record through DXF text and back into a new record.
  SweepOptionsRecord throughDxf(const SweepOptionsRecord& record)
  {
    TestFiling out = makeAsciiFiling(29);
    record.writeDxf(out.filer.get());
    const std::string written = out.bytes();
    SweepOptionsRecord back;
    // The written fields are followed by a 0 group, so the reader meets a group that is not the
    // record's after the last field.
    TestFiling in = asciiReading(written + "  0\nENDSEC\n", 29);
    // A failed read is reported without stopping, because a fatal gtest assertion cannot be used
    // in a function that returns a value.
    EXPECT_EQ(eOk, back.readDxf(in.filer.get()));
    return back;
  }
};

// Gives 1 to 16 row by row, for example 7 at entry[1][2]; as no two elements are equal, a
// transposed or shifted matrix compares unequal.
OdGeMatrix3d sample()
{
  OdGeMatrix3d m;
  for (int i = 0; i < 16; ++i) m.entry[i / 4][i % 4] = i + 1;
  return m;
}

TEST_F(SweepOptions, NewOptionsWriteTheirDefaultsToDwgAndComeBack)
{
  SweepOptionsRecord record;
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  record.writeDwg(&filer);
  filer.rewind();
  const double reals[6] = {0, 0, 0, 0, 1, 0};
  // DWG values carry no group codes, so these reads must keep the write order and types; one read
  // too few would shift everything after it.
  for (double r : reals) EXPECT_EQ(r, filer.readDouble());
  EXPECT_FALSE(filer.readBool());  // 290
  EXPECT_EQ(0, filer.readInt16());
  EXPECT_EQ(1, filer.readInt16());
  EXPECT_TRUE(filer.readBool());   // 292
  EXPECT_FALSE(filer.readBool());  // 293
  EXPECT_FALSE(filer.readBool());  // 294
  EXPECT_TRUE(filer.readVector3d().isZeroLength());
  EXPECT_FALSE(filer.readBool());  // 295
  EXPECT_FALSE(filer.readBool());  // 296
  for (int m = 0; m < 2; ++m)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i / 4 == i % 4 ? 1.0 : 0.0, filer.readDouble());
}

TEST_F(SweepOptions, SetValuesTravelThroughDwgAndDxfButTheSecondVectorStaysInMemory)
{
  SweepOptionsRecord record;
  record.setReal(45, 0.25);
  record.setReal(48, 2.0);
  record.setMode70(3);
  record.setMode71(0);
  record.setVector11(OdGeVector3d(1, 2, 3));
  record.setMatrix46(sample());
  record.setSecondVector(OdGeVector3d(0, 0, 1));
  record.setFlag290(true);
  record.setMemoryByte(1, 7);
  const auto check = [](const SweepOptionsRecord& back) {
    EXPECT_EQ(0.25, back.real(45));
    EXPECT_EQ(2.0, back.real(48));
    EXPECT_EQ(3, back.mode70());
    EXPECT_EQ(0, back.mode71());
    EXPECT_EQ(OdGeVector3d(1, 2, 3), back.vector11());
    // Both flags start opposite to the expected answer, so the calls themselves must set them.
    bool set46 = false, set47 = true;
    EXPECT_EQ(sample(), back.matrix46(set46));
    EXPECT_TRUE(set46);
    EXPECT_EQ(OdGeMatrix3d::kIdentity, back.matrix47(set47));
    EXPECT_FALSE(set47);
    EXPECT_TRUE(back.flag(290));
    // No call names 294, and it is false in a new record: one of the other setters turns it on.
    EXPECT_TRUE(back.flag(294));
    EXPECT_TRUE(back.secondVector().isZeroLength());
    EXPECT_EQ(0, back.memoryByte(1));
  };
  {
    SCOPED_TRACE("DWG");
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    record.writeDwg(&filer);
    filer.rewind();
    SweepOptionsRecord back;
    back.readDwg(&filer);
    check(back);
  }
  {
    SCOPED_TRACE("DXF");
    check(throughDxf(record));
  }
  // A copy keeps the memory-only values too.
  SweepOptionsRecord copy(record);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), copy.secondVector());
  EXPECT_EQ(7, copy.memoryByte(1));
  SweepOptionsRecord assigned;
  assigned = record;
  EXPECT_EQ(7, assigned.memoryByte(1));
}

TEST_F(SweepOptions, ADxfMatrixCutShortKeepsItsOtherElementsAndNoFlagComesFromTheMatrix)
{
  // Ten 46 groups, then a 47 group that ends the matrix; no 295 group at all.
  std::string cut;
  for (int i = 0; i < 10; ++i) cut += " 46\n9.0\n";
  cut += " 47\n5.0\n  0\nENDSEC\n";
  SweepOptionsRecord back;
  TestFiling in = asciiReading(cut, 29);
  // Starting from distinct values shows which elements were written: the ten groups reach
  // entry[2][1], and entry[2][2] keeps its 11.
  OdGeMatrix3d matrix = sample();
  EXPECT_EQ(eBadDxfSequence, SweepOptionsRecord::readDxfMatrix(in.filer.get(), 46, matrix));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(i < 10 ? 9.0 : i + 1.0, matrix.entry[i / 4][i % 4]) << i;
  TestFiling whole = asciiReading(cut, 29);
  // The whole record still reads as eOk, although the matrix reader alone reports the same cut as
  // eBadDxfSequence.
  EXPECT_EQ(eOk, back.readDxf(whole.filer.get()));
  bool set = true;
  EXPECT_EQ(9.0, back.matrix46(set).entry[0][0]);
  EXPECT_FALSE(set);
}

// No solid modeler is built into this kit: both checks refuse their entity.
TEST_F(SweepOptions, ProfileAndPathChecksNeedTheModeler)
{
  OdInt32 planarity = 0;
  OdGePoint3d point;
  OdGeVector3d normal;
  bool closed = false;
  double length = 0.0;
  // Just the result is checked; the five output variables are not examined after the refusal.
  EXPECT_EQ(eInvalidInput, SweepOptionsRecord::checkSweepProfile(nullptr, planarity, point, normal, closed, length));
  EXPECT_EQ(eInvalidInput, SweepOptionsRecord::checkSweepPath(nullptr));
}
}  // namespace sweep_options_tests
