// Tests of the conveyor embranchment: its wiring, the order of delivery, texts with their box and
// curves broken down before the split.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <algorithm>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiConveyorEmbranchment.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace embranchment_test
{
// Appends "name kind" to a log shared by both sinks.
class NamedSink : public OdGiEmptyGeometry
{
public:
  // Both sinks write to the same log by reference, so the order of entries shows which sink was
  // reached first. The log must outlive them.
  NamedSink(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
  void emitCircle(const OdGePoint3d& c, double r, const OdGeVector3d&, const OdGeVector3d*) override
  {
    // std::to_string prints six decimals, so x = 3 and r = 2 give "circle 3.000000 2.000000", the
    // form the expected strings use.
    note("circle " + std::to_string(c.x) + " " + std::to_string(r));
  }
  void emitPolyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    note("polyline");
  }
  void emitNurbs(const OdGeNurbCurve3d&) override { note("nurbs"); }
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                const OdGiTextStyle*, const OdGeVector3d*) override
  {
    note("text");
  }
  void emitTextWithExtents(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32,
                           bool, const OdGiTextStyle*, const OdGeVector3d*, const OdGeExtents3d* box) override
  {
    // A missing box is logged as -1.000000, which no measured text can give, so a null box can't
    // pass for an empty one.
    note("boxed text " + std::to_string(box ? box->maxPoint().x : -1.0));
  }

private:
  void note(const std::string& what) { m_log.push_back(m_name + " " + what); }
  std::string m_name;
  std::vector<std::string>& m_log;
};

// A text is as wide as it has characters, and one unit high.
class MeasuringContext : public TestGiContext
{
public:
  void textExtents(const OdGiTextStyle&, const OdChar* msg, OdInt32 length, OdUInt32, OdGePoint3d& minPoint,
                   OdGePoint3d& maxPoint, OdGePoint3d*) const override
  {
    // A negative length means the text runs to its terminator, so the characters are counted
    // through OdString.
    const OdInt32 n = length < 0 ? OdInt32(OdString(msg).getLength()) : length;
    minPoint.set(0, 0, 0);
    // "abc" gives a box from (0, 0, 0) to (3, 1, 0). An empty text gives two equal corners, the
    // case in which the node sends the text without a box.
    maxPoint.set(n, n > 0 ? 1 : 0, 0);
  }
};

// Lets a test switch draw context flags between calls, and hands out the measuring context so that
// text widths are known in advance.
class FlagContext : public TestConveyorContext
{
public:
  OdUInt32 m_flags = 0;
  OdStaticRxObject<MeasuringContext> m_measuring;
  OdUInt32 drawContextFlags() const override { return m_flags; }
  // The accessor is const but returns a reference that isn't, hence the cast on the member.
  OdGiContext& giContext() const override { return const_cast<OdStaticRxObject<MeasuringContext>&>(m_measuring); }
};

class Embranchment : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  // Declared before the sinks, which keep a reference to it, so it is also destroyed after them.
  std::vector<std::string> m_log;
  NamedSink m_main{"main", m_log}, m_second{"second", m_log};
  OdGiConveyorEntryPoint m_entry;
  OdGiConveyorEmbranchmentPtr m_node;
  FlagContext m_ctx;
  void SetUp() override
  {
    m_node = OdGiConveyorEmbranchment::createObject();
    m_node->setDrawContext(&m_ctx);
  }
  // With two real destinations the source is connected to the node itself and not past it, which
  // the delivery tests rely on.
  void both()
  {
    m_node->output().setDestination(m_main);
    m_node->secondOutput().setDestination(m_second);
    m_node->input().addSource(m_entry);
  }
  void TearDown() override { m_node->input().removeSource(m_entry); }
};

TEST_F(Embranchment, WithOneOutputTheSourcesFeedItsDestinationDirectly)
{
  m_node->output().setDestination(m_main);
  m_node->input().addSource(m_entry);
  // A node with a single output takes itself out of the path: the source's destination is the
  // sink, with no call in between.
  EXPECT_EQ(&m_main, &m_entry.destination());
  m_node->secondOutput().setDestination(m_second);
  // With a second output the source can point at neither sink, since one call must now reach both.
  EXPECT_NE(&m_main, &m_entry.destination());
  EXPECT_NE(&m_second, &m_entry.destination());
  // Setting the void geometry counts as having no output, so the second sink is now the sole one
  // and is fed directly.
  m_node->output().setDestination(OdGiEmptyGeometry::kVoid());
  EXPECT_EQ(&m_second, &m_entry.destination());
  // The stranger starts with m_main as its destination. Removing it must neither reset that nor
  // disturb the source that was added.
  OdGiConveyorEntryPoint stranger(m_main);
  m_node->input().removeSource(stranger);   // never added: nothing changes
  EXPECT_EQ(&m_main, &stranger.destination());
  EXPECT_EQ(&m_second, &m_entry.destination());
}

TEST_F(Embranchment, ACircleReachesTheMainDestinationFirstWithTheSameArguments)
{
  both();
  m_entry.destination().emitCircle(OdGePoint3d(3, 0, 0), 2.0, OdGeVector3d::kZAxis);
  const std::vector<std::string> expected = {"main circle 3.000000 2.000000", "second circle 3.000000 2.000000"};
  EXPECT_EQ(expected, m_log);
}

TEST_F(Embranchment, TextsGoWithTheirMeasuredBoxUnlessTheBoxIsEmpty)
{
  both();
  OdGiTextStyle style;
  // The empty text measures 0 by 0 and arrives through emitText. The three-character one below
  // measures 3 wide and arrives through emitTextWithExtents.
  m_entry.destination().emitText(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OD_T(""), 0, false,
                                 &style);
  m_entry.destination().emitText(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OD_T("abc"), 3, false,
                                 &style);
  const std::vector<std::string> expected = {"main text", "second text", "main boxed text 3.000000",
                                             "second boxed text 3.000000"};
  EXPECT_EQ(expected, m_log);
}

TEST_F(Embranchment, ANurbsCurveIsBrokenDownOnceWhenTheContextAsks)
{
  both();
  // Degree 2 with 3 control points needs 3 + 2 + 1 = 6 knots. The triple end knots make the curve
  // start at (0, 0, 0) and end at (2, 0, 0).
  const double knots[6] = {0, 0, 0, 1, 1, 1};
  const OdGePoint3d control[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(2, 0, 0)};
  const OdGeNurbCurve3d curve(2, OdGeKnotVector(6, knots), control, 3, nullptr, false);
  m_entry.destination().emitNurbs(curve);
  EXPECT_EQ((std::vector<std::string>{"main nurbs", "second nurbs"}), m_log);
  m_log.clear();
  // The flag is changed after the wiring is done, so the node must look at the context when the
  // curve arrives, not only when it is connected.
  m_ctx.m_flags = 32;
  EXPECT_TRUE(m_node->isDrawContextFlagSet(32));
  EXPECT_FALSE(m_node->isDrawContextFlagSet(16));
  m_entry.destination().emitNurbs(curve);
  ASSERT_GE(m_log.size(), 2u);
  // Half the log from each sink means both got the same number of polylines and, the log being
  // even, that no "nurbs" entry came through.
  EXPECT_EQ(m_log.size() / 2, std::count(m_log.begin(), m_log.end(), std::string("main polyline")));
  EXPECT_EQ(m_log.size() / 2, std::count(m_log.begin(), m_log.end(), std::string("second polyline")));
  // Delivery alternates piece by piece: the second sink gets the first polyline before the main
  // one gets its next.
  EXPECT_EQ("main polyline", m_log[0]);
  EXPECT_EQ("second polyline", m_log[1]);
}
}  // namespace embranchment_test
