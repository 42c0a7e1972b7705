// OdDbSubDMesh (class name "AcDbSubDMesh", DXF "MESH"): a control mesh of vertices and faces with
// a crease value per edge, drawn smoothed to its level (0 to 4).
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeArrays.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdCmColor;
class OdDbSubentId;
class OdDbFullSubentPath;

class OdDbSubDMesh : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbSubDMesh);

  // Queries need read access, changes write access (61 / 62 otherwise). A mesh without vertices
  // is empty: every operation but setMeshData then answers 224 and leaves its outputs alone.

  // Replaces the whole mesh (flag, level, overrides reset; edges rebuilt from the faces, all
  // creases 0). faces holds per face its vertex count n and n vertex indices. 5 for an empty
  // vertex array or face list, a count below 1, a face running past the list or an index
  // outside the vertices; 4 for a level above 4; the mesh is then unchanged.
  OdResult setMeshData(const OdGePoint3dArray& vertices, const OdArray<OdInt32>& faces, OdInt32 level);
  // One level up (145 at 4 or more) or down (145 at 0).
  OdResult increaseSmoothLevel();
  OdResult decreaseSmoothLevel();
  OdResult smoothLevel(OdInt32& level) const;
  OdResult vertexCount(OdInt32& count) const;
  OdResult faceCount(OdInt32& count) const;
  // The sum of the faces' vertex counts.
  OdResult faceCornerCount(OdInt32& count) const;
  // Shared copies of the arrays: the edges hold two vertex indices per edge.
  OdResult vertices(OdGePoint3dArray& out) const;
  OdResult faceArray(OdArray<OdInt32>& out) const;
  OdResult edgeArray(OdArray<OdInt32>& out) const;
  // The crease of an edge (sub-entity type 2): 189 for type 0, 3 for a face or vertex, 5 (and
  // 0.0) for an index outside the creases or another type.
  OdResult crease(const OdDbSubentId& id, double& value) const;
  // The crease of each path's sub-entity, in order; the first failure is answered and values
  // is left as it was.
  OdResult crease(const OdArray<OdDbFullSubentPath>& paths, OdArray<double>& values) const;
  OdResult setAllCreases(double value);
  // The crease of each listed edge. The list is checked in order first: 189 for type 0, 5 for
  // an edge, vertex or face index outside the mesh (other types pass); then 3, with nothing
  // changed, when it names a face or vertex.
  OdResult setCrease(const OdArray<OdDbSubentId>& ids, double value);
  // The colour (material) override of a sub-entity; 26 when it has none.
  OdResult getSubentColor(const OdDbSubentId& id, OdCmColor& color) const;
  OdResult getSubentMaterial(const OdDbSubentId& id, OdDbObjectId& material) const;
  // With a mapper override, the default mapper (no mapper value is kept); 26 without one.
  OdResult getSubentMaterialMapper(const OdDbSubentId& id, OdGiMapperData& mapper) const;

  // Nothing for an empty mesh; a shell for shading, regeneration and explode, edge lines
  // otherwise. A failing smoothing falls back to the entity base's drawing.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Every vertex is transformed, by any matrix. 224 when empty.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The box of the control vertices. 224 when empty.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // 69 when the mesh's data does not start with its subclass marker, for a group the mesh does
  // not know and for an override property without its value group.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSubDMesh(OdDbObjectImpl* impl);
  ~OdDbSubDMesh() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSubDMesh> OdDbSubDMeshPtr;
