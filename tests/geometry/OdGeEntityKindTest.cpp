// Tests of entity kind names, the not-implemented error and the implementation pools.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeImplPool.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeRay3d.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGeSurfaceImpl.h"
#include "runtime/OdString.h"
#include <gtest/gtest.h>
#include <string>

// Checks the lookup of kind names, the error raised by operations a geometry kind does not
// implement, and the pools that hold implementation objects. The error goes through the
// replaceable global handler odGeErrorFunc: a table of calls is run with the throwing handler,
// then other handlers are swapped in and the throwing one is put back. The pool tests compare
// block counts and implementation addresses before and after objects are made, assigned and
// destroyed.
static std::string narrow(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out += char(s[i]);
  return out;
}

// Builds the expected description from the library's own text for the code, so only the method and
// kind part is fixed here.
static std::string notImplementedText(const char* method, const char* kind)
{
  return narrow(odErrorMessageText(eNotImplementedYet)) + " method " + method + " for Ge type " + kind;
}

TEST(OdGeEntityKind, Names)
{
  EXPECT_EQ("kPlane", narrow(odGeEntityKindName(25)));
  EXPECT_EQ("kHelix", narrow(odGeEntityKindName(81)));
  EXPECT_EQ("kSpunSurface", narrow(odGeEntityKindName(29)));
  // Numbers just past the last name checked and below zero must give the placeholder instead of
  // reading outside the names.
  EXPECT_EQ("???", narrow(odGeEntityKindName(82)));
  EXPECT_EQ("???", narrow(odGeEntityKindName(-1)));
}

// Each call must end in the not-implemented error naming the base method and the kind.
struct NotImplementedCase
{
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*call)();
  // The method is named after the class that holds the base version, while the kind is that of the
  // object called: a ray's length gives OdGeCurve3dImpl::length with kRay3d.
  const char* method;
  const char* kind;
};

static const NotImplementedCase kNotImplemented[] = {
  {"bare surface copy", [] { OdGeSurfaceImpl().copy(); }, "OdGeSurfaceImpl::copy", "kSurface"},
  {"ray length", [] { OdGeRay3d(OdGePoint3d(), OdGeVector3d(1, 0, 0)).length(); }, "OdGeCurve3dImpl::length", "kRay3d"},
  {"ray reverseParam", [] { OdGeRay3d().reverseParam(); }, "OdGeCurve3dImpl::reverseParam", "kRay3d"},
  {"ray isPeriodic", [] { double p; OdGeRay3d().isPeriodic(p); }, "OdGeCurve3dImpl::isPeriodic", "kRay3d"},
  {"line length", [] { OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0)).length(); }, "OdGeCurve3dImpl::length", "kLine3d"},
  {"ray isColinearTo", [] { OdGeRay3d().isColinearTo(OdGeRay3d()); }, "OdGeLinearEnt3dImpl::isColinearTo", "kRay3d"},
  {"segment overlap with a line", [] { OdGeLinearEnt3d* o; OdGeLine3d().overlap(OdGeLineSeg3d(), o); },
   "OdGeLinearEnt3dImpl::overlap", "kLine3d"},
  {"plane distanceTo", [] { OdGePlane().distanceTo(OdGePoint3d()); }, "OdGeSurfaceImpl::distanceTo", "kPlane"},
  {"plane isOn with parameter", [] { OdGePoint2d uv; OdGePlane().isOn(OdGePoint3d(), uv); }, "OdGeSurfaceImpl::isOn", "kPlane"},
  {"line isOn plane", [] { OdGeLine3d().isOn(OdGePlane()); }, "OdGeLinearEnt3dImpl::isOn", "kLine3d"},
};

TEST(OdGeNotImplemented, BaseMethodsNameThemselvesAndTheKind)
{
  for (const NotImplementedCase& c : kNotImplemented) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // Reached only when the call returns normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const OdError_GeNotImplemted& e) {
      EXPECT_EQ(eNotImplementedYet, e.code());
      EXPECT_EQ(notImplementedText(c.method, c.kind), narrow(e.description()));
    }
  }
}

// The handler is a plain function pointer and cannot carry state, so the count lives in a static
// that the test resets first.
static int s_calls;
static void countingHandler(OdResult code)
{
  if (code == eNotImplementedYet) ++s_calls;
}
static void otherCodeHandler(OdResult)
{
  throw OdError(eInvalidInput);
}

TEST(OdGeNotImplemented, ReplacedHandlersAreRespected)
{
  s_calls = 0;
  odGeErrorFunc = countingHandler;
  OdGePlane plane;
  // The counting handler returns instead of throwing, so the calls run on and must give neutral
  // results: parameters (0, 0) here and distance 0 below.
  const OdGePoint2d uv = OdGeSurfaceImpl().paramOf(OdGePoint3d(1, 2, 3), odGeDefaultTolerance);
  const double d = plane.distanceTo(OdGePoint3d(0, 0, 4));
  odGeErrorFunc = otherCodeHandler;
  OdResult passed = eOk;
  try {
    plane.distanceTo(OdGePoint3d());
  } catch (const OdError& e) {
    passed = e.code();
  }
  // The handler is global; it is restored before the checks so that later tests get the throwing
  // one again.
  odGeErrorFunc = odGeThrowError;
  // paramOf and the first distanceTo are counted; the second distanceTo went to the other handler.
  EXPECT_EQ(2, s_calls);
  EXPECT_TRUE(uv.isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_EQ(0.0, d);
  EXPECT_EQ(eInvalidInput, passed);
}

TEST(OdGeImplPool, BlocksAreRecycled)
{
  OdGeImplPool& pool = odGeImplPoolOf<OdGeLineSeg3dImpl>();
  { OdGeLineSeg3d warm; }
  const OdInt32 inUse = pool.inUseCount(), free = pool.freeCount();
  // The segment made and destroyed above leaves at least one free block, so the loop can run
  // without the pool growing.
  ASSERT_GE(free, 1);
  for (int i = 0; i < 1000; ++i) {
    OdGeLineSeg3d segment(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0));
  }
  EXPECT_EQ(inUse, pool.inUseCount());
  EXPECT_EQ(free, pool.freeCount());
  {
    OdGeLineSeg3d a, b;
    // Each live segment holds one block of its own, and both go back when the scope closes.
    EXPECT_EQ(inUse + 2, pool.inUseCount());
  }
  EXPECT_EQ(inUse, pool.inUseCount());
}

TEST(OdGeImplPool, SameKindAssignsInPlace)
{
  OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdGeLineSeg3d b(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 5, 5));
  const OdGeEntity3dImpl* before = OdGeEntity3d::getImpl(&a);
  a = b;
  // Equal kinds copy the values into the existing implementation, so its address stays the same.
  EXPECT_EQ(before, OdGeEntity3d::getImpl(&a));
  EXPECT_TRUE(a.startPoint().isEqualTo(OdGePoint3d(5, 5, 5)));
  // Through the curve base a ray replaces the segment's implementation by a copy.
  OdGeRay3d ray(OdGePoint3d(), OdGeVector3d(0, 1, 0));
  static_cast<OdGeCurve3d&>(a) = static_cast<const OdGeCurve3d&>(ray);
  EXPECT_EQ(OdGe::kRay3d, a.type());
  EXPECT_NE(OdGeEntity3d::getImpl(&ray), OdGeEntity3d::getImpl(&a));
}

TEST(OdGeImplPool, EqualityNeedsTheSameKind)
{
  const OdGeLine3d line(OdGePoint3d(), OdGeVector3d(1, 0, 0));
  const OdGeRay3d ray(OdGePoint3d(), OdGeVector3d(1, 0, 0));
  // Origin and direction agree, so only the kind can make these two differ.
  EXPECT_FALSE(line.isEqualTo(ray));
  EXPECT_TRUE(line.isEqualTo(OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0))));
  // The copy belongs to the caller, hence the delete below.
  OdGeEntity3d* copy = line.copy();
  EXPECT_TRUE(copy->isEqualTo(line));
  delete copy;
}
