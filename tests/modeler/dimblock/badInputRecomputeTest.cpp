// Bad input for every dimension kind: coincident definition points, a zero text height, an
// arrowhead block that is gone, angles of 0 and a whole turn, a huge DIMSCALE. Each either
// builds a block of finite geometry or reports that nothing was rebuilt; none throws or hangs.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/filing/OdResBuf.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSolid.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "runtime/OdError.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

// Makes dimensions of nine kinds, spoils them in set ways and rebuilds their blocks, checking the
// result entity by entity. The factories in kinds() return a dimension that has the drawing's
// defaults but is not yet in the drawing; the test appends it to model space, applies the variant
// and passes it to rebuildsSoundly(). That helper fails the test on a throw or on non-finite
// geometry but merely returns false when no block was built, so the caller decides whether
// declining is acceptable. The last test skips the drawing altogether and calls the recompute
// directly.
const double kBadPi = 3.14159265358979323846;

// DIMTXT 0 as a file's override holds it (the setter refuses it).
void zeroTextHeight(OdDbDimension* dim)
{
  OdResBufPtr value = OdResBuf::newRb(1040);
  value->setDouble(0.0);
  // 140 is the group code of DIMTXT, and the 1040 above marks the value as a real number.
  odDbSetDimOverride(dim, 140, value.get());
  // Reading the value back proves the override took hold; otherwise the variant could pass with an
  // ordinary text height.
  EXPECT_EQ(0.0, dim->dimtxt());
}

// isfinite turns down NaN as well as both infinities, so one bad coordinate fails the point.
bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// GoogleTest makes a new fixture for each test and SetUp creates its drawing, so an arrowhead
// block erased in one test is still there for the others.
class BadInputRecomputeTest : public DimBlockDrawingTest
{
protected:
  using Maker = std::function<OdDbDimensionPtr(bool coincident)>;

  // One dimension of each kind; with `coincident` every definition point is the same.
  std::vector<std::pair<const char*, Maker>> kinds()
  {
    const OdGePoint3d o(1, 1, 0);
    // Captured by value because the makers outlive this call; a reference to the local point would
    // dangle. at(true, 10, 0) gives (1, 1, 0) and at(false, 10, 0) gives (10, 0, 0).
    auto at = [o](bool c, double x, double y) { return c ? o : OdGePoint3d(x, y, 0); };
    return {
        {"rotated", [=](bool c) {
           OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
           // db is reached through the fixture's this pointer, so a maker must not be kept longer
           // than the fixture.
           d->setDatabaseDefaults(db.get());
           d->setXLine1Point(at(c, 0, 0));
           d->setXLine2Point(at(c, 10, 0));
           d->setDimLinePoint(at(c, 3, 5));
           return OdDbDimensionPtr(d);
         }},
        {"aligned", [=](bool c) {
           OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
           d->setDatabaseDefaults(db.get());
           d->setXLine1Point(at(c, 0, 0));
           // The points differ in y too, so the measured line is slanted: sqrt(100 + 16), about
           // 10.77.
           d->setXLine2Point(at(c, 10, 4));
           d->setDimLinePoint(at(c, 3, 8));
           return OdDbDimensionPtr(d);
         }},
        {"ordinate", [=](bool c) {
           OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
           d->setDatabaseDefaults(db.get());
           d->setOrigin(at(c, 0, 0));
           d->setDefiningPoint(at(c, 5, 2));
           d->setLeaderEndPoint(at(c, 5, 6));
           return OdDbDimensionPtr(d);
         }},
        {"radial", [=](bool c) {
           OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
           d->setDatabaseDefaults(db.get());
           d->setCenter(at(c, 0, 0));
           d->setChordPoint(at(c, 3, 4));
           return OdDbDimensionPtr(d);
         }},
        {"diametric", [=](bool c) {
           OdDbDiametricDimensionPtr d = OdDbDiametricDimension::createObject();
           d->setDatabaseDefaults(db.get());
           d->setChordPoint(at(c, 3, 4));
           // Opposite the first chord point through the origin, which makes the diameter 10.
           d->setFarChordPoint(at(c, -3, -4));
           return OdDbDimensionPtr(d);
         }},
        {"jogged radius", [=](bool c) {
           OdDbRadialDimensionLargePtr d = OdDbRadialDimensionLarge::createObject();
           d->setDatabaseDefaults(db.get());
           d->setCenter(at(c, 0, 0));
           d->setChordPoint(at(c, 6, 8));
           d->setOverrideCenter(at(c, 2, 0));
           d->setJogPoint(at(c, 4, 3));
           d->setJogAngle(kBadPi / 4);
           return OdDbDimensionPtr(d);
         }},
        {"three-point angular", [=](bool c) {
           OdDb3PointAngularDimensionPtr d = OdDb3PointAngularDimension::createObject();
           d->setDatabaseDefaults(db.get());
           d->setCenterPoint(at(c, 0, 0));
           d->setXLine1Point(at(c, 5, 0));
           d->setXLine2Point(at(c, 0, 5));
           d->setArcPoint(at(c, 3, 3));
           return OdDbDimensionPtr(d);
         }},
        {"two-line angular", [=](bool c) {
           OdDb2LineAngularDimensionPtr d = OdDb2LineAngularDimension::createObject();
           d->setDatabaseDefaults(db.get());
           d->setXLine1Start(at(c, -5, 0));
           d->setXLine1End(at(c, 5, 0));
           d->setXLine2Start(at(c, 0, -5));
           d->setXLine2End(at(c, 0, 5));
           // The two lines cross at the origin and form four sectors; (3, 3) lies in the one where
           // x and y are both positive. With coincident points both lines have no length and so no
           // direction.
           d->setArcPoint(at(c, 3, 3));
           return OdDbDimensionPtr(d);
         }},
        {"arc length", [=](bool c) {
           OdDbArcDimensionPtr d = OdDbArcDimension::createObject();
           d->setDatabaseDefaults(db.get());
           d->setCenterPoint(at(c, 0, 0));
           d->setXLine1Point(at(c, 10, 0));
           d->setXLine2Point(at(c, 0, 10));
           // About 12.02 from the centre, so the dimension arc lies outside the measured quarter
           // circle of radius 10.
           d->setArcPoint(at(c, 8.5, 8.5));
           return OdDbDimensionPtr(d);
         }},
    };
  }

  // Rebuilds the dimension (in model space); true when a block was built. Every line, arc,
  // solid, insert and text it holds has finite points.
  bool rebuildsSoundly(OdDbDimension* dim)
  {
    // Starts false, so a recompute that throws is recorded as a failure and then leaves through
    // the early return below.
    bool built = false;
    EXPECT_NO_THROW(built = odDimRecomputeBlock(dim, true));
    if (!built) return false;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(dim->blockId().openObject().get());
    EXPECT_FALSE(block.isNull());
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value, so
    // the null block needs its own return.
    if (block.isNull()) return false;
    int entities = 0;
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step(), ++entities) {
      OdDbEntityPtr e = it->entity();
      // An entity of a class not named in this chain, such as a definition point, is counted but
      // not examined.
      if (OdDbLinePtr line = OdDbLine::castFrom(e.get()); !line.isNull()) {
        EXPECT_TRUE(finite(line->startPoint()) && finite(line->endPoint()));
      } else if (OdDbArcPtr arc = OdDbArc::castFrom(e.get()); !arc.isNull()) {
        EXPECT_TRUE(finite(arc->center()) && std::isfinite(arc->radius()) && std::isfinite(arc->startAngle()) &&
                    std::isfinite(arc->endAngle()));
      } else if (OdDbSolidPtr solid = OdDbSolid::castFrom(e.get()); !solid.isNull()) {
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(finite(solid->getPointAt(i)));
      } else if (OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(e.get()); !ref.isNull()) {
        EXPECT_TRUE(finite(ref->position()));
        EXPECT_FALSE(ref->blockTableRecord().isErased()) << "an insert of an erased arrowhead block";
      } else if (OdDbMTextPtr text = OdDbMText::castFrom(e.get()); !text.isNull()) {
        EXPECT_TRUE(finite(text->location()));
      }
    }
    // An empty block is a failure even though the recompute reported success.
    EXPECT_GT(entities, 0);
    return true;
  }
};

TEST_F(BadInputRecomputeTest, EveryKindBuildsOrDeclinesOnBadInput)
{
  OdDbObjectId gone;
  odDbGetArrowheadBlockId(gone, OD_T("_Open"), db.get());
  // A null id would make the arrowhead variants set no block at all instead of an erased one.
  ASSERT_FALSE(gone.isNull());
  OdDbObjectPtr record = gone.openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(record.isNull());
  record->erase();
  // Ends the write access before the rebuilds below come to look at the record. The id in gone
  // stays non-null and still names the erased record.
  record.release();

  struct Variant
  {
    const char* name;
    bool coincident;
    std::function<void(OdDbDimension*)> apply;
  };
  const Variant kVariants[] = {
      {"coincident definition points", true, [](OdDbDimension*) {}},
      {"zero text height", false, zeroTextHeight},
      {"zero text height, coincident points", true, zeroTextHeight},
      {"an erased arrowhead block", false, [gone](OdDbDimension* d) { d->setDimblk(gone); }},
      {"an erased first arrowhead block", false,
       [gone](OdDbDimension* d) {
         // DIMBLK1 counts only while DIMSAH is on; without this the erased block would not be
         // used.
         d->setDimsah(true);
         d->setDimblk1(gone);
       }},
      {"huge DIMSCALE", false, [](OdDbDimension* d) { d->setDimscale(1e300); }},
      {"huge DIMSCALE, coincident points", true, [](OdDbDimension* d) { d->setDimscale(1e300); }},
  };
  // Nine kinds by seven variants give 63 rebuilds.
  for (const auto& [kind, make] : kinds()) {
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(std::string(kind) + ": " + v.name);
      // A new dimension for each variant keeps the overrides of one from leaking into the next.
      OdDbDimensionPtr dim = make(v.coincident);
      // Must come before the rebuild, since a dimension outside a database gets no block.
      appendToModelSpaceOf(db.get(), dim.get());
      try {
        v.apply(dim.get());
      } catch (const OdError& error) {
        // A setter that throws leaves the variant unapplied, so a rebuild would test nothing; the
        // failure is recorded and the loop goes on with the next variant.
        ADD_FAILURE() << "refused: " << int(error.code());
        continue;
      }
      const bool built = rebuildsSoundly(dim.get());
      // Sound input apart from the arrowhead or the text height builds a block.
      if (!v.coincident && std::string(v.name).find("DIMSCALE") == std::string::npos) {
        // Reached for three variants: the zero text height and the two erased arrowheads. The
        // exemption goes by the variant's name, so renaming one or adding another with DIMSCALE in
        // its name changes what is required here.
        EXPECT_TRUE(built);
      }
    }
  }
}

// Angles of nothing and of a whole turn: the three-point angular kind with both points on one
// ray and the arc length kind over a full circle or none.
TEST_F(BadInputRecomputeTest, AnglesOfNothingAndOfAWholeTurnBuild)
{
  {
    SCOPED_TRACE("three points on one ray");
    OdDb3PointAngularDimensionPtr d = OdDb3PointAngularDimension::createObject();
    d->setDatabaseDefaults(db.get());
    d->setCenterPoint(OdGePoint3d(0, 0, 0));
    d->setXLine1Point(OdGePoint3d(5, 0, 0));
    d->setXLine2Point(OdGePoint3d(8, 0, 0));
    // Off the shared ray, so the arc still has a radius (about 6.08) although the angle is 0.
    d->setArcPoint(OdGePoint3d(6, 1, 0));
    appendToModelSpaceOf(db.get(), d.get());
    EXPECT_TRUE(rebuildsSoundly(d.get()));
    EXPECT_TRUE(std::isfinite(d->measurement()));
  }
  {
    SCOPED_TRACE("two lines along one line");
    OdDb2LineAngularDimensionPtr d = OdDb2LineAngularDimension::createObject();
    d->setDatabaseDefaults(db.get());
    d->setXLine1Start(OdGePoint3d(-5, 0, 0));
    d->setXLine1End(OdGePoint3d(5, 0, 0));
    d->setXLine2Start(OdGePoint3d(-2, 0, 0));
    d->setXLine2End(OdGePoint3d(7, 0, 0));
    d->setArcPoint(OdGePoint3d(3, 3, 0));
    appendToModelSpaceOf(db.get(), d.get());
    // Parallel lines have no single crossing point, so the returned flag is ignored and declining
    // is accepted; a throw or non-finite geometry still fails.
    EXPECT_NO_THROW(rebuildsSoundly(d.get()));
  }
  for (const auto& [name, start, end] : {std::make_tuple("arc of nothing", 0.0, 0.0),
                                         std::make_tuple("arc of a whole turn", 0.0, 2 * kBadPi),
                                         std::make_tuple("partial arc of a whole turn", 1.0, 1.0 + 2 * kBadPi)}) {
    SCOPED_TRACE(name);
    OdDbArcDimensionPtr d = OdDbArcDimension::createObject();
    d->setDatabaseDefaults(db.get());
    d->setCenterPoint(OdGePoint3d(0, 0, 0));
    d->setXLine1Point(OdGePoint3d(10 * std::cos(start), 10 * std::sin(start), 0));
    // For a whole turn, sin(2 * pi) in doubles is about -2.4e-16, so this point misses the first
    // by some 2.4e-15; for the arc of nothing the two are exactly equal.
    d->setXLine2Point(OdGePoint3d(10 * std::cos(end), 10 * std::sin(end), 0));
    // Half a radian past the start at radius 12, for a start of 0 about (10.53, 5.75), which keeps
    // it clear of both end points.
    d->setArcPoint(OdGePoint3d(12 * std::cos(start + 0.5), 12 * std::sin(start + 0.5), 0));
    // True only for the third case, whose parameters run from 1 to about 7.28; the exact
    // comparison holds because the starts are literals.
    if (start != 0.0) {
      d->setIsPartial(true);
      d->setArcStartParam(start);
      d->setArcEndParam(end);
    }
    appendToModelSpaceOf(db.get(), d.get());
    EXPECT_TRUE(rebuildsSoundly(d.get()));
    EXPECT_TRUE(std::isfinite(d->measurement()));
  }
}

// A dimension outside any database gets no block: the rebuild says so.
TEST_F(BadInputRecomputeTest, ADimensionWithoutADatabaseReportsNoBlock)
{
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(10, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(0, 5, 0));
  // Neither setDatabaseDefaults nor an append has been called, and this confirms that no database
  // came in some other way.
  ASSERT_EQ(nullptr, dim->database());
  // Starts true, so the check for false passes only if the recompute really returned false.
  bool built = true;
  EXPECT_NO_THROW(built = odDimRecomputeBlock(dim.get(), true));
  EXPECT_FALSE(built);
  EXPECT_TRUE(dim->blockId().isNull());
}

}  // namespace
