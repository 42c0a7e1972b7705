// wrMeshBrep: the mesher's entry. The faces of a B-rep get their surface wrappers in a face
// table, every edge is sampled once into a vertex list the faces share (so that the mesh of a
// closed body is closed), and then each face in turn has its loops laid out in its surface's
// parameters, cut at the grid steps and triangulated (a plane without grid steps directly, any
// other face over its grid); its mesh goes to the caller's sink. A face that gives no loops is
// skipped. The renderer's shaded pass draws what the sink receives; mass properties, areas and
// interference collect the triangles with wrFaceMeshList.
#pragma once
#include <vector>
#include "modeler/brep/mesh/wrFaceMesh.h"
#include "modeler/brep/mesh/wrRenderParams.h"

class OdBrBrep;
class OdBrFace;

// What the mesher tells about each face, in the order of the B-rep's complexes, shells and faces.
class wrFaceMeshSink
{
public:
  virtual ~wrFaceMeshSink() = default;
  // Asked before each face: true stops the pass (no further face is meshed; the faces done
  // are kept).
  virtual bool stopped() { return false; }
  // A face of the face table (index its place there) is about to be meshed.
  virtual void beginFace(const OdBrFace& face, OdUInt32 index);
  // The face's mesh; the sink may take it apart.
  virtual void faceMeshed(const OdBrFace& face, wrMeshedFace& meshed) = 0;
  // The face begun last is done (meshed or skipped).
  virtual void endFace();
};

// How a pass ended: kMeshed with every face gone through (skipped the count left unmeshed);
// kNoFaces when the face table is empty; kNotSampled when the edges could not be sampled and
// kFailed when the model failed on the pass (an error of the model or of the sink): then every
// face counts as skipped.
struct wrMeshResult
{
  enum Status { kMeshed, kNoFaces, kNotSampled, kFailed };
  Status status = kNoFaces;
  int skipped = 0;
  OdUInt32 faceCount = 0;
};

// Meshes every face of the B-rep with the parameters (a null B-rep has no faces).
wrMeshResult wrMeshBrep(const OdBrBrep& brep, const wrRenderParams& params, wrFaceMeshSink& sink);

// A sink that keeps every face's mesh, in face order.
class wrFaceMeshList : public wrFaceMeshSink
{
public:
  std::vector<wrMeshedFace> faces;
  void faceMeshed(const OdBrFace& face, wrMeshedFace& meshed) override;
};
