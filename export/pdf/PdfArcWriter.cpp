#include "export/pdf/PdfArcWriter.h"

#include <cmath>
#include <vector>

#include "export/pdf/model/PdfStream.h"
#include "geometry/OdGeAngleTurns.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeInterval.h"

namespace RI_ZAZ {

namespace {

const double kHalfPi = 1.5707963267948966;

struct Canonical
{
  OdGePoint2d centre;
  OdGeVector2d major, minor;  // unit axes of the arc's own frame
  double a, b;

  // From the canonical frame (axes along X and Y about the centre) to the arc's frame.
  OdGePoint2d toArc(double x, double y) const
  {
    const double dx = x - centre.x, dy = y - centre.y;
    return OdGePoint2d(centre.x + dx * major.x + dy * minor.x, centre.y + dx * major.y + dy * minor.y);
  }
};

PDFBezierSegment section(const Canonical& c, double p, double q)
{
  const double beta = (q - p) / 2.0;
  const double mid = p + beta;
  const double cb = std::cos(beta), sb = std::sin(beta);
  const double k = (1.0 - cb) * (3.0 - cb) / (3.0 * sb);
  const double unit[4][2] = {{cb, -sb}, {(4.0 - cb) / 3.0, -k}, {(4.0 - cb) / 3.0, k}, {cb, sb}};
  const double cm = std::cos(mid), sm = std::sin(mid);
  PDFBezierSegment s;
  for (int i = 0; i < 4; ++i) {
    const double x = unit[i][0] * cm - unit[i][1] * sm;
    const double y = unit[i][0] * sm + unit[i][1] * cm;
    s.p[i] = OdGePoint2d(c.centre.x + c.a * x, c.centre.y + c.b * y);
  }
  return s;
}

PDFBezierSegment segment(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
  PDFBezierSegment s;
  s.p[0] = OdGePoint2d(x0, y0);
  s.p[1] = OdGePoint2d(x1, y1);
  s.p[2] = OdGePoint2d(x2, y2);
  s.p[3] = OdGePoint2d(x3, y3);
  return s;
}

}  // namespace

int pdfArcToBezier(const OdGeCurve2d& curve, PDFBezierSegmentArray& segments)
{
  segments.clear();
  OdGeEllipArc2d arc;
  if (curve.isKindOf(OdGe::kEllipArc2d))
    arc = static_cast<const OdGeEllipArc2d&>(curve);
  else if (curve.isKindOf(OdGe::kCircArc2d))
    arc = OdGeEllipArc2d(static_cast<const OdGeCircArc2d&>(curve));
  else
    return kPdfArcNotAnArc;

  Canonical c;
  c.centre = arc.center();
  c.major = arc.majorAxis().normal();
  c.minor = arc.minorAxis().normal();
  c.a = arc.majorRadius();
  c.b = arc.minorRadius();
  // An arc of one turn at most has four quarters and a part on either side: its sections are
  // kept on the stack, those of a longer one beyond the first eight on the heap.
  PDFBezierSegment first[8];
  std::vector<PDFBezierSegment> more;
  OdUInt32 sections = 0;
  const auto add = [&](const PDFBezierSegment& part) {
    if (sections < 8)
      first[sections] = part;
    else
      more.push_back(part);
    ++sections;
  };
  // Closed by its angular span: a sliver whose end points coincide is not a full ellipse.
  const double span = arc.endAng() - arc.startAng();
  if (std::fabs(std::fabs(span) - 4.0 * kHalfPi) <= 1e-10 || (std::fabs(span) > 2.0 * kHalfPi && arc.isClosed())) {
    const double cx = c.centre.x, cy = c.centre.y, a = c.a, b = c.b, kappa = 0.44771525017;
    add(segment(cx + a, cy, cx + a, cy - b + kappa * b, cx + a - kappa * a, cy - b, cx, cy - b));
    add(segment(cx, cy - b, cx - a + kappa * a, cy - b, cx - a, cy - b + kappa * b, cx - a, cy));
    add(segment(cx - a, cy, cx - a, cy + b - kappa * b, cx - a + kappa * a, cy + b, cx, cy + b));
    add(segment(cx, cy + b, cx + a - kappa * a, cy + b, cx + a, cy + b - kappa * b, cx + a, cy));
  } else {
    // Quarter by quarter over at most a turn from a start within a few turns of zero: an arc of
    // a sweep of 1e20, or from a start where a quarter turn is below the last digit, never ended.
    const double s = odGeAngleWithinTurns(arc.startAng());
    double f = arc.endAng() - arc.startAng();
    if (f >= -1e-10 && f <= 1e-10) return kPdfArcDegenerate;
    if (f > 0.0) f = odGeSweepWithinATurn(f);
    double h = std::floor(s / kHalfPi) * kHalfPi;
    double g = s;
    do {
      h += kHalfPi;
      if (g + f <= h) {
        if (std::fabs(f) > 1e-6) add(section(c, g, g + f));
        f = 0.0;
      } else {
        if (std::fabs(h - g) > 1e-6) add(section(c, g, h));
        f -= h - g;
        g = h;
      }
    } while (f > 0.0);
  }
  segments.reserve(sections);
  for (OdUInt32 i = 0; i < sections; ++i) {
    PDFBezierSegment mapped;
    const PDFBezierSegment& part = i < 8 ? first[i] : more[i - 8];
    for (int j = 0; j < 4; ++j) mapped.p[j] = c.toArc(part.p[j].x, part.p[j].y);
    segments.append(mapped);
  }
  return kPdfArcConverted;
}

void pdfWriteArc(PDFIContentCommands* commands, const OdGeCurve2d& curve, bool continuePath)
{
  PDFBezierSegmentArray segments;
  if (pdfArcToBezier(curve, segments) != kPdfArcConverted || segments.isEmpty()) {
    // Sampled along the parameter interval.
    OdGeInterval interval;
    curve.getInterval(interval);
    OdGePoint2dArray points;
    if (interval.isBounded()) {
      const int steps = 64;
      const double from = interval.lowerBound(), to = interval.upperBound();
      for (int i = 0; i <= steps; ++i) points.append(curve.evalPoint(from + (to - from) * i / steps));
    }
    drawPolyline(commands, points.length(), points.isEmpty() ? nullptr : points.getPtr());
    return;
  }
  for (OdUInt32 i = 0; i < segments.length(); ++i) {
    const PDFBezierSegment& s = segments[i];
    const bool starts = i == 0 || !s.p[0].isEqualTo(segments[i - 1].p[3]);
    if (starts) {
      if (!continuePath) commands->moveTo(s.p[0].x, s.p[0].y);
      continuePath = false;
    }
    commands->curveTo(s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y, s.p[3].x, s.p[3].y);
  }
}

}  // namespace RI_ZAZ
