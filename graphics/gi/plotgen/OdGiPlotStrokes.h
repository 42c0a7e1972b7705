// The strokes of the plot generator, in output space on planes z = const: a wide polyline is one
// quadrilateral per segment, polygons for its line ends and for the joins between segments; and
// the takers through which the linetype applier and the hatch stroker hand their dashes over.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/linetyper/OdGiLinetypeApplier.h"
#include "graphics/gi/linetyper/OdGiPolylineLengths.h"

class OdGiConveyorContext;
class OdGiConveyorGeometry;
class OdGiGeometrySimplifier;

class OdGiPlotStrokes
{
public:
  // Line widths up to this many output units are drawn as plain polylines.
  static constexpr double kThinLimit = 1.25;

  void setDestination(OdGiConveyorGeometry* destination) { m_pDest = destination; }
  OdGiConveyorGeometry& destination() const { return *m_pDest; }
  // Circles are sampled with the simplifier's circle deviation.
  void setSimplifier(const OdGiGeometrySimplifier* simplifier) { m_pSimplifier = simplifier; }
  void setLineweight(double lineweight) { m_lineweight = lineweight; }
  double lineweight() const { return m_lineweight; }
  bool thick() const { return m_lineweight > kThinLimit; }

  // The polyline at the lineweight: thin ones go to the destination as they are. A closed one
  // (last point repeating the first) has no end shapes and joins at every vertex.
  void wide(OdInt32 n, const OdGePoint3d* points, bool closed, int startStyle, int endStyle, int joinStyle);
  // A round dot of the lineweight.
  void dot(const OdGePoint3d& point);

private:
  void circle(const OdGePoint3d& center, double radius);
  // The end shape at points[end]; inward walks towards points[end + step].
  void endShape(OdInt32 n, const OdGePoint3d* points, OdInt32 end, OdInt32 step, int style, double h);
  void join(const OdGePoint3d& at, const OdGeVector3d& a, const OdGeVector3d& b, const OdGePoint3d& next,
            int style, double h);
  void polygon(OdInt32 n, const OdGePoint3d* points);

  OdGiConveyorGeometry* m_pDest = nullptr;
  const OdGiGeometrySimplifier* m_pSimplifier = nullptr;
  double m_lineweight = 0.0;
  OdGePoint3dArray m_circle;
};

// The pieces of a linetyped polyline as thin polylines (normal (0, 0, 1), marker -1).
class OdPsSegTaker : public OdGiLinetypeApplier::SegTaker
{
public:
  OdPsSegTaker(OdGiPlotStrokes& strokes, OdGiPolylineLengths& line, const OdGiConveyorContext* context)
      : m_strokes(strokes), m_line(line), m_pContext(context)
  {
  }
  void addPoint(double param) override;
  void addSegment(double fromParam, double toParam) override;
  void addElement(double, const OdGiLinetyperDash&) override {}
  bool isAborted() const override;

protected:
  OdGiPlotStrokes& m_strokes;
  OdGiPolylineLengths& m_line;
  const OdGiConveyorContext* m_pContext;
  OdGePoint3dArray m_work;
};

// Open lines with a lineweight: dots are round, dashes wide; only the outer ends of the whole
// line get the line-end shape (drawn by finish).
class OdPsSegTakerLW : public OdPsSegTaker
{
public:
  OdPsSegTakerLW(OdGiPlotStrokes& strokes, OdGiPolylineLengths& line, const OdGiConveyorContext* context,
                 int endStyle, int joinStyle)
      : OdPsSegTaker(strokes, line, context), m_endStyle(endStyle), m_joinStyle(joinStyle)
  {
  }
  void addPoint(double param) override;
  void addSegment(double fromParam, double toParam) override;
  // After a walk that laid something: the first and last dashes with their outer end shapes.
  void finish();

protected:
  void drawDash(double from, double to, int startStyle, int endStyle);
  int m_endStyle;
  int m_joinStyle;

private:
  bool m_hasFirst = false;
  int m_count = 0;
  double m_first[2] = {0.0, 0.0};
  double m_previous[2] = {0.0, 0.0};
};

// Closed outlines with a lineweight: every dash wide without end shapes.
class OdPsSegTakerLWC : public OdPsSegTakerLW
{
public:
  using OdPsSegTakerLW::OdPsSegTakerLW;
  void addSegment(double fromParam, double toParam) override { drawDash(fromParam, toParam, 0, 0); }
};

// Fill pattern dashes as two-point polylines at z = 0.
class OdPsDashTaker : public OdGeHatchDashTaker
{
public:
  explicit OdPsDashTaker(OdGiPlotStrokes& strokes) : m_strokes(strokes) {}
  bool takeDash(const OdGePoint2d& start, const OdGePoint2d& end) override;

private:
  OdGiPlotStrokes& m_strokes;
};
