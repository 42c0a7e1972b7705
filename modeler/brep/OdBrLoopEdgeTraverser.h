// OdBrLoopEdgeTraverser: the coedges of a loop, in loop order, handed out as their edges.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrEdge;
class OdBrEdgeLoopTraverser;
class OdBrLoop;
class OdGeCurve2d;
class OdGeCurve3d;
class OdGeNurbCurve2d;
class OdGeNurbCurve3d;

class OdBrLoopEdgeTraverser : public OdBrTraverser
{
public:
  OdBrLoopEdgeTraverser();
  // Starts at the loop's first coedge: 8 when that coedge has no edge or its edge of an
  // unknown curve kind has no curve (a loop of one vertex), 4 when the loop has no coedge.
  int setLoop(const OdBrLoop& loop);
  // Starts again at the loop's coedge on edge: 5 without a loop; 0, nothing changed, when the
  // loop does not use the edge.
  int setEdge(const OdBrEdge& edge);
  // Starts at the edge-loop traverser's current coedge, in its loop: 5 when it stands nowhere.
  int setFromEdgeLoopTraverser(const OdBrEdgeLoopTraverser& edgeLoops);
  OdBrLoop getLoop() const;
  // The edge of the current coedge.
  OdBrEdge getEdge() const;
  // True when the current coedge runs the way its edge does.
  bool isEdgeSameSenseAsLoop() const;
  // A new curve (the caller deletes it) of the current edge, run the way the loop runs through
  // it; null when the model does not evaluate the edge's curve.
  OdGeCurve3d* createOrientedCurve() const;
  // The oriented curve as NURBS into curve; false when there is none (a line or an arc is
  // converted).
  bool getOrientedCurveAsNurbs(OdGeNurbCurve3d& curve) const;
  // A new 2D NURBS curve (the caller deletes it) of the current coedge in the parameters of
  // its face's surface; null when the coedge has none.
  OdGeCurve2d* createParamCurve() const;
  // That curve into curve: 0, or 6 when the coedge has none.
  int getParamCurveAsNurbs(OdGeNurbCurve2d& curve) const;
};
