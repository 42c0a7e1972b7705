// Draw contexts for tests that record what a drawable sends: each primitive, model transform
// and changed trait becomes one line of text ("polyline 2 (0,0,0) (1,0,0) n(0,0,1)"). Numbers
// are written with six significant digits. Link the test with the graphics library.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/gi/OdGiDrawable.h"

namespace gi_recording
{
inline std::string num(double v)
{
  // Turns rounding residue such as 6e-17 from a rotation, and negative zero, into plain "0", so
  // that expected lines can be compared as text.
  if (v > -5e-7 && v < 5e-7) v = 0.0;
  char text[32];
  // Six significant digits make large values lose detail: 1234567 is written as 1.23457e+06. The
  // longest such text fits well within the 32 characters.
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}
inline std::string xyz(const OdGePoint3d& p) { return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")"; }
inline std::string xyz(const OdGeVector3d& v) { return xyz(OdGePoint3d(v.x, v.y, v.z)); }
}  // namespace gi_recording

// A drawing context whose database is the test's (may be null).
class RecordingGiContext : public OdGiContext
{
public:
  OdRxObject* m_database = nullptr;
  bool m_plot = false;  // the drawing is made for plotting
  OdRxObject* database() const override { return m_database; }
  bool plotGeneration() const override { return m_plot; }
  // No id leads to a drawable in this context; the result is a null pointer whatever the id.
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
};

// The primitives of OdGiGeometry, each written to the log.
template <class Base>
class RecordingPrimitives : public Base
{
public:
  // Borrowed, and null until a derived class sets it in its constructor. add() writes through it
  // unchecked, so nothing may be drawn before that.
  std::vector<std::string>* m_log = nullptr;

  void add(const std::string& line) const { m_log->push_back(line); }

  // Stays the identity even between a push and a pop: transforms are logged, not applied. After a
  // push with origin (10,0,0), a circle at (0,0,0) is still logged at (0,0,0), so a test reads the
  // coordinates exactly as the drawable sent them.
  OdGeMatrix3d getModelToWorldTransform() const override { return OdGeMatrix3d(); }
  OdGeMatrix3d getWorldToModelTransform() const override { return OdGeMatrix3d(); }
  void pushModelTransform(const OdGeMatrix3d& m) override
  {
    // Only the origin and the x axis are written; two transforms that differ in their other axes
    // alone give the same line.
    add("push origin" + gi_recording::xyz(m.getCsOrigin()) + " x" + gi_recording::xyz(m.getCsXAxis()));
  }
  void pushModelTransform(const OdGeVector3d& normal) override { add("push normal" + gi_recording::xyz(normal)); }
  void popModelTransform() override { add("pop"); }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override
  {
    // Named apart from the centre form. Counting lines that start with "circle" finds both forms,
    // while "circle " with the space finds only the one below.
    add("circle3 " + gi_recording::xyz(a) + " " + gi_recording::xyz(b) + " " + gi_recording::xyz(c));
  }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    add("circle " + gi_recording::xyz(center) + " r" + gi_recording::num(radius) + " n" + gi_recording::xyz(normal));
  }
  void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType) override
  {
    // The arc type is not written for the three-point form, unlike the centre form below.
    add("arc3 " + gi_recording::xyz(a) + " " + gi_recording::xyz(b) + " " + gi_recording::xyz(c));
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                   double sweep, OdGiArcType type) override
  {
    add("arc " + gi_recording::xyz(center) + " r" + gi_recording::num(radius) + " n" + gi_recording::xyz(normal) +
        " start" + gi_recording::xyz(start) + " sweep" + gi_recording::num(sweep) + " type" + std::to_string(int(type)));
  }
  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, OdGsMarker marker) override
  {
    std::string line = "polyline " + std::to_string(n);
    for (OdInt32 i = 0; i < n; ++i) line += " " + gi_recording::xyz(points[i]);
    // The normal is optional: a null pointer leaves the "n(...)" part out, so a test can tell a
    // missing normal from a given one.
    if (normal) line += " n" + gi_recording::xyz(*normal);
    // A marker of -1 counts as none and is left out; any other value, 0 included, is written at
    // the end of the line.
    if (marker != -1) line += " marker" + std::to_string(marker);
    add(line);
  }
  // Just the vertex count is kept, so a test cannot see the vertices of a polygon. The mesh and
  // shell lines below are as brief.
  void polygon(OdInt32 n, const OdGePoint3d*) override { add("polygon " + std::to_string(n)); }
  void pline(const OdGiPolyline&, OdUInt32, OdUInt32) override { add("pline"); }
  void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
            const OdGiVertexData*) override
  {
    add("mesh " + std::to_string(rows) + "x" + std::to_string(columns));
  }
  void shell(OdInt32 n, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
             const OdGiVertexData*) override
  {
    // The number is that of the vertices; the face list, edge data and face data leave no trace.
    add("shell " + std::to_string(n));
  }
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
            const OdGiTextStyle*) override
  {
    // Both text overloads write the same line, the position only. Neither the characters nor the
    // style can be checked from the log.
    add("text " + gi_recording::xyz(p));
  }
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
            const OdString&) override
  {
    add("text " + gi_recording::xyz(p));
  }
  void xline(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    add("xline " + gi_recording::xyz(a) + " " + gi_recording::xyz(b));
  }
  void ray(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    add("ray " + gi_recording::xyz(a) + " " + gi_recording::xyz(b));
  }
  void nurbs(const OdGeNurbCurve3d&) override { add("nurbs"); }
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType type) override
  {
    // Each axis is written multiplied by its radius, so one vector shows both direction and size:
    // a major axis along x with radius 5 gives "major(5,0,0)". Of the end points only their
    // presence is told, by the word "ends".
    add("ellipArc " + gi_recording::xyz(arc.center()) + " major" + gi_recording::xyz(arc.majorAxis() * arc.majorRadius()) +
        " minor" + gi_recording::xyz(arc.minorAxis() * arc.minorRadius()) + " from" + gi_recording::num(arc.startAng()) +
        " to" + gi_recording::num(arc.endAng()) + (ends ? " ends" : "") + " type" + std::to_string(int(type)));
  }
  // Does not descend into the drawable, so the primitives of a nested one do not appear in the
  // log.
  void draw(const OdGiDrawable*) override { add("draw"); }
  void pushClipBoundary(OdGiClipBoundary*) override { add("pushClip"); }
  void popClipBoundary() override { add("popClip"); }
  void worldLine(const OdGePoint3d points[2]) override
  {
    add("worldLine " + gi_recording::xyz(points[0]) + " " + gi_recording::xyz(points[1]));
  }
};

// World drawing into the log, with a settable regeneration type; the traits that entities set
// (fill type, lineweight, linetype) are logged too.
class RecordingWorldDraw : public RecordingPrimitives<OdGiWorldDrawImpl>
{
public:
  std::vector<std::string> log;
  OdGiRegenType m_regenType = kOdGiStandardDisplay;
  OdStaticRxObject<RecordingGiContext> m_context;

  RecordingWorldDraw()
  {
    // The log pointer leads to this object's own member, so a recorder is to be used in place, not
    // copied: a copy would go on writing to the first one's log.
    m_log = &log;
    // Done in the constructor's body, when m_context has already been built. The context lives as
    // long as the draw that uses it.
    setContext(&m_context);
  }
  OdGiRegenType regenType() const override { return m_regenType; }
  // The points are not written, so a call that passes null looks the same as one that passes real
  // extents.
  void setExtents(const OdGePoint3d*) override { add("setExtents"); }
  void setFillType(OdGiFillType fill) override
  {
    // Written as the number of the enumerator. The call then goes on to the base, so the trait is
    // truly set as well as logged; the lineweight and linetype setters below work the same way.
    add("fill " + std::to_string(int(fill)));
    OdGiWorldDrawImpl::setFillType(fill);
  }
  void setLineWeight(OdDb::LineWeight weight) override
  {
    add("lineweight " + std::to_string(int(weight)));
    OdGiWorldDrawImpl::setLineWeight(weight);
  }
  void setLineType(OdDbStub* id) override
  {
    // Tells only whether an id was given, not which linetype it names.
    add(id ? "linetype" : "linetype none");
    OdGiWorldDrawImpl::setLineType(id);
  }
};

// World drawing that records true colours beside the other traits ("colour 51,102,255").
class RecordingColourWorldDraw : public RecordingWorldDraw
{
public:
  // Kept in a class of its own: logs of a plain RecordingWorldDraw hold no colour lines, so their
  // expected line lists do not depend on colours being set.
  void setTrueColor(const OdCmEntityColor& color) override
  {
    const OdUInt32 v = color.color();
    add("colour " + std::to_string(OdCmColorValue::red(v)) + "," + std::to_string(OdCmColorValue::green(v)) + "," +
        std::to_string(OdCmColorValue::blue(v)));
    RecordingWorldDraw::setTrueColor(color);
  }
};

// How many lines of the log start with the prefix.
inline int countLinesStarting(const std::vector<std::string>& log, const std::string& prefix)
{
  int n = 0;
  // The comparison yields 1 for a match and 0 otherwise. A line shorter than the prefix does not
  // match, and an empty prefix counts every line. The prefix "arc" also takes in "arc3" lines; use
  // "arc " for the centre form alone.
  for (const std::string& line : log) n += line.compare(0, prefix.size(), prefix) == 0;
  return n;
}

// A viewport of fixed corners whose eye and world coordinates coincide; model space may be
// seen through a transform of its own.
class RecordingViewport : public OdGiViewport
{
public:
  OdGePoint2d m_lowerLeft = OdGePoint2d(0.0, 0.0);
  OdGePoint2d m_upperRight = OdGePoint2d(100.0, 100.0);
  OdGeMatrix3d m_modelToEye;
  OdGeMatrix3d getModelToEyeTransform() const override { return m_modelToEye; }
  // Worked out on every call, so it follows whatever a test puts into m_modelToEye. That matrix
  // must be invertible.
  OdGeMatrix3d getEyeToModelTransform() const override { return m_modelToEye.inverse(); }
  OdGeMatrix3d getWorldToEyeTransform() const override { return OdGeMatrix3d(); }
  OdGeMatrix3d getEyeToWorldTransform() const override { return OdGeMatrix3d(); }
  void getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
  {
    lowerLeft = m_lowerLeft;
    upperRight = m_upperRight;
  }
  // The camera's place and the pixel density, the same at every point.
  OdGePoint3d m_cameraLocation = OdGePoint3d(0.0, 0.0, 1.0);
  OdGePoint2d m_pixelDensity = OdGePoint2d(1.0, 1.0);
  OdGePoint3d getCameraLocation() const override { return m_cameraLocation; }
  OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;  // from the target to the camera
  OdGeVector3d viewDirection() const override { return m_viewDirection; }
  void getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& pixelArea) const override { pixelArea = m_pixelDensity; }
};

// Viewport drawing into the log of a world draw, whose traits and context it shares.
class RecordingViewportDraw : public RecordingPrimitives<OdGiViewportDraw_>
{
public:
  // Shares the log of the world draw, so world and viewport output stand in one list in the order
  // they were drawn. The world draw is held by reference and must outlive this object.
  explicit RecordingViewportDraw(RecordingWorldDraw& world) : m_world(world) { m_log = &world.log; }
  // Lives on the stack: references are not counted.
  void addRef() override {}
  // Must stay empty: a smart pointer letting go of this object would otherwise try to destroy
  // something that lives on the stack.
  void release() override {}
  RecordingWorldDraw& m_world;
  OdStaticRxObject<RecordingViewport> m_viewport;
  OdDbStub* m_viewportObject = nullptr;  // the viewport entity drawn into, if any
  bool m_dragging = false;

  // The interface hands out a non-const viewport from a const method, hence the cast. The inner
  // cast first goes from the static wrapper to the RecordingViewport it derives from.
  OdGiViewport& viewport() const override { return const_cast<RecordingViewport&>(static_cast<const RecordingViewport&>(m_viewport)); }
  // This object is its own geometry, here and in rawGeometry(), so primitives drawn through either
  // reach the same log.
  OdGiViewportGeometry& geometry() const override { return const_cast<RecordingViewportDraw&>(*this); }
  OdUInt32 sequenceNumber() const override { return 0; }
  bool isValidId(const OdUInt32) const override { return true; }
  OdDbStub* viewportObjectId() const override { return m_viewportObject; }
  OdGiGeometry& rawGeometry() const override { return const_cast<RecordingViewportDraw&>(*this); }
  // Read from the world draw on each call: a test sets the regeneration type there once and both
  // kinds of drawing follow it.
  OdGiRegenType regenType() const override { return m_world.m_regenType; }
  bool regenAbort() const override { return false; }
  // Traits belong to the world draw, so a trait set while drawing for the viewport is still set
  // there when world drawing goes on.
  OdGiSubEntityTraits& subEntityTraits() const override { return m_world.subEntityTraits(); }
  bool isDragging() const override { return m_dragging; }
  OdGiContext* context() const override { return m_world.context(); }
  OdUInt32 numberOfIsolines() const override { return 4; }
  // Zero for every kind of deviation and every point; a drawable that derives its segment count
  // from the deviation gets no usable tolerance here.
  double deviation(OdGiDeviationType, const OdGePoint3d&) const override { return 0.0; }
  // The eye and device forms have names of their own in the log, so a test can tell which
  // coordinate space was used. Only the point count is written.
  void polylineEye(OdUInt32 n, const OdGePoint3d*) override { add("polylineEye " + std::to_string(n)); }
  void polygonEye(OdUInt32 n, const OdGePoint3d*) override { add("polygonEye " + std::to_string(n)); }
  void polylineDc(OdUInt32 n, const OdGePoint3d*) override { add("polylineDc " + std::to_string(n)); }
  void polygonDc(OdUInt32 n, const OdGePoint3d*) override { add("polygonDc " + std::to_string(n)); }
  void rasterImageDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                     const OdGePoint2d*, OdUInt32, bool, double, double, double) override
  {
    add("rasterImageDc");
  }
  void metafileDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                  bool) override
  {
    add("metafileDc");
  }
  void ownerDrawDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdRxObject* drawable,
                   bool dcAligned, bool) override
  {
    // A null drawable with alignment gives "ownerDrawDc none aligned"; a given one without
    // alignment gives just "ownerDrawDc".
    add(std::string("ownerDrawDc") + (drawable ? "" : " none") + (dcAligned ? " aligned" : ""));
  }
};
