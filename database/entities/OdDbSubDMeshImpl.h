// The implementation of the subdivision mesh: the control mesh, its creases, level and the
// per-sub-entity overrides. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGeArrays.h"
#include "runtime/OdArray.h"

class OdDbSubDMesh;
class OdGiWorldDraw;

// One overridden property of a sub-entity; the type says which member holds the value.
struct OdDbSubDMeshProperty
{
  enum Type : OdInt32 {
    kColor = 0,         // m_color: the face colour
    kMaterial = 1,      // m_material: the face material
    kTransparency = 2,  // m_value: passed to the graphics as the face's transparency
    kMapper = 3,        // no value is filed or kept
  };
  OdInt32 m_type = kColor;
  OdCmColor m_color;
  OdDbObjectId m_material;
  OdInt32 m_value = 0;
};

// The overrides of one sub-entity, named by its marker: 8 x index + type (1 face, 2 edge,
// 3 vertex).
struct OdDbSubDMeshOverride
{
  OdInt32 m_marker = 0;
  OdArray<OdDbSubDMeshProperty> m_properties;
};

class OdDbSubDMeshImpl : public OdDbEntityImpl
{
public:
  OdInt32 m_blendCrease = 0;              // 0 or 1, filed as a bool
  OdUInt8 m_level = 0;                    // smoothing level; a file may carry any byte
  OdGePoint3dArray m_vertices;            // the control vertices; empty: the mesh is empty
  OdArray<OdInt32> m_faces;               // per face its count n, then n vertex indices
  OdArray<OdInt32> m_edges;               // two vertex indices per edge
  OdArray<double> m_creases;              // one value per edge: 0 smooth, else sharp
  OdArray<OdDbSubDMeshOverride> m_overrides;

  bool isEmpty() const { return m_vertices.isEmpty(); }
  // True when every face has a count of 1 or more, fits the list and names vertices below
  // vertexCount (a face list read from a file is not checked on reading).
  static bool facesFit(const OdArray<OdInt32>& faces, OdUInt32 vertexCount);
  // Every field back to its default.
  void clearMesh();
  // With no edges: one edge per face side (first to second vertex ... last to first; shared
  // sides twice), each with crease 0. Nothing when edges are present.
  void repairEdges();
  // Validates and replaces the whole mesh (see OdDbSubDMesh::setMeshData).
  OdResult setSubDMesh(const OdGePoint3dArray& vertices, const OdArray<OdInt32>& faces, OdInt32 level);
  // Draws the mesh; OdError eNotImplementedYet when smoothing fails. Always false.
  bool worldDraw(OdGiWorldDraw* worldDraw) const;
  // R12 and older hold no mesh: its drawing (a polyface mesh) takes its place; a mesh that
  // cannot be drawn stays as it is (the save leaves it out).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbSubDMesh, OdDbSubDMeshImpl);
