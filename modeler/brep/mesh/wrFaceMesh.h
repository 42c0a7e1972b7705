// wrFaceMesh: the mesh of one face as the mesher gives it (vertices, triangles, normals, the
// triangle across each side and the side's kind, packed), and the step that makes it from the
// triangulated loops of the face.
#pragma once
#include <cstddef>
#include <vector>
#include "geometry/OdGeArrays.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/brep/mesh/stLoop.h"
#include "runtime/color/OdCmEntityColor.h"

class OdBrFace;
class wrSurface;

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

// The edge visibility values of a side: not drawn (a flat side inside the face), drawn (on the
// face's border), or a smooth side that may become a silhouette. The first two are the values
// the graphics interfaces give a shell's sides.
const OdUInt8 kEdgeInvisible = 0;
const OdUInt8 kEdgeVisible = 1;
const OdUInt8 kEdgeSilhouette = 2;

// The mesh of one face: its vertices, its triangles (three vertex indices each), for each side
// (three per triangle, side k from corner k to the next) the triangle across it plus one (0:
// none) and its visibility, one normal per triangle or one for all (a plane), on a curved face
// one unit normal per vertex (pointing the way the face does: its triangles run
// counter-clockwise about it) and its colour (when the model gives one). The vertices lie in the
// B-rep's own coordinates (its placement not applied).
struct wrFaceMesh
{
  std::vector<OdGeVector3d> faceNormals;
  std::vector<OdGePoint3d> vertices;
  std::vector<OdGeVector3d> vertexNormals;
  wrCompactIndexArray triangles;
  wrCompactIndexArray neighbours;
  wrPackedVisibility edgeVisibility;
  bool hasColor = false;
  OdCmEntityColor color;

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
};

// One face as the mesher hands it out: its place in the face table, whether its surface is a
// plane, its mesh (every triangle, those of no area in space too), the visibility of each side
// unpacked (three per triangle) and the triangles of no area in space, ascending (a drawing
// leaves them out).
struct wrMeshedFace
{
  OdUInt32 index = 0;
  bool planar = false;
  wrFaceMesh mesh;
  std::vector<OdUInt8> sideVisibility;
  std::vector<std::size_t> noArea;
};

// Turns every triangle to run clockwise in (u,v) (counter-clockwise when the face's triangles
// must be reversed), gathers the face's own vertex array from the shared vertex list and the
// surface, gives it normals, classes each side as border, flat or crease and names the triangle
// across it. The nodes evaluated here are reset to no vertex afterwards; shared vertex indices
// stay. tolerance is the face's (u,v) tolerance for triangles of no area. False (out untouched)
// when the wrapper holds no surface.
bool buildFaceMesh(stLoopArray& triangles, const OdBrFace& face, wrSurface& surface,
                   const OdGePoint3dArray& sharedVertices, double tolerance, wrMeshedFace& out);
