// OdIBrLoop: the B-rep query interface of a loop (one boundary of a face).
#pragma once
#include "modeler/acis/OdIBrEntity.h"

class OdGeCurve3d;
class OdGeNurbCurve2d;
class OdIBrCoedge;
class OdIBrEdge;
class OdIBrFace;
class OdIBrVertex;
namespace ACIS {
struct CurveGeometry;
}

class OdIBrLoop : public OdIBrEntity
{
public:
  virtual OdIBrFace* owningFace() const = 0;
  // The loop's coedges: the walk of OdIBrFile around the ring from the loop's first coedge (a
  // coedge without a next one continues with the first).
  virtual OdIBrCoedge* nextCoedge(OdIBrCoedge* first, OdIBrCoedge*& cursor) const = 0;
  // The loop's vertices: with first none, the start vertex of the first coedge; otherwise the
  // start vertex of the coedge after the one that starts at the cursor (or at first). The walk
  // is done, the cursor set to first, when that coedge is the one that starts at first.
  virtual OdIBrVertex* nextVertex(OdIBrVertex* first, OdIBrVertex*& cursor) const = 0;
  // The loop's coedge on the edge; none when it has none.
  virtual OdIBrCoedge* coedgeOnEdge(const OdIBrEdge* edge) const = 0;
  // The 3D curve of the loop's coedge on the edge, oriented along the coedge; false when the
  // loop has no coedge on it or the edge no curve.
  virtual bool coedgeCurve(const OdIBrEdge* edge, ACIS::CurveGeometry& curve) const = 0;
  // A new geometry-library curve of coedgeCurve (from the coedge's start to its end), owned
  // by the caller; null as coedgeCurve answers false or for a curve the model does not
  // evaluate.
  virtual OdGeCurve3d* newCoedgeCurve(const OdIBrEdge* edge) const;
  // The caller's curve given newCoedgeCurve's curve (it takes that curve's kind); false
  // without one.
  virtual bool fillCoedgeCurve(const OdIBrEdge* edge, OdGeCurve3d& curve) const;
  // A new 2D NURBS curve of the pcurve of the loop's coedge on the edge, in the parameter
  // space of the face's surface (ACIS::newGePcurve: as the pcurve record gives it), owned by
  // the caller; null when the loop has no coedge on the edge, the coedge no pcurve, or for a
  // pcurve the model does not read.
  virtual OdGeNurbCurve2d* newCoedgePcurve(const OdIBrEdge* edge) const;
  // The caller's 2D curve given newCoedgePcurve's curve; false without one.
  virtual bool fillCoedgePcurve(const OdIBrEdge* edge, OdGeNurbCurve2d& curve) const;
  // True when the coedge is forward (along its edge).
  virtual bool coedgeSameSense(const OdIBrCoedge* coedge) const = 0;
  // A query that answers 0.
  virtual int loopQueryZero() const = 0;
};
