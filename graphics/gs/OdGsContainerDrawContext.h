// OdGsContainerDrawContext: the world draw into which a container node's drawable draws itself
// so that the container learns what it contains: every nested drawable handed to draw goes to
// child(); any other primitive or clip boundary means the drawable draws geometry of its own,
// which a list of children cannot stand for. The common queries (regeneration type
// and abort, traits, context, deviation, isolines, path) are those of the view's world draw.
// Built on the stack for one listing: references are not counted.
#pragma once
#include "graphics/gi/OdGiDummyGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"

class OdGsBaseModel;

class OdGsContainerDrawContext : public OdGiDummyGeometry<OdGiWorldDraw_>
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

  // OdGiWorldGeometry: a nested drawable with an id goes to child(); any other primitive or a
  // clip boundary fails the listing; transforms are the identity and pushes are dropped.
  void draw(const OdGiDrawable* drawable) override;

protected:
  void primitive() override { fail(); }
  // The nested drawable and its id (never null); false fails the listing.
  virtual bool child(const OdGiDrawable& drawable, OdDbStub* id) = 0;
  // The drawable is a block reference (as the model's resolvers tell) whose block is drawn on
  // the view's current path: it would draw itself again, and its container does not list it.
  bool isRecursiveBlockReference(const OdGsBaseModel& model, OdDbStub* id) const;

private:
  OdGiWorldDraw* m_pView;
  bool m_failed = false;
};
