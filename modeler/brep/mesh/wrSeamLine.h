// wrSeamLine: one side of a face's parameter rectangle on a closed surface, with the places
// (wrSeamCrossing) where the face's loops leave or re-enter the rectangle across it. The seam
// splitter adds the crossings, sorts them along the side and pairs them to trace regions.
#pragma once
#include "runtime/OdArray.h"

class stNode;

struct wrSeamCrossing
{
  double parameter = 0.0;  // along the side: v on a u side, u on a v side
  OdInt32 direction = 0;   // +1 or -1, the sense in which the loop crosses
  OdInt32 loop = -1;       // -1 for a corner
  OdInt32 position = -1;   // -1 for a corner
  OdInt32 identifier = -1; // the side's code plus the crossing's sequence number on the side
  OdUInt8 visited = 0;
  stNode* node = nullptr;
};

typedef OdArray<wrSeamCrossing, OdObjectsAllocator<wrSeamCrossing>> wrSeamCrossingArray;

class wrSeamLine
{
public:
  explicit wrSeamLine(OdInt32 code) : m_code(code) {}

  void setValue(double x)
  {
    m_known = 1;
    m_value = x;
  }
  bool isKnown() const { return m_known != 0; }
  double value() const { return m_value; }
  OdInt32 code() const { return m_code; }

  // Appends a crossing numbered code + counter and returns that identifier.
  OdInt32 addCrossing(double parameter, OdInt32 direction, OdInt32 loop, OdInt32 position, stNode* node);
  // The next identifier continues from the number of crossings held.
  void resetCounter() { m_counter = OdInt32(m_crossings.length()); }

  bool hasNoCrossings() const { return m_crossings.isEmpty(); }
  OdUInt32 crossingCount() const { return m_crossings.length(); }
  wrSeamCrossing& crossingAt(OdUInt32 i) { return m_crossings.at(i); }
  const wrSeamCrossingArray& crossings() const { return m_crossings; }
  // Null when there are none.
  wrSeamCrossing* firstCrossing();
  wrSeamCrossing* lastCrossing();

  // Turns the direction of every crossing from first on (+1 and -1 exchanged, others kept).
  void flipDirections(OdUInt32 first);
  // The first crossing neither visited nor a corner; null when there is none.
  wrSeamCrossing* firstUnvisitedCrossing();
  // Marks the crossing with the identifier visited and returns its partner: the crossing before
  // it when it leaves (-1) and that one enters (+1), else the crossing after it when that one
  // leaves. Null without such a crossing or partner.
  wrSeamCrossing* partnerOf(OdInt32 identifier);

  // Sorts the crossings along the side: by parameter, and at one parameter (within 1e-10) an
  // entering crossing before a leaving one.
  void sortCrossings();
  // Sorts, then repairs the directions so that they alternate where crossings coincide.
  void sortAndPair();
  // Sorts; whether the last crossing leaves (false without crossings).
  bool sortedEndsLeaving();
  // Sorts; whether the first crossing enters (false without crossings).
  bool sortedStartsEntering();

private:
  OdUInt8 m_known = 0;
  double m_value = 0.0;
  OdInt32 m_reserved = 0;
  OdInt32 m_code;
  OdInt32 m_counter = 0;
  wrSeamCrossingArray m_crossings;
};
