// OdGiLinetyper: the set-up from the linetype record, the pattern cache, and the dashing of each
// polyline (curves reach it as their tessellation through the simplifier, or, when asked for,
// as the curves they are).
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include <cmath>
#include <map>
#include <memory>
#include <type_traits>
#include "graphics/gi/linetyper/OdGiDgLinetyper.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeApplierImpl.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeTaker.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeTraits.h"
#include "graphics/gi/OdGiViewport.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/nodes/OdGiSimplifierNode.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTextStyleTraits.h"
#include "graphics/gi/linetyper/OdGiLinetypeApplier.h"
#include "graphics/gi/linetyper/OdGiLinetypeWidthEvaluators.h"
#include "graphics/gi/linetyper/OdGiPolylineLengths.h"
#include "graphics/conveyor/simplifier/OdGiFillTypeRestorer.h"
#include "geometry/OdGeCachingCurve3d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePolyline3d.h"
#include "graphics/gi/OdGiPolyline.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
const OdUInt32 kTransparentBits = 0x4e00;
const double kTwoPi = 6.283185307179586;

// Maps arc-length parameters of one polyline back to points and sends the pieces on.
class PieceTaker : public OdGiLinetypeApplier::SegTaker
{
public:
  OdGiConveyorGeometry* m_pDest = nullptr;
  const OdGiConveyorContext* m_pContext = nullptr;
  OdGiPolylineLengths m_line;
  const OdGeVector3d* m_pNormal = nullptr;
  const OdGeVector3d* m_pExtrusion = nullptr;
  OdGePoint3dArray m_work;

  // Per-segment markers over a polyline made of several polyline segments' points: the vertex
  // at which each segment's points start and the segment's index (empty without markers); each
  // piece is cut where the segments meet and carries its segment's marker.
  OdArray<OdUInt32> m_runStarts;
  OdArray<OdUInt32> m_runSegments;
  OdGiSubEntityTraits* m_pTraits = nullptr;

  void addPoint(double t) override
  {
    if (!m_runStarts.isEmpty()) enterRun(runOf(t));
    const OdGePoint3d p = m_line.pointAt(t);
    m_pDest->emitPolyline(1, &p, m_pNormal, m_pExtrusion, -1);
  }
  void addSegment(double from, double to) override
  {
    if (m_runStarts.isEmpty()) {
      emitPiece(from, to);
      return;
    }
    const OdUInt32 first = runOf(from), last = std::max(first, runOf(to));
    for (OdUInt32 r = first; r <= last; ++r) {
      const double lo = std::max(from, runFrom(r)), hi = std::min(to, runTo(r));
      if (hi - lo <= 1e-12 && first != last) continue;
      enterRun(r);
      emitPiece(lo, std::max(lo, hi));
    }
  }
  // An embedded shape or text at the parameter: placed by its offset in the frame of the segment
  // there, turned by its rotation (from the X axis when absolute), sized by its scale and drawn
  // in its text style. A style that does not open suppresses it.
  void addElement(double t, const OdGiLinetyperDash& element) override
  {
    const OdUInt32 segment = m_line.segmentOf(t);
    const OdGePoint3d* points = m_line.points();
    OdGeVector3d tangent;
    for (OdUInt32 k = segment + 1; k < m_line.numPoints() && tangent.isZeroLength(); ++k)
      if (!points[k].isEqualTo(points[segment])) tangent = points[k] - points[segment];
    placeElement(m_line.pointAt(t, segment), tangent, element);
  }
  bool isAborted() const override { return m_pContext && m_pContext->regenAbort(); }

protected:
  void emitPiece(double from, double to)
  {
    m_line.sample(from, to, m_work);
    m_pDest->emitPolyline(OdInt32(m_work.size()), m_work.getPtr(), m_pNormal, m_pExtrusion, -1);
  }
  double runFrom(OdUInt32 r) const { return m_line.lengthAt(m_runStarts[r]); }
  double runTo(OdUInt32 r) const { return r + 1 < m_runStarts.size() ? runFrom(r + 1) : m_line.length(); }
  // The last run that starts at or before the length, found by halving.
  OdUInt32 runOf(double t) const
  {
    OdUInt32 lo = 0, hi = m_runStarts.size() - 1;
    while (lo < hi) {
      const OdUInt32 mid = lo + (hi - lo + 1) / 2;
      if (runFrom(mid) <= t) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  }
  void enterRun(OdUInt32 r)
  {
    if (m_pTraits) m_pTraits->setSelectionMarker(OdGsMarker(m_runSegments[r]) + 1);
  }

  // An embedded shape or text at the point: placed by its offset in the frame of the tangent
  // there, turned by its rotation (from the X axis when absolute), sized by its scale and drawn
  // in its text style. A style that does not open suppresses it.
  void placeElement(const OdGePoint3d& point, OdGeVector3d tangent, const OdGiLinetyperDash& element)
  {
    if (tangent.isZeroLength() || !loadStyle(element.styleId)) return;
    tangent.normalize();
    OdGeVector3d normal = m_pNormal ? *m_pNormal : tangent.crossProduct(tangent.perpVector());
    normal.normalize();
    const OdGeVector3d up = normal.crossProduct(tangent);
    const OdGePoint3d at = point + up * element.shapeOffset.y + tangent * element.shapeOffset.x;
    OdGeVector3d direction = (element.flags & OdGiLinetyperDash::kAbsoluteRotation) ? OdGeVector3d::kXAxis : tangent;
    direction.rotateBy(element.shapeRotation, normal);
    const OdGiTextStyle& elementStyle = m_pStyles->m_element;
    OdGiTextStyle& outStyle = m_pStyles->m_out;
    outStyle = elementStyle;
    outStyle.setTextSize(1.0);
    outStyle.setXScale(1.0);
    outStyle.setObliquingAngle(0.0);
    double scale = element.shapeScale;
    if (!elementStyle.isShape() && elementStyle.textSize() != 0.0) scale *= elementStyle.textSize();
    if (scale == 0.0) scale = 1.0;
    direction.normalize();
    direction *= scale;
    OdGeVector3d upVector = normal.crossProduct(direction);
    if (upVector.isZeroLength()) upVector = direction.perpVector();
    upVector.normalize();
    upVector *= scale;
    if (outStyle.isBackward()) {
      outStyle.setBackward(false);
      direction = -direction;
    }
    if (outStyle.isUpsideDown()) {
      outStyle.setUpsideDown(false);
      upVector = -upVector;
    }
    if (element.flags & OdGiLinetyperDash::kText)
      m_pDest->emitText(at, direction, upVector, element.text.c_str(), OdInt32(element.text.getLength()), false,
                        &outStyle, m_pExtrusion);
    else
      m_pDest->emitShape(at, direction, upVector, element.shapeNumber, &outStyle, m_pExtrusion);
  }

private:
  // The element's text style, opened once per id.
  bool loadStyle(OdDbStub* id)
  {
    if (!m_pStyles) m_pStyles.reset(new ElementStyles);
    if (m_styleLoaded && id == m_styleId) return m_styleFound;
    m_styleLoaded = true;
    m_styleId = id;
    OdSmartPtr<OdGiDrawable> style = odGiOpenDrawable(m_pContext ? &m_pContext->giContext() : nullptr, id);
    m_styleFound = !style.isNull();
    if (m_styleFound) {
      style->dispatchSetAttributes(&m_pStyles->m_traits);
      m_pStyles->m_traits.textStyle(m_pStyles->m_element);
    } else {
      m_pStyles->m_element = OdGiTextStyle();
    }
    return m_styleFound;
  }

  // The element's text style as its record gives it and as it is drawn; made with the first
  // element (most linetypes have none, and a style is costly to make).
  struct ElementStyles
  {
    OdStaticRxObject<OdGiTextStyleTraitsData> m_traits;
    OdGiTextStyle m_element;
    OdGiTextStyle m_out;
  };
  bool m_styleLoaded = false;
  bool m_styleFound = false;
  OdDbStub* m_styleId = nullptr;
  std::unique_ptr<ElementStyles> m_pStyles;
};

// The pieces of one wide polyline segment: each dash the filled outline of its width (the
// centre line plus and minus the evaluator's half width), each dot a line across the width.
// The pattern is laid along a length `factor` times the segment's (arcs measure it at their
// outer edge); evaluator parameters are lengths times `paramScale`.
class WideTaker : public PieceTaker
{
public:
  LinetypeWidthEvaluator* m_pEvaluator = nullptr;
  double m_factor = 1.0;
  double m_paramScale = 1.0;

  void addPoint(double t) override
  {
    const double s = t / m_factor;
    const OdGePoint3d p = m_line.pointAt(s);
    const OdGeVector3d h = m_pEvaluator->evaluate(s * m_paramScale, p);
    const OdGePoint3d across[2] = {p + h, p - h};
    m_pDest->emitPolyline(2, across, m_pNormal, m_pExtrusion, -1);
  }
  void addSegment(double from, double to) override
  {
    m_line.sample(from / m_factor, to / m_factor, m_work, &m_lengths);
    const OdUInt32 n = m_work.size();
    if (!m_splitRuns) {
      emitOutline(0, n);
      return;
    }
    // A vertex repeated (where two pieces of the polyline meet) closes one outline and the next
    // starts after it: each side of the vertex keeps its own direction and width.
    OdUInt32 start = 0;
    for (OdUInt32 i = 0; i < n; ++i) {
      if (i + 1 < n && m_lengths[i + 1] - m_lengths[i] > 1e-10) {
        if (m_nudge && i > 0) m_lengths[i] += 1e-10;
        continue;
      }
      m_lengths[i] -= 1e-10;
      emitOutline(start, i + 1);
      start = i + 1;
    }
  }
  // Evaluated with the parameters split at repeated vertices; whole-line pieces otherwise.
  bool m_splitRuns = false;
  // Samples after the first are evaluated just after themselves, on the piece that follows a
  // vertex (every width constant).
  bool m_nudge = false;
  void addElement(double t, const OdGiLinetyperDash& element) override { PieceTaker::addElement(t / m_factor, element); }

private:
  // The outline of samples [begin, end): along one side and back along the other.
  void emitOutline(OdUInt32 begin, OdUInt32 end)
  {
    const OdUInt32 n = end - begin;
    if (n < 2) return;
    const double last = m_line.length() * m_paramScale;
    m_outline.resize(2 * n);
    for (OdUInt32 i = 0; i < n; ++i) {
      const double param = std::min(std::max(m_lengths[begin + i] * m_paramScale, 0.0), last);
      const OdGeVector3d h = m_pEvaluator->evaluate(param, m_work[begin + i]);
      m_outline[i] = m_work[begin + i] + h;
      m_outline[2 * n - 1 - i] = m_work[begin + i] - h;
    }
    m_pDest->emitPolygon(OdInt32(2 * n), m_outline.getPtr(), m_pNormal, m_pExtrusion);
  }

  OdGeDoubleArray m_lengths;
  OdGePoint3dArray m_outline;
};

// One curve of a lightweight polyline laid out for dashing: a straight segment or a circular
// arc (counter-clockwise about its axis), in output coordinates, with where it starts along the
// whole and the polyline segment it comes from.
OdGeVector3d rotated(OdGeVector3d v, double angle, const OdGeVector3d& axis) { return v.rotateBy(angle, axis); }

// The centre, radius and signed included angle (four times the bulge's arc tangent) of the arc
// of a bulge from a to b in their XY plane; false for a chord without length.
bool bulgeArc(const OdGePoint3d& a, const OdGePoint3d& b, double bulge, OdGePoint3d& center, double& radius,
              double& sweep)
{
  const OdGeVector3d chord = b - a;
  const double length = chord.length();
  if (!(length > 1e-10) || !std::isfinite(length)) return false;
  const OdGePoint3d mid = a + chord / 2;
  const OdGeVector3d perp(-chord.y / length, chord.x / length, 0.0);
  center = mid + perp * (length / 2 * (1 - bulge * bulge) / (2 * bulge));
  radius = length * (1 + bulge * bulge) / (4 * std::fabs(bulge));
  sweep = 4 * std::atan(bulge);
  return true;
}

struct PlinePiece
{
  bool arc = false;
  OdGePoint3d start, end;
  OdGePoint3d center;
  double radius = 0.0;
  OdGeVector3d axis, startVector;
  double from = 0.0, length = 0.0;
  OdUInt32 segment = 0;

  OdGePoint3d pointAt(double s) const
  {
    if (!arc) return length > 0.0 ? start + (end - start) * (s / length) : start;
    return center + rotated(startVector, s / radius, axis);
  }
  OdGeVector3d tangentAt(double s) const
  {
    if (!arc) return end - start;
    return axis.crossProduct(rotated(startVector, s / radius, axis));
  }
};

// The pieces of a pattern laid along a run of polyline curves: each dash goes out curve by
// curve, an arc's dash as an arc (a whole turn as a circle), a line's as a two-point polyline.
// With per-segment markers each curve's pieces carry its polyline segment's marker.
class CompositeTaker : public PieceTaker
{
public:
  OdArray<PlinePiece> m_pieces;
  OdGiSubEntityTraits* m_pTraits = nullptr;
  bool m_markers = false;

  double length() const { return m_pieces.isEmpty() ? 0.0 : m_pieces.last().from + m_pieces.last().length; }
  void addPoint(double t) override
  {
    const PlinePiece& piece = enter(pieceOf(t, false));
    const OdGePoint3d p = piece.pointAt(t - piece.from);
    OdGiFillTypeRestorer fill(m_pExtrusion ? nullptr : m_pTraits, const_cast<OdGiConveyorContext*>(m_pContext));
    fill.set(kOdGiFillNever);
    m_pDest->emitPolyline(1, &p, m_pNormal, m_pExtrusion, -1);
  }
  void addSegment(double from, double to) override
  {
    const OdUInt32 first = pieceOf(from, false), last = pieceOf(to, true);
    OdGiFillTypeRestorer fill(m_pExtrusion ? nullptr : m_pTraits, const_cast<OdGiConveyorContext*>(m_pContext));
    fill.set(kOdGiFillNever);
    for (OdUInt32 k = first; k <= last; ++k) {
      const PlinePiece& piece = m_pieces[k];
      const double lo = std::max(from, piece.from) - piece.from;
      const double hi = std::min(to, piece.from + piece.length) - piece.from;
      if (hi - lo <= 1e-12 && first != last) continue;
      emitPiece(enter(k), lo, hi);
    }
  }
  void addElement(double t, const OdGiLinetyperDash& element) override
  {
    const PlinePiece& piece = m_pieces[pieceOf(t, false)];
    placeElement(piece.pointAt(t - piece.from), piece.tangentAt(t - piece.from), element);
  }

private:
  // The curve holding the length: the last that starts at or before it, or (ending) the first
  // that reaches it. Found by halving: a long polyline meets many dashes.
  OdUInt32 pieceOf(double t, bool ending) const
  {
    const OdUInt32 n = m_pieces.size();
    OdUInt32 lo = 0, hi = n ? n - 1 : 0;
    while (lo < hi) {
      if (ending) {
        const OdUInt32 mid = lo + (hi - lo) / 2;
        if (m_pieces[mid].from + m_pieces[mid].length < t) lo = mid + 1;
        else hi = mid;
      } else {
        const OdUInt32 mid = lo + (hi - lo + 1) / 2;
        if (m_pieces[mid].from <= t) lo = mid;
        else hi = mid - 1;
      }
    }
    return lo;
  }
  const PlinePiece& enter(OdUInt32 k)
  {
    const PlinePiece& piece = m_pieces[k];
    if (m_markers && m_pTraits) m_pTraits->setSelectionMarker(OdGsMarker(piece.segment) + 1);
    return piece;
  }
  void emitPiece(const PlinePiece& piece, double lo, double hi)
  {
    if (!piece.arc) {
      const OdGePoint3d points[2] = {piece.pointAt(lo), piece.pointAt(hi)};
      m_pDest->emitPolyline(2, points, m_pNormal, m_pExtrusion, -1);
      return;
    }
    const double sweep = (hi - lo) / piece.radius;
    if (std::fabs(sweep - kTwoPi) <= 1e-10) {
      m_pDest->emitCircle(piece.center, piece.radius, piece.axis, m_pExtrusion);
      return;
    }
    m_pDest->emitCircularArc(piece.center, piece.radius, piece.axis, rotated(piece.startVector, lo / piece.radius, piece.axis),
                             sweep, kOdGiArcSimple, m_pExtrusion);
  }
};

// The pieces of a pattern laid along an elliptical arc or a NURBS curve, measured along its
// samples: each length maps back to the curve's own parameter, and each dash goes out as a copy
// of the curve cut to the dash (an ellipse as an elliptical arc, a NURBS curve as a NURBS curve).
class CurveTaker : public PieceTaker
{
public:
  const OdGeCachingCurve3d* m_pSamples = nullptr;
  const OdGeCurve3d* m_pCurve = nullptr;
  OdGiSubEntityTraits* m_pTraits = nullptr;
  double m_lower = 0.0;

  void addPoint(double t) override
  {
    const OdGePoint3d p = m_pCurve->evalPoint(paramAt(t));
    OdGiFillTypeRestorer fill(m_pExtrusion ? nullptr : m_pTraits, const_cast<OdGiConveyorContext*>(m_pContext));
    fill.set(kOdGiFillNever);
    m_pDest->emitPolyline(1, &p, m_pNormal, m_pExtrusion, -1);
  }
  void addSegment(double from, double to) override
  {
    const double p0 = paramAt(from), p1 = paramAt(to);
    if (!(p1 > p0)) return;
    if (m_pCurve->isKindOf(OdGe::kEllipArc3d)) {
      OdGeEllipArc3d piece(*static_cast<const OdGeEllipArc3d*>(m_pCurve));
      piece.setInterval(OdGeInterval(p0, p1, 1e-12));
      m_pDest->emitEllipArc(piece, nullptr, kOdGiArcSimple, m_pExtrusion);
    } else if (m_pCurve->isKindOf(OdGe::kNurbCurve3d)) {
      OdGeNurbCurve3d piece(*static_cast<const OdGeNurbCurve3d*>(m_pCurve));
      piece.setInterval(OdGeInterval(p0, p1));
      m_pDest->emitNurbs(piece);
    }
  }
  void addElement(double t, const OdGiLinetyperDash& element) override
  {
    m_derivatives.resize(2);
    const OdGePoint3d p = m_pCurve->evalPoint(paramAt(t), 1, m_derivatives);
    placeElement(p, m_derivatives[0], element);
  }

  // Starts a walk of the curve from its lower bound.
  void begin(const OdGeCachingCurve3d& samples, const OdGeCurve3d& curve, double lower)
  {
    m_pSamples = &samples;
    m_pCurve = &curve;
    m_lower = m_lastParam = lower;
    m_lastLength = 0.0;
  }

private:
  // Lengths come in increasing order: each is measured on from the one before, so a walk stays
  // linear in the samples.
  double paramAt(double t)
  {
    if (t < m_lastLength) {
      m_lastLength = 0.0;
      m_lastParam = m_lower;
    }
    m_lastParam = m_pSamples->paramAtLength(m_lastParam, t - m_lastLength);
    m_lastLength = t;
    return m_lastParam;
  }
  double m_lastLength = 0.0;
  double m_lastParam = 0.0;
  OdGeVector3dArray m_derivatives;
};

// While it lives, the traits draw in their secondary colour at lineweight 0 (the context told
// of the change and of the return).
class SecondaryColour
{
public:
  SecondaryColour(OdGiSubEntityTraits* traits, OdGiConveyorContext* context) : m_pTraits(traits), m_pContext(context)
  {
    if (!m_pTraits) return;
    m_colour = m_pTraits->trueColor();
    m_weight = m_pTraits->lineWeight();
    m_pTraits->setTrueColor(m_pTraits->secondaryTrueColor());
    m_pTraits->setLineWeight(OdDb::kLnWt000);
    if (m_pContext) m_pContext->onTraitsModified();
  }
  ~SecondaryColour()
  {
    if (!m_pTraits) return;
    m_pTraits->setTrueColor(m_colour);
    m_pTraits->setLineWeight(m_weight);
    if (m_pContext) m_pContext->onTraitsModified();
  }
  SecondaryColour(const SecondaryColour&) = delete;
  SecondaryColour& operator=(const SecondaryColour&) = delete;

private:
  OdGiSubEntityTraits* m_pTraits;
  OdGiConveyorContext* m_pContext;
  OdCmEntityColor m_colour;
  OdDb::LineWeight m_weight = OdDb::kLnWt000;
};

// What a linetype record made of the scale it was set up at (scale ratio 1 when it kept it, or
// nothing was asked), and the scale of a later set-up from the cache under that ratio.
double recordScaleRatio(double recordScale, double asked)
{
  return std::fabs(recordScale - asked) <= 1e-10 || asked == 0.0 ? 1.0 : recordScale / asked;
}
void applyScaleRatio(double& scale, double ratio)
{
  if (std::fabs(ratio - 1.0) > 1e-10) scale *= ratio;
}

struct CacheEntry
{
  OdUInt32 flags = 0;
  double scaleRatio = 1.0;
  OdGiLinetyperDashes recordPattern;
  OdGiLinetyperDashes appliedPattern;
};

// The linetyper node over its interface: the standard linetyper leaves linetypes of the
// design-file kind aside (pattern, fineness and wiring unchanged); the design-file linetyper
// dashes them as their record gives them and passes lightweight polylines on whole.
template <class Interface>
class LinetyperNode : public OdGiSimplifierNode<Interface>
{
protected:
  static constexpr bool kDesignFile = std::is_same<Interface, OdGiDgLinetyper>::value;
  // The set-up bits for which the pattern is left aside.
  static constexpr OdUInt32 kSetAside = kDesignFile ? 0u : OdUInt32(OdGiLinetyper::kDesignFileKind);
  using Node = OdGiSimplifierNode<Interface>;
  using Node::destGeometry;
  using Node::drawContext;
  using Node::ownGeometry;
  using Node::updateLinks;
  using OdGiGeometrySimplifier::deviationFor;
  using OdGiGeometrySimplifier::faceFillMode;
  using OdGiGeometrySimplifier::generateShellWires;
  using OdGiGeometrySimplifier::m_vertexCount;
  using OdGiGeometrySimplifier::m_vertexData;
  using OdGiGeometrySimplifier::m_vertexList;
  using OdGiGeometrySimplifier::renderMode;
  using OdGiGeometrySimplifier::traits;
  enum : OdUInt32 {
    kByBlock = OdGiLinetyper::kByBlock,
    kByLayer = OdGiLinetyper::kByLayer,
    kContinuous = OdGiLinetyper::kContinuous,
    kTooFine = OdGiLinetyper::kTooFine,
    kDisabled = OdGiLinetyper::kDisabled,
    kCacheEnabled = OdGiLinetyper::kCacheEnabled
  };

public:
  LinetyperNode()
  {
    if (!OdGiLinetypeApplier::desc()) throw OdError(eNotInitializedYet);
    m_pApplier = OdGiLinetypeApplier::createObject();
  }


  OdUInt32 setupLinetype(OdDbStub* id, double scale, double minLength) override
  {
    const bool wasTransparent = (m_flags & kTransparentBits) != 0;
    bool handed = false;
    if (m_flags & kCacheEnabled) {
      const OdUInt32 kept = m_flags & (kDisabled | kCacheEnabled);
      auto found = m_cache.find(id);
      m_linetypeScale = scale;
      if (found != m_cache.end()) {
        m_flags = found->second.flags;
        applyScaleRatio(m_linetypeScale, found->second.scaleRatio);
        if (!(m_flags & kSetAside)) {
          if (!(m_flags & kContinuous)) m_traits.setLinetype(found->second.recordPattern.m_dashes,
                                                             found->second.recordPattern.m_patternLength);
          m_pApplier->setPreparedLinetype(found->second.appliedPattern, m_linetypeScale);
        }
      } else {
        CacheEntry entry;
        readRecord(id, scale);
        entry.flags = m_flags;
        entry.scaleRatio = recordScaleRatio(m_linetypeScale, scale);
        if (!(m_flags & kSetAside)) {
          if (!(m_flags & kContinuous)) entry.recordPattern = currentPattern();
          m_pApplier->setLinetype(currentPattern(), m_linetypeScale);
          m_pApplier->getLinetype(entry.appliedPattern);
        }
        m_cache[id] = entry;
      }
      handed = true;
      m_flags |= kept;
      m_id = id;
      m_requestedScale = scale;
    } else if (id != m_id || scale != m_requestedScale) {
      const OdUInt32 kept = m_flags & (kDisabled | kCacheEnabled);
      m_requestedScale = scale;
      readRecord(id, scale);
      m_flags |= kept;
      m_id = id;
    }
    if (!(m_flags & kSetAside)) {
      if (m_flags & kContinuous) m_flags |= kTooFine;
      else if (m_traits.patternLength() * m_linetypeScale < minLength) m_flags |= kTooFine;
      else m_flags &= ~OdUInt32(kTooFine);
      if (!(m_flags & kTransparentBits) && !handed) m_pApplier->setLinetype(currentPattern(), m_linetypeScale);
      if (!handed || !wasTransparent || !(m_flags & kTransparentBits)) updateLinks();
    }
    return m_flags & ~OdUInt32(kDisabled | kCacheEnabled);
  }
  OdGiLinetypeTraits& linetypeTraits() override { return m_traits; }
  void enable() override { setBit(kDisabled, false); }
  bool isEnabled() const override { return !(m_flags & kDisabled); }
  void disable() override { setBit(kDisabled, true); }
  OdGiConveyorGeometry* enabledGeometry() override { return inputGeometry(); }
  void enableCache() override { setCacheBit(true); }
  void disableCache() override { setCacheBit(false); }
  bool isCacheEnabled() const override { return (m_flags & kCacheEnabled) != 0; }
  void clearCache() override { m_cache.clear(); }

  // Lightweight polylines: with plinegen the pattern runs on over the whole polyline, else it
  // starts again on every segment; arcs of a polyline placed without distortion are dashed as
  // arcs. Wide ones draw each dash filled at its width; thick ones draw every piece extruded.
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex, OdUInt32 count) override
  {
    if (transparent() || kDesignFile) {
      destGeometry().emitPline(polyline, xfm, fromIndex, count);
      return;
    }
    const OdUInt32 numVerts = polyline.numVerts();
    const double constWidth = polyline.getConstantWidth();
    const bool constant = std::fabs(constWidth) > 1e-10;
    if (numVerts < 2) {
      OdGiGeometrySimplifier::emitPline(polyline, xfm, fromIndex, count);
      return;
    }
    OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(polyline.normal());
    if (xfm) place = *xfm * place;
    OdGeVector3d outNormal = (place * OdGeVector3d::kXAxis).crossProduct(place * OdGeVector3d::kYAxis);
    int status = 0;
    outNormal.normalize(odGeZeroTolerance, status);
    const OdGeVector3d* normal = status == 0 ? &outNormal : nullptr;
    // A thick polyline's pieces go out extruded by its thickness along its normal, placed as
    // its points are.
    OdGeVector3d thickness;
    m_pPlineExtrusion = nullptr;
    if (std::fabs(polyline.thickness()) > 1e-10) {
      thickness = polyline.normal() * polyline.thickness();
      if (xfm) thickness.transformBy(*xfm);
      m_pPlineExtrusion = &thickness;
    }
    struct ExtrusionReset
    {
      const OdGeVector3d*& extrusion;
      ~ExtrusionReset() { extrusion = nullptr; }
    } reset{m_pPlineExtrusion};
    const double z = polyline.elevation();
    const OdUInt32 segments = polyline.isClosed() ? numVerts : numVerts - 1;
    const OdUInt32 bound =
        count == 0 || count > segments - std::min(fromIndex, segments) ? segments : fromIndex + count;
    // Widths that are all zero draw as a polyline without width.
    bool wide = constant;
    for (OdUInt32 i = fromIndex; i < bound && !wide && polyline.hasWidth(); ++i) {
      double w0 = 0.0, w1 = 0.0;
      polyline.getWidthsAt(i % numVerts, w0, w1);
      wide = std::fabs(w0) > 1e-10 || std::fabs(w1) > 1e-10;
    }
    if (!wide) {
      const bool undistorted = !xfm || xfm->isEqualTo(OdGeMatrix3d::kIdentity) || xfm->isUniformlyScaledOrthogonal();
      dashThinPline(polyline, fromIndex, bound, place, normal, undistorted);
      return;
    }
    OdGiFillTypeRestorer fill(traits(), drawContext());
    fill.set(kOdGiFillAlways);
    if (polyline.hasPlinegen() && plinegenWide(polyline, fromIndex, bound, place, normal)) return;
    for (OdUInt32 i = fromIndex; i < bound; ++i) {
      OdGePoint2d p0, p1;
      polyline.getPointAt(i % numVerts, p0);
      polyline.getPointAt((i + 1) % numVerts, p1);
      double w0 = constWidth, w1 = constWidth;
      if (!constant) polyline.getWidthsAt(i % numVerts, w0, w1);
      if (!(std::fabs(w0) > 1e-10) && !(std::fabs(w1) > 1e-10)) w0 = w1 = 0.0;   // zero or NaN: no width
      double bulge = polyline.getBulgeAt(i % numVerts);
      if (!std::isfinite(bulge)) bulge = 0.0;
      const OdGePoint3d a(p0.x, p0.y, z), b(p1.x, p1.y, z);
      if (std::fabs(bulge) <= 1e-10) dashWideLine(a, b, w0, w1, place, normal);
      else dashWideArc(a, b, bulge, w0, w1, place, normal);
    }
  }

  // Geometry.
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    if (n < 2 || !points || transparent()) {
      destGeometry().emitPolyline(n, points, normal, extrusion, marker);
      return;
    }
    dash(n, points, normal, extrusion, m_mode, true);
  }
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { emitPolyline(n, points, nullptr, nullptr, -1); }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    if (n < 2 || !points || transparent()) {
      destGeometry().emitPolygon(n, points, normal, extrusion);
      return;
    }
    bool drawEdges = false, secondaryFill = false;
    if (faceFillMode(drawEdges, secondaryFill) && !secondaryFill) {
      destGeometry().emitPolygon(n, points, normal, extrusion);
      return;
    }
    if (secondaryFill) {
      SecondaryColour colour(traits(), drawContext());
      destGeometry().emitPolygon(n, points, normal, extrusion);
    }
    m_outline.clear();
    for (OdInt32 i = 0; i < n; ++i) m_outline.append(points[i]);
    if (n > 2 && !(points[n - 1] == points[0])) m_outline.append(points[0]);
    dash(OdInt32(m_outline.size()), m_outline.getPtr(), normal, extrusion, 2, false);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    if (transparent()) {
      destGeometry().emitCircle(center, radius, normal, extrusion);
      return;
    }
    if (m_analyticCircles && dashArc(center, normal, normal.perpVector(), radius, kTwoPi, center, extrusion)) return;
    m_mode = 1;
    OdGiGeometrySimplifier::emitCircle(center, radius, normal, extrusion);
    m_mode = 2;
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    if (transparent()) {
      destGeometry().emitCircleThroughPoints(a, b, c, extrusion);
      return;
    }
    if (dashThroughPoints(a, b, c, true, extrusion)) return;
    m_mode = 1;
    OdGiGeometrySimplifier::emitCircleThroughPoints(a, b, c, extrusion);
    m_mode = 2;
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweep, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    if (transparent()) {
      destGeometry().emitCircularArc(center, radius, normal, startVector, sweep, arcType, extrusion);
      return;
    }
    if (m_analyticCircles && dashArc(center, normal, startVector, radius, sweep, center, extrusion)) return;
    OdGiGeometrySimplifier::emitCircularArc(center, radius, normal, startVector, sweep, arcType, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    if (transparent()) {
      destGeometry().emitArcThroughPoints(a, b, c, arcType, extrusion);
      return;
    }
    if (dashThroughPoints(a, b, c, false, extrusion)) return;
    OdGiGeometrySimplifier::emitArcThroughPoints(a, b, c, arcType, extrusion);
  }
  // Elliptical arcs and NURBS curves are measured along their samples at the curve deviation.
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    if (transparent()) {
      destGeometry().emitEllipArc(arc, endPointOverrides, arcType, extrusion);
      return;
    }
    if (m_analyticCurves) {
      m_arcNormal = arc.normal();
      if (dashCurve(arc, arc.center(), &m_arcNormal, extrusion)) return;
    }
    OdGiGeometrySimplifier::emitEllipArc(arc, endPointOverrides, arcType, extrusion);
  }
  void emitNurbs(const OdGeNurbCurve3d& curve) override
  {
    if (transparent()) {
      destGeometry().emitNurbs(curve);
      return;
    }
    if (m_analyticCurves && curve.numControlPoints() > 0) {
      OdGePlane plane;
      const bool planar = curve.isPlanar(plane);
      if (planar) m_arcNormal = plane.normal();
      if (dashCurve(curve, curve.controlPointAt(0), planar ? &m_arcNormal : nullptr, nullptr)) return;
    }
    OdGiGeometrySimplifier::emitNurbs(curve);
  }
  void setFirstSwitch(bool on) override { m_analyticCircles = on; }
  bool firstSwitch() const override { return m_analyticCircles; }
  void setSecondSwitch(bool on) override { m_analyticCurves = on; }
  bool secondSwitch() const override { return m_analyticCurves; }
  // Passed on unchanged.
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { destGeometry().emitXline(a, b); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { destGeometry().emitRay(a, b); }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    destGeometry().emitText(position, direction, upVector, msg, length, raw, style, extrusion);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    destGeometry().emitShape(position, direction, upVector, shapeNumber, style, extrusion);
  }
  // Unfilled meshes and shells in the 2D mode, and shells drawn with a secondary-colour fill,
  // are broken into their edges (the fill first), which are dashed; others keep their look.
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    if ((!transparent() || edgeLinetypes(edgeData)) && dashesWires(false))
      OdGiGeometrySimplifier::emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
    else destGeometry().emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    if ((transparent() && !edgeLinetypes(edgeData)) || !dashesWires(true)) {
      destGeometry().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
      return;
    }
    if (drawContext()->effectiveTraits().m_drawFlags & 0x8000) {
      // The fill whole in the secondary colour, then the edges.
      {
        SecondaryColour colour(traits(), drawContext());
        destGeometry().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
      }
      m_vertexCount = numVertices;
      m_vertexList = vertices;
      m_vertexData = vertexData;
      generateShellWires(faceListSize, faceList, edgeData, faceData);
      return;
    }
    OdGiGeometrySimplifier::emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    return ownGeometry(!(m_flags & (kTransparentBits | kDisabled)));
  }

  // What reaches the stage while its linetype is continuous goes on unchanged: the edges of a
  // mesh or shell whose edges carry linetypes of their own arrive here one by one, each after
  // its own linetype was set up, and those of a continuous one are drawn whole. Such a mesh or
  // shell itself is broken into its edges even then.
  bool transparent() const { return (m_flags & kTransparentBits) != 0; }
  static bool edgeLinetypes(const OdGiEdgeData* edgeData) { return edgeData && edgeData->linetypeIds(); }
  bool dashesWires(bool shell) const
  {
    const OdGiConveyorContext* context = drawContext();
    if (!context) return false;
    const OdGiSubEntityTraitsValues& t = context->effectiveTraits();
    return (t.m_fillType == kOdGiFillNever && renderMode() == k2DOptimized) || (shell && (t.m_drawFlags & 0x8000));
  }
  OdGiLinetyperDashes currentPattern()
  {
    OdGiLinetyperDashes pattern;
    pattern.m_dashes = m_traits.dashes();
    pattern.setPatternLength(m_traits.patternLength());
    return pattern;
  }
  void readRecord(OdDbStub* id, double scale)
  {
    m_linetypeScale = scale;
    m_traits.setScale(scale);
    OdGiConveyorContext* context = drawContext();
    OdSmartPtr<OdGiDrawable> record = odGiOpenDrawable(context ? &context->giContext() : nullptr, id);
    if (record.isNull()) {
      m_flags = kContinuous;
      m_traits.setLinetype(OdArray<OdGiLinetyperDash>(), 0.0);
      return;
    }
    m_flags = record->dispatchSetAttributes(&m_traits);
    m_linetypeScale = m_traits.scale();
    if (!(m_flags & (kByBlock | kByLayer | kContinuous)) && m_traits.dashes().isEmpty()) m_flags |= kContinuous;
  }
  void setBit(OdUInt32 bit, bool on)
  {
    const OdUInt32 before = m_flags;
    m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
    if (before != m_flags) updateLinks();
  }
  void setCacheBit(bool on)
  {
    const OdUInt32 before = m_flags;
    m_flags = on ? (m_flags | kCacheEnabled) : (m_flags & ~OdUInt32(kCacheEnabled));
    if (before != m_flags) clearCache();
  }

  // A lightweight polyline without width. With plinegen: one run of curves (arcs as arcs when the
  // placement keeps them circular, else one sampled polyline), fitted when it is closed whole;
  // without: each segment on its own. Per-segment markers (context flag 0x40) give each
  // segment's pieces the marker segment index + 1.
  void dashThinPline(const OdGiPolyline& polyline, OdUInt32 first, OdUInt32 bound, const OdGeMatrix3d& place,
                     const OdGeVector3d* normal, bool undistorted)
  {
    const OdUInt32 numVerts = polyline.numVerts();
    const bool markers = drawContext() && traits() && (drawContext()->drawContextFlags() & 0x40) != 0;
    const bool wholeClosed = polyline.isClosed() && first == 0 && bound == numVerts;
    const double z = polyline.elevation();
    auto segmentEnds = [&](OdUInt32 i, OdGePoint3d& a, OdGePoint3d& b, double& bulge) {
      OdGePoint2d p0, p1;
      polyline.getPointAt(i % numVerts, p0);
      polyline.getPointAt((i + 1) % numVerts, p1);
      a.set(p0.x, p0.y, z);
      b.set(p1.x, p1.y, z);
      bulge = polyline.getBulgeAt(i % numVerts);
      if (!std::isfinite(bulge)) bulge = 0.0;
    };
    if (polyline.hasPlinegen()) {
      m_composite.m_pieces.clear();
      m_plinePoints.clear();
      for (OdUInt32 k = first; k < bound; ++k) {
        // A whole closed polyline starts with its second segment and ends with its first.
        const OdUInt32 i = wholeClosed ? (k + 1) % numVerts : k;
        OdGePoint3d a, b;
        double bulge = 0.0;
        segmentEnds(i, a, b, bulge);
        const bool arc = std::fabs(bulge) > 1e-10;
        if (undistorted) {
          PlinePiece piece;
          if (!arc || !arcPiece(a, b, bulge, place, piece)) linePiece(place * a, place * b, piece);
          appendPiece(piece, i);
          continue;
        }
        if (markers) {
          m_taker.m_runStarts.append(m_plinePoints.size());
          m_taker.m_runSegments.append(i);
        }
        if (arc && sampleArc(a, b, bulge, place)) {
          m_plinePoints.append(m_arc);
        } else {
          m_plinePoints.append(place * a);
          m_plinePoints.append(place * b);
        }
      }
      if (undistorted) applyComposite(normal, markers, 0, wholeClosed, m_pPlineExtrusion);
      else if (!m_plinePoints.isEmpty()) {
        m_taker.m_pTraits = traits();
        dash(OdInt32(m_plinePoints.size()), m_plinePoints.getPtr(), normal, m_pPlineExtrusion, 0, true, wholeClosed);
      }
      m_taker.m_runStarts.clear();
      m_taker.m_runSegments.clear();
      return;
    }
    for (OdUInt32 i = first; i < bound; ++i) {
      OdGePoint3d a, b;
      double bulge = 0.0;
      segmentEnds(i, a, b, bulge);
      if (markers) traits()->setSelectionMarker(OdGsMarker(i % numVerts) + 1);
      if (std::fabs(bulge) <= 1e-10) {
        m_segment[0] = place * a;
        m_segment[1] = place * b;
        dash(2, m_segment, normal, m_pPlineExtrusion, 2, true);
        continue;
      }
      PlinePiece piece;
      if (undistorted) {
        if (!arcPiece(a, b, bulge, place, piece)) continue;   // coincident points draw nothing
        m_composite.m_pieces.clear();
        appendPiece(piece, i);
        applyComposite(normal, false, 2, false, m_pPlineExtrusion);
      } else if (sampleArc(a, b, bulge, place)) {
        dash(OdInt32(m_arc.size()), m_arc.getPtr(), normal, m_pPlineExtrusion, 2, true);
      }
    }
  }
  static void linePiece(const OdGePoint3d& a, const OdGePoint3d& b, PlinePiece& piece)
  {
    piece.arc = false;
    piece.start = a;
    piece.end = b;
    piece.length = a.distanceTo(b);
  }
  void appendPiece(PlinePiece& piece, OdUInt32 segment)
  {
    piece.segment = segment;
    piece.from = m_composite.length();
    if (!std::isfinite(piece.length)) piece.length = 0.0;
    m_composite.m_pieces.append(piece);
  }
  // The arc of a bulge from a to b (the polyline's plane) taken to output by place, which keeps
  // it circular; false for a chord without length.
  static bool arcPiece(const OdGePoint3d& a, const OdGePoint3d& b, double bulge, const OdGeMatrix3d& place,
                       PlinePiece& piece)
  {
    OdGePoint3d center;
    double planeRadius = 0.0, sweep = 0.0;
    if (!bulgeArc(a, b, bulge, center, planeRadius, sweep)) return false;
    piece.arc = true;
    piece.center = place * center;
    piece.startVector = place * a - piece.center;
    piece.radius = piece.startVector.length();
    // Counter-clockwise about +Z of the plane for a positive bulge; a mirroring placement turns
    // the sense about the placed axis.
    const OdGeVector3d x = place * OdGeVector3d::kXAxis, y = place * OdGeVector3d::kYAxis,
                       zAxis = place * OdGeVector3d::kZAxis;
    piece.axis = zAxis;
    int status = 0;
    piece.axis.normalize(odGeZeroTolerance, status);
    if (status != 0 || !(piece.radius > 0.0) || !std::isfinite(piece.radius)) return false;
    if ((sweep < 0.0) != (x.crossProduct(y).dotProduct(zAxis) < 0.0)) piece.axis = -piece.axis;
    piece.length = piece.radius * std::fabs(sweep);
    return std::isfinite(piece.length);
  }
  // The circle (whole) or the arc through three points dashed as arcs. When no circle passes
  // through them, a circle's closed outline or an arc's start point goes on as a polyline. False
  // when the simplifier is to draw it.
  bool dashThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, bool whole,
                         const OdGeVector3d* extrusion)
  {
    if (!m_analyticCircles) return false;
    int status = 0;
    OdGeCircArc3d arc;
    arc.set(a, b, c, status);
    if (status != 0) {
      const OdGePoint3d outline[4] = {a, b, c, a};
      emitPolyline(whole ? 4 : 1, outline, nullptr, extrusion, -1);
      return true;
    }
    m_arcNormal = arc.normal();
    return dashArc(arc.center(), m_arcNormal, a - arc.center(), arc.radius(),
                   whole ? kTwoPi : arc.endAng() - arc.startAng(), whole ? a : b, extrusion);
  }
  // A circular arc (a whole circle for a sweep of two pi) dashed as arcs, fitted when whole; the
  // applier's deviation is the circle deviation at `at`. False for one without a place (the
  // simplifier draws it then).
  bool dashArc(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& startVector, double radius,
               double sweep, const OdGePoint3d& at, const OdGeVector3d* extrusion)
  {
    PlinePiece piece;
    piece.arc = true;
    piece.center = center;
    piece.radius = radius;
    piece.axis = normal;
    piece.startVector = startVector;
    int axisStatus = 0, startStatus = 0;
    piece.axis.normalize(odGeZeroTolerance, axisStatus);
    piece.startVector.normalize(odGeDefaultTolerance, startStatus);
    piece.length = radius * std::fabs(sweep);
    if (axisStatus != 0 || startStatus != 0 || !(radius > 0.0) || !(piece.length > 0.0) ||
        !std::isfinite(piece.length) ||
        !(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z)))
      return false;
    piece.startVector *= radius;
    if (sweep < 0.0) piece.axis = -piece.axis;
    m_pApplier->setDeviation(deviationFor(kOdGiMaxDevForCircle, at));
    m_composite.m_pieces.clear();
    appendPiece(piece, 0);
    applyComposite(&normal, false, 0, std::fabs(sweep) >= kTwoPi - 1e-10, extrusion);
    return true;
  }
  // An elliptical arc or NURBS curve dashed as pieces of itself, fitted when closed. False when
  // its samples have no length (the simplifier draws it then).
  bool dashCurve(const OdGeCurve3d& curve, const OdGePoint3d& at, const OdGeVector3d* normal,
                 const OdGeVector3d* extrusion)
  {
    OdGeInterval interval;
    curve.getInterval(interval);
    if (!interval.isBounded()) return false;
    const double deviation = deviationFor(kOdGiMaxDevForCurve, at);
    if (!(deviation > 0.0) || !std::isfinite(deviation)) return false;
    const OdGeCachingCurve3d samples(curve, deviation);
    const double length = samples.length(interval.lowerBound(), interval.upperBound());
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    m_curve.begin(samples, curve, interval.lowerBound());
    m_curve.m_pDest = &destGeometry();
    m_curve.m_pContext = drawContext();
    m_curve.m_pNormal = normal;
    m_curve.m_pExtrusion = extrusion;
    m_curve.m_pTraits = traits();
    if (!m_pApplier->apply(length, curve.isClosed(), m_curve, 0)) {
      m_curve.addPoint(0.0);
      m_curve.addPoint(length);
    }
    m_curve.m_pSamples = nullptr;
    m_curve.m_pCurve = nullptr;
    return true;
  }
  // Lays the pattern along the composite's curves; without a dash its ends become dots.
  void applyComposite(const OdGeVector3d* normal, bool markers, int mode, bool closed,
                      const OdGeVector3d* extrusion = nullptr)
  {
    if (m_composite.m_pieces.isEmpty()) return;
    m_composite.m_pDest = &destGeometry();
    m_composite.m_pContext = drawContext();
    m_composite.m_pNormal = normal;
    m_composite.m_pExtrusion = extrusion;
    m_composite.m_pTraits = traits();
    m_composite.m_markers = markers;
    const double length = m_composite.length();
    if (!std::isfinite(length)) return;
    if (!m_pApplier->apply(length, closed, m_composite, mode)) {
      m_composite.addPoint(0.0);
      m_composite.addPoint(length);
    }
  }

  // With plinegen the pattern runs on over the whole polyline: one polyline of every segment's
  // points (arcs sampled) with one width per point, when no segment's width varies along it.
  // False (nothing drawn) when one does: then segments are dashed one by one.
  bool plinegenWide(const OdGiPolyline& polyline, OdUInt32 first, OdUInt32 bound, const OdGeMatrix3d& place,
                    const OdGeVector3d* normal)
  {
    const OdUInt32 numVerts = polyline.numVerts();
    const double constWidth = polyline.getConstantWidth();
    const bool constant = std::fabs(constWidth) > 1e-10;
    auto widthsAt = [&](OdUInt32 i, double& w0, double& w1) {
      w0 = w1 = constWidth;
      if (!constant) polyline.getWidthsAt(i % numVerts, w0, w1);
    };
    for (OdUInt32 i = first; i < bound; ++i) {
      double w0 = 0.0, w1 = 0.0;
      widthsAt(i, w0, w1);
      if (!(std::fabs(w0 - w1) <= 1e-10)) return false;
    }
    // A whole closed polyline starts with its second segment and ends with its first.
    const bool wholeClosed = polyline.isClosed() && first == 0 && bound == numVerts;
    m_plinePoints.clear();
    m_plineWidths.clear();
    const double z = polyline.elevation();
    for (OdUInt32 k = first; k < bound; ++k) {
      const OdUInt32 i = wholeClosed ? (k + 1) % numVerts : k;
      OdGePoint2d p0, p1;
      polyline.getPointAt(i % numVerts, p0);
      polyline.getPointAt((i + 1) % numVerts, p1);
      double w0 = 0.0, w1 = 0.0;
      widthsAt(i, w0, w1);
      double bulge = polyline.getBulgeAt(i % numVerts);
      if (!std::isfinite(bulge)) bulge = 0.0;
      const OdGePoint3d a(p0.x, p0.y, z), b(p1.x, p1.y, z);
      if (std::fabs(bulge) <= 1e-10 || !sampleArc(a, b, bulge, place)) {
        m_plinePoints.append(place * a);
        m_plinePoints.append(place * b);
        m_plineWidths.append(w0);
        m_plineWidths.append(w1);
        continue;
      }
      for (const OdGePoint3d& p : m_arc) {
        m_plinePoints.append(p);
        m_plineWidths.append(w0);
      }
    }
    if (m_plinePoints.isEmpty() || !normal) return false;
    const OdGePolyline3d curve(m_plinePoints);
    CurveVarWidthEvaluator evaluator(curve, m_plineWidths, *normal, &place);
    if (!prepareWide(OdInt32(m_plinePoints.size()), m_plinePoints.getPtr(), normal, &evaluator, 1.0)) return true;
    m_wide.m_splitRuns = true;
    m_wide.m_nudge = true;
    const double length = m_wide.m_line.length();
    if (!m_pApplier->apply(length, wholeClosed, m_wide, 0)) {
      m_wide.addPoint(0.0);
      m_wide.addPoint(length);
    }
    m_wide.m_splitRuns = m_wide.m_nudge = false;
    m_wide.m_pEvaluator = nullptr;
    return true;
  }
  // The arc of a bulge from a to b (the polyline's own plane), sampled with the circle
  // deviation and taken to world by place, into m_arc; false for a chord without length.
  bool sampleArc(const OdGePoint3d& a, const OdGePoint3d& b, double bulge, const OdGeMatrix3d& place,
                 OdGePoint3d* centerOut = nullptr, double* radiusOut = nullptr)
  {
    OdGePoint3d center;
    double radius = 0.0, sweep = 0.0;
    if (!bulgeArc(a, b, bulge, center, radius, sweep)) return false;
    const double d = deviationFor(kOdGiMaxDevForCircle, place * center) / radius;
    double step = kTwoPi / 32;
    if (d > 0.0) step = d >= 2.0 ? kTwoPi / 4 : std::min(2 * std::acos(1 - d), kTwoPi / 8);
    const int n = std::min(10000, std::max(1, int(std::ceil(std::fabs(sweep) / step))));
    const double a0 = std::atan2(a.y - center.y, a.x - center.x);
    m_arc.resize(OdUInt32(n + 1));
    for (int k = 0; k <= n; ++k) {
      const double angle = a0 + sweep * k / n;
      m_arc[OdUInt32(k)] = place * OdGePoint3d(center.x + radius * std::cos(angle),
                                               center.y + radius * std::sin(angle), a.z);
    }
    if (centerOut) *centerOut = center;
    if (radiusOut) *radiusOut = radius;
    return true;
  }
  void dashWideLine(const OdGePoint3d& a, const OdGePoint3d& b, double w0, double w1, const OdGeMatrix3d& place,
                    const OdGeVector3d* normal)
  {
    if (a.isEqualTo(b)) return;   // coincident points draw nothing
    m_segment[0] = place * a;
    m_segment[1] = place * b;
    if (w0 == 0.0 && w1 == 0.0) {
      dash(2, m_segment, normal, m_pPlineExtrusion, 2, true);
      return;
    }
    const OdGeLineSeg3d segment(a, b);
    LineSegWidthEvaluator evaluator(w0, w1, segment, &place);
    if (!prepareWide(2, m_segment, normal, &evaluator, 1.0)) return;
    m_wide.m_paramScale = 1.0 / m_wide.m_line.length();
    applyWide();
  }
  void dashWideArc(const OdGePoint3d& a, const OdGePoint3d& b, double bulge, double w0, double w1,
                   const OdGeMatrix3d& place, const OdGeVector3d* normal)
  {
    OdGePoint3d center;
    double radius = 0.0;
    if (!sampleArc(a, b, bulge, place, &center, &radius)) return;
    if (w0 == 0.0 && w1 == 0.0) {
      dash(OdInt32(m_arc.size()), m_arc.getPtr(), normal, m_pPlineExtrusion, 2, true);
      return;
    }
    // The pattern is measured at the arc's outer edge.
    const OdGeCircArc3d arc(center, OdGeVector3d::kZAxis, radius);
    const double u = std::min((w0 + w1) / 4, radius);
    const double factor = (radius + u) / radius;
    if (!m_wide.m_line.set(OdInt32(m_arc.size()), m_arc.getPtr())) return;
    CircArcWidthEvaluator evaluator(w0, w1, arc, &place, m_wide.m_line.length());
    if (!prepareWide(OdInt32(m_arc.size()), m_arc.getPtr(), normal, &evaluator, factor > 0.0 ? factor : 1.0)) return;
    applyWide();
  }
  bool prepareWide(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   LinetypeWidthEvaluator* evaluator, double factor)
  {
    m_wide.m_pDest = &destGeometry();
    m_wide.m_pContext = drawContext();
    m_wide.m_pNormal = normal;
    m_wide.m_pExtrusion = m_pPlineExtrusion;
    m_wide.m_pEvaluator = evaluator;
    m_wide.m_factor = factor;
    m_wide.m_paramScale = 1.0;
    return m_wide.m_line.set(n, points) && m_wide.m_line.length() > 0.0;
  }
  // Without a dash to lay, the segment's ends become lines across the width.
  void applyWide()
  {
    const double length = m_wide.m_line.length() * m_wide.m_factor;
    if (!m_pApplier->apply(length, false, m_wide, 2)) {
      m_wide.addPoint(0.0);
      m_wide.addPoint(length);
    }
    m_wide.m_pEvaluator = nullptr;
  }

  // The polyline as one curve through the applier; without a dash in the pattern its vertices
  // (or its ends) become dots when dotFallback is set.
  virtual void dash(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    int mode, bool dotFallback, bool closed = false)
  {
    m_taker.m_pDest = &destGeometry();
    m_taker.m_pContext = drawContext();
    m_taker.m_pNormal = normal;
    m_taker.m_pExtrusion = extrusion;
    if (!m_taker.m_line.set(n, points)) return;   // coordinates without a place
    if (m_pApplier->apply(m_taker.m_line.length(), closed, m_taker, mode) || !dotFallback) return;
    if (mode == 2) {
      for (OdInt32 i = 0; i < n; ++i) destGeometry().emitPolyline(1, points + i, normal, extrusion, -1);
    } else {
      destGeometry().emitPolyline(1, points, normal, extrusion, -1);
      destGeometry().emitPolyline(1, points + n - 1, normal, extrusion, -1);
    }
  }

  OdUInt32 m_flags = kContinuous;
  OdDbStub* m_id = nullptr;
  double m_requestedScale = 1.0;
  double m_linetypeScale = 1.0;
  OdStaticRxObject<OdGiLinetypeTraitsData> m_traits;
  int m_mode = 2;
  OdGiLinetypeApplierPtr m_pApplier;
  PieceTaker m_taker;
  WideTaker m_wide;
  CompositeTaker m_composite;
  CurveTaker m_curve;
  // The extrusion of the lightweight polyline in hand (its thickness), else null.
  const OdGeVector3d* m_pPlineExtrusion = nullptr;
  OdGeVector3d m_arcNormal;
  bool m_analyticCircles = false;
  bool m_analyticCurves = false;
  OdGePoint3d m_segment[2];
  OdGePoint3dArray m_arc;
  OdGePoint3dArray m_plinePoints;
  OdGeDoubleArray m_plineWidths;
  OdGePoint3dArray m_outline;
  std::map<OdDbStub*, CacheEntry> m_cache;
};

class OdGiLinetyperImpl : public LinetyperNode<OdGiLinetyper>
{
};

// The design-file linetyper: the record of the linetype set up fills the design-file traits
// face, and every curve is laid out by the design-file applier and drawn as strokes and symbols.
// Lightweight polylines pass on whole; circles, arcs, ellipses and NURBS curves are dashed
// through their tessellation.
class OdGiDgLinetyperImpl : public LinetyperNode<OdGiDgLinetyper>
{
  using Node = LinetyperNode<OdGiDgLinetyper>;
  using NoVertexFeatures = OdGiDgLinetypeApplierImpl::NoVertexFeatures;

public:
  OdGiDgLinetyperImpl() : m_applier(m_taker) {}

  OdUInt32 setupLinetype(OdDbStub* id, double scale, double minLength) override;
  OdGiDgLinetypeTraits* dgLinetypeTraits() override { return &m_dgTraits; }
  // The definitions go too; the next set-up opens its record again.
  void clearCache() override
  {
    Node::clearCache();
    m_current = &m_default;
    m_applier.setDefinition(m_current);
    m_definitions.clear();
    m_requestedScale = std::nan("");
  }
  // The switches are kept for the stage's sake; curves always reach the applier tessellated.
  void setFirstSwitch(bool on) override { m_firstSwitch = on; }
  bool firstSwitch() const override { return m_firstSwitch; }
  void setSecondSwitch(bool on) override { m_secondSwitch = on; }
  bool secondSwitch() const override { return m_secondSwitch; }

  // The curves below have no vertices of their own: no segment mode, no vertex symbols.
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    NoVertexFeatures off(m_applier);
    Node::emitPolygon(n, points, normal, extrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    NoVertexFeatures off(m_applier);
    Node::emitCircle(center, radius, normal, extrusion);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    NoVertexFeatures off(m_applier);
    Node::emitCircleThroughPoints(a, b, c, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweep, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    NoVertexFeatures off(m_applier);
    Node::emitCircularArc(center, radius, normal, startVector, sweep, arcType, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    NoVertexFeatures off(m_applier);
    Node::emitArcThroughPoints(a, b, c, arcType, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    NoVertexFeatures off(m_applier);
    Node::emitEllipArc(arc, endPointOverrides, arcType, extrusion);
  }
  void emitNurbs(const OdGeNurbCurve3d& curve) override
  {
    NoVertexFeatures off(m_applier);
    Node::emitNurbs(curve);
  }

protected:
  // The points as one polyline laid out by the design-file applier.
  void dash(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion, int,
            bool, bool) override
  {
    const OdGePolyline3d curve(n, points);
    m_taker.begin(destGeometry(), *this, drawContext(), traits(), normal, extrusion);
    m_taker.setLinetypeScale(m_applier.linetypeScale());
    m_taker.setDefinition(m_current);
    m_taker.setCurve(&curve);
    const OdGeDoubleArray* lengths = m_taker.vertexLengths();
    if (lengths && !lengths->isEmpty() && !std::isfinite(lengths->last())) return;   // coordinates without a place
    m_applier.apply(curve);
  }

private:
  // The face a design-file linetype record fills: it writes the definition being set up.
  class DgTraits : public OdGiDgLinetypeTraits
  {
  public:
    explicit DgTraits(OdGiDgLinetyperImpl& node) : m_node(node) {}
    void components(DgLinetypeComponents& components) const override { components = m_node.m_current->m_components; }
    void setComponents(const DgLinetypeComponents& components) override { m_node.m_current->m_components = components; }
    double patternLength() const override { return m_node.m_current->m_patternLength; }
    void setPatternLength(double length) override { m_node.m_current->m_patternLength = length; }
    double linetypeScale() const override { return m_node.m_linetypeScale; }
    void setLinetypeScale(double scale) override { m_node.m_linetypeScale = scale; }

  private:
    OdGiDgLinetyperImpl& m_node;
  };

  // Opens the record and lets it fill the definition through the design-file face, then
  // completes the definition; a record that does not open is continuous. The definition is
  // current while the record fills it. When the record raises, the flags, the scale and the
  // current definition are given back, and the stored id forgotten so that the next set-up reads
  // the record again.
  void readDefinition(OdDbStub* id, DgLinetypeDefinition& definition)
  {
    DgLinetypeDefinition* const was = m_current;
    const OdUInt32 flags = m_flags;
    const double scale = m_linetypeScale;
    m_current = &definition;
    try {
      fillDefinition(id);
    } catch (...) {
      m_current = was;
      m_flags = flags;
      m_linetypeScale = scale;
      m_requestedScale = std::nan("");
      throw;
    }
    m_current = was;
  }
  void fillDefinition(OdDbStub* id)
  {
    OdGiConveyorContext* context = drawContext();
    OdSmartPtr<OdGiDrawable> record = odGiOpenDrawable(context ? &context->giContext() : nullptr, id);
    if (record.isNull()) {
      m_flags = kContinuous;
      m_current->reset();
      return;
    }
    m_flags = record->dispatchSetAttributes(&m_dgTraits);
    m_current->complete(m_flags, &context->giContext());
    if (!(m_flags & (kByBlock | kByLayer | kContinuous)) && (m_current->m_flags & DgLinetypeDefinition::kNoComponent))
      m_flags |= kContinuous;
  }
  void handToApplier()
  {
    m_applier.setLinetypeScale(m_linetypeScale);
    m_applier.setDefinition(m_current);
  }
  // The scale of the view's model-to-eye transform: the longest of its axes (1 without a view).
  double viewScale() const
  {
    const OdGiConveyorContext* context = drawContext();
    const OdGiViewport* viewport = context ? context->giViewport() : nullptr;
    if (!viewport) return 1.0;
    return viewport->getModelToEyeTransform().scale();
  }

  OdGiDgLinetypeTaker m_taker;
  OdGiDgLinetypeApplierImpl m_applier;
  OdStaticRxObject<DgTraits> m_dgTraits{*this};
  DgLinetypeDefinition m_default;
  std::map<OdDbStub*, DgLinetypeDefinition> m_definitions;
  DgLinetypeDefinition* m_current = &m_default;   // the default one or a cached one
  bool m_firstSwitch = false;
  bool m_secondSwitch = false;
};

OdUInt32 OdGiDgLinetyperImpl::setupLinetype(OdDbStub* id, double scale, double minLength)
{
  const double t = scale * viewScale();
  const bool cached = (m_flags & kCacheEnabled) != 0;
  const bool wasTransparent = (m_flags & kTransparentBits) != 0;
  if (!(id == m_id && t == m_requestedScale)) {
    const OdUInt32 keep = m_flags & (kDisabled | kCacheEnabled);
    m_linetypeScale = t;
    if (!cached) {
      // The default definition is not cleared first: the record sets what it relies on.
      m_current = &m_default;
      readDefinition(id, m_default);
    } else {
      auto found = m_definitions.find(id);
      if (found == m_definitions.end()) {
        DgLinetypeDefinition fresh;
        readDefinition(id, fresh);
        fresh.m_scaleRatio = recordScaleRatio(m_linetypeScale, t);
        fresh.m_linetypeFlags = m_flags;
        m_current = &(m_definitions[id] = fresh);
      } else {
        m_current = &found->second;
        m_flags = m_current->m_linetypeFlags;
        applyScaleRatio(m_linetypeScale, m_current->m_scaleRatio);
      }
      if (!(m_flags & kTransparentBits)) handToApplier();
    }
    m_flags |= keep;
    m_id = id;
    m_requestedScale = t;
  }
  const double p = m_current->m_patternLength;
  if ((m_flags & kContinuous) || (std::fabs(p) > 1e-10 && m_linetypeScale * p < minLength)) m_flags |= kTooFine;
  else m_flags &= ~OdUInt32(kTooFine);
  if (!cached && !(m_flags & kTransparentBits)) handToApplier();
  if (!cached || !wasTransparent || !(m_flags & kTransparentBits)) updateLinks();
  return m_flags & ~OdUInt32(kDisabled | kCacheEnabled);
}
OdRxObjectPtr createLinetyper()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiLinetyperImpl, OdGiLinetyper>::createObject().get());
}

OdRxObjectPtr createDgLinetyper()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiDgLinetyperImpl, OdGiDgLinetyper>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiLinetyper, OdGiConveyorNode, createLinetyper);
KIT_RX_DEFINE_CONS(OdGiDgLinetyper, OdGiLinetyper, createDgLinetyper);
