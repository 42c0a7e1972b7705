// OdGiLayerTraitsTaker: the layer's traits into a record, its drawing nowhere.
#include "graphics/conveyor/vectorizer/OdGiLayerTraitsTaker.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiViewport.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// One constant record, built on the first call and shared by all takers, answers the getters when
// there is no owner.
const OdGiSubEntityTraitsValues& defaultValues()
{
  static const OdGiSubEntityTraitsValues values;
  return values;
}
}  // namespace

OdRxClass* OdGiLayerTraitsTaker::isA() const { return OdGiLayerTraits::desc(); }

OdRxObject* OdGiLayerTraitsTaker::queryProtocol(const OdRxClass* cls) const
{
  if (OdRxObject* found = OdGiLayerTraits::queryProtocol(cls)) return found;
  if (OdRxObject* found = OdGiSubEntityTraits::queryProtocol(cls)) return found;
  if (OdRxObject* found = static_cast<const OdGiWorldDraw*>(this)->queryProtocol(cls)) return found;
  if (OdRxObject* found = static_cast<const OdGiViewportDraw*>(this)->queryProtocol(cls)) return found;
  if (OdRxObject* found = static_cast<const OdGiWorldGeometry*>(this)->queryProtocol(cls)) return found;
  return static_cast<const OdGiViewportGeometry*>(this)->queryProtocol(cls);
}

OdUInt16 OdGiLayerTraitsTaker::color() const
{
  return OdUInt16(OdCmColorValue::colorIndex(m_data.m_color.color()));
}

void OdGiLayerTraitsTaker::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
  m_data.m_plotStyleNameType = type;
  m_data.m_plotStyleNameId = id;
}

// Replaces the whole colour, a true colour included; after setColor(1), color() gives 1.
void OdGiLayerTraitsTaker::setColor(OdUInt16 color) { m_data.m_color = OdCmEntityColor::fromIndex(OdInt16(color)); }

const OdGiSubEntityTraits* OdGiLayerTraitsTaker::ownerTraits() const
{
  return m_pOwner ? static_cast<const OdGiSubEntityTraits*>(m_pOwner) : nullptr;
}

// Answers for traits that the layer record has no field for. The owner is tested before
// ownerTraits() is followed, so its null is not dereferenced. The field argument is pasted after
// defaultValues(), so it may be a data member or a call such as mapper().
#define KIT_GI_OWNER_GETTER(Type, name, field)                              \
  Type OdGiLayerTraitsTaker::name() const                                    \
  {                                                                          \
    return m_pOwner ? ownerTraits()->name() : defaultValues().field;         \
  }
KIT_GI_OWNER_GETTER(OdDbStub*, layer, m_layer)
KIT_GI_OWNER_GETTER(OdGiFillType, fillType, m_fillType)
KIT_GI_OWNER_GETTER(double, lineTypeScale, m_lineTypeScale)
KIT_GI_OWNER_GETTER(double, thickness, m_thickness)
KIT_GI_OWNER_GETTER(OdDbStub*, visualStyle, m_visualStyle)
KIT_GI_OWNER_GETTER(OdUInt32, drawFlags, m_drawFlags)
KIT_GI_OWNER_GETTER(OdGiSubEntityTraits::ShadowFlags, shadowFlags, m_shadowFlags)
KIT_GI_OWNER_GETTER(const OdGiMapperData*, mapper, mapper())
KIT_GI_OWNER_GETTER(bool, selectionGeom, selectionGeom())
KIT_GI_OWNER_GETTER(bool, sectionable, sectionable())
KIT_GI_OWNER_GETTER(OdUInt8, selectionFlags, selectionFlags())
#undef KIT_GI_OWNER_GETTER

OdGiGeometry& OdGiLayerTraitsTaker::rawGeometry() const
{
  // The class has a world and a viewport geometry side; the cast names the world one as the
  // answer.
  return static_cast<OdGiWorldGeometry&>(const_cast<OdGiLayerTraitsTaker&>(*this));
}
OdGiRegenType OdGiLayerTraitsTaker::regenType() const
{
  return m_pOwner ? m_pOwner->regenType() : kOdGiStandardDisplay;
}
bool OdGiLayerTraitsTaker::regenAbort() const { return m_pOwner && m_pOwner->regenAbort(); }
OdGiSubEntityTraits& OdGiLayerTraitsTaker::subEntityTraits() const
{
  // Returns the taker, not the owner, so that what a layer sets while it draws lands in the record
  // and leaves the traits of the owner's current drawable alone.
  return const_cast<OdGiLayerTraitsTaker&>(*this);
}
bool OdGiLayerTraitsTaker::isDragging() const { return m_pOwner && m_pOwner->isDragging(); }
OdGiContext* OdGiLayerTraitsTaker::context() const
{
  // Without an owner this still gives a usable context, which numberOfIsolines() relies on when it
  // follows the pointer unchecked.
  return m_pOwner ? m_pOwner->context() : &odGiDummyContext();
}
OdUInt32 OdGiLayerTraitsTaker::numberOfIsolines() const
{
  return m_pOwner ? m_pOwner->numberOfIsolines() : context()->isolines();
}
double OdGiLayerTraitsTaker::deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
  return m_pOwner ? m_pOwner->deviation(type, point) : 0.0;
}

OdGiViewport& OdGiLayerTraitsTaker::viewport() const
{
  // The owner need not be a viewport, so this is asked at run time. The cast gives null for a null
  // owner too, so both cases end in the exception.
  if (OdGiViewport* viewport = dynamic_cast<OdGiViewport*>(m_pOwner)) return *viewport;
  throw OdError(eNotApplicable);
}

OdGeMatrix3d OdGiLayerTraitsTaker::getModelToWorldTransform() const
{
  return m_pOwner ? m_pOwner->getModelToWorldTransform() : OdGeMatrix3d::kIdentity;
}
OdGeMatrix3d OdGiLayerTraitsTaker::getWorldToModelTransform() const
{
  return m_pOwner ? m_pOwner->getWorldToModelTransform() : OdGeMatrix3d::kIdentity;
}

// The reset comes first so that a value this layer does not set falls back instead of staying from
// the layer taken before. The attributes are taken next, then the draws, so a later step overrides
// an earlier one.
OdUInt32 OdGiLayerTraitsTaker::take(const OdGiDrawable& layer)
{
  reset();
  m_data.m_flags = layer.dispatchSetAttributes(drawableTraits());
  // A false result means that the layer also wants a viewport draw, so its traits may differ
  // between viewports. If the world draw sets colour 1 and returns false, and the viewport draw
  // then sets colour 3, the record ends with 3 and is marked as viewport dependent.
  m_viewportDependent = !layer.dispatchWorldDraw(static_cast<OdGiWorldDraw*>(this));
  if (m_viewportDependent) layer.dispatchViewportDraw(static_cast<OdGiViewportDraw*>(this));
  return m_data.m_flags;
}
