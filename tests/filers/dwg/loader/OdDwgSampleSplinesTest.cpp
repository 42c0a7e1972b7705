// The splines of the sample drawings of every DWG release: each loads with its control or fit
// data, and its fields written again (the file's filer kind and release) read back the same.
#include <filesystem>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbSpline.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeKnotVector.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// A spline's values copied out, so that the written and the reread spline are compared without
// either being asked again.
struct SplineData
{
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points, fitPoints;
  OdGeDoubleArray knots, weights;
  double controlPtTol = 0.0, knotTol = 0.0;
};

SplineData dataOf(const OdDbSpline* spline)
{
  SplineData d;
  spline->getNurbsData(d.degree, d.rational, d.closed, d.periodic, d.points, d.knots, d.weights, d.controlPtTol,
                       d.knotTol);
  // A spline without fit points leaves the list empty, and two empty lists compare equal.
  for (int i = 0; i < spline->numFitPoints(); ++i) {
    OdGePoint3d p;
    spline->getFitPointAt(i, p);
    d.fitPoints.append(p);
  }
  return d;
}

// Points are compared within the tolerance of isEqualTo(), knots exactly, weights by their count.
// The size checks are assertions because the loops index both arrays by the length of the first. A
// failed one leaves only this helper, and the caller goes on with the next spline.
void expectSame(const SplineData& a, const SplineData& b)
{
  EXPECT_EQ(a.degree, b.degree);
  EXPECT_EQ(a.rational, b.rational);
  EXPECT_EQ(a.closed, b.closed);
  ASSERT_EQ(a.points.size(), b.points.size());
  for (unsigned i = 0; i < a.points.size(); ++i) EXPECT_TRUE(a.points[i].isEqualTo(b.points[i])) << i;
  ASSERT_EQ(a.knots.size(), b.knots.size());
  for (unsigned i = 0; i < a.knots.size(); ++i) EXPECT_EQ(a.knots[i], b.knots[i]) << i;
  EXPECT_EQ(a.weights.size(), b.weights.size());
  ASSERT_EQ(a.fitPoints.size(), b.fitPoints.size());
  for (unsigned i = 0; i < a.fitPoints.size(); ++i) EXPECT_TRUE(a.fitPoints[i].isEqualTo(b.fitPoints[i])) << i;
}
}  // namespace

// No file is saved here: each spline writes its fields to a filer in memory and a new spline reads
// them from it, so a difference points to the field code and not to the file around it.
TEST_F(DwgWriterTest, SampleSplinesLoadAndFileTheirFieldsBack)
{
  MC_REQUIRE_DATA();
  int splines = 0, files = 0;
  for (const char* name : {"dwg/r2000/Spline.dwg", "dwg/r2004/Spline.dwg", "dwg/r2010/Spline.dwg",
                           "dwg/r2000/entities-3d.dwg", "dwg/r13/example_r13.dwg", "dwg/r14/example_r14.dwg"}) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(mc_data_path(name))) continue;
    ++files;
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(loaded.db()->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbSplinePtr spline = OdDbSpline::castFrom(it->entity().get());
      if (spline.isNull()) continue;
      ++splines;
      // Either kind of data is enough, but fit data needs at least two points to describe a curve.
      EXPECT_TRUE(spline->numControlPoints() > 0 || spline->numFitPoints() > 1);
      OdStaticRxObject<OdDbDwgMemoryFiler> filer;
      filer.setDatabase(loaded.db());
      spline->writeDwgFields(&filer);
      // One filer serves both directions. Without going back to its start, the read would begin
      // where the writing ended.
      filer.rewind();
      OdDbSplinePtr back = OdDbSpline::createObject();
      loaded.add(back.get());
      ASSERT_EQ(eOk, back->readDwgFields(&filer));
      expectSame(dataOf(spline.get()), dataOf(back.get()));
    }
  }
  if (files == 0) GTEST_SKIP() << "none of the sample drawings with splines is there";
  // A sample without splines passes its loop unchecked, so at least one must turn up over all the
  // files.
  EXPECT_LT(0, splines);
  std::printf("splines: %d\n", splines);
}
