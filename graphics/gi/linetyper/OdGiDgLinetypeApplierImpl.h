// OdGiDgLinetypeApplierImpl: lays the components of a design-file linetype along one curve,
// component after component, each with its stroke pattern, offset, repetition rule and symbols.
// It draws nothing itself: it reports strokes, dots and symbols by curve parameter to its
// segment taker. A component's walk is bounded (at most 50000 iterations).
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/linetyper/OdGiLinetypeApplier.h"

class OdGeCurve3d;
struct DgLinetypeComponent;
struct DgLinetypeDefinition;
struct DgLinetypeStroke;

class OdGiDgLinetypeApplierImpl
{
public:
  // What a walk reports, by parameter of the curve last given to setCurve. The ordinary
  // taker's operations do nothing here.
  class DgSegTaker : public OdGiLinetypeApplier::SegTaker
  {
  public:
    void addPoint(double) override {}
    void addSegment(double, double) override {}
    void addElement(double, const OdGiLinetyperDash&) override {}
    // A zero-length dash at the parameter.
    virtual void addDot(double param, const DgLinetypeStroke& stroke) = 0;
    // The curve from `from` to `to` drawn as the stroke; cutEnd (cutStart), when given, is where
    // it is cut before its end (after its start).
    virtual void addStroke(double from, double to, const DgLinetypeStroke& stroke, const double* cutEnd,
                           const double* cutStart) = 0;
    // The stroke's symbol for the part between the parameters (from = to: at a point).
    virtual void addSymbol(double from, double to, const DgLinetypeStroke& stroke, const double* cutEnd,
                           const double* cutStart) = 0;
    // The curve the following calls refer to (borrowed).
    virtual void setCurve(const OdGeCurve3d* curve) = 0;
    // The length along the polyline in hand at each of its vertices, from its first (null when
    // the curve in hand is no polyline).
    virtual const OdGeDoubleArray* vertexLengths() const = 0;
    // The plane normal of the primitive in hand; true when none is known.
    virtual bool normal(OdGeVector3d& normal) const = 0;
    // Makes the normal usable: (0, 0, 1) when none is known, never pointing down.
    virtual void prepareNormal() = 0;
  };

  explicit OdGiDgLinetypeApplierImpl(DgSegTaker& taker) : m_taker(taker) {}

  void setDeviation(double deviation) { m_deviation = deviation; }
  void setLinetypeScale(double scale) { m_scale = scale; }
  double linetypeScale() const { return m_scale; }
  // The linetype laid out from now on (borrowed; null: nothing).
  void setDefinition(const DgLinetypeDefinition* definition) { m_pDefinition = definition; }
  // Off while a curve without vertices is in hand: no segment mode, no vertex symbols.
  void setVertexFeatures(bool on) { m_vertexFeatures = on; }
  // While it lives, the applier walks without vertex features; the setting before comes back
  // on every way out.
  class NoVertexFeatures
  {
  public:
    explicit NoVertexFeatures(OdGiDgLinetypeApplierImpl& applier)
        : m_applier(applier), m_was(applier.m_vertexFeatures)
    {
      applier.m_vertexFeatures = false;
    }
    ~NoVertexFeatures() { m_applier.m_vertexFeatures = m_was; }
    NoVertexFeatures(const NoVertexFeatures&) = delete;
    NoVertexFeatures& operator=(const NoVertexFeatures&) = delete;

  private:
    OdGiDgLinetypeApplierImpl& m_applier;
    bool m_was;
  };

  // Every component along the curve (whose parameter interval must be bounded: OdError
  // eDegenerateGeometry otherwise). False when a component cannot be laid out (more than 50000
  // iterations, no offset curve) or the walk was aborted: the components before it are drawn.
  bool apply(const OdGeCurve3d& curve);

  // Lengths, widths, offsets and angles within it of zero count as zero.
  static constexpr double kTolerance = 1e-10;
  // The vector at unit length (a zero vector stays zero).
  static OdGeVector3d unit(OdGeVector3d v);
  // The curve a caching curve caches (null when it caches none); any other curve itself.
  static const OdGeCurve3d* originalOf(const OdGeCurve3d& curve);
  // The unit perpendicular of the segment from a to b: its direction turned a quarter turn
  // counter-clockwise about the normal; a perpendicular of the normal when a equals b.
  static OdGeVector3d leftPerpendicular(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& normal);
  // The miter of the unit perpendiculars of an incoming (a) and outgoing (b) segment, scaled
  // so that an outline at a half width keeps it at right angles to the incoming segment u.
  static OdGeVector3d miter(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& u,
                            const OdGeVector3d& normal);

private:
  bool walkComponent(const DgLinetypeComponent& component, const OdGeCurve3d& curve);
  bool walkSegments(const DgLinetypeComponent& component, const OdGeCurve3d& curve);
  bool layout(const DgLinetypeComponent& component, const OdGeCurve3d& curve);
  bool walk(const DgLinetypeComponent& component, const OdGeCurve3d& curve);
  bool placeEndSymbols(const DgLinetypeComponent& component, const OdGeCurve3d& curve);

  DgSegTaker& m_taker;
  const DgLinetypeDefinition* m_pDefinition = nullptr;
  double m_scale = 1.0;
  double m_deviation = 0.0;
  double m_lo = 0.0, m_hi = 0.0;   // the interval of the curve in use
  double m_effectiveScale = 1.0;
  OdInt32 m_repetitions = 0;
  bool m_clipAtEnd = false;            // the last iteration is cut at the curve's end
  OdInt32 m_stretchableCount = 0;      // 0 when a rigid stroke exists
  double m_stretchedLength = 0.0;      // of every stretchable stroke
  bool m_vertexFeatures = true;
  bool m_inSegment = false;
  OdInt32 m_firstEndStroke = -1;       // first stroke with a start, end or vertex symbol
  double m_phaseRemainder = 0.0;       // phase still to consume, or (centred) the end strokes' length
  bool m_phaseActive = false;
  bool m_centred = false;
};
