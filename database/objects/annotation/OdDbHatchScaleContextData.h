// The per-scale data of an annotative hatch: its pattern lines sized for the scale, a pattern
// scale, the boundary loops of this representation and a cache of the pattern strokes computed
// for it. The view data (of the annotation-scale view collection) add four values that are
// only kept and filed.
#pragma once
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "geometry/OdHatchPatternLine.h"
#include "runtime/OdArray.h"

class OdGeCurve2d;
class OdGeMatrix2d;

// Copied from a hatch: its pattern lines, and a pattern scale of 1 over the data's scale when
// that can be had (farther than 1e-10 from zero).
class OdDbHatchScaleContextData : public OdDbAnnotScaleObjectContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbHatchScaleContextData)

  // Getters need read access, setters write access; the loop operations raise OdError
  // eInvalidInput for an index outside the list. Edge lists are copied in and out: the
  // caller owns the curves it passes and those it gets.
  const OdArray<OdHatchPatternLine>& patternLines() const;
  void setPatternLines(const OdArray<OdHatchPatternLine>& lines);
  double patternScale() const;
  void setPatternScale(double scale);
  OdGeVector3d referenceDirection() const;
  void setReferenceDirection(const OdGeVector3d& direction);
  OdUInt32 numLoops() const;
  void setNumLoops(OdUInt32 count);
  void getLoopAt(OdUInt32 index, OdInt32& flags, OdArray<OdGeCurve2d*>& edges) const;
  OdInt32 loopTypeAt(OdUInt32 index) const;
  void setLoopTypeAt(OdUInt32 index, OdInt32 flags);
  void setLoopAt(OdUInt32 index, OdInt32 flags, const OdArray<OdGeCurve2d*>& edges);
  // An index from 0 to the count (append).
  void insertLoopAt(OdUInt32 index, OdInt32 flags, const OdArray<OdGeCurve2d*>& edges);
  void appendLoop(OdInt32 flags, const OdArray<OdGeCurve2d*>& edges);
  void removeLoopAt(OdUInt32 index);
  void clearLoops();

  // The stroke cache (no open checks); setStrokes marks it valid. strokeAt and setStrokeAt
  // raise OdError eInvalidIndex outside either array.
  bool strokesValid() const;
  void setStrokesOutdated(bool outdated);
  OdUInt32 numStrokes() const;
  void getStrokes(OdArray<OdGePoint2d>& starts, OdArray<OdGePoint2d>& ends) const;
  void setStrokes(const OdArray<OdGePoint2d>& starts, const OdArray<OdGePoint2d>& ends);
  void strokeAt(OdUInt32 index, OdGePoint2d& start, OdGePoint2d& end) const;
  void setStrokeAt(OdUInt32 index, const OdGePoint2d& start, const OdGePoint2d& end);

  // Every stroke point, pattern line and loop (write access).
  void transformBy(const OdGeMatrix2d& xform);
};
typedef OdSmartPtr<OdDbHatchScaleContextData> OdDbHatchScaleContextDataPtr;

// Copied only from data of its own class.
class OdDbHatchViewContextData : public OdDbHatchScaleContextData
{
  ODDB_CONTEXT_DATA_MEMBERS(OdDbHatchViewContextData)

  OdDbObjectId referencedObject() const;
  void setReferencedObject(const OdDbObjectId& id);
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& direction);
  // Radians.
  double angle() const;
  void setAngle(double angle);
  bool flag() const;
  void setFlag(bool flag);
};
typedef OdSmartPtr<OdDbHatchViewContextData> OdDbHatchViewContextDataPtr;
