// Loft options: defaults, copies, the exchange with the drawing's loft variables, and the curve
// checks and regions that need a solid modeler.
#include <gtest/gtest.h>
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/modeler/OdDbRegion.h"
#include "database/objects/OdDbLoftOptions.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace loftOptionsTestFile
{
// Moves a set of loft options to and from the loft variables of a new drawing and checks each
// direction by itself. The tests share one database that comes from the base class, so a variable
// keeps its value from one loop pass or block to the next until it is set again. The last test
// uses neither the drawing nor an options object: it calls static functions with empty or null
// curve lists.
class LoftOptionsTest : public NewDrawingTest
{
};

TEST_F(LoftOptionsTest, ANewValueHoldsTheDefaultsAndWritesParameterSevenAndNormalsOne)
{
  OdDbLoftOptions options;
  EXPECT_EQ(0, options.normalOption());
  EXPECT_DOUBLE_EQ(M_PI / 2, options.startAngle());
  EXPECT_DOUBLE_EQ(M_PI / 2, options.endAngle());
  EXPECT_EQ(0.0, options.startMagnitude());
  EXPECT_EQ(0.0, options.endMagnitude());
  EXPECT_TRUE(options.parameterFlag1() && options.parameterFlag2() && options.parameterFlag4());
  EXPECT_FALSE(options.parameterFlag8());
  EXPECT_FALSE(options.zeroNormals());
  EXPECT_FALSE(options.leadingFlag());
  EXPECT_TRUE(options.trailingFlag());
  // Both variables start away from the expected results, so the 7 and the 1 must come from the
  // write. The 7 is the sum of the flags that are on by default: 1 + 2 + 4.
  database->setLOFTPARAM(0);
  database->setLOFTNORMALS(4);
  ASSERT_EQ(eOk, options.setSysvarsFromOptions(database));
  EXPECT_EQ(7, database->getLOFTPARAM());
  EXPECT_EQ(1, database->getLOFTNORMALS());

  // Copies are whole and apart; a reset brings the defaults back.
  options.setEndMagnitude(3.0);
  options.setLeadingFlag(true);
  OdDbLoftOptions copy(options);
  OdDbLoftOptions assigned;
  assigned = options;
  options.reset();
  EXPECT_EQ(3.0, copy.endMagnitude());
  EXPECT_TRUE(assigned.leadingFlag());
  EXPECT_EQ(0.0, options.endMagnitude());
}

TEST_F(LoftOptionsTest, NormalsAndParametersReadAndWriteByTheirRules)
{
  struct Case
  {
    OdInt32 normals;
    bool zero;
    OdInt32 option;
  };
  // Values 0 and 1 both read as option 0, and the zero flag alone tells them apart. From 1 up the
  // option is the value less one: 4 gives 3.
  const Case cases[] = {{0, true, 0}, {1, false, 0}, {2, false, 1}, {3, false, 2},
                        {4, false, 3}, {5, false, 4}, {6, false, 5}};
  OdDbLoftOptions options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.normals);
    database->setLOFTNORMALS(c.normals);
    ASSERT_EQ(eOk, options.setOptionsFromSysvars(database));
    EXPECT_EQ(c.zero, options.zeroNormals());
    EXPECT_EQ(c.option, options.normalOption());
    // The variable is moved off the value under test before the write, to 3, or to 4 when 3 is the
    // case itself. Otherwise a write that did nothing would pass.
    database->setLOFTNORMALS(c.normals == 3 ? 4 : 3);
    ASSERT_EQ(eOk, options.setSysvarsFromOptions(database));
    EXPECT_EQ(c.normals, database->getLOFTNORMALS());
  }
  // Options the variable cannot name leave it as it is.
  for (const OdInt32 option : {-1, 6, 7}) {
    database->setLOFTNORMALS(2);
    // With the flag off, the option alone decides what is written.
    options.setZeroNormals(false);
    options.setNormalOption(option);
    ASSERT_EQ(eOk, options.setSysvarsFromOptions(database));
    EXPECT_EQ(2, database->getLOFTNORMALS()) << option;
  }

  // 10 is 8 + 2, so flags 2 and 8 come on while 1 and 4 go off.
  database->setLOFTPARAM(10);
  database->setLOFTANG1(0.25);
  database->setLOFTMAG2(4.5);
  ASSERT_EQ(eOk, options.setOptionsFromSysvars(database));
  EXPECT_TRUE(options.parameterFlag2() && options.parameterFlag8());
  EXPECT_FALSE(options.parameterFlag1() || options.parameterFlag4());
  EXPECT_EQ(0.25, options.startAngle());
  EXPECT_EQ(4.5, options.endMagnitude());
  database->setLOFTPARAM(0);
  ASSERT_EQ(eOk, options.setSysvarsFromOptions(database));
  EXPECT_EQ(10, database->getLOFTPARAM());
}

// No solid modeler is built into this kit: the checks refuse and only an empty set of curves
// makes its (empty) regions.
TEST_F(LoftOptionsTest, CurveChecksAndRegionsNeedTheModeler)
{
  bool open = true, closed = true, planar = true;
  EXPECT_EQ(eInvalidInput,
            OdDbLoftOptions::checkLoftCurves(OdArray<OdDbEntity*>(), OdArray<OdDbEntity*>(), nullptr, open, closed, planar));
  OdRxObjectPtrArray regions;
  EXPECT_EQ(eOk, OdDbRegion::createFromCurves(OdArray<OdDbEntity*>(), regions));
  EXPECT_TRUE(regions.isEmpty());
  OdArray<OdDbEntity*> one;
  // One null entry makes the set non-empty, which is enough to turn eOk into eNoInterface.
  one.append(nullptr);
  EXPECT_EQ(eNoInterface, OdDbRegion::createFromCurves(one, regions));
  EXPECT_TRUE(regions.isEmpty());
}
}  // namespace loftOptionsTestFile
}  // namespace
