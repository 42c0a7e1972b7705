// OdGiPlotGenerator: the plot style's linetype, lineweight and fill pattern applied to the
// polylines and polygons that the stage's simplifier makes of everything it receives.
#include "graphics/gi/plotgen/OdGiPlotGenerator.h"
#include <cmath>
#include "geometry/OdGeLine2d.h"
#include "geometry/OdHatchPatternLine.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/conveyor/nodes/OdGiSimplifierNode.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdPsPlotStyleValues.h"
#include "graphics/gi/plotgen/OdGiPlotStrokes.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Turns lines and closed areas into the strokes and fills a plot style asks for. Incoming geometry
// is broken down by the simplifier base until it arrives as polylineOut or polygonOut, which
// choose between wide strokes, dashes cut by the linetype applier, hatch lines and a plain pass to
// the destination. Those two share one stroke maker, one length table and one outline buffer,
// refilled for each primitive. The linetype scale and the lineweight are worked out inside
// setPlotStyle from the resolution and drawing context of that moment, so set those two first.
const double kPi = 3.141592653589793;

// Elements of the built-in linetypes 1 to 30 (hundredths of an inch at 100 dots per inch).
const std::initializer_list<double> kPlotLinetypes[31] = {
    {},
    {16, -9},
    {0, -9},
    {7, -6, 0, -6, 7},
    {14, -36},
    {26, -24},
    {38, -12},
    {26, -75},
    {51, -49},
    {77, -24},
    {31, -19},
    {21, -5, 7, -5, 7, -5},
    {36, -4, 6, -4},
    {36, -4, 0, -4, 0, -4},
    {41, -4, 0, -4},
    {26, -4, 0, -4, 6, -4, 0, -4},
    {0, -49},
    {6, -2, 14, -2, 21, -2, 14, -2},
    {7, -8},
    {14, -2, 0, -2},
    {14, -2, 0, -2, 0, -2},
    {14, -2, 0, -2, 0, -2, 0, -2},
    {0, -9},
    {36, -4, 6, -4},
    {36, -4, 6, -4, 6, -4},
    {7, -2, 0, -2},
    {7, -2, 7, -2, 0, -2},
    {7, -2, 0, -2, 0, -2},
    {7, -2, 7, -2, 0, -2, 0, -2},
    {7, -2, 7, -2, 0, -2, 0, -2},
    {7, -2, 7, -2, 0, -2, 0, -2, 0, -2},
};

// An empty dash list gives a continuous line. Angles come in degrees and are stored in radians;
// base point and offset are stored as given, not turned by the angle, which is why the 90 degree
// lines below step by (10 * s, 0).
OdHatchPatternLine patternLine(double degrees, double bx, double by, double ox, double oy,
                               std::initializer_list<double> dashes = {})
{
  OdHatchPatternLine line;
  line.m_angle = degrees * kPi / 180.0;
  line.m_basePoint.set(bx, by);
  line.m_offset.set(ox, oy);
  for (double d : dashes) line.m_dashes.append(d);
  return line;
}

// The fill patterns of fill styles 65 to 72 at s = dots per inch / 100.
void buildFillPatterns(double s, OdArray<OdHatchPatternLine> (&patterns)[8])
{
  // The arrays are reused when the resolution changes, so without clearing them the new lines
  // would be added to the old ones.
  for (auto& p : patterns) p.clear();
  // At 48 dots per inch s is 0.48, so this row starts at y = 1.92, repeats each 4.8 units and has
  // dashes of 1.92 with gaps of 2.88. Dash plus gap equals the row spacing, which keeps the
  // horizontal and vertical dashes in step.
  patterns[0].append(patternLine(0, 0, 4 * s, 0, 10 * s, {4 * s, -6 * s}));
  patterns[0].append(patternLine(90, 4 * s, 0, 10 * s, 0, {4 * s, -6 * s}));
  patterns[1].append(patternLine(0, 0, 0, 0, 10 * s));
  patterns[1].append(patternLine(90, 0, 0, 10 * s, 0));
  patterns[2].append(patternLine(135, 0, 0, 0, 20 * s));
  patterns[2].append(patternLine(45, 0, 0, 20 * s, 0));
  patterns[3].append(patternLine(0, 0, 0, 0, 10 * s));
  patterns[4].append(patternLine(135, 0, 0, 20 * s, 0));
  patterns[5].append(patternLine(45, 0, 0, 0, 20 * s));
  patterns[6].append(patternLine(0, 0, s, 0, 10 * s, {s, -9 * s}));
  patterns[6].append(patternLine(90, s, 0, 10 * s, 0, {s, -9 * s}));
  patterns[7].append(patternLine(90, 0, 0, 10 * s, 0));
}

// True when the stage adds no dashes of its own. The drawing methods test this before they touch
// the applier, which may still hold the pattern of an earlier plot style.
bool usesObjectLinetype(OdUInt16 linetype)
{
  return linetype == OdPsPlotStyleValues::kLinetypeSolid || linetype == OdPsPlotStyleValues::kLinetypeUseObject;
}

class OdGiPlotGeneratorImpl : public OdGiSimplifierNode<OdGiPlotGenerator>
{
public:
  OdGiPlotGeneratorImpl()
  {
    // The applier can be created only once its class is registered with the runtime, so a stage
    // made too early fails here rather than at its first line.
    if (!OdGiLinetypeApplier::desc()) throw OdError(eNotInitializedYet);
    m_pApplier = OdGiLinetypeApplier::createObject();
    buildFillPatterns(m_resolution / 100.0, m_fillPatterns);
    // The strokes ask this simplifier for the deviation when they sample circles for dots, round
    // ends and round joins. They keep a pointer to this object.
    m_strokes.setSimplifier(this);
    updateLineweight();
  }

  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiSimplifierNode<OdGiPlotGenerator>::setDrawContext(drawContext);
  }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  void enable(bool enabled) override
  {
    // Relinking is done only on a real change; updateLinks then picks up the new answer of
    // inputGeometry.
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    updateLinks();
  }
  bool enabled() const override { return m_enabled; }
  double resolution() const override { return m_resolution; }
  void setResolution(double dotsPerInch) override
  {
    // Written as !(x > 0.0) and checked before anything is stored, so a refused value leaves the
    // old resolution and patterns in force.
    if (!std::isfinite(dotsPerInch) || !(dotsPerInch > 0.0)) throw OdError(eInvalidInput);
    m_resolution = dotsPerInch;
    buildFillPatterns(dotsPerInch / 100.0, m_fillPatterns);
  }
  void setPlotStyle(const OdPsPlotStyleValues& plotStyle) override
  {
    // This check and the usesObjectLinetype test together keep the index into the 31-entry
    // linetype table between 0 and 30. It throws before the assignment, so the previous style
    // survives a bad one.
    if (plotStyle.linetype > OdPsPlotStyleValues::kLinetypeUseObject) throw OdError(eInvalidIndex);
    m_plotStyle = plotStyle;
    if (!usesObjectLinetype(plotStyle.linetype)) {
      OdGiLinetyperDashes pattern;
      for (double length : kPlotLinetypes[plotStyle.linetype]) {
        OdGiLinetyperDash dash;
        dash.length = length;
        pattern.m_dashes.append(dash);
      }
      pattern.setPatternLength(0.0);
      // Table lengths are for 100 dots per inch, so the applier scales them: at 48 dots per inch
      // the 16 unit dash of linetype 1 comes out 7.68 units long.
      m_pApplier->setLinetype(pattern, m_resolution / 100.0);
    }
    updateLineweight();
  }
  double lineweight() const override { return m_lineweight; }

  // Geometry that keeps its own look.
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    // A mesh with its own vertex colours goes on whole, because polygons and outlines made from it
    // would lose them. Other meshes are broken down and come back through polygonOut and
    // polylineOut.
    if (vertexData && vertexData->trueColors())
      destGeometry().emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
    else
      OdGiGeometrySimplifier::emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    if (vertexData && vertexData->trueColors())
      destGeometry().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
    else
      OdGiGeometrySimplifier::emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData,
                                        vertexData);
  }
  // Texts are drawn solid: SHX texts as the simplifier's strokes, others by the destination.
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    const OdUInt16 linetype = m_plotStyle.linetype;
    // Strokes of SHX text come back through polylineOut, which reads this member, so the linetype
    // is switched off for the length of the call. It must be put back on the exception path too,
    // or later lines would lose their dashes.
    m_plotStyle.linetype = OdPsPlotStyleValues::kLinetypeUseObject;
    try {
      if (style && (style->flags() & OdGiTextStyle::kShxFont))
        OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, style, extrusion);
      else
        destGeometry().emitText(position, direction, upVector, msg, length, raw, style, extrusion);
    } catch (...) {
      m_plotStyle.linetype = linetype;
      throw;
    }
    m_plotStyle.linetype = linetype;
  }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    destGeometry().emitTrueTypeOutline(numVertices, vertices, faceListSize, faceList, pointTypes, faceData);
  }

  void polylineOut(OdInt32 n, const OdGePoint3d* points) override
  {
    if (n < 1 || !points) return;
    // Set again for each primitive, because the destination can change when the conveyor is
    // relinked.
    m_strokes.setDestination(&destGeometry());
    const int endStyle = m_plotStyle.lineEndStyle, joinStyle = m_plotStyle.lineJoinStyle;
    // The order matters: m_line.set runs only when dashes are wanted, and it fills the table that
    // the takers and length() read below. A single point skips the linetype and becomes a dot when
    // the line is thick.
    if (usesObjectLinetype(m_plotStyle.linetype) || n == 1 || !m_line.set(n, points)) {
      m_strokes.wide(n, points, false, endStyle, endStyle, joinStyle);
      return;
    }
    if (m_strokes.thick()) {
      OdPsSegTakerLW taker(m_strokes, m_line, drawContext(), endStyle, joinStyle);
      if (m_pApplier->apply(m_line.length(), false, taker, 1))
        taker.finish();
      else
        m_strokes.wide(n, points, false, endStyle, endStyle, joinStyle);
      return;
    }
    OdPsSegTaker taker(m_strokes, m_line, drawContext());
    if (!m_pApplier->apply(m_line.length(), false, taker, 1))
      destGeometry().emitPolyline(n, points, nullptr, nullptr, -1);
  }

  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal) override
  {
    if (n < 1 || !points) return;
    // One or two points enclose no area, so they are drawn as a point or a line and never filled.
    if (n < 3) {
      polylineOut(n, points);
      return;
    }
    m_strokes.setDestination(&destGeometry());
    const int fill = m_plotStyle.fillStyle;
    // A fill pattern wins over the fill type of the traits. Styles 65 to 72 map to entries 0 to 7,
    // and the outline is not drawn in this case.
    if (fill >= OdPsPlotStyleValues::kFirstFillPattern && fill <= OdPsPlotStyleValues::kLastFillPattern) {
      fillPolygon(n, points, m_fillPatterns[fill - OdPsPlotStyleValues::kFirstFillPattern]);
      return;
    }
    const OdGiConveyorContext* context = drawContext();
    if (context && context->effectiveTraits().m_fillType == kOdGiFillAlways) {
      destGeometry().emitPolygon(n, points, normal, nullptr);
      return;
    }
    // The outline, closed by its first point.
    m_outline.resize(OdUInt32(n));
    for (OdInt32 i = 0; i < n; ++i) m_outline[OdUInt32(i)] = points[i];
    // The wide stroke joins its last segment to the first only if the end point repeats the start.
    // A square given as 4 points becomes 5; one already closed stays as it is. The pointer is
    // taken after this append, which may move the buffer.
    if (!points[n - 1].isEqualTo(points[0])) m_outline.append(points[0]);
    const OdInt32 count = OdInt32(m_outline.size());
    const OdGePoint3d* outline = m_outline.getPtr();
    if (usesObjectLinetype(m_plotStyle.linetype) || !m_line.set(count, outline)) {
      // Join style 2 puts a circle at the corners; the two end styles have no effect on a closed
      // outline.
      m_strokes.wide(count, outline, true, 2, 2, 2);
      return;
    }
    const int endStyle = m_plotStyle.lineEndStyle, joinStyle = m_plotStyle.lineJoinStyle;
    if (m_strokes.thick()) {
      OdPsSegTakerLWC taker(m_strokes, m_line, context, endStyle, joinStyle);
      if (!m_pApplier->apply(m_line.length(), false, taker, 1))
        m_strokes.wide(count, outline, true, endStyle, endStyle, joinStyle);
      return;
    }
    OdPsSegTaker taker(m_strokes, m_line, context);
    if (!m_pApplier->apply(m_line.length(), false, taker, 1))
      destGeometry().emitPolyline(count, outline, nullptr, nullptr, -1);
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override { return ownGeometry(m_enabled); }

private:
  // The lineweight in output units, by the drawing context's lineweight scale when it gives
  // one, else by the resolution; one that is not finite counts as none.
  void updateLineweight()
  {
    const OdGiConveyorContext* context = drawContext();
    const double scale = context ? context->lineweightScale() : 0.0;
    // A usable context scale takes precedence; a missing context or a scale near zero falls back
    // to millimetres over 25.4 times the resolution. For example, 0.5 mm at 48 dots per inch gives
    // about 0.94 units.
    const double lw = std::fabs(scale) > 1e-10 ? m_plotStyle.lineweight * scale * 100.0
                                               : m_plotStyle.lineweight / 25.4 * m_resolution;
    m_lineweight = std::isfinite(lw) ? lw : -1.0;
    m_strokes.setLineweight(m_lineweight);
  }

  void fillPolygon(OdInt32 n, const OdGePoint3d* points, const OdArray<OdHatchPatternLine>& pattern)
  {
    // The modulo below closes the loop by itself, so a repeated end point would add an edge of
    // zero length. A square given as 5 points yields 4 edges.
    if (n > 3 && points[n - 1].isEqualTo(points[0])) --n;
    OdArray<OdGeLineSeg2d> edges;
    OdInt32Array edgeLoops;
    for (OdInt32 i = 0; i < n; ++i) {
      const OdGePoint3d& a = points[i];
      const OdGePoint3d& b = points[(i + 1) % n];
      // Each point is once the start of an edge, so testing only a covers b as well, and nothing
      // has been drawn yet when this returns.
      if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;   // no place to fill
      edges.append(OdGeLineSeg2d(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y)));
      // All edges belong to loop 0, matching the single external entry in loopTypes.
      edgeLoops.append(0);
    }
    OdInt32Array loopTypes;
    loopTypes.append(kOdGeLoopExternal);
    OdGeTolerance tol;
    tol.setEqualPoint(0.00001);
    tol.setEqualVector(0.00001);
    OdPsDashTaker taker(m_strokes);
    try {
      odGeGetHatchDashes(pattern, edges, edgeLoops, loopTypes, tol, kOdGeHatchNormal, 1000000, taker);
    } catch (const OdError&) {
      // A boundary the stroker cannot cut is left unfilled.
    }
  }

  bool m_enabled = true;
  double m_resolution = 48.0;
  OdPsPlotStyleValues m_plotStyle;
  double m_lineweight = -1.0;
  OdGePoint3dArray m_outline;
  // Lengths along the current line, referred to by the takers while the applier runs, so it must
  // not be refilled before they are done.
  OdGiPolylineLengths m_line;
  OdArray<OdHatchPatternLine> m_fillPatterns[8];
  OdGiLinetypeApplierPtr m_pApplier;
  OdGiPlotStrokes m_strokes;
};

// Gives the class registration below a way to create the hidden implementation behind the abstract
// OdGiPlotGenerator.
OdRxObjectPtr createPlotGenerator()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiPlotGeneratorImpl, OdGiPlotGenerator>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiPlotGenerator, OdGiConveyorNode, createPlotGenerator);

bool odGiPlotStyleLinetype(int index, OdGeDoubleArray& elements)
{
  // Cleared before the range check, so a false return leaves the array empty. Index 0 also gives
  // an empty array but returns true, so callers need the result to tell solid from invalid.
  // Lengths are returned unscaled.
  elements.clear();
  if (index < 0 || index > 30) return false;
  for (double length : kPlotLinetypes[index]) elements.append(length);
  return true;
}
