// Circles and elliptic arcs as cubic Bezier curves, one segment per quarter of the ellipse at
// most, for page contents and Type3 glyph procedures (PDF paths know only lines and cubics).
#pragma once
#include "geometry/OdGePoint2d.h"
#include "runtime/OdArray.h"

class OdGeCurve2d;

namespace RI_ZAZ {

class PDFIContentCommands;

// Start point, first control point, second control point, end point.
struct PDFBezierSegment
{
  OdGePoint2d p[4];
};
typedef OdArray<PDFBezierSegment> PDFBezierSegmentArray;

enum PDFArcConversion { kPdfArcConverted = 0, kPdfArcNotAnArc = 1, kPdfArcDegenerate = 2 };

// Converts a 2D circular or elliptic arc; the output is cleared first and is empty unless the
// result is kPdfArcConverted.
int pdfArcToBezier(const OdGeCurve2d& curve, PDFBezierSegmentArray& segments);

// Writes the arc with "m" and "c"; with `continuePath` the first segment continues the current
// subpath. A curve that cannot be converted is written as a sampled polyline.
void pdfWriteArc(PDFIContentCommands* commands, const OdGeCurve2d& curve, bool continuePath);

}  // namespace RI_ZAZ
