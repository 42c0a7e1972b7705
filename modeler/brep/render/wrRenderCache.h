// wrRenderCache: the face meshes of one B-rep as the shaded pass sent them out, with the render
// parameters and the placement they were made with, so that a later drawing with the same
// parameters replays them instead of meshing again, and a viewport's silhouettes are found on
// them without meshing.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiTypes.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "runtime/color/OdCmEntityColor.h"

class OdDbStub;
class OdGiCommonDraw;
class OdGiViewportDraw;

// An array of indices whose entries take the narrowest width its largest value allows: kind 3
// bytes (up to 254), 2 16 bits (up to 65534), 1 32 bits, 0 empty. An index not below the count
// throws the invalid-index error.
class wrCompactIndexArray
{
public:
  // Chooses the kind for maxValue and sets the length to count entries, new bytes 0 (bytes
  // already there are kept as they are, not converted).
  void setSizeForMax(std::size_t count, OdUInt32 maxValue);
  // Stores the values, each cut to the entry width, when there are as many as entries; else
  // leaves the array as it is.
  void assignFrom(const std::vector<OdUInt32>& values);
  OdUInt32 at(std::size_t i) const;
  void setAt(std::size_t i, OdUInt32 value);
  // Removes entries first, first + 1 and first + 2.
  void removeTriple(std::size_t first);
  std::size_t count() const { return m_kind == 0 ? 0 : m_bytes.size() / width(); }
  int kind() const { return m_kind; }
  void compact() { m_bytes.shrink_to_fit(); }

private:
  std::size_t width() const { return m_kind == 3 ? 1 : m_kind == 2 ? 2 : 4; }
  std::vector<OdUInt8> m_bytes;
  int m_kind = 0;
};

// Edge visibility values (0 invisible, 1 visible, 2 a smooth side that may be a silhouette),
// packed four to a byte (kind 1, when a 2 is among them) or eight (kind 2), lowest bits first.
class wrPackedVisibility
{
public:
  void pack(const std::vector<OdUInt8>& values);
  // Every value held, the unused ones at the end 0 included.
  void unpack(std::vector<OdUInt8>& out) const;
  // The value; the invalid-index error for one whose byte lies past the end (kind 0: 0).
  OdUInt8 at(std::size_t i) const;
  std::size_t size() const { return m_kind == 1 ? 4 * m_bytes.size() : m_kind == 2 ? 8 * m_bytes.size() : 0; }
  int kind() const { return m_kind; }
  void compact() { m_bytes.shrink_to_fit(); }

private:
  std::vector<OdUInt8> m_bytes;
  int m_kind = 0;
};

// The edge visibility of a side that may become a silhouette.
const OdUInt8 kEdgeSilhouette = 2;

// The mesh of one face: its vertices, its triangles (three vertex indices each), for each side
// (three per triangle, side k from corner k to the next) the triangle across it plus one (0:
// none) and its visibility, one normal per triangle or one for all (a plane), on a curved face
// one unit normal per vertex (pointing the way the face does: its triangles run
// counter-clockwise about it), its selection marker, its colour (when the model gives one),
// its material and its material mapper (shared by copies of the element).
struct wrRenderCacheElement
{
  std::vector<OdGeVector3d> faceNormals;
  std::vector<OdGePoint3d> vertices;
  std::vector<OdGeVector3d> vertexNormals;
  wrCompactIndexArray triangles;
  wrCompactIndexArray neighbours;
  wrPackedVisibility edgeVisibility;
  OdGsMarker selectionMarker = -1;
  bool hasColor = false;
  OdCmEntityColor color;
  OdDbStub* material = nullptr;
  std::shared_ptr<const OdGiMapperData> mapper;

  // One normal per triangle: with P0, P1, P2 its corners, the unit vector from P1 to P0 across
  // the unit vector from P1 to P2 (its length the sine of the angle at P1); the zero vector for
  // a triangle with two corners equal within 1e-10.
  void computeFaceNormals();
  void setSingleNormal(const OdGeVector3d& normal) { faceNormals.assign(1, normal); }
  // Removes the triangles given (ascending, numbered as before the call) with their normals
  // (unless one normal serves all), their three bytes of `visibility` and, when asked, their
  // neighbour entries; entries that pointed at a removed triangle become 0, those above it
  // drop by one.
  void removeTriangles(const std::vector<std::size_t>& sorted, std::vector<OdUInt8>& visibility, bool updateNeighbours);
  void compactAll();
  // For every triangle the count 3 and its three vertex indices.
  void toShellFaceList(std::vector<OdInt32>& out) const;
  // Sends the mesh as one shell filled, with the visibility of its sides (the sides that may be
  // silhouettes go out invisible: a shell's sides are lines or nothing to the devices here) and
  // the vertex normals, when it has them. faceList and visibility are working buffers.
  void emitShell(OdGiCommonDraw& context, std::vector<OdInt32>& faceList, std::vector<OdUInt8>& visibility) const;
  // Sets the colour, the material, the mapper (its matrix after `placed` when one is given: the
  // placement pushed for a replay), the marker and the fill, emits the shell and puts back what
  // it changed.
  void draw(OdGiCommonDraw& context, std::vector<OdInt32>& faceList, std::vector<OdUInt8>& visibility,
            const OdGeMatrix3d* placed = nullptr) const;
};

class wrRenderCache
{
public:
  wrRenderParams params;                         // the key: the parameters the meshes were made with
  OdGeMatrix3d transform;                        // the B-rep's placement when they were made
  std::vector<wrRenderCacheElement> elements;    // one per face that gave triangles, in face order
  int skippedFaces = 0;                          // faces left unmeshed (their outlines stand for them)

  // True when the parameters are those of the key (the two flags aside) and a mesh is kept:
  // then every mesh is drawn into the context, if one is given. Otherwise the meshes are
  // dropped, the placement reset, and false returned.
  bool replay(const wrRenderParams& current, OdGiCommonDraw* context);
  // Draws the sides where the surface turns from facing the viewport's viewer to facing away:
  // sides that may be silhouettes whose two triangles' normals give view-direction products of
  // opposite signs (one within 1e-8 of zero counts with the other's sign being negative), each
  // as a two-point polyline (once, though both its triangles meet it) with its face's colour
  // and marker.
  void drawSilhouettes(OdGiViewportDraw& context);
};
