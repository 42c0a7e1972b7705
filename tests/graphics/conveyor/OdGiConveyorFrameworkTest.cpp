// Tests of the conveyor wiring: entry points, connectors, nodes and their bypass.
#include <gtest/gtest.h>
#include "graphics/conveyor/OdGiConveyorConnector.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// A stage that counts what passes while it is enabled and is bypassed otherwise.
class CountingNode : public OdGiConveyorNodeImpl<OdGiConveyorNode>, public OdGiEmptyGeometry
{
public:
  // The tests keep the node on the stack, so reference counting must never delete it.
  void addRef() override {}
  void release() override {}
  bool m_enabled = true;
  int m_seen = 0;
  void enable(bool on)
  {
    m_enabled = on;
    // The relinking asks inputGeometry(), which reads m_enabled, so the flag has to change before
    // this call. Without it the sources would keep their former destination.
    updateLinks();
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* nrm, const OdGeVector3d* e,
                    OdGsMarker m) override
  {
    // Only polylines are counted and passed on unchanged; the node overrides no other primitive.
    ++m_seen;
    destGeometry().emitPolyline(n, p, nrm, e, m);
  }

protected:
  // Null means the stage has no work, and its sources are then linked straight to its output's
  // destination.
  OdGiConveyorGeometry* inputGeometry() override { return m_enabled ? static_cast<OdGiEmptyGeometry*>(this) : nullptr; }
};

const OdGePoint3d kTwo[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};

void send(OdGiConveyorOutput& entry) { entry.destination().emitPolyline(2, kTwo, nullptr, nullptr, -1); }

TEST(OdGiConveyor, FreshOutputsLeadToTheEmptyGeometry)
{
  OdGiConveyorEntryPoint entry;
  OdGiConveyorConnector connector;
  CountingNode node;
  // Addresses are compared: an unconnected output leads to the one shared void object, so sending
  // through it needs no null check.
  EXPECT_EQ(&OdGiEmptyGeometry::kVoid(), &entry.destination());
  EXPECT_EQ(&OdGiEmptyGeometry::kVoid(), &connector.destination());
  EXPECT_EQ(&OdGiEmptyGeometry::kVoid(), &node.output().destination());
  send(entry);   // vanishes
  EXPECT_EQ(0, OdGiEmptyGeometry::kVoid().boundsTestLevel());
  EXPECT_FALSE(OdGiEmptyGeometry::kVoid().testBounds(65, OdGePoint3d(), nullptr));
}

TEST(OdGiConveyor, NodeFeedsItsDestinationAndIsBypassedWithoutWork)
{
  OdGiConveyorEntryPoint entry;
  CountingNode node;
  RecordingSink sink;
  node.input().addSource(entry);
  node.output().setDestination(sink);
  send(entry);
  EXPECT_EQ(1, node.m_seen);
  node.enable(false);
  EXPECT_EQ(&sink, &entry.destination());
  RecordingSink other;
  node.output().setDestination(other);   // the bypassed sources follow the new destination
  send(entry);
  // The second polyline went around the disabled node, so its count stays at 1 and each sink has
  // received exactly one call.
  EXPECT_EQ(1, node.m_seen);
  EXPECT_EQ(1u, sink.calls.size());
  EXPECT_EQ(1u, other.calls.size());
}

TEST(OdGiConveyor, DuplicateSourcesAreRemovedOneAtATime)
{
  OdGiConveyorEntryPoint entry;
  CountingNode node;
  RecordingSink sink;
  node.output().setDestination(sink);
  node.input().addSource(entry);
  node.input().addSource(entry);
  // The source was listed twice and loses one entry, yet its destination is reset to the void
  // geometry at once.
  node.input().removeSource(entry);
  EXPECT_EQ(&OdGiEmptyGeometry::kVoid(), &entry.destination());
  // The second entry is still listed: a rewiring reaches the source again.
  node.enable(false);
  EXPECT_EQ(&sink, &entry.destination());
  // This entry point starts out with the sink as its destination, which shows whether removing an
  // unlisted source would reset it.
  OdGiConveyorEntryPoint stranger(sink);
  node.input().removeSource(stranger);   // never added: nothing changes
  EXPECT_EQ(&sink, &stranger.destination());
}

TEST(OdGiConveyor, ConnectorKeepsItsSourcesOnItsDestination)
{
  OdGiConveyorEntryPoint a, b;
  OdGiConveyorConnector connector;
  RecordingSink first, second;
  // One source joins before the destination is set and one after it; both must end up on the same
  // destination.
  connector.addSource(a);
  connector.setDestination(first);
  connector.addSource(b);
  EXPECT_EQ(&first, &a.destination());
  EXPECT_EQ(&first, &b.destination());
  connector.removeSource(a);
  connector.setDestination(second);
  EXPECT_EQ(&first, &a.destination());   // a removed source keeps feeding the former destination
  EXPECT_EQ(&second, &b.destination());
}

TEST(OdGiConveyor, DefaultsForwardTextWithExtentsAndOutlines)
{
  RecordingSink sink;
  const OdGePoint3d p[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  const OdInt32 faces[4] = {3, 0, 1, 2};
  const OdUInt8 types[3] = {6, 2, 3};
  // RecordingSink overrides neither this call nor emitTextWithExtents, so the log shows where the
  // defaults send them: the outline to emitShell, the text to emitText. The 3 in "text 3" is the
  // number of recorded points, not the string's length of 1.
  sink.emitTrueTypeOutline(3, p, 4, faces, types, nullptr);
  OdGiConveyorGeometry& base = sink;
  base.emitTextWithExtents(p[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, u"A", 1, true, nullptr, nullptr,
                           nullptr);
  EXPECT_EQ("shell 3\ntext 3\n", sink.log());
}
}  // namespace
