// Tests of the translation stage on its own and as the stand-in of the transform stage.
#include <gtest/gtest.h>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiTranslationXform.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "runtime/OdRxClass.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace translation_xform_test
{
// Notes circles' centres and normals and elliptical arcs' centres and end-point overrides.
class CurveSink : public RecordingSink
{
public:
  // Circles and elliptical arcs write the same centre, so it belongs to whichever came last.
  OdGePoint3d m_center;
  OdGeVector3d m_normal;
  double m_radius = 0.0;
  std::vector<OdGePoint3d> m_ends;
  void emitCircle(const OdGePoint3d& c, double r, const OdGeVector3d& n, const OdGeVector3d* e) override
  {
    m_center = c;
    m_radius = r;
    m_normal = n;
    // The base class still records the call; without this, calls and log() would miss the curve.
    RecordingSink::emitCircle(c, r, n, e);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType type,
                    const OdGeVector3d* e) override
  {
    m_center = arc.center();
    m_ends.clear();
    // The override is an array of exactly two points, or null, which leaves the list empty.
    if (ends) m_ends.assign(ends, ends + 2);
    RecordingSink::emitEllipArc(arc, ends, type, e);
  }
};

const OdGePoint3d kLine[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)};

class TranslationXform : public ::testing::Test
{
protected:
  // Declared first, so it is set up before the sink and the entry point and torn down after them.
  GraphicsKitScope m_kit;
  CurveSink m_sink;
  OdGiConveyorEntryPoint m_entry;
};

TEST_F(TranslationXform, AVectorOfZeroLengthBypassesTheStageWhenItIsWired)
{
  struct Row
  {
    double length;
    bool moves;
  };
  // The lengths lie on both sides of the limit: 1e-11 still counts as zero, 1e-9 is a real move.
  for (const Row& row : {Row{0.0, false}, Row{1e-11, false}, Row{1e-9, true}}) {
    OdGiTranslationXformPtr stage = OdGiTranslationXform::createObject();
    // The vector has to be set before the wiring, because the choice between stage and bypass is
    // made there.
    stage->setTranslationVector(OdGeVector3d(row.length, 0, 0));
    stage->output().setDestination(m_sink);
    stage->input().addSource(m_entry);
    // A bypassed stage shows in the entry point leading straight to the sink.
    EXPECT_EQ(row.moves, &m_entry.destination() != &m_sink) << row.length;
    // The entry point is shared by all rows, so it is detached before this row's stage goes out of
    // scope.
    stage->input().removeSource(m_entry);
  }
}

TEST_F(TranslationXform, ANewVectorTakesEffectWhenTheStageIsWiredAgain)
{
  OdGiTranslationXformPtr stage = OdGiTranslationXform::createObject();
  stage->output().setDestination(m_sink);
  stage->input().addSource(m_entry);
  // A matrix that rotates as well: only its translation column counts.
  stage->setTransform(OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis) *
                      OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  // The product translates first and then rotates, so its translation column is (10, 0, 0) turned
  // by 0.5 radians, about (8.78, 4.79, 0).
  const OdGeVector3d t = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis) * OdGeVector3d(10, 0, 0);
  EXPECT_TRUE(stage->translation().isEqualTo(t));
  EXPECT_EQ(stage->translation(), stage->translationVector());
  EXPECT_TRUE(stage->transform().isEqualTo(OdGeMatrix3d::translation(t)));
  // The stage was wired while its vector was still zero, and setting a new one does not reroute
  // the source: the points arrive unmoved although translation() already gives the new value.
  m_entry.destination().emitPolyline(2, kLine);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ(kLine[1], m_sink.calls[0].points[1]);   // still bypassed
  // Setting the same destination again is enough to repeat the choice, and the source now runs
  // through the stage.
  stage->output().setDestination(m_sink);
  m_entry.destination().emitPolyline(2, kLine);
  ASSERT_EQ(2u, m_sink.calls.size());
  EXPECT_TRUE(m_sink.calls[1].points[1].isEqualTo(kLine[1] + t));
  stage->input().removeSource(m_entry);
}

TEST_F(TranslationXform, CurvesKeepTheirKindAndOnlyTheirPointsMove)
{
  OdGiTranslationXformPtr stage = OdGiTranslationXform::createObject();
  const OdGeVector3d t(1, 2, 3);
  stage->setTranslation(t);
  stage->output().setDestination(m_sink);
  stage->input().addSource(m_entry);
  // A skew normal makes the exact comparison below meaningful: recomputing or normalizing it on
  // the way could change its last bits.
  OdGeVector3d normal(0.3, 0.4, 0.5);
  normal.normalize();
  m_entry.destination().emitCircle(OdGePoint3d(5, 5, 5), 2.0, normal);
  EXPECT_EQ(OdGePoint3d(6, 7, 8), m_sink.m_center);
  EXPECT_EQ(2.0, m_sink.m_radius);
  EXPECT_EQ(normal, m_sink.m_normal);   // exactly
  // The second point is not where the arc itself ends, so the overrides must be moved as given and
  // cannot be derived from the arc.
  const OdGePoint3d ends[2] = {OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  OdGeEllipArc3d arc(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 0.5, 0.0, 1.0);
  m_entry.destination().emitEllipArc(arc, ends);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), m_sink.m_center);
  ASSERT_EQ(2u, m_sink.m_ends.size());
  EXPECT_EQ(ends[0] + t, m_sink.m_ends[0]);
  EXPECT_EQ(ends[1] + t, m_sink.m_ends[1]);
  EXPECT_EQ("circle 2\nellipse 2\n", m_sink.log());
  stage->input().removeSource(m_entry);
}

TEST_F(TranslationXform, TheTransformStageHandsItsPureTranslationsToTheStandIn)
{
  OdGiXformPtr xform = OdGiXform::createObject();
  xform->output().setDestination(m_sink);
  xform->input().addSource(m_entry);
  OdGeVector3d normal(0.3, 0.4, 0.5);
  normal.normalize();
  // Unlike the translation stage, the transform stage takes a new matrix at once, with the source
  // already wired.
  xform->setTransform(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)));
  m_entry.destination().emitCircle(OdGePoint3d(5, 5, 5), 2.0, normal);
  EXPECT_EQ(OdGePoint3d(6, 7, 8), m_sink.m_center);
  EXPECT_EQ(normal, m_sink.m_normal);   // the stand-in passes it untouched
  // A scale goes back to the transform stage itself.
  xform->setTransform(OdGeMatrix3d::scaling(2.0));
  m_entry.destination().emitCircle(OdGePoint3d(5, 5, 5), 2.0, normal);
  // The centre 5 doubles to 10 with nothing left of the earlier (1, 2, 3), and the radius 2
  // becomes 4.
  EXPECT_EQ(OdGePoint3d(10, 10, 10), m_sink.m_center);
  EXPECT_EQ(4.0, m_sink.m_radius);
  // The scale of a view over a vast drawing: circles and arcs keep their unit normals.
  xform->setTransform(OdGeMatrix3d::scaling(1e-14));
  // A unit normal multiplied by this matrix would be 1e-14 long, shorter than the 1e-11 that
  // counts as zero above, so its direction has to survive another way.
  m_entry.destination().emitCircle(OdGePoint3d(5, 5, 5), 2.0, normal);
  EXPECT_TRUE(normal.isEqualTo(m_sink.m_normal));
  m_entry.destination().emitCircularArc(OdGePoint3d(5, 5, 5), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0,
                                        kOdGiArcSimple);
  EXPECT_EQ("arc", m_sink.calls.back().kind);
  // A stand-in attached to the transform stage has no wiring of its own: a source added to it is
  // the owner's, fed through the translation.
  OdGiTranslationXformPtr standIn = OdGiTranslationXform::createObject();
  xform->setTransform(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1)));
  standIn->attachToXform(xform.get());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), standIn->translation());
  EXPECT_EQ(&m_sink, &standIn->output().destination());
  OdGiConveyorEntryPoint other;
  standIn->input().addSource(other);
  other.destination().emitCircle(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis);
  EXPECT_EQ(OdGePoint3d(0, 0, 1), m_sink.m_center);
  xform->input().removeSource(other);
  EXPECT_EQ(&OdGiEmptyGeometry::kVoid(), &other.destination());
  standIn->attachToXform(nullptr);
  xform->input().removeSource(m_entry);
}

TEST_F(TranslationXform, RegisteringTwiceOrRemovingAnUnregisteredClassIsRefused)
{
  // Both classes are already registered when the test starts, so a second registration throws.
  EXPECT_THROW(OdGiTranslationXform::rxInit(), OdError);
  EXPECT_THROW(OdGiXformOptimizer::rxInit(), OdError);
  OdGiTranslationXform::rxUninit();
  EXPECT_THROW(OdGiTranslationXform::rxUninit(), OdError);
  // Puts the registration back as the test found it, since the class description is used below and
  // later work expects the class to be there.
  OdGiTranslationXform::rxInit();
  // The base class has no constructor registered, so no object of it can be created through its
  // description.
  EXPECT_TRUE(OdGiXformOptimizer::desc()->getConstructor() == nullptr);
  EXPECT_EQ(OdGiXformOptimizer::desc(), OdGiTranslationXform::desc()->getParentClass());
}
// A sink that keeps the last NURBS curve.
class NurbsSink : public RecordingSink
{
public:
  OdGeNurbCurve3d m_curve;
  int m_curves = 0;
  void emitNurbs(const OdGeNurbCurve3d& curve) override
  {
    // A copy, so the curve can be evaluated after the call has returned.
    m_curve = curve;
    ++m_curves;
  }
};

// Under a perspective matrix the transform stage gives the curve whose every point is the
// perspective image of the input's point there (its weights take the homogeneous coordinates).
TEST_F(TranslationXform, APerspectiveMatrixMovesANurbsCurveExactly)
{
  NurbsSink sink;
  OdGiXformPtr xform = OdGiXform::createObject();
  xform->output().setDestination(sink);
  xform->input().addSource(m_entry);
  OdGeMatrix3d perspective;
  perspective.entry[3][2] = -0.1;   // w = 1 - z / 10: an eye at z = 10 looking down -z
  xform->setTransform(perspective);
  // The heights 0, -3, -1 and 2 give w = 1, 1.3, 1.1 and 0.8, all positive, so the curve stays in
  // front of the eye. With the weights below, the resulting weights are 1, 0.65, 2.2 and 0.8.
  const OdGePoint3d controls[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, -3), OdGePoint3d(3, 2, -1),
                                   OdGePoint3d(4, 0, 2)};
  // Degree 3 with 4 control points needs 4 + 3 + 1 = 8 knots; with four equal ones at each end the
  // curve is a single span from 0 to 1.
  const double knotValues[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  const double weightValues[4] = {1.0, 0.5, 2.0, 1.0};
  OdGeNurbCurve3d curve(3, OdGeKnotVector(8, knotValues), controls, 4, weightValues, 4);
  m_entry.destination().emitNurbs(curve);
  ASSERT_EQ(1, sink.m_curves);
  for (const double t : {0.0, 0.2, 0.5, 0.77, 1.0}) {
    // Both curves are evaluated at the same parameter, so the parametrization must be kept as well
    // as the shape.
    const OdGePoint3d expected = perspective * curve.evalPoint(t);
    EXPECT_LT(sink.m_curve.evalPoint(t).distanceTo(expected), 1e-9) << t;
  }
  xform->input().removeSource(m_entry);
}

}  // namespace translation_xform_test
