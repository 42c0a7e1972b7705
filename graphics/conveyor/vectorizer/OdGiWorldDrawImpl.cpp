// OdGiWorldDrawImpl: the plain world-draw base.
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// Provides a world draw that works without a real display: it stores entity traits, answers draw
// queries with fixed values or from its context, and names itself as geometry and traits.
// Drawables reach it through subEntityTraits() and geometry(), and what they set lands in
// m_entityTraitsData, which the trait getters read. The context is the other state; it starts as a
// shared default that has no database and opens no drawable, and setContext() replaces it. No
// order of calls is needed, since both are usable from construction.
class DummyContext : public OdGiContext
{
public:
  OdRxObject* database() const override { return nullptr; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
};
}  // namespace

// The context is a function-local static, built on the first call and shared by every world draw
// that has no context of its own.
OdGiContext& odGiDummyContext()
{
  static OdStaticRxObject<DummyContext> s_context;
  return s_context;
}

// Starting on the default context lets regenAbort() and numberOfIsolines() dereference the pointer
// without a null test.
OdGiWorldDrawImpl::OdGiWorldDrawImpl() : m_pContext(&odGiDummyContext()) {}

// The pointer is kept without taking a reference, so the given context must outlive its use here.
// Passing null is the way to detach from a context before it goes away.
OdGiContext* OdGiWorldDrawImpl::setContext(OdGiContext* context)
{
  m_pContext = context ? context : &odGiDummyContext();
  return m_pContext;
}

// Each base class has its own lookup, so they are asked in turn and the first that answers wins.
// The order matters for a class that more than one base recognises; the result of the last lookup
// is returned as it is, null included.
OdRxObject* OdGiWorldDrawImpl::queryProtocol(const OdRxClass* cls) const
{
  if (OdRxObject* found = OdGiSubEntityTraits::queryProtocol(cls)) return found;
  if (OdRxObject* found = OdGiWorldDraw::queryProtocol(cls)) return found;
  return OdGiWorldGeometry::queryProtocol(cls);
}

// Reports the plain root class, so isA() does not reveal the interfaces this object supports; ask
// queryProtocol() for those.
OdRxClass* OdGiWorldDrawImpl::isA() const { return OdRxObject::desc(); }

// The interface asks for a writable reference from a const method, and the object is its own
// geometry, hence the cast. subEntityTraits() and geometry() do the same, so callers can change
// the traits through a const reference.
OdGiGeometry& OdGiWorldDrawImpl::rawGeometry() const { return const_cast<OdGiWorldDrawImpl&>(*this); }
OdGiRegenType OdGiWorldDrawImpl::regenType() const { return kOdGiStandardDisplay; }
// Asked of the context on each call, so an abort raised there, or a new context, takes effect at
// once.
bool OdGiWorldDrawImpl::regenAbort() const { return m_pContext->regenerationAborted(); }
OdGiSubEntityTraits& OdGiWorldDrawImpl::subEntityTraits() const { return const_cast<OdGiWorldDrawImpl&>(*this); }
bool OdGiWorldDrawImpl::isDragging() const { return false; }
OdGiContext* OdGiWorldDrawImpl::context() const { return m_pContext; }
OdUInt32 OdGiWorldDrawImpl::numberOfIsolines() const { return m_pContext->isolines(); }
// Answers 0.0 for every deviation type and point; the context is not consulted.
double OdGiWorldDrawImpl::deviation(OdGiDeviationType, const OdGePoint3d&) const { return 0.0; }
OdGiWorldGeometry& OdGiWorldDrawImpl::geometry() const { return const_cast<OdGiWorldDrawImpl&>(*this); }

void OdGiWorldDrawImpl::setColor(OdUInt16 color)
{
  // The signed cast reinterprets indexes above 32767: 65535 becomes -1, while 256 stays 256.
  m_entityTraitsData.m_color = OdCmEntityColor::fromIndex(OdInt16(color));
}
void OdGiWorldDrawImpl::setTrueColor(const OdCmEntityColor& color) { m_entityTraitsData.m_color = color; }
void OdGiWorldDrawImpl::setLayer(OdDbStub* layerId) { m_entityTraitsData.m_layer = layerId; }
void OdGiWorldDrawImpl::setLineType(OdDbStub* lineTypeId) { m_entityTraitsData.m_lineType = lineTypeId; }
void OdGiWorldDrawImpl::setSelectionMarker(OdGsMarker) {}
void OdGiWorldDrawImpl::setFillType(OdGiFillType fillType) { m_entityTraitsData.m_fillType = fillType; }
void OdGiWorldDrawImpl::setLineWeight(OdDb::LineWeight lineWeight) { m_entityTraitsData.m_lineWeight = lineWeight; }
void OdGiWorldDrawImpl::setLineTypeScale(double lineTypeScale) { m_entityTraitsData.m_lineTypeScale = lineTypeScale; }
void OdGiWorldDrawImpl::setThickness(double thickness) { m_entityTraitsData.m_thickness = thickness; }
void OdGiWorldDrawImpl::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleNameId)
{
  m_entityTraitsData.m_plotStyleNameType = type;
  m_entityTraitsData.m_plotStyleNameId = plotStyleNameId;
}
void OdGiWorldDrawImpl::setMaterial(OdDbStub* materialId) { m_entityTraitsData.m_material = materialId; }
// The mapper is assigned into the record, so the caller's pointer is not kept.
void OdGiWorldDrawImpl::setMapper(const OdGiMapperData* mapper)
{
  // Null clears the flag only and leaves the earlier mapper value in place, so the flag must be
  // tested before m_mapper is used.
  m_entityTraitsData.m_hasMapper = mapper != nullptr;
  if (mapper) m_entityTraitsData.m_mapper = *mapper;
}
void OdGiWorldDrawImpl::setVisualStyle(OdDbStub* visualStyleId) { m_entityTraitsData.m_visualStyle = visualStyleId; }
void OdGiWorldDrawImpl::setTransparency(OdUInt32 transparency) { m_entityTraitsData.m_transparency = transparency; }
void OdGiWorldDrawImpl::setDrawFlags(OdUInt32 drawFlags) { m_entityTraitsData.m_drawFlags = drawFlags; }
// Sets or clears one bit and keeps the others: clearing 0x0100 in 0x0103 gives 0x0003. The casts
// bring the result back to 16 bits after the operators have widened it to int.
static void setFlagBit(OdUInt16& word, OdUInt16 bit, bool on) { word = on ? OdUInt16(word | bit) : OdUInt16(word & ~bit); }
void OdGiWorldDrawImpl::setSelectionGeom(bool selectionFlag)
{
  setFlagBit(m_entityTraitsData.m_flags, OdGiSubEntityTraitsValues::kSelectionGeomFlag, selectionFlag);
}
void OdGiWorldDrawImpl::setShadowFlags(ShadowFlags shadowFlags) { m_entityTraitsData.m_shadowFlags = shadowFlags; }
void OdGiWorldDrawImpl::setSectionable(bool sectionableFlag)
{
  setFlagBit(m_entityTraitsData.m_flags, OdGiSubEntityTraitsValues::kSectionableFlag, sectionableFlag);
}
void OdGiWorldDrawImpl::setSelectionFlags(OdUInt8 selectionFlags)
{
  // Replaces the low byte and keeps the high byte, because the word is shared with other flags:
  // 0x0305 with selection flags 0x02 becomes 0x0302.
  m_entityTraitsData.m_flags = OdUInt16((m_entityTraitsData.m_flags & 0xff00) | selectionFlags);
}

OdUInt16 OdGiWorldDrawImpl::color() const
{
  // The index is worked out from the stored colour on each call, also when that colour came from
  // setTrueColor(); trueColor() returns the colour itself.
  return OdUInt16(OdCmColorValue::colorIndex(m_entityTraitsData.m_color.color()));
}
OdCmEntityColor OdGiWorldDrawImpl::trueColor() const { return m_entityTraitsData.m_color; }
OdDbStub* OdGiWorldDrawImpl::layer() const { return m_entityTraitsData.m_layer; }
OdDbStub* OdGiWorldDrawImpl::lineType() const { return m_entityTraitsData.m_lineType; }
OdGiFillType OdGiWorldDrawImpl::fillType() const { return m_entityTraitsData.m_fillType; }
OdDb::LineWeight OdGiWorldDrawImpl::lineWeight() const { return m_entityTraitsData.m_lineWeight; }
double OdGiWorldDrawImpl::lineTypeScale() const { return m_entityTraitsData.m_lineTypeScale; }
double OdGiWorldDrawImpl::thickness() const { return m_entityTraitsData.m_thickness; }
OdDb::PlotStyleNameType OdGiWorldDrawImpl::plotStyleNameType() const { return m_entityTraitsData.m_plotStyleNameType; }
OdDbStub* OdGiWorldDrawImpl::plotStyleNameId() const { return m_entityTraitsData.m_plotStyleNameId; }
OdDbStub* OdGiWorldDrawImpl::material() const { return m_entityTraitsData.m_material; }
const OdGiMapperData* OdGiWorldDrawImpl::mapper() const { return m_entityTraitsData.mapper(); }
OdDbStub* OdGiWorldDrawImpl::visualStyle() const { return m_entityTraitsData.m_visualStyle; }
OdUInt32 OdGiWorldDrawImpl::transparency() const { return m_entityTraitsData.m_transparency; }
OdUInt32 OdGiWorldDrawImpl::drawFlags() const { return m_entityTraitsData.m_drawFlags; }
// This, sectionable() and selectionFlags() go through the record's accessors because their values
// are packed together in m_flags.
bool OdGiWorldDrawImpl::selectionGeom() const { return m_entityTraitsData.selectionGeom(); }
OdGiSubEntityTraits::ShadowFlags OdGiWorldDrawImpl::shadowFlags() const { return m_entityTraitsData.m_shadowFlags; }
bool OdGiWorldDrawImpl::sectionable() const { return m_entityTraitsData.sectionable(); }
OdUInt8 OdGiWorldDrawImpl::selectionFlags() const { return m_entityTraitsData.selectionFlags(); }
