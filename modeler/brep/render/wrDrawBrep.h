// wrDrawBrep: the isoline pass of the B-rep renderer. Face by face it samples the boundary
// edges into the face's (u,v) plane (an edge shared by two faces once, through the edge-sample
// cache), cleans the loops and cuts them along the seams of closed surfaces, turns them into
// straight contour segments, strokes lines of constant u and of constant v on the surface
// wrapper's isoline grid against those contours and lets the wrapper draw each piece. The
// face's colour is set and its marker is 4k + 1 (k counting the faces from 1). The boundary
// edges themselves are not drawn. Any error of the model ends the pass; what was drawn stays.
#pragma once
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "runtime/OdArray.h"
#include <memory>
#include <unordered_map>

class OdBrBrep;
class OdGeCurve3d;
class OdIBrEntity;
class OdBrFace;
class OdGiCommonDraw;
class wrFaceLoops;

class wrDrawBrep
{
public:
  wrDrawBrep(int uCount, int vCount, bool explicitCounts, bool wireFlag);
  // Draws the isolines of every face; a null context draws nothing.
  void draw(const OdBrBrep& brep, OdGiCommonDraw* context);

  // Samples every loop of the face through the wrapper (the samples reach the edge-sample cache
  // in the wrapper's context); the (u,v) loops are collected into faceLoops unless skipIsolines.
  void collectFaceBoundary(wrFaceLoops& faceLoops, wrSurface& wrapper, const OdBrFace& face,
                           OdGiCommonDraw& context, bool skipIsolines);
  // The cleaned loops as contour segments, runs along one constant-u or constant-v line merged;
  // loopNumbers gives each segment's loop (counting only loops that gave segments).
  static void buildContours(OdArray<OdGeLineSeg2d>& segments, OdInt32Array& loopNumbers,
                            const wrFaceLoops& faceLoops);
  // Strokes the isoline grid against the contours and draws the pieces.
  void drawClippedIsolines(wrFaceLoops& faceLoops, wrSurface& wrapper, bool noU, bool noV,
                           OdGiCommonDraw& context);
  // The isolines of a face that is the whole surface (closed both ways) cut open along the line
  // of coordinate fixed (0 u, 1 v) at the value given: the band from the line to the line a
  // period on, the line itself left out as the face's edge.
  void drawCutOpenIsolines(wrSurface& wrapper, const wrSurfaceParamInfo& info, int fixed, double at, bool noU,
                           bool noV, OdGiCommonDraw& context);
  // Removes strokes with an end more than 0.01 outside the surface's parameter domain.
  static void dropStrokesOutsideDomain(OdArray<OdGeLineSeg2d>& strokes, const wrSurface& wrapper);

  const wrIsolineSettings& settings() const { return m_settings; }

private:
  wrIsolineSettings m_settings;
  OdGeNurbCurve2d m_scratchCurve;  // an edge's parameter curve when the face's are usable
  bool m_negativeU = false, m_negativeV = false;  // a negative count given: no lines that way
  // An edge's curve and end points, made for the first of its loops in a pass and handed on to
  // the next one (the model does not change during a pass), by the edge's model entity.
  struct EdgeCurve
  {
    std::unique_ptr<OdGeCurve3d> curve;
    bool hasEnds = false;
    OdGePoint3d start, end;
  };
  std::unordered_map<const OdIBrEntity*, EdgeCurve> m_edgeCurves;
};
