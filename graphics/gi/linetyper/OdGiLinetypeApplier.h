// OdGiLinetypeApplier: lays a linetype pattern (dashes, gaps, dots and embedded shapes or texts)
// along a curve parameterised by arc length (from 0 to its length) and reports each piece, by
// parameter, to a segment taker. It draws nothing itself. A walk is bounded: at most 50000 repetitions of the pattern;
// beyond that, and on a curve shorter than one pattern, the curve is reported as continuous.
#pragma once
#include "graphics/gi/OdGiLinetype.h"
#include "runtime/OdRxObject.h"

class OdGiLinetypeApplier : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiLinetypeApplier);

  // What a walk reports, by curve parameter.
  class SegTaker
  {
  public:
    virtual ~SegTaker() = default;
    virtual void addPoint(double param) = 0;
    virtual void addSegment(double fromParam, double toParam) = 0;
    // The element's offset and shape scale are multiplied by the effective scale already.
    virtual void addElement(double param, const OdGiLinetyperDash& element) = 0;
    // Asked every tenth element; true ends the walk.
    virtual bool isAborted() const { return false; }
  };

  virtual void setDeviation(double deviation) = 0;
  // Stores a copy of the pattern, normalised: a pattern without a dash or dot before its last
  // element gets a dot in front; an empty one becomes one dot.
  virtual void setLinetype(const OdGiLinetyperDashes& pattern, double linetypeScale) = 0;
  // mode 0: fit whole repetitions on a closed curve; 1: always fit; 2: never; other: as before.
  // False (nothing reported) when the pattern holds no dash and cannot be walked. OdError
  // eDegenerateGeometry for a length that is not finite.
  virtual bool apply(double curveLength, bool closed, SegTaker& taker, int mode) = 0;
  virtual void getLinetype(OdGiLinetyperDashes& pattern) const = 0;
  virtual double linetypeScale() const = 0;
  // Stores a pattern taken from getLinetype earlier, as it is.
  virtual void setPreparedLinetype(const OdGiLinetyperDashes& pattern, double linetypeScale) = 0;
};
typedef OdSmartPtr<OdGiLinetypeApplier> OdGiLinetypeApplierPtr;
