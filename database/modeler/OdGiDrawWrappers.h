// Forwarding wrappers of the draw interfaces: each holds a pointer to the interface it wraps
// (not owned) and passes every call on unchanged, so that a derived class can look at the
// calls it cares about and let the rest through. The stubs join a draw wrapper, a geometry
// wrapper and a traits wrapper into one draw context whose traits and geometry are its own
// wrappers; they live on the caller's stack and count no references.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"

// The geometry operations of OdGiGeometry passed to the wrapped sink (Base: OdGiWorldGeometry or
// OdGiViewportGeometry).
template <class Base>
class OdGiWrapperGeometry : public Base
{
public:
  // Takes the pointer without a test or a reference count. Each call goes through it, so it must
  // not be null and its target must outlive the wrapper.
  explicit OdGiWrapperGeometry(Base* geometry) : m_geometry(geometry) {}
  // Gives derived classes the sink itself. A call made through it skips the overrides of the
  // wrapper, which is how an override passes its own result on without calling itself again.
  Base& wrappedGeometry() const { return *m_geometry; }

  // The wrapper keeps no transform stack: both queries are answered by the sink, which also
  // receives the pushes and pops.
  OdGeMatrix3d getModelToWorldTransform() const override { return m_geometry->getModelToWorldTransform(); }
  OdGeMatrix3d getWorldToModelTransform() const override { return m_geometry->getWorldToModelTransform(); }
  // The two overloads are forwarded separately. A derived class that watches transforms has to
  // override both, or pushes by normal go past it.
  void pushModelTransform(const OdGeMatrix3d& xfm) override { m_geometry->pushModelTransform(xfm); }
  void pushModelTransform(const OdGeVector3d& normal) override { m_geometry->pushModelTransform(normal); }
  // A derived class that holds back a push must hold back its pop as well; otherwise the sink
  // loses a transform that someone else pushed.
  void popModelTransform() override { m_geometry->popModelTransform(); }
  // The three point form is not turned into the centre and radius form, so catching every circle
  // takes an override of each.
  void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override
  {
    m_geometry->circle(first, second, third);
  }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    m_geometry->circle(center, radius, normal);
  }
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType arcType) override
  {
    m_geometry->circularArc(start, point, end, arcType);
  }
  // Like the three point arc, this form reaches the sink as it was given; the angle is neither
  // normalized nor checked.
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override
  {
    m_geometry->circularArc(center, radius, normal, startVector, sweepAngle, arcType);
  }
  // The override declares no default arguments, and C++ does not inherit them, so a call on the
  // wrapper's own type must give all four. The pointers are not dereferenced here: a null normal
  // arrives as null.
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                OdGsMarker baseSubEntMarker) override
  {
    m_geometry->polyline(numVertices, vertexList, normal, baseSubEntMarker);
  }
  // The vertices are passed by pointer and not copied; the array has to hold numVertices points
  // for the length of the call.
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override
  {
    m_geometry->polygon(numVertices, vertexList);
  }
  void pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex, OdUInt32 numSegs) override
  {
    m_geometry->pline(polylineView, fromIndex, numSegs);
  }
  // Counts and arrays are not compared here. The three data pointers go on as they are, null
  // included, so a derived class that reads them has to test them first.
  void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
            const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    m_geometry->mesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
  }
  void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    m_geometry->shell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  // This overload takes characters with a length and a style, the next one a string with its
  // sizes. Neither calls the other, so a class that collects text needs both.
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override
  {
    m_geometry->text(position, normal, direction, msg, length, raw, textStyle);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override
  {
    m_geometry->text(position, normal, direction, height, width, oblique, msg);
  }
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override
  {
    m_geometry->xline(firstPoint, secondPoint);
  }
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override
  {
    m_geometry->ray(basePoint, throughPoint);
  }
  void nurbs(const OdGeNurbCurve3d& nurbsCurve) override { m_geometry->nurbs(nurbsCurve); }
  // The optional end points stay a separate pointer; they are not merged into the arc.
  void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType) override
  {
    m_geometry->ellipArc(ellipArc, endPointOverrides, arcType);
  }
  // The sink gets the drawable but not the wrapper. What the drawable then draws through the sink
  // does not come back through these overrides, so a class that must see nested geometry has to
  // override this call.
  void draw(const OdGiDrawable* drawable) override { m_geometry->draw(drawable); }
  // Pushes and pops of clip boundaries have to stay balanced at the sink, as with the transforms.
  void pushClipBoundary(OdGiClipBoundary* boundary) override { m_geometry->pushClipBoundary(boundary); }
  void popClipBoundary() override { m_geometry->popClipBoundary(); }
  // An array parameter is a plain pointer in C++: the 2 is not enforced, and the caller must
  // supply two points.
  void worldLine(const OdGePoint3d points[2]) override { m_geometry->worldLine(points); }
  const OdGiPathNode* currentGiPath() const override { return m_geometry->currentGiPath(); }

private:
  // Set once by the constructor and not deleted here. Being private, it is reached from derived
  // classes through wrappedGeometry().
  Base* m_geometry;
};

// Adds the calls that the shared template cannot hold because only the world interface has them.
// The constructor is inherited, so the rules for the pointer are the same.
class OdGiWrapperWorldGeometry : public OdGiWrapperGeometry<OdGiWorldGeometry>
{
public:
  using OdGiWrapperGeometry<OdGiWorldGeometry>::OdGiWrapperGeometry;
  void setExtents(const OdGePoint3d* newExtents) override { wrappedGeometry().setExtents(newExtents); }
  void startAttributesSegment() override { wrappedGeometry().startAttributesSegment(); }
};

// Adds the calls of the viewport interface in the same way. Coordinates pass through unconverted,
// so a derived class sees them in the system the caller used for that call.
class OdGiWrapperViewportGeometry : public OdGiWrapperGeometry<OdGiViewportGeometry>
{
public:
  using OdGiWrapperGeometry<OdGiViewportGeometry>::OdGiWrapperGeometry;
  // The count is unsigned here but signed in polyline; the types have to match the interface
  // exactly, or override does not compile.
  void polylineEye(OdUInt32 numVertices, const OdGePoint3d* vertexList) override
  {
    wrappedGeometry().polylineEye(numVertices, vertexList);
  }
  void polygonEye(OdUInt32 numVertices, const OdGePoint3d* vertexList) override
  {
    wrappedGeometry().polygonEye(numVertices, vertexList);
  }
  void polylineDc(OdUInt32 numVertices, const OdGePoint3d* vertexList) override
  {
    wrappedGeometry().polylineDc(numVertices, vertexList);
  }
  void polygonDc(OdUInt32 numVertices, const OdGePoint3d* vertexList) override
  {
    wrappedGeometry().polygonDc(numVertices, vertexList);
  }
  // The boundary is a pointer with its own count, and both go on unchecked, as do the brightness,
  // contrast and fade values.
  void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                     bool transparency, double brightness, double contrast, double fade) override
  {
    wrappedGeometry().rasterImageDc(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast,
                                    fade);
  }
  void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                  const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    wrappedGeometry().metafileDc(origin, u, v, metafile, dcAligned, allowClipping);
  }
  void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdRxObject* drawable, bool dcAligned, bool allowClipping) override
  {
    wrappedGeometry().ownerDrawDc(origin, u, v, drawable, dcAligned, allowClipping);
  }
};

// The operations of the common draw interface passed to the wrapped context (Base: OdGiWorldDraw
// or OdGiViewportDraw).
template <class Base>
class OdGiWrapperCommonDraw : public Base
{
public:
  // Follows the same rule as the geometry wrapper: the context is borrowed, must not be null and
  // must outlive this object.
  explicit OdGiWrapperCommonDraw(Base* draw) : m_draw(draw) {}
  Base& wrappedDraw() const { return *m_draw; }

  // Answers the wrapped context's own geometry. Used alone, this wrapper therefore does not lead
  // geometry calls through a geometry wrapper; OdGiDrawStub overrides this to do so.
  OdGiGeometry& rawGeometry() const override { return m_draw->rawGeometry(); }
  OdGiRegenType regenType() const override { return m_draw->regenType(); }
  // Asked anew on each call and not cached, so a stop requested during a long draw is seen.
  bool regenAbort() const override { return m_draw->regenAbort(); }
  // The traits too are those of the wrapped context, so settings made through them go past a
  // traits wrapper unless a derived class answers its own.
  OdGiSubEntityTraits& subEntityTraits() const override { return m_draw->subEntityTraits(); }
  bool isDragging() const override { return m_draw->isDragging(); }
  OdGiContext* context() const override { return m_draw->context(); }
  OdUInt32 numberOfIsolines() const override { return m_draw->numberOfIsolines(); }
  double deviation(OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override
  {
    return m_draw->deviation(type, pointOnCurve);
  }
  const OdGiPathNode* currentGiPath() const override { return m_draw->currentGiPath(); }

private:
  Base* m_draw;
};

// geometry() cannot sit in the common template, as its return type differs between the world and
// the viewport context.
class OdGiWrapperWorldDraw : public OdGiWrapperCommonDraw<OdGiWorldDraw>
{
public:
  using OdGiWrapperCommonDraw<OdGiWorldDraw>::OdGiWrapperCommonDraw;
  OdGiWorldGeometry& geometry() const override { return wrappedDraw().geometry(); }
};

// Besides its own geometry type, a viewport context has viewport queries, which are answered by
// the wrapped context.
class OdGiWrapperViewportDraw : public OdGiWrapperCommonDraw<OdGiViewportDraw>
{
public:
  using OdGiWrapperCommonDraw<OdGiViewportDraw>::OdGiWrapperCommonDraw;
  OdGiViewport& viewport() const override { return wrappedDraw().viewport(); }
  OdGiViewportGeometry& geometry() const override { return wrappedDraw().geometry(); }
  OdUInt32 sequenceNumber() const override { return wrappedDraw().sequenceNumber(); }
  bool isValidId(const OdUInt32 viewportId) const override { return wrappedDraw().isValidId(viewportId); }
  OdDbStub* viewportObjectId() const override { return wrappedDraw().viewportObjectId(); }
};

// Every traits operation passed to the wrapped traits, reference counting included.
class OdGiSubEntityTraitsWrapper : public OdGiSubEntityTraits
{
public:
  // The traits are borrowed: storing them adds no reference, and destroying the wrapper releases
  // none.
  explicit OdGiSubEntityTraitsWrapper(OdGiSubEntityTraits* traits) : m_traits(traits) {}
  OdGiSubEntityTraits& wrappedTraits() const { return *m_traits; }

  // Counts on the wrapped traits, not on the wrapper. Matching addRef and release calls therefore
  // leave the wrapper's own lifetime untouched, which stays with whoever created it.
  void addRef() override { m_traits->addRef(); }
  void release() override { m_traits->release(); }
  // Index colour and true colour are separate calls, and the secondary colour is a third. A
  // derived class that forces a colour has to override each one it means to control.
  void setColor(OdUInt16 color) override { m_traits->setColor(color); }
  void setTrueColor(const OdCmEntityColor& color) override { m_traits->setTrueColor(color); }
  void setLayer(OdDbStub* layerId) override { m_traits->setLayer(layerId); }
  void setLineType(OdDbStub* lineTypeId) override { m_traits->setLineType(lineTypeId); }
  void setSelectionMarker(OdGsMarker marker) override { m_traits->setSelectionMarker(marker); }
  void setFillType(OdGiFillType fillType) override { m_traits->setFillType(fillType); }
  // The normal is a pointer and is passed on untested, so an override that reads it must allow for
  // null.
  void setFillPlane(const OdGeVector3d* normal) override { m_traits->setFillPlane(normal); }
  void setLineWeight(OdDb::LineWeight lineWeight) override { m_traits->setLineWeight(lineWeight); }
  void setLineTypeScale(double lineTypeScale) override { m_traits->setLineTypeScale(lineTypeScale); }
  void setThickness(double thickness) override { m_traits->setThickness(thickness); }
  void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleNameId) override
  {
    m_traits->setPlotStyleName(type, plotStyleNameId);
  }
  void setMaterial(OdDbStub* materialId) override { m_traits->setMaterial(materialId); }
  void setMapper(const OdGiMapperData* mapper) override { m_traits->setMapper(mapper); }
  void setVisualStyle(OdDbStub* visualStyleId) override { m_traits->setVisualStyle(visualStyleId); }
  void setTransparency(OdUInt32 transparency) override { m_traits->setTransparency(transparency); }
  void setDrawFlags(OdUInt32 drawFlags) override { m_traits->setDrawFlags(drawFlags); }
  void setSelectionGeom(bool selectionFlag) override { m_traits->setSelectionGeom(selectionFlag); }
  void setShadowFlags(ShadowFlags shadowFlags) override { m_traits->setShadowFlags(shadowFlags); }
  void setSectionable(bool sectionableFlag) override { m_traits->setSectionable(sectionableFlag); }
  void setSelectionFlags(OdUInt8 selectionFlags) override { m_traits->setSelectionFlags(selectionFlags); }

  // The getters ask the wrapped traits. If a derived class holds back or changes a set call, they
  // answer with what the wrapped traits hold, not with what the caller passed.
  OdUInt16 color() const override { return m_traits->color(); }
  OdCmEntityColor trueColor() const override { return m_traits->trueColor(); }
  OdDbStub* layer() const override { return m_traits->layer(); }
  OdDbStub* lineType() const override { return m_traits->lineType(); }
  OdGiFillType fillType() const override { return m_traits->fillType(); }
  // Not const, unlike the other getters, and it answers through its argument; the signature has to
  // follow the interface to count as an override.
  bool fillPlane(OdGeVector3d& normal) override { return m_traits->fillPlane(normal); }
  OdDb::LineWeight lineWeight() const override { return m_traits->lineWeight(); }
  double lineTypeScale() const override { return m_traits->lineTypeScale(); }
  double thickness() const override { return m_traits->thickness(); }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return m_traits->plotStyleNameType(); }
  OdDbStub* plotStyleNameId() const override { return m_traits->plotStyleNameId(); }
  OdDbStub* material() const override { return m_traits->material(); }
  const OdGiMapperData* mapper() const override { return m_traits->mapper(); }
  OdDbStub* visualStyle() const override { return m_traits->visualStyle(); }
  OdUInt32 transparency() const override { return m_traits->transparency(); }
  OdUInt32 drawFlags() const override { return m_traits->drawFlags(); }
  bool selectionGeom() const override { return m_traits->selectionGeom(); }
  ShadowFlags shadowFlags() const override { return m_traits->shadowFlags(); }
  bool sectionable() const override { return m_traits->sectionable(); }
  OdUInt8 selectionFlags() const override { return m_traits->selectionFlags(); }
  void setSecondaryTrueColor(const OdCmEntityColor& color) override { m_traits->setSecondaryTrueColor(color); }
  OdCmEntityColor secondaryTrueColor() const override { return m_traits->secondaryTrueColor(); }

private:
  OdGiSubEntityTraits* m_traits;
};

// One draw context made of the three wrappers (Draw: the draw wrapper, Geometry: the geometry
// wrapper): its traits and geometry are its own wrapper parts, so everything drawn through it
// passes them.
template <class Draw, class Geometry, class Context, class ContextGeometry>
class OdGiDrawStub : public Draw, public Geometry, public OdGiSubEntityTraitsWrapper
{
public:
  // Each part gets its own pointer. The geometry and traits are not fetched from the context, so
  // the caller chooses them and may pass others than the context's own.
  OdGiDrawStub(Context* draw, ContextGeometry* geometry, OdGiSubEntityTraits* traits)
      : Draw(draw), Geometry(geometry), OdGiSubEntityTraitsWrapper(traits)
  {
  }
  // Replaces the forwarding of the traits wrapper. A counting pointer to the stub then neither
  // destroys an object on the stack nor shifts the count of the wrapped traits, but it must not be
  // used after the stub goes out of scope.
  void addRef() override {}
  void release() override {}
  OdGiSubEntityTraits& subEntityTraits() const override
  {
    // The interface wants a changeable reference from a const method, hence the cast. The stub is
    // returned as its traits part, so a setColor overridden in a derived class is reached by code
    // that asks the context for its traits.
    return const_cast<OdGiDrawStub&>(*this);
  }
  // Must name the same object as geometry(); otherwise drawing through the general interface would
  // bypass the geometry overrides.
  OdGiGeometry& rawGeometry() const override { return const_cast<OdGiDrawStub&>(*this); }
  ContextGeometry& geometry() const override
  {
    // Converts the stub to its geometry base. This replaces the draw wrapper's answer, which would
    // be the wrapped context's geometry.
    return const_cast<OdGiDrawStub&>(*this);
  }
  // Both the draw and the geometry part have this method, so a plain call on the stub would be
  // ambiguous. This one override serves both interfaces and takes the path from the context.
  const OdGiPathNode* currentGiPath() const override { return Draw::currentGiPath(); }
};

// The first two arguments are the wrapper bases, the last two the plain interfaces the constructor
// takes. They have to be of one kind: world wrappers go with world interfaces.
typedef OdGiDrawStub<OdGiWrapperWorldDraw, OdGiWrapperWorldGeometry, OdGiWorldDraw, OdGiWorldGeometry> OdGiWorldDraw_Stub;
// The viewport counterpart; its geometry() answers OdGiViewportGeometry, so the Eye and Dc calls
// also pass through the stub.
typedef OdGiDrawStub<OdGiWrapperViewportDraw, OdGiWrapperViewportGeometry, OdGiViewportDraw,
                     OdGiViewportGeometry> OdGiViewportDraw_Stub;
