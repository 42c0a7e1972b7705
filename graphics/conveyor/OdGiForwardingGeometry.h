// OdGiForwardingGeometry: a conveyor sink that hands every primitive on, unchanged, to the
// geometry its `next` gives at that moment; consumers derive from it and override the few
// operations they treat otherwise (or do something first in `next`). The bounds tests keep
// the sink's defaults.
#pragma once
#include "graphics/conveyor/OdGiConveyorGeometry.h"

// Passes a stream of primitives through to another geometry, asking for that target afresh on each
// call. Each operation calls next() exactly once and then the operation of the same name on the
// result, with the same arguments in the same order. The class holds no data, so any state,
// including the choice of target, belongs to the derived class. Code placed in next() runs once
// per forwarded primitive, before the target sees it. Pointers go on as they came, so arrays need
// to stay valid only as the target requires.
class OdGiForwardingGeometry : public OdGiConveyorGeometry
{
public:
  // The from and end values are not checked or adjusted on the way; the target gets the same range
  // over the same polyline object.
  void emitPline(const OdGiPolyline& p, const OdGeMatrix3d* xfm, OdUInt32 from, OdUInt32 end) override
  {
    next().emitPline(p, xfm, from, end);
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    next().emitPolyline(n, pts, normal, extrusion, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* normal, const OdGeVector3d* extrusion) override
  {
    next().emitPolygon(n, pts, normal, extrusion);
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { next().emitXline(a, b); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { next().emitRay(a, b); }
  // The three attribute blocks may be null and stay null for the target. Their arrays are not
  // looked at here, so a derived class that changes rows or columns must also supply blocks that
  // fit the new grid.
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* pts, const OdGiEdgeData* edges,
                const OdGiFaceData* faces, const OdGiVertexData* vertices) override
  {
    next().emitMesh(rows, columns, pts, edges, faces, vertices);
  }
  void emitShell(OdInt32 n, const OdGePoint3d* pts, OdInt32 size, const OdInt32* list, const OdGiEdgeData* edges,
                 const OdGiFaceData* faces, const OdGiVertexData* vertices) override
  {
    next().emitShell(n, pts, size, list, edges, faces, vertices);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    next().emitCircleThroughPoints(a, b, c, extrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    next().emitCircle(center, radius, normal, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type,
                            const OdGeVector3d* extrusion) override
  {
    next().emitArcThroughPoints(a, b, c, type, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                       double sweep, OdGiArcType type, const OdGeVector3d* extrusion) override
  {
    next().emitCircularArc(center, radius, normal, start, sweep, type, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType type,
                    const OdGeVector3d* extrusion) override
  {
    next().emitEllipArc(arc, ends, type, extrusion);
  }
  void emitNurbs(const OdGeNurbCurve3d& curve) override { next().emitNurbs(curve); }
  // A negative length is passed on as it is, not resolved here. OdGiGeometryRecorder, for one,
  // reads it as a zero-terminated string.
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& up, const OdChar* msg,
                OdInt32 length, bool raw, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    next().emitText(position, direction, up, msg, length, raw, style, extrusion);
  }
  // Forwarded as its own operation, not by way of emitText, so the extents reach the target. A
  // derived class that overrides only emitText will not see text that arrives through this call;
  // it must override both to treat all text alike.
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& up,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    next().emitTextWithExtents(position, direction, up, msg, length, raw, style, extrusion, extents);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& up, OdInt32 number,
                 const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    next().emitShape(position, direction, up, number, style, extrusion);
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    next().emitRasterImage(origin, u, v, image, boundary, count, transparency, brightness, contrast, fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    next().emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
  }
  // Goes straight to the target's outline operation. It does not pass through emitShell or
  // emitPolygon of this object, so overrides of those do not affect outlines.
  void emitTrueTypeOutline(OdInt32 n, const OdGePoint3d* pts, OdInt32 size, const OdInt32* list,
                           const OdUInt8* types, const OdGiFaceData* faces) override
  {
    next().emitTrueTypeOutline(n, pts, size, list, types, faces);
  }

protected:
  // Returns a reference, so there is no way to say "no target"; a derived class with nothing
  // connected can return OdGiEmptyGeometry::kVoid(). It must not return this same object, because
  // a forwarded call would then call itself without end.
  virtual OdGiConveyorGeometry& next() = 0;
};
