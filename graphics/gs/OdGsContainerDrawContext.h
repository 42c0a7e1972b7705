// OdGsContainerDrawContext: the world draw into which a container node's drawable draws itself
// so that the container learns what it contains: every nested drawable handed to draw goes to
// child(); any other primitive, transform or clip boundary means the drawable draws geometry
// of its own, which a list of children cannot stand for. The common queries (regeneration type
// and abort, traits, context, deviation, isolines, path) are those of the view's world draw.
// Built on the stack for one listing: references are not counted.
#pragma once
#include "graphics/gi/OdGiWorldDraw.h"

class OdGsBaseModel;

class OdGsContainerDrawContext : public OdGiWorldDraw_
{
public:
  explicit OdGsContainerDrawContext(OdGiWorldDraw* view) : m_pView(view) {}
  void addRef() override {}
  void release() override {}

  // The drawable drew something the list cannot hold (geometry of its own, or a nested
  // drawable without an id).
  bool failed() const { return m_failed; }
  void fail() { m_failed = true; }

  // OdGiCommonDraw: the view's, but the geometry is this context.
  OdGiGeometry& rawGeometry() const override;
  OdGiRegenType regenType() const override;
  bool regenAbort() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  bool isDragging() const override { return false; }
  OdGiContext* context() const override;
  OdUInt32 numberOfIsolines() const override;
  double deviation(OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override;
  const OdGiPathNode* currentGiPath() const override;
  OdGiWorldGeometry& geometry() const override;

  // OdGiWorldGeometry: a nested drawable with an id goes to child(); the rest fails the listing.
  OdGeMatrix3d getModelToWorldTransform() const override;
  OdGeMatrix3d getWorldToModelTransform() const override;
  void pushModelTransform(const OdGeMatrix3d&) override { fail(); }
  void pushModelTransform(const OdGeVector3d&) override { fail(); }
  void popModelTransform() override {}
  void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override { fail(); }
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override { fail(); }
  void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType) override { fail(); }
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType) override
  {
    fail();
  }
  void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdGsMarker) override { fail(); }
  void polygon(OdInt32, const OdGePoint3d*) override { fail(); }
  void pline(const OdGiPolyline&, OdUInt32, OdUInt32) override { fail(); }
  void mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
            const OdGiVertexData*) override
  {
    fail();
  }
  void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
             const OdGiVertexData*) override
  {
    fail();
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
            const OdGiTextStyle*) override
  {
    fail();
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
            const OdString&) override
  {
    fail();
  }
  void xline(const OdGePoint3d&, const OdGePoint3d&) override { fail(); }
  void ray(const OdGePoint3d&, const OdGePoint3d&) override { fail(); }
  void nurbs(const OdGeNurbCurve3d&) override { fail(); }
  void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType) override { fail(); }
  void draw(const OdGiDrawable* drawable) override;
  void pushClipBoundary(OdGiClipBoundary*) override { fail(); }
  void popClipBoundary() override {}
  void worldLine(const OdGePoint3d[2]) override { fail(); }
  void setExtents(const OdGePoint3d*) override {}

protected:
  // The nested drawable's id (never null); false fails the listing.
  virtual bool child(OdDbStub* id) = 0;
  // The drawable is a block reference (as the model's resolvers tell) whose block is drawn on
  // the view's current path: it would draw itself again, and its container does not list it.
  bool isRecursiveBlockReference(const OdGsBaseModel& model, OdDbStub* id) const;

private:
  OdGiWorldDraw* m_pView;
  bool m_failed = false;
};
