// OdGsSharedReferenceImpl: a reference that draws a shared definition of its block under its
// own placement (the unit axes and origin of its transform, no scale).
#pragma once
#include <memory>
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"

class OdGeMatrix3d;

class OdGsSharedReferenceImpl : public OdGsBlockReferenceNodeImpl
{
public:
  // Takes one reference to the definition.
  OdGsSharedReferenceImpl(OdGsBaseModel& model, OdGsBlockReferenceNodeImpl* definition, const OdGeVector3d axes[3],
                          const OdGePoint3d& origin);
  OdGsBlockReferenceNodeImpl* definition() const { return m_pDefinition; }
  OdGeMatrix3d placement() const;
  // A definition held by others too is replaced by a private copy of its contents.
  void makeDefinitionPrivate();

  OdUInt32 updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block, OdGeExtents3d& extents,
                          OdUInt32& maxLineweight) override;
  void display(OdGsBaseVectorizeView& view) override;
  bool invalidate(OdGsContainerNode*, const void*, OdUInt32) override { return releaseDefinition(); }
  bool destroy() override { return releaseDefinition(); }
  bool destroySubitems() override { return releaseDefinition(); }
  bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape, bool check,
              int mode) override;
  OdGsSubitemNode* subitem(OdDbStub* entityId) const override;
  OdGsEntityNode* firstEntity() const override;
  OdGsBlockReferenceNodeImpl* clone() const override;
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override;
  bool isSharedReference() const override { return true; }
  bool invalidateViewCache(const OdGsBaseVectorizeView& view) override;
  // The contents of the definition: a shared one answers once per view in a pass of a layer
  // change.
  bool layersChanged(const OdGsBaseVectorizeView& view) const override;
  void forgetView(const void*) override {}

protected:
  ~OdGsSharedReferenceImpl() override { releaseDefinition(); }

private:
  bool releaseDefinition();
  // A component of the axis is 1 or -1 (within 1e-10): it lies along a coordinate axis.
  static bool alongAnAxis(const OdGeVector3d& axis);
  // The exact extents of the contents played under the placement; false (extents unchanged)
  // when nothing was measured.
  bool measureTurned(OdGsBaseVectorizeView& view, OdGeExtents3d& extents);
  template <class Work>
  void underPlacement(OdGsBaseVectorizeView& view, int purpose, Work work);

  OdGsBaseModel& m_model;
  OdGsBlockReferenceNodeImpl* m_pDefinition;
  OdGeVector3d m_xAxis, m_yAxis, m_zAxis;
  OdGePoint3d m_origin;
};

class OdGsBlockNode;
class OdGsBaseVectorizeView;
class OdSiShape;
// The selection region moved by the transform: the regions of everything and of nothing as
// they are, any other a copy kept in copy, or the region of everything when the shape cannot
// be copied.
const OdSiShape& transformSelectionShape(const OdSiShape& shape, const OdGeMatrix3d& xfm,
                                         std::unique_ptr<OdSiShape>& copy);
// A shared reference on the block node's definition for the view's current traits and
// transform (made and entered when the block has none yet); null when the reference cannot
// share: a clip boundary is in force, or the transform has an axis of no length or axes that
// are not perpendicular.
OdGsBlockReferenceNodeImpl* createSharedImpl(OdGsBaseVectorizeView& view, OdGsBaseModel& model,
                                             const OdGiDrawable* reference, OdGsBlockNode& blockNode);
