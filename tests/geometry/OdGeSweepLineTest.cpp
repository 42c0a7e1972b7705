// Tests of the sweep-line segment intersection.
#include "geometry/OdGeSweepLine.h"
#include <cfloat>
#include <gtest/gtest.h>
#include <vector>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeSweepLineTestFile {

namespace
{
struct Recorded
{
  double x, y;
  std::vector<OdGeSwLnEntry> entries;
  std::vector<int> status;
};

class Recorder : public OdGeSwLnEventCatcher
{
public:
  std::vector<Recorded> events;
  void catchEvent(const double* point, const OdGeSwLnStatus& status, const OdArray<OdGeSwLnEntry>& event) override
  {
    Recorded r{point[0], point[1], {}, {}};
    for (OdUInt32 i = 0; i < event.length(); ++i) r.entries.push_back(event[i]);
    OdArray<int> segments;
    status.getSegments(segments);
    for (OdUInt32 i = 0; i < segments.length(); ++i) r.status.push_back(segments[i]);
    events.push_back(r);
  }
};
}  // namespace

static OdGeSwLnSegment seg(double x1, double y1, double x2, double y2)
{
  return OdGeSwLnSegment{x1, y1, x2, y2, x2 == x1 ? DBL_MAX : (y2 - y1) / (x2 - x1)};
}

static const OdGeSwLnTolerances kTol = {1e-10, 1e-10};

TEST(OdGeSweepLine, CrossingBecomesAnEventAndSwapsTheOrder)
{
  OdArray<OdGeSwLnSegment> s;
  s.append(seg(0, 0, 4, 4));  // rising
  s.append(seg(0, 4, 4, 0));  // falling
  Recorder r;
  odGeSweepLine(r, s, kTol);
  ASSERT_EQ(5u, r.events.size());
  const Recorded& cross = r.events[2];
  EXPECT_NEAR(2.0, cross.x, 1e-12);
  EXPECT_NEAR(2.0, cross.y, 1e-12);
  ASSERT_EQ(1u, cross.entries.size());
  EXPECT_EQ(2, cross.entries[0].kind);
  // Before the crossing the rising segment is lower; after it the falling one.
  ASSERT_EQ(2u, cross.status.size());
  EXPECT_EQ(0, cross.status[0]);
  EXPECT_EQ(1, cross.status[1]);
  ASSERT_EQ(2u, r.events[3].status.size());
  EXPECT_EQ(1, r.events[3].status[0]);
}

TEST(OdGeSweepLine, SharedStartParallelsVerticalsAndEmptyInput)
{
  OdArray<OdGeSwLnSegment> s;
  s.append(seg(0, 0, 4, 1));
  s.append(seg(0, 0, 4, 3));
  Recorder r;
  odGeSweepLine(r, s, kTol);
  ASSERT_EQ(3u, r.events.size());
  EXPECT_EQ(2u, r.events[0].entries.size());  // one event in set form
  for (const Recorded& e : r.events)
    for (const OdGeSwLnEntry& en : e.entries) EXPECT_NE(2, en.kind);

  OdArray<OdGeSwLnSegment> parallel;
  parallel.append(seg(0, 0, 4, 1));
  parallel.append(seg(1, 0.25 + 1e-3, 5, 1.25 + 1e-3));
  Recorder p;
  odGeSweepLine(p, parallel, kTol);
  EXPECT_EQ(4u, p.events.size());

  OdArray<OdGeSwLnSegment> vertical;
  vertical.append(seg(1, 0, 1, 5));
  Recorder v;
  odGeSweepLine(v, vertical, kTol);
  EXPECT_TRUE(v.events.empty());
  Recorder none;
  odGeSweepLine(none, OdArray<OdGeSwLnSegment>(), kTol);
  EXPECT_TRUE(none.events.empty());
}

TEST(OdGeSweepLine, StackedSegmentsKeepTheirParity)
{
  for (int copies : {3, 4}) {
    SCOPED_TRACE(copies);
    OdArray<OdGeSwLnSegment> s;
    for (int i = 0; i < copies; ++i) s.append(seg(0, 0, 5, 1));
    for (int i = 0; i < 9; ++i) s.append(seg(0, 0, 5, 2.0 + i));  // fan out from the same start
    Recorder r;
    odGeSweepLine(r, s, kTol);
    ASSERT_FALSE(r.events.empty());
    // The stack reaches the status of the next event reduced to one or two copies.
    int stacked = 0;
    for (int seg : r.events[1].status) stacked += seg < copies;
    EXPECT_EQ(copies % 2 ? 1 : 2, stacked);
  }
}

}  // namespace odGeSweepLineTestFile
}  // namespace
