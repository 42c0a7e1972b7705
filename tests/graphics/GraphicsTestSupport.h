// Test support of the graphics tests: a kit started for the test with the graphics interfaces
// registered.
#pragma once

// Starts the kit and registers the graphics interfaces; the destructor takes both down.
class GraphicsKitScope
{
public:
  GraphicsKitScope();
  ~GraphicsKitScope();
  GraphicsKitScope(const GraphicsKitScope&) = delete;
  GraphicsKitScope& operator=(const GraphicsKitScope&) = delete;
};

#include <functional>
#include <string>
#include <vector>
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiPolyline.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// A new object of T made through T's registered class (null when it is not registered).
template <class T>
OdSmartPtr<T> madeByClass()
{
  OdRxClass* cls = T::desc();
  return cls ? T::castFrom(cls->createInstance().get()) : OdSmartPtr<T>();
}

// A conveyor sink that logs each primitive as "kind count" with its points.
class RecordingSink : public OdGiEmptyGeometry
{
public:
  struct Call
  {
    std::string kind;
    std::vector<OdGePoint3d> points;
    bool hasExtrusion = false;
  };
  std::vector<Call> calls;

  std::string log() const;   // the kinds and counts, one line per call
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d* e, OdGsMarker) override;
  void emitPolygon(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d* e) override;
  void emitCircle(const OdGePoint3d& c, double r, const OdGeVector3d& n, const OdGeVector3d* e) override;
  void emitCircularArc(const OdGePoint3d& c, double r, const OdGeVector3d& n, const OdGeVector3d& s, double sweep,
                       OdGiArcType type, const OdGeVector3d* e) override;
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType, const OdGeVector3d* e) override;
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData*,
                 const OdGiFaceData*, const OdGiVertexData*) override;
  void emitText(const OdGePoint3d& p, const OdGeVector3d& d, const OdGeVector3d& u, const OdChar*, OdInt32 len, bool,
                const OdGiTextStyle*, const OdGeVector3d* e) override;

private:
  void record(const char* kind, OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* e);
};

// A drawing context without a database; every other answer is the interface's default.
class TestGiContext : public OdGiContext
{
public:
  OdRxObject* database() const override { return nullptr; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override;
  bool m_quickText = false;
  bool quickTextMode() const override { return m_quickText; }
};

// A conveyor context with a fixed effective record that the test edits, and traits that write it.
class TestConveyorContext : public OdGiConveyorContext
{
public:
  TestConveyorContext();
  ~TestConveyorContext() override;
  OdGiSubEntityTraitsValues m_traits;
  std::vector<OdGsMarker> m_markers;   // every selection marker set through the traits
  int m_traitsModified = 0;
  OdStaticRxObject<TestGiContext> m_giContext;

  OdGiContext& giContext() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  const OdGiSubEntityTraitsValues& effectiveTraits() const override { return m_traits; }
  const OdGiSubEntityTraitsValues& setEffectiveTraits(const OdGiSubEntityTraitsValues& traits,
                                                      const OdGeVector3d*) override
  {
    m_traits = traits;
    return m_traits;
  }
  OdGiDrawableDesc* currentDrawableDesc() const override { return nullptr; }
  const OdGiDrawable* currentDrawable() const override { return nullptr; }
  const OdGiViewport* giViewport() const override { return nullptr; }
  const OdGsView* gsView() const override { return nullptr; }
  void onTraitsModified() override { ++m_traitsModified; }
  bool regenAbort() const override { return false; }
  const OdGiPathNode* currentGiPath() const override { return nullptr; }
  const OdGiDeviation& worldDeviation() const override;
  const OdGiDeviation& modelDeviation() const override { return worldDeviation(); }
  const OdGiDeviation& eyeDeviation() const override { return worldDeviation(); }

private:
  class Traits;
  Traits* m_pTraits;
};

// A lightweight polyline view over plain arrays (widths per segment, or a constant width).
class TestPolyline : public OdGiPolyline
{
public:
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges, startWidths, endWidths;
  void addRef() override {}
  void release() override {}
  unsigned int numVerts() const override { return unsigned(points.size()); }
  bool closed = false;
  double constantWidth = 0.0;
  bool isClosed() const override { return closed; }
  OdGeVector3d normal() const override { return OdGeVector3d::kZAxis; }
  double thick = 0.0;
  double thickness() const override { return thick; }
  double getConstantWidth() const override { return constantWidth; }
  bool hasWidth() const override { return !startWidths.empty(); }
  bool plinegen = false;
  bool hasPlinegen() const override { return plinegen; }
  double elevation() const override { return 0.0; }
  SegType segType(unsigned int) const override { return kLine; }
  void getLineSegAt(unsigned int, OdGeLineSeg3d&) const override {}
  void getLineSegAt(unsigned int, OdGeLineSeg2d&) const override {}
  void getArcSegAt(unsigned int, OdGeCircArc3d&) const override {}
  void getArcSegAt(unsigned int, OdGeCircArc2d&) const override {}
  void getPointAt(unsigned int i, OdGePoint2d& p) const override { p = points[i]; }
  double getBulgeAt(unsigned int i) const override { return bulges[i]; }
  void getWidthsAt(unsigned int i, double& w0, double& w1) const override
  {
    w0 = startWidths[i];
    w1 = endWidths[i];
  }
  OdRxObjectPtr getDbPolyline() const override { return OdRxObjectPtr(); }
};

// A design-file component of dashes (positive lengths) and gaps (negative ones), repeated along
// the curve.
struct DgLinetypeComponent;
DgLinetypeComponent testDgComponent(const std::vector<double>& lengths);

// The code of the OdError the call raises; eOk when it raises none.
inline OdResult resultOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
