// wrBrepEdgeSamples: the edge pre-pass of the shaded pass. Every edge of the B-rep is sampled
// once into a vertex list shared by all faces, and the samples are mapped into the (u,v) plane
// of every face that uses the edge, refined until each face's polyline keeps within the face's
// parameter steps, crosses seams by a pair of samples on both sides and continues its
// neighbours at poles. Every sample added for one face is added for all faces of the edge, so
// the meshes of neighbouring faces meet at the same 3D points. Loops made of one vertex (apices,
// poles) get the contour their face's wrapper gives them.
#pragma once
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "runtime/OdArray.h"

class OdBrBrep;
class OdGeCurve3d;
class wrFaceTable;
class wrSurface;
struct wrFaceEntry;
struct wrIsolineSettings;
struct wrRenderParams;

// One face's use of an edge: the edge's samples in that face's (u,v) plane, one per 3D sample
// (+infinity until computed), and the face's parameter-space curve of the edge, if usable.
struct wrEdgeFaceUse
{
  wrFaceEntry* faceEntry = nullptr;
  OdGePoint2dArray uv;
  std::unique_ptr<OdGeCurve2d> pcurve;
  double shift = 0.0;                 // pcurve parameter = curve parameter - shift
  OdBrLoopEdgeTraverser position;     // standing on the edge in the face's loop
};

// One edge: its samples (indices into the shared vertex list, with their curve parameters)
// and the faces that use it.
struct wrEdgeSamples3d
{
  double period = 0.0;  // of the edge's curve; 0 when it is not closed
  OdArray<OdInt32> vertexIndices;
  OdGeDoubleArray params;
  OdInt32 flag = 0;  // handed on with the samples to the face loops
  OdBrEdge edge;
  std::vector<wrEdgeFaceUse> uses;
};

// A loop of one vertex and its contour in its face's (u,v) plane.
struct wrVertexLoopUse
{
  wrFaceEntry* faceEntry = nullptr;
  OdGePoint2dArray contour;
  OdBrLoop loop;
};

struct wrVertexLoopSamples
{
  OdArray<OdInt32> vertexIndices;  // the vertex, once per contour point
  OdBrLoop loop;
  std::vector<wrVertexLoopUse> uses;
};

class wrBrepEdgeSamples
{
public:
  // Samples are appended to vertices, which must outlive this object.
  explicit wrBrepEdgeSamples(OdGePoint3dArray& vertices);
  wrBrepEdgeSamples(const wrBrepEdgeSamples&) = delete;
  wrBrepEdgeSamples& operator=(const wrBrepEdgeSamples&) = delete;

  // The pre-pass over every loop of every face of brep (faces must hold the brep's faces and
  // outlive this object); false when an edge could not be sampled consistently, and then the
  // B-rep is not to be shaded. settings is handed on to the wrappers (none in the shaded pass).
  bool collect(const OdBrBrep& brep, wrFaceTable& faces, const wrRenderParams& params,
               const wrIsolineSettings* settings);

  // The most points the shared vertex list may reach; past it the pre-pass fails (each edge is
  // held to 100000 samples, this bounds a B-rep of many such edges).
  static constexpr OdUInt32 kDefaultVertexLimit = 1u << 23;
  void setVertexLimit(OdUInt32 limit) { m_vertexLimit = limit; }

  // The index of edge's record; false when it has none.
  bool findEdge(const OdBrEdge& edge, OdUInt32& index) const;
  const std::vector<wrEdgeSamples3d>& edges() const { return m_edges; }
  const std::vector<wrVertexLoopSamples>& vertexLoops() const { return m_vertexLoops; }
  // The record of a loop of one vertex; null when it has none.
  const wrVertexLoopSamples* findVertexLoop(const OdBrLoop& loop) const;
  const OdGePoint3dArray& vertices() const { return m_vertices; }

  // The steps of collect.
  // The 3D samples of edge's curve over [t0, t1] into record: the two ends of a line, else 6
  // even steps, or more (the render parameters' grid option, or the curve's own samples) when
  // no face of the edge limits its parameter steps.
  void sampleEdge3d(const wrRenderParams& params, const OdBrEdge& edge, const OdGeCurve3d& curve,
                    wrEdgeSamples3d& record, double t0, double t1, const wrIsolineSettings* settings);
  // The record of a loop of one vertex, when its face is in the table.
  void addVertexLoop(const OdBrLoop& loop, const wrIsolineSettings* settings);
  // Samples every edge of the loop not yet met, for every face that uses it.
  bool processLoopEdges(OdBrLoopEdgeTraverser& loopEdges, const wrRenderParams& params,
                        const wrIsolineSettings* settings);
  // True when every face of edge in the table has no parameter step limit at all.
  bool allFacesUnlimited(const OdBrEdge& edge, const wrIsolineSettings* settings) const;

private:
  struct Walk;
  bool walkUse(Walk& walk);
  bool resolveSample(Walk& walk, OdUInt32 k, OdUInt32& count);
  bool crossSeam(Walk& walk, OdUInt32 f, int d, bool& inserted);
  void insertSample(wrEdgeSamples3d& record, OdInt32 vertexIndex, OdUInt32 k, double t, const OdGePoint2d& uv,
                    const OdGePoint3d& point, const wrSurface* surface);
  static void removeSample(wrEdgeSamples3d& record, OdUInt32 k);
  OdInt32 addVertex(const OdGePoint3d& point);
  // Gives the end samples of an edge that lie on its model vertices the vertex list entry of
  // that vertex, so that edges meeting there (and a closed edge's two ends) share one point.
  void shareEndVertices(const OdBrEdge& edge, wrEdgeSamples3d& record);
  wrFaceEntry* entryOf(const OdBrLoop& loop) const;

  std::vector<wrEdgeSamples3d> m_edges;
  OdGeNurbCurve2d m_scratchPcurve;  // receives a face's pcurve of an edge before it is copied
  std::vector<wrVertexLoopSamples> m_vertexLoops;
  wrFaceTable* m_faces = nullptr;
  OdUInt32 m_vertexLimit = kDefaultVertexLimit;
  OdGePoint3dArray& m_vertices;
  // A model vertex (by its point) to its entry of the vertex list.
  std::map<std::tuple<double, double, double>, OdInt32> m_vertexEntries;
  // Model edge to its record: every edge is looked up once per loop that uses it.
  std::unordered_map<const void*, OdUInt32> m_edgeIndex;
  // Model loop to its vertex-loop record.
  std::unordered_map<const void*, OdUInt32> m_vertexLoopIndex;
};
