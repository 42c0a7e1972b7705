// The B-rep handles and traversers over the ACIS model: walks of faces, loops, coedges and the
// loops around an edge; the status codes of unset and wrong handles; the error of a null one.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <cstdint>
#include "database/entities/OdDbSubentPath.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/OdIBrEntity.h"
#include "tests/modeler/acis/acisTestText.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepComplexTraverser.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrComplex.h"
#include "modeler/brep/OdBrComplexShellTraverser.h"
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/brep/OdBrShell.h"
#include "modeler/brep/OdBrShellFaceTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrEdgeLoopTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrException.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "tests/modeler/brep/brepClosedSpline.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

namespace {

struct Walked
{
  int faces = 0, loops = 0, coedges = 0, edges = 0, vertexLoops = 0;
  std::set<const void*> distinctEdges;
};

Walked walk(const OdBrBrep& brep)
{
  Walked w;
  OdBrBrepFaceTraverser faces;
  EXPECT_EQ(odbrOK, faces.setBrep(brep));
  for (; !faces.done(); faces.next()) {
    ++w.faces;
    OdBrFaceLoopTraverser loops;
    EXPECT_EQ(odbrOK, loops.setFace(faces.getFace()));
    for (; !loops.done(); loops.next()) {
      ++w.loops;
      OdBrLoopEdgeTraverser coedges;
      const int status = coedges.setLoop(loops.getLoop());
      // A loop of one vertex (a cone's apex) is an edge without a curve: status 8.
      if (status == odbrDegenerateTopology) {
        ++w.vertexLoops;
        continue;
      }
      EXPECT_EQ(odbrOK, status);
      for (; !coedges.done(); coedges.next()) {
        ++w.coedges;
        w.distinctEdges.insert(coedges.getEdge().modelEntity());
        // The loop handed out by the traverser is the loop walked.
        EXPECT_TRUE(coedges.getLoop().isEqualTo(&static_cast<const OdBrEntity&>(loops.getLoop())));
      }
    }
  }
  OdBrBrepEdgeTraverser edges;
  EXPECT_EQ(odbrOK, edges.setBrep(brep));
  for (; !edges.done(); edges.next()) ++w.edges;
  return w;
}

struct PrimitiveCase
{
  const char* name;
  bool (*build)(ACIS::File&);
  int faces, loops, edges, vertexLoops;
};

const PrimitiveCase kPrimitives[] = {
    {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, 6, 6, 12, 0},
    {"wedge", [](ACIS::File& f) { return f.buildWedge(2, 3, 4); }, 5, 5, 9, 0},
    {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 3, 4, 2, 0},
    {"cone", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }, 2, 3, 2, 1},
};

TEST(BrepTraversers, PrimitivesWalkEveryFaceLoopAndEdgeOnceEachEdgeUsedTwice)
{
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    ACIS::File file;
    ASSERT_TRUE(c.build(file)) << file.lastError();
    OdBrBrep brep;
    brep.attachModel(&file);
    const Walked w = walk(brep);
    EXPECT_EQ(c.faces, w.faces);
    EXPECT_EQ(c.loops, w.loops);
    EXPECT_EQ(c.edges, w.edges);
    EXPECT_EQ(c.vertexLoops, w.vertexLoops);
    EXPECT_EQ(size_t(c.edges - c.vertexLoops), w.distinctEdges.size());
    // A closed body uses each edge from two loops (a vertex loop's edge from one, not walked).
    EXPECT_EQ(2 * (c.edges - c.vertexLoops), w.coedges);
  }
}

TEST(BrepTraversers, LumpsShellsFacesAndLoopVerticesOfABox)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildBox(2, 3, 4));
  OdBrBrep brep;
  brep.attachModel(&file);
  int lumps = 0, shells = 0, faces = 0, vertices = 0;
  OdBrBrepComplexTraverser complexes;
  ASSERT_EQ(odbrOK, complexes.setBrep(brep));
  for (; !complexes.done() && lumps < 10; complexes.next()) {
    ++lumps;
    OdBrComplexShellTraverser shellWalk;
    ASSERT_EQ(odbrOK, shellWalk.setComplex(complexes.getComplex()));
    for (; !shellWalk.done() && shells < 10; shellWalk.next()) {
      ++shells;
      OdBrShellFaceTraverser faceWalk;
      ASSERT_EQ(odbrOK, faceWalk.setShell(shellWalk.getShell()));
      for (; !faceWalk.done() && faces < 20; faceWalk.next()) {
        ++faces;
        EXPECT_TRUE(faceWalk.getFace().getShell().isEqualTo(&static_cast<const OdBrEntity&>(shellWalk.getShell())));
        OdBrFaceLoopTraverser loops;
        ASSERT_EQ(odbrOK, loops.setFace(faceWalk.getFace()));
        OdBrLoopVertexTraverser corners;
        ASSERT_EQ(odbrOK, corners.setLoop(loops.getLoop()));
        int n = 0;
        for (; !corners.done() && n < 10; corners.next()) {
          OdGePoint3d p;
          ASSERT_TRUE(corners.getVertex().getPoint(p));
          // Every corner of the box [-1, 1] x [-1.5, 1.5] x [-2, 2].
          EXPECT_NEAR(1.0, std::fabs(p.x), 1e-12);
          EXPECT_NEAR(1.5, std::fabs(p.y), 1e-12);
          EXPECT_NEAR(2.0, std::fabs(p.z), 1e-12);
          ++n;
        }
        EXPECT_EQ(4, n);
        vertices += n;
      }
    }
  }
  EXPECT_EQ(1, lumps);
  EXPECT_EQ(1, shells);
  EXPECT_EQ(6, faces);
  EXPECT_EQ(24, vertices);
}

TEST(BrepTraversers, AnEdgeOfTwoFacesHasTwoLoopsOfDifferentFaces)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildBox(2, 3, 4));
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrBrepEdgeTraverser edges;
  ASSERT_EQ(odbrOK, edges.setBrep(brep));
  for (; !edges.done(); edges.next()) {
    OdBrEdgeLoopTraverser loops;
    ASSERT_EQ(odbrOK, loops.setEdge(edges.getEdge()));
    std::set<const void*> faces;
    int n = 0;
    for (; !loops.done() && n < 10; loops.next(), ++n) faces.insert(loops.getLoop().getFace().modelEntity());
    EXPECT_EQ(2, n);
    EXPECT_EQ(2u, faces.size());
  }
}

// The box of the walks, its B-rep attached.
struct BrepBox
{
  ACIS::File file;
  bool built = file.buildBox(2, 3, 4);
  OdBrBrep brep;
  BrepBox() { brep.attachModel(&file); }
};

TEST(BrepTraversers, SetFromAChildTheWalkStartsThereUnderTheChildsOwnParent)
{
  const BrepBox box;
  ASSERT_TRUE(box.built);
  const OdBrBrep& brep = box.brep;
  // A face met in a model walk, its loop and its shell: each set-from-child starts a walk at it,
  // whose parent is the child's owner.
  OdBrBrepFaceTraverser modelFaces;
  ASSERT_EQ(odbrOK, modelFaces.setBrep(brep));
  modelFaces.next();
  const OdBrFace face = modelFaces.getFace();
  OdBrBrepFaceTraverser fromFace;
  ASSERT_EQ(odbrOK, fromFace.setBrepAndFace(face));
  EXPECT_EQ(brep.modelEntity(), fromFace.getBrep().modelEntity());
  EXPECT_EQ(face.modelEntity(), fromFace.getFace().modelEntity());
  OdBrShellFaceTraverser shellFaces;
  ASSERT_EQ(odbrOK, shellFaces.setShellAndFace(face));
  EXPECT_EQ(face.getShell().modelEntity(), shellFaces.getShell().modelEntity());
  int n = 0;
  for (; !shellFaces.done() && n < 10; shellFaces.next()) ++n;
  EXPECT_EQ(6, n) << "a shell's faces are a ring: every face once from any start";
  OdBrComplexShellTraverser lumpShells;
  ASSERT_EQ(odbrOK, lumpShells.setComplexAndShell(shellFaces.getShell()));
  EXPECT_FALSE(lumpShells.getComplex().isNull());
  OdBrBrepComplexTraverser modelLumps;
  ASSERT_EQ(odbrOK, modelLumps.setBrepAndComplex(lumpShells.getComplex()));
  EXPECT_EQ(brep.modelEntity(), modelLumps.getBrep().modelEntity());
  OdBrFaceLoopTraverser faceLoops;
  ASSERT_EQ(odbrOK, faceLoops.setFace(face));
  const OdBrLoop loop = faceLoops.getLoop();
  OdBrFaceLoopTraverser fromLoop;
  ASSERT_EQ(odbrOK, fromLoop.setFaceAndLoop(loop));
  EXPECT_EQ(face.modelEntity(), fromLoop.getFace().modelEntity());
  OdBrBrepEdgeTraverser modelEdges;
  ASSERT_EQ(odbrOK, modelEdges.setBrep(brep));
  OdBrBrepEdgeTraverser fromEdge;
  ASSERT_EQ(odbrOK, fromEdge.setBrepAndEdge(modelEdges.getEdge()));
  EXPECT_EQ(brep.modelEntity(), fromEdge.getBrep().modelEntity());

  // Between the loop-edge and edge-loop walks: from a loop's second coedge round its edge to the
  // other face's loop, and back into that loop at the same edge.
  OdBrLoopEdgeTraverser coedges;
  ASSERT_EQ(odbrOK, coedges.setLoop(loop));
  coedges.next();
  OdBrEdgeLoopTraverser around;
  ASSERT_EQ(odbrOK, around.setFromLoopEdgeTraverser(coedges));
  EXPECT_EQ(coedges.getEdge().modelEntity(), around.getEdge().modelEntity());
  EXPECT_EQ(loop.modelEntity(), around.getLoop().modelEntity());
  around.next();
  const OdBrLoop other = around.getLoop();
  EXPECT_NE(loop.modelEntity(), other.modelEntity());
  OdBrLoopEdgeTraverser otherCoedges;
  ASSERT_EQ(odbrOK, otherCoedges.setFromEdgeLoopTraverser(around));
  EXPECT_EQ(other.modelEntity(), otherCoedges.getLoop().modelEntity());
  EXPECT_EQ(coedges.getEdge().modelEntity(), otherCoedges.getEdge().modelEntity());
  OdBrEdgeLoopTraverser fromLoopStart;
  ASSERT_EQ(odbrOK, fromLoopStart.setFromLoop(loop));
  EXPECT_EQ(loop.modelEntity(), fromLoopStart.getLoop().modelEntity());
  // The corner walk set from the coedge walk starts where that coedge starts along the loop.
  OdBrLoopVertexTraverser corners;
  ASSERT_EQ(odbrOK, corners.setFromLoopEdgeTraverser(coedges));
  OdBrVertex v1, v2;
  const OdBrEdge edge = coedges.getEdge();
  ASSERT_TRUE(coedges.isEdgeSameSenseAsLoop() ? edge.getVertex1(v1) : edge.getVertex2(v1));
  EXPECT_EQ(v1.modelEntity(), corners.getVertex().modelEntity());
  n = 0;
  for (; !corners.done() && n < 10; corners.next()) ++n;
  EXPECT_EQ(4, n);

  // Refused starts: a null handle, a handle of another kind, a traverser that stands nowhere.
  EXPECT_EQ(odbrUnsuitableTopology, fromFace.setBrepAndFace(OdBrFace()));
  EXPECT_EQ(face.modelEntity(), fromFace.getFace().modelEntity()) << "a refused start changes nothing";
  EXPECT_EQ(odbrUnsuitableTopology, fromLoop.setFaceAndLoop(OdBrLoop()));
  EXPECT_EQ(odbrUnsuitableTopology, otherCoedges.setFromEdgeLoopTraverser(OdBrEdgeLoopTraverser()));
  EXPECT_EQ(odbrUnsuitableTopology, around.setFromLoopEdgeTraverser(OdBrLoopEdgeTraverser()));
  EXPECT_EQ(odbrUnsuitableTopology, corners.setFromLoopEdgeTraverser(OdBrLoopEdgeTraverser()));
  EXPECT_THROW(around.setFromLoop(OdBrLoop()), OdBrException);
}

TEST(BrepTraversers, CopiesShareOnePositionAndRestartStartsOver)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildBox(2, 3, 4));
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(brep));
  const OdBrFace first = faces.getFace();
  OdBrBrepFaceTraverser copy(faces);
  copy.next();
  EXPECT_TRUE(copy.isEqualTo(&faces));
  EXPECT_FALSE(faces.getFace().isEqualTo(&first));
  faces.restart();
  EXPECT_TRUE(faces.getFace().isEqualTo(&first));
  // Restarted at the third face, a walk of the model's face list covers faces 3 to 6.
  faces.next();
  faces.next();
  OdBrBrepFaceTraverser fromThird;
  ASSERT_EQ(odbrOK, fromThird.setBrep(brep));
  ASSERT_EQ(odbrOK, fromThird.setFace(faces.getFace()));
  int n = 0;
  for (; !fromThird.done() && n < 10; fromThird.next()) ++n;
  EXPECT_EQ(4, n);
}

TEST(BrepTraversers, UnsetEmptyAndWrongKindHandlesGiveTheirStatus)
{
  ACIS::File empty;
  OdBrBrep brep;
  brep.attachModel(&empty);
  OdBrBrepFaceTraverser faces;
  EXPECT_TRUE(faces.isNull());
  EXPECT_TRUE(faces.done());
  EXPECT_EQ(odbrUnsuitableTopology, faces.setBrep(brep));
  EXPECT_TRUE(faces.done());
  EXPECT_TRUE(faces.getFace().isNull());

  ACIS::File box;
  ASSERT_TRUE(box.buildBox(1, 1, 1));
  OdBrBrep boxBrep;
  boxBrep.attachModel(&box);
  ASSERT_EQ(odbrOK, faces.setBrep(boxBrep));
  OdBrBrep notAModel;
  notAModel.setModelEntity(faces.getFace().modelEntity());
  OdBrBrepEdgeTraverser edges;
  EXPECT_EQ(odbrWrongObjectType, edges.setBrep(notAModel));
  OdBrFaceLoopTraverser loops;
  EXPECT_EQ(odbrWrongObjectType, loops.setFace(OdBrFace()));
  OdBrEdgeLoopTraverser aroundNothing;
  EXPECT_EQ(odbrMissingGeometry, aroundNothing.setEdge(OdBrEdge()));
}

TEST(BrepHandles, NullHandlesAreEqualAndRaiseTheBrepError)
{
  OdBrEdge a, b;
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(a.isEqualTo(&b));
  int kind = 0;
  EXPECT_EQ(odbrUninitialisedObject, OdBrFace().getSurfaceType(kind));
  try {
    std::unique_ptr<OdGeCurve3d> curve(a.createCurve());
    ADD_FAILURE() << "no error from a null edge";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidInput, error.code());
    EXPECT_TRUE(error.description() == OdString(u"BREP error 10"));
  }
  try {
    OdBrVertex().getPoint(*std::make_unique<OdGePoint3d>());
    ADD_FAILURE() << "no error from a null vertex";
  } catch (const OdBrException& error) {
    EXPECT_EQ(odbrUninitialisedObject, error.brepStatus());
  }
}

TEST(BrepHandles, StateAndFacePairQueriesForwardTheModelsAnswers)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildBox(2, 3, 4));
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(brep));
  const OdBrFace face = faces.getFace();
  // The ACIS model answers no to both.
  EXPECT_FALSE(brep.queryStateB());
  EXPECT_FALSE(face.queryStateB());
  EXPECT_EQ(odbrWrongObjectType, face.queryFacePair(1, 2));
  // The base entity answers yes to the state query, and a handle passes that on unchanged.
  OdIBrEntity base;
  OdBrEntity onBase;
  onBase.setModelEntity(&base);
  EXPECT_TRUE(onBase.queryStateB());
  // A handle on something other than a face gets no from the face query.
  OdBrFace notAFace;
  notAFace.setModelEntity(&base);
  EXPECT_EQ(odbrWrongObjectType, notAFace.queryFacePair(0, 0));
  // Null handles: the face query reports 10, the state query raises it.
  EXPECT_EQ(odbrUninitialisedObject, OdBrFace().queryFacePair(1, 2));
  try {
    (void)OdBrFace().queryStateB();
    ADD_FAILURE() << "no error from a null handle";
  } catch (const OdBrException& error) {
    EXPECT_EQ(odbrUninitialisedObject, error.brepStatus());
  }
}

TEST(BrepHandles, CurveKindsAndCurvesOfTheEdges)
{
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
    int kind;
  };
  const Case cases[] = {
      {"box: lines", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, 23},
      {"cylinder: circles", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ACIS::File file;
    ASSERT_TRUE(c.build(file));
    OdBrBrep brep;
    brep.attachModel(&file);
    OdBrBrepEdgeTraverser edges;
    ASSERT_EQ(odbrOK, edges.setBrep(brep));
    for (; !edges.done(); edges.next()) {
      const OdBrEdge edge = edges.getEdge();
      EXPECT_EQ(c.kind, edge.getCurveType());
      std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
      ASSERT_NE(nullptr, curve);
      EXPECT_EQ(c.kind == 23 ? OdGe::kLineSeg3d : OdGe::kEllipArc3d, curve->type());
    }
  }
}

// The stubs of a path's object ids (made-up ids are compared as they are, not opened).
std::vector<OdDbStub*> stubsOf(const OdArray<OdDbObjectId>& ids)
{
  std::vector<OdDbStub*> stubs;
  for (unsigned i = 0; i < ids.size(); ++i) stubs.push_back(ids[i].stub());
  return stubs;
}

TEST(BrepHandles, SubEntityPathsTravelFromTheBrepToEveryHandleReachedFromIt)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildBox(2, 3, 4));
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrFace unset;
  OdDbFullSubentPath path;
  EXPECT_EQ(odbrMissingTopology, unset.getSubentPath(path)) << "a null handle";
  // Two made-up object ids stand for the solid in its block.
  OdArray<OdDbObjectId> ids;
  ids.push_back(OdDbObjectId(reinterpret_cast<OdDbStub*>(std::uintptr_t(0x10))));
  ids.push_back(OdDbObjectId(reinterpret_cast<OdDbStub*>(std::uintptr_t(0x20))));
  OdBrBrep placed;
  ASSERT_EQ(odbrOK, placed.setSubentPath(brep, OdDbFullSubentPath(ids, OdDbSubentId())));
  EXPECT_TRUE(placed.isEqualTo(&brep));
  // The faces, their edges and vertices name themselves with the solid's path.
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(placed));
  faces.next();
  const OdBrFace second = faces.getFace();
  ASSERT_EQ(odbrOK, second.getSubentPath(path));
  EXPECT_EQ(stubsOf(ids), stubsOf(path.objectIds()));
  EXPECT_EQ(OdDb::kFaceSubentType, path.subentId().type());
  EXPECT_EQ(2, path.subentId().index());
  OdBrFaceLoopTraverser loops;
  ASSERT_EQ(odbrOK, loops.setFace(second));
  OdBrLoopEdgeTraverser coedges;
  ASSERT_EQ(odbrOK, coedges.setLoop(loops.getLoop()));
  ASSERT_EQ(odbrOK, coedges.getEdge().getSubentPath(path));
  EXPECT_EQ(OdDb::kEdgeSubentType, path.subentId().type());
  EXPECT_EQ(stubsOf(ids), stubsOf(path.objectIds()));
  OdBrVertex vertex;
  ASSERT_TRUE(coedges.getEdge().getVertex1(vertex));
  ASSERT_EQ(odbrOK, vertex.getSubentPath(path));
  EXPECT_EQ(OdDb::kVertexSubentType, path.subentId().type());
  ASSERT_NE(nullptr, loops.getLoop().getFace().objectIdPath());
  EXPECT_EQ(stubsOf(ids), stubsOf(*loops.getLoop().getFace().objectIdPath()));
  // A copy of a traverser walks along but hands out no path.
  const OdBrBrepFaceTraverser copy(faces);
  EXPECT_EQ(odbrMissingTopology, copy.getFace().getSubentPath(path));
  // Back from a path: the second face; an index past the faces or a type out of range.
  struct Case
  {
    OdDb::SubentType type;
    int index;
    int status;
  };
  for (const Case& c : {Case{OdDb::kFaceSubentType, 2, odbrOK}, Case{OdDb::kFaceSubentType, 0, odbrSubentityNotFound},
                        Case{OdDb::kFaceSubentType, 7, odbrSubentityNotFound}, Case{OdDb::kMlineSubentCache, 1, odbrInvalidInput}}) {
    SCOPED_TRACE(c.index);
    OdBrFace found;
    EXPECT_EQ(c.status, found.setSubentPath(brep, OdDbFullSubentPath(ids, OdDbSubentId(c.type, c.index))));
    ASSERT_NE(nullptr, found.objectIdPath());
    EXPECT_EQ(stubsOf(ids), stubsOf(*found.objectIdPath())) << "the path is taken whatever follows";
    EXPECT_EQ(c.status == odbrOK, found.isEqualTo(&second));
    EXPECT_EQ(c.status != odbrOK, found.isNull());
  }
}

// The NURBS surface of the first face of the body the SAT text gives.
void firstFaceAsNurbs(const std::string& sat, OdGeNurbSurface& nurbs)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildFromSat(sat)) << file.lastError();
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(brep));
  ASSERT_EQ(odbrOK, faces.getFace().getSurfaceAsNurbs(nurbs));
}

TEST(BrepHandles, ASplineFaceGivesItsNurbsSurface)
{
  OdGeNurbSurface nurbs;
  ASSERT_NO_FATAL_FAILURE(firstFaceAsNurbs(brepClosedSplineCylinderSat(false), nurbs));
  const OdGePoint3d p = nurbs.evalPoint(OdGePoint2d(0.5, 0.3));
  EXPECT_NEAR(1.0, std::hypot(p.x, p.y), 1e-9);
  EXPECT_NEAR(0.5, p.z, 1e-9);
}

TEST(BrepHandles, AnalyticFacesGiveNurbsFormsOnTheirSurfacesCoveringTheirEdges)
{
  // Every face of a box (planes), a cylinder, a cone closing at its apex, an elliptical frustum,
  // a sphere and a torus: its NURBS form lies on the face's surface, its net spans the face's
  // edges, of degree 1 along planes and generators and 2 round an axis; the row at an apex is a
  // pole; a sphere and a torus come whole.
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
    int faces;
  };
  const Case cases[] = {
      {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, 6},
      {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 3},
      {"cone", [](ACIS::File& f) { return f.buildFrustum(3, 1.5, 1.5, 0); }, 2},
      {"elliptical frustum", [](ACIS::File& f) { return f.buildFrustum(4, 3, 1, 1.5); }, 3},
      {"sphere", [](ACIS::File& f) { return f.buildSphere(2); }, 1},
      {"torus", [](ACIS::File& f) { return f.buildTorus(3, 1); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ACIS::File file;
    ASSERT_TRUE(c.build(file)) << file.lastError();
    OdBrBrep brep;
    brep.attachModel(&file);
    OdBrBrepFaceTraverser faces;
    ASSERT_EQ(odbrOK, faces.setBrep(brep));
    int seen = 0, poles = 0;
    for (; !faces.done(); faces.next(), ++seen) {
      const OdBrFace face = faces.getFace();
      int kind = 0;
      ASSERT_EQ(odbrOK, face.getSurfaceType(kind));
      OdGeNurbSurface nurbs;
      ASSERT_EQ(odbrOK, face.getSurfaceAsNurbs(nurbs)) << kind;
      const std::unique_ptr<OdGeSurface> surface(face.createSurface());
      ASSERT_NE(nullptr, surface);
      const bool plane = kind == 25, round = kind == 30 || kind == 32;
      EXPECT_EQ(plane ? 1 : round ? 2 : 1, nurbs.degreeInU());
      EXPECT_EQ(plane ? 1 : 2, nurbs.degreeInV());
      if (nurbs.propertiesInU() & (32 | 64)) ++poles;
      // Points over the knot box on the surface; their box holds the face's vertices.
      OdGeKnotVector ku, kv;
      nurbs.getUKnots(ku);
      nurbs.getVKnots(kv);
      OdGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
          const double u = ku.startParam() + (ku.endParam() - ku.startParam()) * i / 8;
          const double v = kv.startParam() + (kv.endParam() - kv.startParam()) * j / 8;
          const OdGePoint3d p = nurbs.evalPoint(OdGePoint2d(u, v));
          EXPECT_LT(surface->evalPoint(surface->paramOf(p)).distanceTo(p), 1e-9) << u << " " << v;
          low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
          high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
      OdBrFaceLoopTraverser loops;
      if (loops.setFace(face) != odbrOK) continue;
      for (; !loops.done(); loops.next()) {
        OdBrLoopVertexTraverser vertices;
        ASSERT_EQ(odbrOK, vertices.setLoop(loops.getLoop()));
        for (; !vertices.done(); vertices.next()) {
          OdGePoint3d p;
          ASSERT_TRUE(vertices.getVertex().getPoint(p));
          for (int k = 0; k < 3; ++k) {
            EXPECT_GE(p[k], low[k] - 1e-9);
            EXPECT_LE(p[k], high[k] + 1e-9);
          }
        }
      }
    }
    EXPECT_EQ(c.faces, seen);
    EXPECT_EQ(std::string(c.name) == "cone" ? 1 : 0, poles);
  }
}

TEST(BrepHandles, ALemonAndAnAppleGiveTheTubePartsTheyKeep)
{
  // A face without loops on a torus of major radius -1 (a lemon) and 1 (an apple), tube radius
  // 2, about the z axis: the NURBS form lies on the tube circles about the signed major radius,
  // on the axis side that each keeps, and reaches the axis at its two ends.
  for (double major : {-1.0, 1.0}) {
    SCOPED_TRACE(major < 0 ? "lemon" : "apple");
    char surface[160];
    std::snprintf(surface, sizeof(surface), "torus-surface $-1 -1 $-1 0 0 0 0 0 1 %g 2 1 0 0 forward_v I I I I #\n", major);
    OdGeNurbSurface nurbs;
    ASSERT_NO_FATAL_FAILURE(firstFaceAsNurbs(acisSat700(std::string("body $-1 -1 $-1 $1 $-1 $-1 #\n"
                                                                    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                                                                    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
                                                                    "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\n") +
                                                        surface),
                                             nurbs));
    OdGeKnotVector ku, kv;
    nurbs.getUKnots(ku);
    nurbs.getVKnots(kv);
    double nearest = 1e300, farthest = 0.0;
    for (int i = 0; i <= 16; ++i)
      for (int j = 0; j <= 4; ++j) {
        const OdGePoint3d p = nurbs.evalPoint(OdGePoint2d(ku.startParam() + (ku.endParam() - ku.startParam()) * i / 16,
                                                          kv.startParam() + (kv.endParam() - kv.startParam()) * j / 4));
        const double rho = std::hypot(p.x, p.y);
        EXPECT_NEAR(2.0, std::hypot(rho - major, p.z), 1e-9);
        nearest = std::min(nearest, rho);
        farthest = std::max(farthest, rho);
      }
    EXPECT_NEAR(0.0, nearest, 1e-9);
    EXPECT_NEAR(major + 2.0, farthest, 1e-9);
  }
}

TEST(BrepHandles, CurvesAsNurbsAndTheParametersOfLoopVertices)
{
  // A box (lines) and a cylinder (circles): each edge's NURBS form runs through its curve's
  // ends; a box face's loop vertices lie at their points' parameters on the face's plane; the
  // generated bodies keep no parameter curves.
  for (bool box : {true, false}) {
    SCOPED_TRACE(box ? "box" : "cylinder");
    ACIS::File file;
    ASSERT_TRUE(box ? file.buildBox(2, 3, 4) : file.buildFrustum(4, 1, 1, 1));
    OdBrBrep brep;
    brep.attachModel(&file);
    OdBrBrepEdgeTraverser edges;
    ASSERT_EQ(odbrOK, edges.setBrep(brep));
    for (; !edges.done(); edges.next()) {
      const OdBrEdge edge = edges.getEdge();
      OdGeNurbCurve3d nurbs;
      ASSERT_TRUE(edge.getCurveAsNurbs(nurbs));
      const std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
      OdGeInterval a, b;
      curve->getInterval(a);
      nurbs.getInterval(b);
      EXPECT_TRUE(curve->evalPoint(a.lowerBound()).isEqualTo(nurbs.evalPoint(b.lowerBound()), OdGeTolerance{1e-9, 1e-9}));
      EXPECT_TRUE(curve->evalPoint(a.upperBound()).isEqualTo(nurbs.evalPoint(b.upperBound()), OdGeTolerance{1e-9, 1e-9}));
    }
    OdBrBrepFaceTraverser faces;
    ASSERT_EQ(odbrOK, faces.setBrep(brep));
    const OdBrFace face = faces.getFace();
    OdBrFaceLoopTraverser loops;
    ASSERT_EQ(odbrOK, loops.setFace(face));
    OdBrLoopEdgeTraverser coedges;
    ASSERT_EQ(odbrOK, coedges.setLoop(loops.getLoop()));
    EXPECT_EQ(nullptr, std::unique_ptr<OdGeCurve2d>(coedges.createParamCurve()).get());
    OdGeNurbCurve2d pcurve;
    EXPECT_EQ(odbrMissingParamCurve, coedges.getParamCurveAsNurbs(pcurve));
    OdGeNurbCurve3d oriented;
    ASSERT_TRUE(coedges.getOrientedCurveAsNurbs(oriented));
    if (!box) continue;
    const std::unique_ptr<OdGeSurface> surface(face.createSurface());
    ASSERT_NE(nullptr, surface);
    OdBrLoopVertexTraverser vertices;
    ASSERT_EQ(odbrOK, vertices.setLoop(loops.getLoop()));
    int seen = 0;
    for (; !vertices.done(); vertices.next(), ++seen) {
      OdGePoint2d uv(1e300, 1e300);
      EXPECT_EQ(odbrOK, vertices.getParamPoint(uv));
      OdGePoint3d at;
      ASSERT_TRUE(vertices.getVertex().getPoint(at));
      EXPECT_TRUE(surface->evalPoint(uv).isEqualTo(at, OdGeTolerance{1e-9, 1e-9}));
    }
    EXPECT_EQ(4, seen);
  }
}

}  // namespace
