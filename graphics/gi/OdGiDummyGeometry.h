// OdGiDummyGeometry: a world geometry that draws nothing. Every primitive, nested drawable,
// model transform and clip boundary is taken and dropped; the model-to-world and world-to-model
// transforms are the identity. A draw context that wants only some of the calls (the nested
// drawables it is handed, say) derives from it with its base (OdGiWorldDraw_) and overrides
// those; one that must know that geometry was drawn overrides primitive(), which every dropped
// primitive and clip boundary calls.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiGeometry.h"

template <class T>
class OdGiDummyGeometry : public T
{
public:
  OdGeMatrix3d getModelToWorldTransform() const override { return OdGeMatrix3d::kIdentity; }
  OdGeMatrix3d getWorldToModelTransform() const override { return OdGeMatrix3d::kIdentity; }
  void pushModelTransform(const OdGeMatrix3d&) override {}
  void pushModelTransform(const OdGeVector3d&) override {}
  void popModelTransform() override {}
  void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override { primitive(); }
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override { primitive(); }
  void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType) override
  {
    primitive();
  }
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType) override
  {
    primitive();
  }
  void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdGsMarker) override { primitive(); }
  void polygon(OdInt32, const OdGePoint3d*) override { primitive(); }
  void pline(const OdGiPolyline&, OdUInt32, OdUInt32) override { primitive(); }
  void mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
            const OdGiVertexData*) override
  {
    primitive();
  }
  void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
             const OdGiVertexData*) override
  {
    primitive();
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
            const OdGiTextStyle*) override
  {
    primitive();
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
            const OdString&) override
  {
    primitive();
  }
  void xline(const OdGePoint3d&, const OdGePoint3d&) override { primitive(); }
  void ray(const OdGePoint3d&, const OdGePoint3d&) override { primitive(); }
  void nurbs(const OdGeNurbCurve3d&) override { primitive(); }
  void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType) override { primitive(); }
  void draw(const OdGiDrawable*) override {}
  void pushClipBoundary(OdGiClipBoundary*) override { primitive(); }
  void popClipBoundary() override {}
  void worldLine(const OdGePoint3d[2]) override { primitive(); }
  void setExtents(const OdGePoint3d*) override {}

protected:
  // A primitive or clip boundary was dropped.
  virtual void primitive() {}
};
