// The lines of a NURBS curve's data in the information report, from the control point count on:
// the control points, the knots and, for a rational curve, the weights, each list numbered from 0.
#pragma once
#include <cstdio>

#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"

// Points, knots and weights are containers with length() and operator[]; pointText turns a
// control point into its text; countLabel is "Number of control points" or the form with
// capitals that the caller's block uses.
template <class Points, class Knots, class Weights, class PointText>
void writeNurbsLines(const char16_t* countLabel, const Points& points, const Knots& knots, bool rational,
                     const Weights& weights, PointText pointText, FILE* report)
{
  writeReportKey(countLabel, infoInt(int(points.length())), report);
  for (int i = 0; i < int(points.length()); ++i)
    writeReportKey(infoFormat("Control Point %d", i), pointText(points[i]), report);
  writeReportKey(u"Number of Knots", infoInt(int(knots.length())), report);
  for (int i = 0; i < int(knots.length()); ++i) writeReportKey(infoFormat("Knot %d", i), infoReal(knots[i]), report);
  if (!rational) return;
  writeReportKey(u"Number of Weights", infoInt(int(weights.length())), report);
  for (int i = 0; i < int(weights.length()); ++i)
    writeReportKey(infoFormat("Weight %d", i), infoReal(weights[i]), report);
}
