// wrEdgeDrawing: the renderer's edge passes. Each drawn edge carries its colour (when the model
// gives one) and the selection marker 4k + 6, k its 0-based place in the B-rep's edge order;
// the B-rep's placement is pushed as a model transform for the pass. A null context draws
// nothing.
#pragma once

class OdBrBrep;
class OdBrEdge;
class OdGiCommonDraw;
class OdGiGeometry;

class wrEdgeDrawing
{
public:
  // Every edge once, in edge order. Returns the count of edges not drawn (a curve the model
  // does not evaluate, a missing vertex).
  static int drawAllEdges(const OdBrBrep& brep, OdGiCommonDraw* context);
  // Every edge of every face loop, run along its loop (an edge of two faces is drawn twice,
  // with one marker). Returns the count of edge uses not drawn.
  static int drawLoopEdges(const OdBrBrep& brep, OdGiCommonDraw* context);
  // The edges that bound no face (wire edges), with the markers of their places among all.
  static int drawFreeEdges(const OdBrBrep& brep, OdGiCommonDraw* context);
  // One edge by its curve kind, without trait changes: lines as a two-point polyline,
  // circular arcs as circles or arcs, other elliptical arcs as elliptical arcs, an edge of an
  // unknown curve kind as the segment between its vertices. False when nothing was drawn.
  static bool drawEdge(const OdBrEdge& edge, OdGiGeometry& geometry);
};
