// The helix: its defaults, the fit points its parameters give, the setters' rules, transforms,
// explode, DWG and DXF filing, and the spline it becomes in DXF of releases 13 and 14.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include "database/entities/OdDbHelix.h"
#include "database/entities/OdDbHelixImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbHelixTestFile {

namespace {
OdResult codeOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

void expectNear(const OdGePoint3d& want, const OdGePoint3d& got)
{
  EXPECT_NEAR(want.x, got.x, 1e-9);
  EXPECT_NEAR(want.y, got.y, 1e-9);
  EXPECT_NEAR(want.z, got.z, 1e-9);
}

class HelixTest : public DbModuleTest
{
protected:
  TestDatabase db{true};

  OdDbHelixPtr resident()
  {
    OdDbHelixPtr helix = OdDbHelix::createObject();
    db.add(helix.get());
    return helix;
  }
  // Base at the origin, start (1, 0, 0), top radius 1, one turn of height 1, defined.
  OdDbHelixPtr unitHelix()
  {
    OdDbHelixPtr helix = resident();
    helix->setStartPoint(OdGePoint3d(1, 0, 0));
    helix->createHelix();
    return helix;
  }
  std::string dxfOf(const OdDbHelix* helix, int version = 29)
  {
    TestFiling out = makeAsciiFiling(version);
    helix->writeDxfFields(out.filer.get());
    return groupList(out.bytes());
  }
};
}  // namespace

TEST_F(HelixTest, NewHelixDefaultsAndNoCurveUntilDefined)
{
  OdDbHelixPtr helix = resident();
  EXPECT_EQ(OdGePoint3d(0, 0, 0), helix->axisPoint());
  EXPECT_EQ(OdGePoint3d(0, 0, 0), helix->startPoint());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), helix->axisVector());
  EXPECT_EQ(1.0, helix->topRadius());
  EXPECT_EQ(1.0, helix->turns());
  EXPECT_EQ(1.0, helix->turnHeight());
  EXPECT_TRUE(helix->twist());
  EXPECT_EQ(OdDbHelix::kTurnHeight, helix->constrain());
  const OdDbHelixImpl* impl = static_cast<const OdDbHelixImpl*>(OdDbObjectImpl::getImpl(helix.get()));
  EXPECT_EQ(27, impl->m_majorRelease);
  EXPECT_EQ(1, impl->m_maintRelease);
  // Not defined: the parameters change, the spline's two default fit points stay.
  helix->setTurns(3.0);
  EXPECT_EQ(2, helix->numFitPoints());
  helix->setTurns(1.0);
  helix->setStartPoint(OdGePoint3d(1, 0, 0));
  helix->createHelix();
  EXPECT_EQ(9, helix->numFitPoints());
  helix->setTurns(2.5);
  EXPECT_EQ(21, helix->numFitPoints());
  EXPECT_EQ(OdDbHelix::desc(), helix->isA());
  EXPECT_TRUE(helix->isA()->isDerivedFrom(OdDbSpline::desc()));
}

TEST_F(HelixTest, FitPointsRunAroundTheAxis)
{
  OdDbHelixPtr helix = unitHelix();
  ASSERT_EQ(9, helix->numFitPoints());
  OdGePoint3d p;
  ASSERT_EQ(eOk, helix->getFitPointAt(0, p));
  expectNear(OdGePoint3d(1, 0, 0), p);
  ASSERT_EQ(eOk, helix->getFitPointAt(2, p));
  expectNear(OdGePoint3d(0, 1, 0.25), p);
  ASSERT_EQ(eOk, helix->getFitPointAt(8, p));
  expectNear(OdGePoint3d(1, 0, 1), p);
  EXPECT_DOUBLE_EQ(1.0, helix->height());
  EXPECT_DOUBLE_EQ(1.0, helix->baseRadius());
  EXPECT_DOUBLE_EQ(0.0, helix->taper());
  // One turn of radius 1 rising 1 is sqrt((2 pi)^2 + 1) long; the spline through eight points
  // a turn comes within a few thousandths.
  EXPECT_NEAR(std::sqrt(4.0 * M_PI * M_PI + 1.0), helix->length(), 1e-2);
  // Left-handed: the mirror in the frame's XZ plane.
  helix->setTwist(false);
  ASSERT_EQ(eOk, helix->getFitPointAt(2, p));
  expectNear(OdGePoint3d(0, -1, 0.25), p);
}

TEST_F(HelixTest, SettersKeepWhatTheRuleFixes)
{
  OdDbHelixPtr helix = unitHelix();
  EXPECT_EQ(eInvalidInput, codeOf([&] { helix->setAxisVector(OdGeVector3d()); }));
  // Constraint 1: a negative height reverses the axis and sets the turn height.
  helix->setConstrain(OdDbHelix::kTurns);
  helix->setTurns(2.0);
  helix->setHeight(-2.0);
  EXPECT_EQ(OdGeVector3d(0, 0, -1), helix->axisVector());
  EXPECT_DOUBLE_EQ(1.0, helix->turnHeight());
  EXPECT_DOUBLE_EQ(2.0, helix->turns());
  // Constraint 0: turns 4 keeps the turn height, the height doubles.
  helix->setConstrain(OdDbHelix::kTurnHeight);
  helix->setTurns(4.0);
  EXPECT_DOUBLE_EQ(4.0, helix->height());
  EXPECT_DOUBLE_EQ(1.0, helix->turnHeight());
  // Constraint 2: the height stays and the turn height halves.
  helix->setConstrain(OdDbHelix::kHeight);
  helix->setTurns(8.0);
  EXPECT_DOUBLE_EQ(4.0, helix->height());
  EXPECT_DOUBLE_EQ(0.5, helix->turnHeight());
  // setTurnHeight keeps the height but under constraint 1.
  helix->setTurnHeight(2.0);
  EXPECT_DOUBLE_EQ(2.0, helix->turns());
  helix->setConstrain(OdDbHelix::kTurns);
  helix->setTurnHeight(3.0);
  EXPECT_DOUBLE_EQ(2.0, helix->turns());
  // setHeight with nothing to divide by.
  helix->setTurnHeight(0.0);
  helix->setConstrain(OdDbHelix::kTurnHeight);
  EXPECT_EQ(eNotApplicable, codeOf([&] { helix->setHeight(1.0); }));
  // More fit points than 32 bits count.
  EXPECT_EQ(eAnArithmeticOverflow, codeOf([&] { helix->setTurns(1e12); }));
  // The start point is projected onto the base plane; the base radius scales it.
  OdDbHelixPtr other = unitHelix();
  other->setStartPoint(OdGePoint3d(2, 0, 5));
  EXPECT_EQ(OdGePoint3d(2, 0, 0), other->startPoint());
  other->setBaseRadius(3.0);
  EXPECT_EQ(OdGePoint3d(3, 0, 0), other->startPoint());
  other->setAxisPoint(OdGePoint3d(0, 0, 1));
  EXPECT_EQ(OdGePoint3d(3, 0, 1), other->startPoint());
  other->setAxisPoint(OdGePoint3d(0, 0, 2), false);
  EXPECT_EQ(OdGePoint3d(3, 0, 1), other->startPoint());
}

TEST_F(HelixTest, TransformsMirrorAndExplode)
{
  OdDbHelixPtr helix = unitHelix();
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, helix->transformBy(OdGeMatrix3d::scaling(1, 2, 1)));
  ASSERT_EQ(eOk, helix->transformBy(OdGeMatrix3d::scaling(2.0)));
  EXPECT_DOUBLE_EQ(2.0, helix->turnHeight());
  EXPECT_DOUBLE_EQ(2.0, helix->topRadius());
  EXPECT_EQ(OdGePoint3d(2, 0, 0), helix->startPoint());
  OdGePoint3d p;
  ASSERT_EQ(eOk, helix->getFitPointAt(8, p));
  expectNear(OdGePoint3d(2, 0, 2), p);
  ASSERT_EQ(eOk, helix->transformBy(
                     OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis))));
  EXPECT_FALSE(helix->twist());
  helix->setColorIndex(3);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, helix->explode(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbSplinePtr spline = OdDbSpline::castFrom(parts[0].get());
  ASSERT_FALSE(spline.isNull());
  EXPECT_EQ(OdDbSpline::desc(), spline->isA());
  EXPECT_EQ(3, spline->colorIndex());
  EXPECT_EQ(helix->numFitPoints(), spline->numFitPoints());
  OdGePoint3d a, b;
  helix->getEndPoint(a);
  spline->getEndPoint(b);
  expectNear(a, b);
}

TEST_F(HelixTest, DwgAndDxfFilingKeepTheParameters)
{
  OdDbHelixPtr helix = unitHelix();
  helix->setTopRadius(2.0);
  helix->setTurns(3.0);
  helix->setTwist(false);
  helix->setConstrain(OdDbHelix::kHeight);
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setDatabase(db.database());
  helix->writeDwgFields(&filer);
  filer.rewind();
  OdDbHelixPtr back = resident();
  ASSERT_EQ(eOk, back->readDwgFields(&filer));
  EXPECT_DOUBLE_EQ(2.0, back->topRadius());
  EXPECT_DOUBLE_EQ(3.0, back->turns());
  EXPECT_FALSE(back->twist());
  EXPECT_EQ(OdDbHelix::kHeight, back->constrain());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), back->startPoint());
  EXPECT_EQ(helix->numFitPoints(), back->numFitPoints());
  // Read from a file the helix is defined: a change rebuilds the curve.
  back->setTurns(1.0);
  EXPECT_EQ(9, back->numFitPoints());

  const std::string out = dxfOf(helix.get());
  EXPECT_NE(std::string::npos, out.find("100=AcDbHelix 90=27 91=1 10=0.0 20=0.0 30=0.0 11=1.0 21=0.0 31=0.0 "
                                        "12=0.0 22=0.0 32=1.0 40=2.0 41=3.0 42=1.0 290=0 280=2"))
      << out;
  TestFiling written = makeAsciiFiling(29);
  helix->writeDxfFields(written.filer.get());
  OdDbHelixPtr fromDxf = resident();
  ASSERT_EQ(eOk, readDxfFieldsText(fromDxf.get(), written.bytes()));
  EXPECT_DOUBLE_EQ(2.0, fromDxf->topRadius());
  EXPECT_FALSE(fromDxf->twist());
  EXPECT_EQ(helix->numFitPoints(), fromDxf->numFitPoints());
  fromDxf->setTurns(1.0);
  EXPECT_EQ(9, fromDxf->numFitPoints());
}

TEST_F(HelixTest, DxfOfReleases13And14WritesTheSpline)
{
  OdDbHelixPtr helix = unitHelix();
  const OdDbObjectId id = helix->objectId();
  OdDbObjectImpl::getImpl(helix.get())->prepareForSave(helix.get(), 0, 21);
  OdDbObjectImpl::getImpl(helix.get())->prepareForSave(helix.get(), 1, 23);
  EXPECT_EQ(OdDbHelix::desc(), id.openObject()->isA());
  OdDbObjectImpl::getImpl(helix.get())->prepareForSave(helix.get(), 1, 21);
  OdDbObjectPtr replaced = id.openObject();
  ASSERT_FALSE(replaced.isNull());
  EXPECT_EQ(OdDbSpline::desc(), replaced->isA());
  EXPECT_EQ(9, OdDbSpline::castFrom(replaced.get())->numFitPoints());
}

}  // namespace odDbHelixTestFile
}  // namespace
