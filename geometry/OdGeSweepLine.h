// odGeSweepLine: a left-to-right sweep over 2D segments that reports every start, end and
// crossing to an event catcher, with the active segments in vertical order.
#pragma once
#include "runtime/OdArray.h"

// One segment: the end with the smaller x first; slope = (y2 - y1) / (x2 - x1), the largest
// double when x1 = x2 (such segments are skipped).
struct OdGeSwLnSegment
{
  double x1, y1, x2, y2, slope;
};

// ts: slope tolerance and sine tolerance of the crossing test; td: distance tolerance.
struct OdGeSwLnTolerances
{
  double ts;
  double td;
};

// One entry of an event: kind 0 start, 1 end (segment a), 2 crossing (segments a and b).
struct OdGeSwLnEntry
{
  int kind;
  int a;
  int b;
};

// The active segments at the sweep position, lowest first. Valid only during catchEvent.
class OdGeSwLnStatus
{
public:
  explicit OdGeSwLnStatus(const void* set) : m_set(set) {}
  int count() const;
  // The segment indices in order.
  void getSegments(OdArray<int>& segments) const;

private:
  const void* m_set;  // the sweep's ordered multiset, borrowed
};

class OdGeSwLnEventCatcher
{
public:
  virtual ~OdGeSwLnEventCatcher();
  // Called once per event in event order, before the event changes the status.
  virtual void catchEvent(const double* point, const OdGeSwLnStatus& status, const OdArray<OdGeSwLnEntry>& event) = 0;
};

void odGeSweepLine(OdGeSwLnEventCatcher& catcher, const OdArray<OdGeSwLnSegment>& segments,
                   const OdGeSwLnTolerances& tolerances);
