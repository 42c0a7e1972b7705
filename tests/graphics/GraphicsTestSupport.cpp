// Test support of the graphics tests.
#include "tests/graphics/GraphicsTestSupport.h"
#include <cmath>
#include <cstdarg>
#include "geometry/OdGeEllipArc3d.h"
#include "graphics/gi/OdGiInterfaces.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeTraits.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdError.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdStreamBuf.h"
#include "tests/support/TestSystemServices.h"

namespace
{
// Host services without files: the graphics tests read none.
OdStaticRxObject<TestSystemServices> s_services;
}  // namespace

// The runtime starts first, on the file's one static services object, and the graphics interfaces
// register once it is up. A test holds one scope for as long as it uses either.
GraphicsKitScope::GraphicsKitScope()
{
  odRuntimeStart(&s_services);
  odGiInitializeInterfaces();
}

GraphicsKitScope::~GraphicsKitScope()
{
  // Teardown mirrors the constructor: the interfaces go while the runtime is still running, and
  // the runtime stops last.
  odGiUninitializeInterfaces();
  odRuntimeStop();
}

// The number on each line is the count of stored points, not an argument of the call: a polyline
// of 3 vertices gives "polyline 3", but a circle gives "circle 2" whatever its radius. With no
// calls the string is empty.
std::string RecordingSink::log() const
{
  std::string out;
  for (const Call& c : calls) out += c.kind + " " + std::to_string(c.points.size()) + "\n";
  return out;
}

// The points are copied, so a recorded call stays valid after the caller's array is gone. Of the
// extrusion only its presence is kept: a non-null pointer to a zero vector still sets
// hasExtrusion. With n of 0 the call is logged without points and p is not read.
void RecordingSink::record(const char* kind, OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* e)
{
  Call c;
  c.kind = kind;
  for (OdInt32 i = 0; i < n; ++i) c.points.push_back(p[i]);
  c.hasExtrusion = e != nullptr;
  calls.push_back(c);
}

// The normal and the marker are dropped here; a test that needs the marker overrides this method,
// keeps it and then calls this version.
void RecordingSink::emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d* e,
                                 OdGsMarker)
{
  record("polyline", n, p, e);
}

void RecordingSink::emitPolygon(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d* e)
{
  record("polygon", n, p, e);
}

void RecordingSink::emitCircle(const OdGePoint3d& c, double r, const OdGeVector3d&, const OdGeVector3d* e)
{
  // The radius travels as the x of a second point, so centre (1, 0, 0) with radius 2 is stored as
  // (1, 0, 0) and (2, 0, 0). The normal is not kept.
  const OdGePoint3d p[2] = {c, OdGePoint3d(r, 0, 0)};
  record("circle", 2, p, e);
}

void RecordingSink::emitCircularArc(const OdGePoint3d& c, double r, const OdGeVector3d&, const OdGeVector3d&,
                                    double sweep, OdGiArcType, const OdGeVector3d* e)
{
  // Here the second point carries the radius in x and the sweep angle in y. Two arcs that differ
  // only in normal, start vector or arc type are therefore recorded alike.
  const OdGePoint3d p[2] = {c, OdGePoint3d(r, sweep, 0)};
  record("arc", 2, p, e);
}

void RecordingSink::emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType, const OdGeVector3d* e)
{
  // The centre and the radii.
  const OdGePoint3d p[2] = {arc.center(), OdGePoint3d(arc.majorRadius(), arc.minorRadius(), 0)};
  // The arc's axes and its start and end angles are not recorded, so a full ellipse and a part of
  // it look the same in the log.
  record("ellipse", 2, p, e);
}

void RecordingSink::emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32, const OdInt32*, const OdGiEdgeData*,
                              const OdGiFaceData*, const OdGiVertexData*)
{
  // All nv vertices are stored, also those no face refers to, while the face list and the
  // attribute data are dropped. A shell call has no extrusion argument, hence the null.
  record("shell", nv, v, nullptr);
}

void RecordingSink::emitText(const OdGePoint3d& p, const OdGeVector3d& d, const OdGeVector3d& u, const OdChar*,
                             OdInt32 len, bool, const OdGiTextStyle*, const OdGeVector3d* e)
{
  // The position, the tip of the direction vector and the tip of the up vector.
  const OdGePoint3d pts[3] = {p, p + d, p + u};
  // Both tips are absolute positions, so a test gets the direction back as point 1 minus point 0.
  // The string and its length are not stored: each text logs as "text 3".
  record("text", 3, pts, e);
}

OdSmartPtr<OdGiDrawable> TestGiContext::drawableById(OdDbStub*) const { return OdSmartPtr<OdGiDrawable>(); }

// Traits that write the context's record directly.
class TestConveyorContext::Traits : public OdGiSubEntityTraits
{
public:
  // Both references point into the owning context, so this object must not outlive it.
  Traits(OdGiSubEntityTraitsValues& v, std::vector<OdGsMarker>& markers) : m_v(v), m_markers(markers) {}
  // Counting does nothing because the context owns this object and deletes it in its own
  // destructor; a smart pointer that lets go of it must not destroy it.
  void addRef() override {}
  void release() override {}
  // Index and true colour share the one field m_color, so whichever setter ran last wins.
  void setColor(OdUInt16 color) override { m_v.m_color = OdCmEntityColor::fromIndex(OdInt16(color)); }
  void setTrueColor(const OdCmEntityColor& color) override { m_v.m_color = color; }
  void setLayer(OdDbStub* id) override { m_v.m_layer = id; }
  void setLineType(OdDbStub* id) override { m_v.m_lineType = id; }
  // Markers are appended rather than overwritten, which lets a test check the whole sequence,
  // repeats included.
  void setSelectionMarker(OdGsMarker marker) override { m_markers.push_back(marker); }
  void setFillType(OdGiFillType fillType) override { m_v.m_fillType = fillType; }
  void setLineWeight(OdDb::LineWeight lw) override { m_v.m_lineWeight = lw; }
  void setDrawFlags(OdUInt32 flags) override { m_v.m_drawFlags = flags; }
  OdUInt32 drawFlags() const override { return m_v.m_drawFlags; }
  void setLineTypeScale(double s) override { m_v.m_lineTypeScale = s; }
  void setThickness(double t) override { m_v.m_thickness = t; }
  void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id) override
  {
    m_v.m_plotStyleNameType = type;
    m_v.m_plotStyleNameId = id;
  }
  void setMaterial(OdDbStub* id) override { m_v.m_material = id; }
  void setMapper(const OdGiMapperData* mapper) override
  {
    // A null mapper clears only the flag and leaves the earlier data in m_mapper, so m_hasMapper
    // has to be looked at before m_mapper is used. A non-null one is copied.
    m_v.m_hasMapper = mapper != nullptr;
    if (mapper) m_v.m_mapper = *mapper;
  }
  OdUInt16 color() const override { return OdUInt16(OdCmColorValue::colorIndex(m_v.m_color.color())); }
  OdCmEntityColor trueColor() const override { return m_v.m_color; }
  OdDbStub* layer() const override { return m_v.m_layer; }
  OdDbStub* lineType() const override { return m_v.m_lineType; }
  OdGiFillType fillType() const override { return m_v.m_fillType; }
  OdDb::LineWeight lineWeight() const override { return m_v.m_lineWeight; }
  double lineTypeScale() const override { return m_v.m_lineTypeScale; }
  double thickness() const override { return m_v.m_thickness; }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return m_v.m_plotStyleNameType; }
  OdDbStub* plotStyleNameId() const override { return m_v.m_plotStyleNameId; }
  OdDbStub* material() const override { return m_v.m_material; }
  const OdGiMapperData* mapper() const override { return m_v.mapper(); }

private:
  OdGiSubEntityTraitsValues& m_v;
  std::vector<OdGsMarker>& m_markers;
};

namespace
{
class ZeroDeviation : public OdGiDeviation
{
public:
  double deviation(const OdGiDeviationType, const OdGePoint3d&) const override { return 0.0; }
};
}  // namespace

// The context's m_traits and m_markers are declared before m_pTraits, so they already exist when
// the traits object binds to them. Its setters do not call onTraitsModified(), so m_traitsModified
// counts only calls made from elsewhere.
TestConveyorContext::TestConveyorContext() : m_pTraits(new Traits(m_traits, m_markers)) {}
TestConveyorContext::~TestConveyorContext() { delete m_pTraits; }
// In a const method the member is const too, and the cast gives callers the mutable reference the
// interface asks for.
OdGiContext& TestConveyorContext::giContext() const { return const_cast<OdStaticRxObject<TestGiContext>&>(m_giContext); }
OdGiSubEntityTraits& TestConveyorContext::subEntityTraits() const { return *m_pTraits; }
const OdGiDeviation& TestConveyorContext::worldDeviation() const
{
  // One stateless object serves every context; the model and eye deviations forward here as well,
  // so all three answer 0.
  static ZeroDeviation s_zero;
  return s_zero;
}

DgLinetypeComponent testDgComponent(const std::vector<double>& lengths)
{
  DgLinetypeComponent component;
  // The component's length is set to 1.0 and is not summed from the strokes.
  component.m_length = 1.0;
  for (double l : lengths) {
    DgLinetypeStroke stroke;
    // The sign becomes the flag and the size the length: {0.5, -0.25} gives a dash of 0.5 and a
    // gap of 0.25. A length of 0 gets no dash flag.
    stroke.m_flags = l > 0.0 ? OdUInt32(DgLinetypeStroke::kDash) : 0u;
    stroke.m_length = std::fabs(l);
    component.m_strokes.append(stroke);
  }
  return component;
}
