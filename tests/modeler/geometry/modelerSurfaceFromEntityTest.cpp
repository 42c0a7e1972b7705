// Surfaces made of entities: an entity with a thickness becomes the extruded surface its
// thickness sweeps (the modeler's sheet of a line, an arc or a circle), a planar one without a
// thickness its plane surface. Revolved and swept surfaces are made of given ACIS data (the
// modeler revolves and sweeps nothing), keep their construction data through a move and filing.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSolid.h"
#include "database/modeler/OdDbExtrudedSurface.h"
#include "database/modeler/OdDbExtrudedSurfaceImpl.h"
#include "database/modeler/OdDbPlaneSurface.h"
#include "database/modeler/OdDbRevolvedSurface.h"
#include "database/modeler/OdDbRevolvedSurfaceImpl.h"
#include "database/modeler/OdDbSweptSurface.h"
#include "database/modeler/OdDbSweptSurfaceImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "database/modeler/OdDbSurfaceProfile.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "frontend/kit.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "geometry/OdGeExtents3d.h"

namespace {

// Makes surfaces from small entities of known size and compares area, extents and construction
// data with values worked out by hand. The first tests let the modeler build the body from a
// thickness or a sweep vector. The revolved and swept tests borrow the ACIS data of a cylinder
// sheet instead, then move the surface and send it through a DWG filer. Creators mostly return
// their code while setters throw it, so a helper turns a thrown error into a code to compare. Each
// test makes its own kit before any entity.
const double kPi = 3.14159265358979323846;

// The centre (1, 2, 3) lies off the origin so that a lost or doubled move shows in the extents.
// With radius 1 the sheet swept by a thickness t has the area 2 x pi x |t|.
OdDbEntityPtr circle(double thickness, const OdGeVector3d& normal = OdGeVector3d::kZAxis)
{
  OdDbCirclePtr made = OdDbCircle::createObject();
  made->setCenter(OdGePoint3d(1, 2, 3));
  made->setRadius(1);
  made->setNormal(normal);
  made->setThickness(thickness);
  return made;
}

// Runs from the default start at the origin to (3, 0, 0), so a thickness of 1 either way gives an
// area of 3.
OdDbEntityPtr line(double thickness)
{
  OdDbLinePtr made = OdDbLine::createObject();
  made->setEndPoint(OdGePoint3d(3, 0, 0));
  made->setThickness(thickness);
  return made;
}

// Goes from (2, 0, 0) to (0, 2, 0) about the origin; its length is 2 x pi / 2 = pi.
OdDbEntityPtr quarterArc(double thickness)
{
  OdDbArcPtr made = OdDbArc::createObject();
  made->setRadius(2);
  made->setStartAngle(0);
  made->setEndAngle(kPi / 2);
  made->setThickness(thickness);
  return made;
}

// Gives the code of an OdError thrown by the call, or eOk when it returns normally. What the call
// itself returns is dropped, so only a throw counts; exceptions of other types pass through.
OdResult raised(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

TEST(SurfaceFromEntity, AThicknessSweepsAnExtrudedSurfaceAndAPlanarEntityGivesAPlaneSurface)
{
  FrontEndKit kit;
  // For a refused row only the result counts: the loop goes on to the next row before it looks at
  // the class, sweep, area or box.
  struct Case
  {
    const char* what;
    std::function<OdDbEntityPtr()> entity;
    OdResult result;
    bool extruded;
    OdGeVector3d sweep;
    double area;
    OdGePoint3d low, high;
  };
  // Worked for the first rows: thickness 2 about z gives 2 x pi x 1 x 2 = 4 pi and z from 3 to 5;
  // thickness -2 gives the same area and z from 1 to 3, as the sweep runs down from the centre.
  // About x the sheet spans x 1 to 2 and the circle lies in y and z. The quarter arc gives pi x 1.
  // A thickness of 0.9e-8 counts as none, so the circle becomes a disc of area pi.
  const Case cases[] = {
      {"circle of thickness 2", [] { return circle(2); }, eOk, true, OdGeVector3d(0, 0, 2), 4 * kPi, {0, 1, 3}, {2, 3, 5}},
      {"circle of thickness -2", [] { return circle(-2); }, eOk, true, OdGeVector3d(0, 0, -2), 4 * kPi, {0, 1, 1}, {2, 3, 3}},
      {"circle about x", [] { return circle(1, OdGeVector3d::kXAxis); }, eOk, true, OdGeVector3d(1, 0, 0), 2 * kPi, {1, 1, 2}, {2, 3, 4}},
      {"line of thickness -1", [] { return line(-1); }, eOk, true, OdGeVector3d(0, 0, -1), 3, {0, 0, -1}, {3, 0, 0}},
      {"quarter arc", [] { return quarterArc(1); }, eOk, true, OdGeVector3d(0, 0, 1), kPi, {0, 0, 0}, {2, 2, 1}},
      {"circle without thickness", [] { return circle(0); }, eOk, false, OdGeVector3d(), kPi, {0, 1, 3}, {2, 3, 3}},
      {"thickness below 1e-8", [] { return circle(0.9e-8); }, eOk, false, OdGeVector3d(), kPi, {0, 1, 3}, {2, 3, 3}},
      {"a point, no profile a surface keeps", [] {
         OdDbPointPtr point = OdDbPoint::createObject();
         point->setThickness(1);
         return OdDbEntityPtr(point);
       }, eInvalidInput, true, OdGeVector3d(), 0, {}, {}},
      {"a line without thickness bounds nothing", [] { return line(0); }, eNotImplementedYet, false, OdGeVector3d(), 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbEntityPtr entity = c.entity();
    // A colour other than the default, to show below that the surface takes over the entity's
    // properties.
    entity->setColorIndex(3);
    OdDbSurfacePtr surface;
    ASSERT_EQ(c.result, odDbCreateSurfaceFromEntity(entity.get(), surface));
    if (c.result != eOk) {
      // On failure the output pointer stays null, so a caller can test either it or the code.
      EXPECT_TRUE(surface.isNull());
      continue;
    }
    ASSERT_FALSE(surface.isNull());
    EXPECT_EQ(3, surface->colorIndex());
    OdDbExtrudedSurfacePtr extruded = OdDbExtrudedSurface::castFrom(surface.get());
    // The two checks together demand one class and exclude the other: an extruded surface where
    // there is a thickness, a plane surface where there is none.
    EXPECT_EQ(c.extruded, !extruded.isNull());
    EXPECT_EQ(!c.extruded, !OdDbPlaneSurface::castFrom(surface.get()).isNull());
    if (c.extruded) {
      EXPECT_TRUE(extruded->sweepVec().isEqualTo(c.sweep, OdGeTolerance{1e-12, 1e-12}));
      // The profile kept is a copy of the entity.
      OdDbEntityPtr profile = readImpl(extruded.get())->m_sweepEntity.entity(nullptr);
      ASSERT_FALSE(profile.isNull());
      EXPECT_EQ(entity->isA(), profile->isA());
    }
    const OdModelerGeometry* body = readImpl(surface.get())->modeler();
    ASSERT_NE(nullptr, body);
    // The tolerance is relative, 0.2 percent of the expected area: about 0.025 for 4 pi and 0.006
    // for pi.
    double area = 0;
    ASSERT_EQ(eOk, body->getArea(area));
    // Exact, or within the mesh of a partial cylinder.
    EXPECT_NEAR(c.area, area, 2e-3 * c.area);
    OdGeExtents3d box;
    ASSERT_EQ(eOk, surface->getGeomExtents(box));
    EXPECT_TRUE(box.minPoint().isEqualTo(c.low, OdGeTolerance{1e-6, 1e-6})) << box.minPoint().x << " " << box.minPoint().y << " " << box.minPoint().z;
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.high, OdGeTolerance{1e-6, 1e-6})) << box.maxPoint().x << " " << box.maxPoint().y << " " << box.maxPoint().z;
  }
  OdDbSurfacePtr none;
  EXPECT_EQ(eInvalidInput, odDbCreateSurfaceFromEntity(nullptr, none));
}

TEST(SurfaceFromEntity, TheThicknessVectorIsTheNormalTimesTheThickness)
{
  FrontEndKit kit;
  OdGeVector3d vector;
  // The product keeps the sign: y axis times -3 is (0, -3, 0).
  EXPECT_TRUE(odDbThicknessVector(circle(-3, OdGeVector3d::kYAxis).get(), vector));
  EXPECT_EQ(OdGeVector3d(0, -3, 0), vector);
  // A new solid has a thickness property with the value zero, which is answered with false, the
  // same as no thickness at all.
  OdDbSolidPtr solid = OdDbSolid::createObject();
  vector = OdGeVector3d();
  EXPECT_FALSE(odDbThicknessVector(solid.get(), vector));
  EXPECT_TRUE(vector.isZeroLength());
  // An ellipse has no thickness: the vector stays as it was given.
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // A non-zero start value, so that a function which cleared the vector before answering false
  // would be noticed.
  vector = OdGeVector3d(1, 1, 1);
  EXPECT_FALSE(odDbThicknessVector(ellipse.get(), vector));
  EXPECT_EQ(OdGeVector3d(1, 1, 1), vector);
}

TEST(SurfaceFromEntity, AnExtrudedSurfaceIsMadeOfItsAcisDataWhenGivenAndStaysAsItWasOnFailure)
{
  FrontEndKit kit;
  // One surface takes all the refused calls and then the good one, which shows that the failures
  // neither fill it nor spoil it for later use.
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
  OdDbEntityPtr profile = circle(0);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // An ellipse is accepted as input but not modelled, hence eNotImplementedYet. A null profile or
  // a zero vector further down is eInvalidInput.
  EXPECT_EQ(eNotImplementedYet, surface->createExtrudedSurface(ellipse.get(), OdGeVector3d(0, 0, 1), SweepOptionsRecord()));
  // A circle swept off its axis is not made: the surface keeps nothing.
  EXPECT_EQ(eNotImplementedYet, surface->createExtrudedSurface(profile.get(), OdGeVector3d(1, 0, 1), SweepOptionsRecord()));
  EXPECT_FALSE(readImpl(surface.get())->acisData().present);
  EXPECT_TRUE(surface->sweepVec().isZeroLength());
  EXPECT_EQ(eInvalidInput, surface->createExtrudedSurface(profile.get(), OdGeVector3d(), SweepOptionsRecord()));
  EXPECT_EQ(eInvalidInput, surface->createExtrudedSurface(nullptr, OdGeVector3d(0, 0, 1), SweepOptionsRecord()));
  const std::string garbage = "not ACIS data";
  // Profile and vector would do for a modelled sheet, so the failure comes from the given text:
  // once data are passed, they are used and there is no falling back on the modeler.
  EXPECT_EQ(eGeneralModelingFailure, surface->createExtrudedSurface(profile.get(), OdGeVector3d(0, 0, 1), SweepOptionsRecord(), &garbage));
  // The body of another surface's data, as given.
  OdDbSurfacePtr made;
  ASSERT_EQ(eOk, odDbCreateSurfaceFromEntity(circle(2).get(), made));
  const std::string data = readImpl(made.get())->acisData().data;
  // The vector says 5 but the data are of a sheet of height 2. The area below is 4 pi, not 10 pi,
  // so given data are taken as the body without being matched to the vector.
  ASSERT_EQ(eOk, surface->createExtrudedSurface(profile.get(), OdGeVector3d(0, 0, 5), SweepOptionsRecord(), &data));
  EXPECT_EQ(OdGeVector3d(0, 0, 5), surface->sweepVec());
  double area = 0;
  ASSERT_EQ(eOk, readImpl(surface.get())->modeler()->getArea(area));
  EXPECT_NEAR(4 * kPi, area, 1e-9);
}

TEST(SurfaceFromEntity, TheSettersMakeTheBodyAgainFromTheProfileWhereTheSurfaceWasMoved)
{
  FrontEndKit kit;
  OdDbSurfacePtr made;
  ASSERT_EQ(eOk, odDbCreateSurfaceFromEntity(circle(2).get(), made));
  // A second pointer to the same object, not a copy; what the setters change is also seen through
  // the first.
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::castFrom(made.get());
  ASSERT_FALSE(surface.isNull());
  // Fetches the body on each call, because a setter may have replaced it since the last one.
  auto area = [&]() {
    double value = 0;
    EXPECT_EQ(eOk, readImpl(surface.get())->modeler()->getArea(value));
    return value;
  };
  auto box = [&]() {
    OdGeExtents3d extents;
    EXPECT_EQ(eOk, surface->getGeomExtents(extents));
    return extents;
  };
  // Keeps the direction and changes the length: 2 x pi x 1 x 5 = 10 pi.
  surface->setHeight(5);
  EXPECT_EQ(OdGeVector3d(0, 0, 5), surface->sweepVec());
  EXPECT_NEAR(10 * kPi, area(), 1e-9);
  // A vector of no length, or a taper the modeler does not make: raised, the surface unchanged.
  EXPECT_EQ(eInvalidInput, raised([&] { surface->setSweepVec(OdGeVector3d()); }));
  SweepOptionsRecord tapered;
  tapered.setReal(45, 0.1);
  // Setters have no return value, so the modeler's code arrives as an exception. The vector and
  // area checks below show that the old body and the old construction data both survive it.
  EXPECT_EQ(eNotImplementedYet, raised([&] { surface->setSweepOptions(tapered); }));
  EXPECT_EQ(eNotImplementedYet, raised([&] { surface->setSweepVecAndOptions(OdGeVector3d(0, 0, 1), tapered); }));
  EXPECT_EQ(OdGeVector3d(0, 0, 5), surface->sweepVec());
  EXPECT_NEAR(10 * kPi, area(), 1e-9);
  // Moved and turned, the profile and the vector go along: a new height sweeps from there.
  ASSERT_EQ(eOk, surface->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)) *
                                      OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis)));
  // The matrix turns first and then shifts, taking (x, y, z) to (x + 10, -z, y). The vector only
  // turns, (0, 0, 5) to (0, -5, 0), while the profile's centre (1, 2, 3) goes to (11, -3, 2).
  EXPECT_TRUE(surface->sweepVec().isEqualTo(OdGeVector3d(0, -5, 0), OdGeTolerance{1e-12, 1e-12}));
  OdDbCirclePtr profile = OdDbCircle::castFrom(surface->sweepEntity().get());
  ASSERT_FALSE(profile.isNull());
  EXPECT_TRUE(profile->center().isEqualTo(OdGePoint3d(11, -3, 2), OdGeTolerance{1e-12, 1e-12}));
  // Taken before the height changes, to show that the end at the profile stays put.
  const OdGeExtents3d before = box();
  // Sweeping now runs along -y from the profile at y = -3, so height 1 spans y from -4 to -3,
  // where height 5 reached -8. The upper corner (12, -3, 3) is common to both. Had the profile not
  // moved along, the new sheet would stand at the old place.
  surface->setHeight(1);
  EXPECT_NEAR(2 * kPi, area(), 1e-9);
  const OdGeExtents3d after = box();
  EXPECT_TRUE(after.minPoint().isEqualTo(OdGePoint3d(10, -4, 1), OdGeTolerance{1e-6, 1e-6}));
  EXPECT_TRUE(after.maxPoint().isEqualTo(OdGePoint3d(12, -3, 3), OdGeTolerance{1e-6, 1e-6}));
  EXPECT_TRUE(before.maxPoint().isEqualTo(after.maxPoint(), OdGeTolerance{1e-6, 1e-6}));
}

// The ACIS data of a cylinder sheet, for surfaces made of given data.
std::string sheetData()
{
  OdDbSurfacePtr made;
  // EXPECT and not ASSERT, since gtest's fatal checks work only in functions returning void. The
  // run goes on after a failure, which is why the next line tests for null.
  EXPECT_EQ(eOk, odDbCreateSurfaceFromEntity(circle(2).get(), made));
  return made.isNull() ? std::string() : readImpl(made.get())->acisData().data;
}

// The surface written to DWG fields and read into a new one of its class.
OdDbSurfacePtr throughDwg(const OdDbSurface* surface)
{
  // One filer serves both ways, so the reader sees the same kind and version as the writer.
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setFilerKind(OdDbFiler::kFileFiler);
  filer.setVersion(25);
  surface->writeDwgFields(&filer);
  // Back to the first field; otherwise reading would start behind the last one written.
  filer.rewind();
  // Made from the runtime class of the source, so a revolved surface comes back as one although
  // the function handles only the base class.
  OdDbSurfacePtr back = OdDbSurface::castFrom(surface->isA()->createInstance().get());
  EXPECT_EQ(eOk, back->readDwgFields(&filer));
  return back;
}

const OdGeTolerance kTight{1e-12, 1e-12};
// The right-hand factor applies first: a quarter turn about x, then 10 along x, so (x, y, z)
// becomes (x + 10, -z, y). The moved positions expected below follow from this.
const OdGeMatrix3d kMove = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)) * OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis);

// Compares all 16 entries, the bottom row included, with an absolute tolerance.
bool sameMatrix(const OdGeMatrix3d& a, const OdGeMatrix3d& b)
{
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(a.entry[i][j] - b.entry[i][j]) > 1e-12) return false;
  return true;
}

TEST(SurfaceFromEntity, ARevolvedSurfaceKeepsItsAxisAndProfileThroughAMoveAndFiling)
{
  FrontEndKit kit;
  OdDbRevolvedSurfacePtr surface = OdDbRevolvedSurface::createObject();
  const OdDbEntityPtr profile = line(0);
  OdDbRevolveOptions options;
  // Values unlike the defaults, so that finding them again after filing proves they were written
  // and read.
  options.twistAngle = 0.25;
  options.closeToAxis = true;
  const OdGePoint3d point(0, 0, 1);
  // The modeler revolves nothing; no profile or no axis is refused: the surface keeps nothing.
  EXPECT_EQ(eNotImplementedYet, surface->createRevolvedSurface(profile.get(), point, OdGeVector3d::kZAxis, kPi, 0.5, options));
  // Bad arguments are thrown by this creator, while the modeler's refusal above is returned. The
  // swept and extruded creators return both.
  EXPECT_EQ(eInvalidInput, raised([&] { surface->createRevolvedSurface(nullptr, point, OdGeVector3d::kZAxis, kPi, 0, options); }));
  EXPECT_EQ(eInvalidInput, raised([&] { surface->createRevolvedSurface(profile.get(), point, OdGeVector3d(), kPi, 0, options); }));
  EXPECT_FALSE(readImpl(surface.get())->acisData().present);
  EXPECT_TRUE(surface->revolveEntity().isNull());
  // Without a stored profile a setter only stores.
  surface->setRevolveAngle(1.0);
  // The same setter call is refused further down, once a profile is stored.
  EXPECT_EQ(1.0, surface->revolveAngle());
  // Made of given data: the construction data kept, the draft distances and solid flag reset.
  implOf(surface.get())->m_startDraftDist = 3;
  // Set directly on the implementation, as leftovers that a successful creation has to clear.
  implOf(surface.get())->m_solid = true;
  const std::string data = sheetData();
  // The data are of a cylinder sheet and no revolution of this line; the test is about the
  // construction data kept beside the body.
  ASSERT_EQ(eOk, surface->createRevolvedSurface(profile.get(), point, OdGeVector3d::kZAxis, kPi, 0.5, options, &data));
  EXPECT_EQ(0.0, implOf(surface.get())->m_startDraftDist);
  EXPECT_FALSE(implOf(surface.get())->m_solid);
  EXPECT_EQ(kPi, surface->revolveAngle());
  EXPECT_EQ(0.5, surface->startAngle());
  // With a profile every setter asks the modeler again: its code raised, nothing changed.
  EXPECT_EQ(eNotImplementedYet, raised([&] { surface->setRevolveAngle(1.0); }));
  EXPECT_EQ(eNotImplementedYet, raised([&] { surface->setAxisPoint(OdGePoint3d()); }));
  EXPECT_EQ(eNotImplementedYet, raised([&] { surface->setAxisVecAndOptions(point, OdGeVector3d::kXAxis, 1, options); }));
  // An axis of no length is bad input and is refused as such, not with the modeler's code the
  // other setters give.
  EXPECT_EQ(eInvalidInput, raised([&] { surface->setAxisVec(OdGeVector3d()); }));
  // Angle, point and axis are still those given at creation, though setters tried to change each
  // of them.
  EXPECT_EQ(kPi, surface->revolveAngle());
  EXPECT_EQ(point, surface->axisPoint());
  EXPECT_EQ(OdGeVector3d::kZAxis, surface->axisVec());
  // Moved, the axis, the profile and the matrix go along.
  ASSERT_EQ(eOk, surface->transformBy(kMove));
  // The point (0, 0, 1) goes to (10, -1, 0). The axis is a direction, so it turns to (0, -1, 0)
  // without the shift.
  EXPECT_TRUE(surface->axisPoint().isEqualTo(OdGePoint3d(10, -1, 0), kTight));
  EXPECT_TRUE(surface->axisVec().isEqualTo(OdGeVector3d(0, -1, 0), kTight));
  // Equal to the move itself, so the stored matrix was the identity after creation and gathers the
  // transforms applied since.
  EXPECT_TRUE(sameMatrix(kMove, implOf(surface.get())->m_revolveEntityMatrix));
  // And all of it comes back from DWG.
  OdDbRevolvedSurfacePtr back = OdDbRevolvedSurface::castFrom(throughDwg(surface.get()).get());
  ASSERT_FALSE(back.isNull());
  EXPECT_TRUE(back->axisPoint().isEqualTo(OdGePoint3d(10, -1, 0), kTight));
  EXPECT_TRUE(sameMatrix(kMove, implOf(back.get())->m_revolveEntityMatrix));
  OdDbRevolveOptions read;
  back->getRevolveOptions(read);
  EXPECT_EQ(0.25, read.twistAngle);
  EXPECT_TRUE(read.closeToAxis);
  // The filed profile is the moved line: its ends (0, 0, 0) and (3, 0, 0) come back as (10, 0, 0)
  // and (13, 0, 0).
  OdDbLinePtr curve = OdDbLine::castFrom(back->revolveEntity().get());
  ASSERT_FALSE(curve.isNull());
  EXPECT_TRUE(curve->startPoint().isEqualTo(OdGePoint3d(10, 0, 0), kTight));
  EXPECT_TRUE(curve->endPoint().isEqualTo(OdGePoint3d(13, 0, 0), kTight));
}

TEST(SurfaceFromEntity, ASweptSurfaceKeepsItsProfileAndPathThroughAMoveAndFiling)
{
  FrontEndKit kit;
  OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
  const OdDbEntityPtr profile = circle(0);
  const OdDbEntityPtr path = quarterArc(0);
  SweepOptionsRecord options;
  options.setReal(45, 0.1);
  EXPECT_EQ(eNotImplementedYet, surface->createSweptSurface(profile.get(), path.get(), options));
  EXPECT_EQ(eInvalidInput, surface->createSweptSurface(profile.get(), nullptr, options));
  // Without a profile this setter refuses with eInvalidInput, unlike those of the revolved
  // surface, which then just store the value.
  EXPECT_EQ(eInvalidInput, raised([&] { surface->setSweepOptions(options); }));
  EXPECT_FALSE(readImpl(surface.get())->acisData().present);
  const std::string data = sheetData();
  ASSERT_EQ(eOk, surface->createSweptSurface(profile.get(), path.get(), options, &data));
  // With profile and path in place the modeler is asked and declines. The options given at
  // creation, with 0.1 at 45, must still be there afterwards.
  EXPECT_EQ(eNotImplementedYet, raised([&] { surface->setSweepOptions(SweepOptionsRecord()); }));
  SweepOptionsRecord kept;
  surface->getSweepOptions(kept);
  EXPECT_EQ(0.1, kept.real(45));
  ASSERT_EQ(eOk, surface->transformBy(kMove));
  OdDbSweptSurfacePtr back = OdDbSweptSurface::castFrom(throughDwg(surface.get()).get());
  ASSERT_FALSE(back.isNull());
  // Profile and path each have a matrix of their own, and one move has to reach both.
  EXPECT_TRUE(sameMatrix(kMove, implOf(back.get())->m_sweepEntityMatrix));
  EXPECT_TRUE(sameMatrix(kMove, implOf(back.get())->m_pathEntityMatrix));
  back->getSweepOptions(kept);
  EXPECT_EQ(0.1, kept.real(45));
  OdDbCirclePtr movedProfile = OdDbCircle::castFrom(back->sweepEntity().get());
  OdDbArcPtr movedPath = OdDbArc::castFrom(back->pathEntity().get());
  ASSERT_FALSE(movedProfile.isNull());
  ASSERT_FALSE(movedPath.isNull());
  // The same mapping takes the circle's centre (1, 2, 3) to (11, -3, 2) and the arc's centre from
  // the origin to (10, 0, 0). The arc's normal, a direction, turns from z to -y.
  EXPECT_TRUE(movedProfile->center().isEqualTo(OdGePoint3d(11, -3, 2), kTight));
  EXPECT_TRUE(movedPath->center().isEqualTo(OdGePoint3d(10, 0, 0), kTight));
  EXPECT_TRUE(movedPath->normal().isEqualTo(OdGeVector3d(0, -1, 0), kTight));
}

}  // namespace
