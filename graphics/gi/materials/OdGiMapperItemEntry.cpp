// The mapper item entry: texture coordinates by projection.
#include "graphics/gi/materials/OdGiMapperItemEntry.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
const double kPi = 3.141592653589793;
// The one absolute tolerance for lengths, normal components and box sizes in this file: anything
// up to 1e-10 counts as zero, whatever the scale of the geometry.
const double kTiny = 1e-10;

// The inverse, or the identity for a matrix that has none.
OdGeMatrix3d inverseOf(const OdGeMatrix3d& m)
{
  OdGeMatrix3d result;
  // A flattened matrix has no inverse; the identity then leaves points where they are, so the
  // chain stays usable.
  if (!m.inverse(result, 1e-300)) return OdGeMatrix3d::kIdentity;
  return result;
}

// The angle of (x, y) about the Z axis as a fraction of a turn, 0.5 on the axis.
double turn(double x, double y)
{
  if (std::fabs(x) <= kTiny && std::fabs(y) <= kTiny) return 0.5;
  // Negating both arguments puts the jump on the +X axis: (1, 0) gives 0, (0, 1) gives 0.25, (-1,
  // 0) gives 0.5 and (0, -1) gives 0.75. Just below +X the value nears 1 and then drops to 0,
  // which is the seam that project mends.
  return (std::atan2(-y, -x) + kPi) / (2.0 * kPi);
}

// The kinds of the rules.
enum Rule { kPlanarRule, kBoxRule, kCylinderRule, kSphereRule, kFacePlaneRule, kArcCylinderRule,
            kCappedArcCylinderRule, kArcSphereRule };
// What a projection needs besides its rule. usesNormals makes computeTextureCoords find a normal
// for the face; seamRepair lets project shift u across the jump from 1 to 0; ignoresVertexNormals
// gives all vertices of a face the face's own normal, so that a smoothly shaded face is not torn
// between two sides of a box.
struct ProjectionRow
{
  Rule rule;
  bool usesNormals, seamRepair, ignoresVertexNormals;
};
ProjectionRow rowOf(OdInt32 projection)
{
  switch (projection) {
  case OdGiMapperItemEntry::kPlanar: return {kPlanarRule, false, false, false};
  case OdGiMapperItemEntry::kCylinder: return {kCylinderRule, true, true, false};
  case OdGiMapperItemEntry::kSphere: return {kSphereRule, false, true, false};
  case OdGiMapperItemEntry::kDgnParametric: return {kFacePlaneRule, true, false, false};
  case OdGiMapperItemEntry::kDgnPlanar: return {kFacePlaneRule, true, false, true};
  case OdGiMapperItemEntry::kDgnCylinder: return {kArcCylinderRule, false, false, false};
  case OdGiMapperItemEntry::kDgnCylinderCapped: return {kCappedArcCylinderRule, true, false, false};
  case OdGiMapperItemEntry::kDgnSphere: return {kArcSphereRule, false, false, false};
  // Box also serves kInheritProjection, which is left when neither the entity nor the material
  // names a projection, and values outside the enum.
  default: return {kBoxRule, true, false, true};
  }
}

// p and n are already in mapping space, and n need not have unit length. The result is still to go
// through the texture transform, which project applies.
OdGePoint2d coordinates(Rule rule, const OdGePoint3d& p, const OdGeVector3d& n)
{
  const double x = p.x, y = p.y, z = p.z;
  switch (rule) {
  case kPlanarRule: return OdGePoint2d(x, y);
  case kBoxRule: {
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The largest component of the normal picks the side. Ties go to X, then to Y, so (1, 1, 0) is
    // an X side, and so is a zero normal. A side facing down its axis is mirrored: with the normal
    // (-1, 0, 0), y = 0.25 and z = 0.5 give (0.75, 0.5).
    if (ax >= ay && ax >= az) return OdGePoint2d(n.x < 0 ? 1.0 - y : y, z);
    if (ay > ax && ay >= az) return OdGePoint2d(n.y < 0 ? 1.0 - x : x, z);
    return OdGePoint2d(n.z < 0 ? 1.0 - x : x, y);
  }
  case kCylinderRule:
    // A normal along Z marks a cap. It is mapped flat, since an angle about the axis would smear
    // the texture around the centre.
    if (std::fabs(n.x) <= kTiny && std::fabs(n.y) <= kTiny) return OdGePoint2d(x, y);
    return OdGePoint2d(turn(x, y), z);
  // v depends on the angle from the Z axis, not on the radius: 0 at the lower pole, 0.5 on the
  // equator, 1 at the upper pole.
  case kSphereRule: return OdGePoint2d(turn(x, y), (kPi - std::atan2(std::sqrt(x * x + y * y), z)) / kPi);
  case kFacePlaneRule: {
    OdGeVector3d normal = n;
    if (normal.length() <= kTiny)
      normal = OdGeVector3d::kZAxis;
    else
      normal.normalize();
    OdGePoint3d q = p;
    const OdGeVector3d flat(normal.x, normal.y, 0.0);
    if (flat.length() > kTiny) {
      // Two turns lay the face flat: about Z until the normal's horizontal part points to -Y, then
      // about X until the normal is +Z. With the normal (1, 0, 0), the point (5, 2, 3) becomes (2,
      // -5, 3) and then (2, 3, 5), so (u, v) is (2, 3) and the distance along the normal is
      // dropped.
      const double alpha = flat.normal().angleTo(OdGeVector3d(0, -1, 0), OdGeVector3d::kZAxis);
      normal.rotateBy(alpha, OdGeVector3d::kZAxis);
      q.rotateBy(alpha, OdGeVector3d::kZAxis);
    }
    const double beta = normal.angleTo(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
    q.rotateBy(beta, OdGeVector3d::kXAxis);
    return OdGePoint2d(q.x, q.y);
  }
  case kCappedArcCylinderRule:
    // The sides as the arc-length cylinder.
    if (n.isParallelTo(OdGeVector3d::kZAxis, OdGeTolerance{kTiny, kTiny})) return OdGePoint2d(x, y);
    [[fallthrough]];
  case kArcCylinderRule: {
    const double r = std::sqrt(x * x + y * y);
    // An arc length, not a fraction of a turn, so the texture keeps its size on wider cylinders:
    // radius 2 at a quarter turn from X gives 2 * pi / 2, about 3.14. On the axis there is no
    // direction to measure, hence 0.
    const double u = r <= kTiny ? 0.0 : r * OdGeVector3d(x, y, 0).angleTo(OdGeVector3d::kXAxis);
    return OdGePoint2d(u, z);
  }
  case kArcSphereRule: {
    const double length = OdGeVector3d(x, y, z).length();
    const double theta = std::atan2(std::sqrt(x * x + y * y), z);
    // v is the arc length up from the lower pole: on the equator of a sphere of radius 2 it is 2 *
    // (pi - pi / 2), about 3.14.
    return OdGePoint2d(length * kPi * turn(x, y), length * (kPi - theta));
  }
  }
  return OdGePoint2d(x, y);
}

// The counter-clockwise normal of a face from a fan over its vertices.
OdGeVector3d faceNormal(const OdGePoint3d* vertices, const OdInt32* indices, OdUInt32 count)
{
  // Needs at least one index, all of them in range. Triangles that turn against the first group
  // are summed apart, so that if both sums cancel out the second still gives a direction. The
  // products are taken clockwise and negated at the end: the square (0,0), (1,0), (1,1), (0,1)
  // sums to (0, 0, -2) and returns +Z. Vertices on one line return a zero vector.
  OdGeVector3d first, second;
  const OdGePoint3d& p0 = vertices[indices[0]];
  for (OdUInt32 k = 1; k + 1 < count; ++k) {
    const OdGeVector3d product = (vertices[indices[k + 1]] - p0).crossProduct(vertices[indices[k]] - p0);
    if (product.dotProduct(first) >= 0.0)
      first += product;
    else
      second += product;
  }
  OdGeVector3d sum = first + second;
  if (sum.length() > 0.0)
    sum.normalize();
  else if (second.length() > 0.0)
    sum = second.normal();
  return -sum;
}

// Setters only store their matrices; updateTransforms turns the record and m_auto into the vertex
// and texture transforms. The usual order is therefore setMapper, then the automatic matrix, then
// updateTransforms, then the coordinates. A method that changes m_vertex or m_base must clear
// m_combinedValid or call combine, or points go on being mapped by the old chain.
class OdGiMapperItemEntryImpl : public OdGiMapperItemEntry
{
public:
  const OdGiMapperData& mapper() const override { return m_record; }
  void setMapper(const OdGiMapperData& material) override
  {
    setMapper(material, material);
    // Must follow the call above, which sets the flag to true; updateTransforms and
    // dependsOnVertices would otherwise take the material's record for an entity's.
    m_entityMapper = false;
  }
  void setMapper(const OdGiMapperData& material, const OdGeMatrix3d& autoTransform) override
  {
    setMapper(material);
    setAutoModelMatrix(autoTransform);
    m_entityMapper = false;
  }
  void setMapper(const OdGiMapperData& entity, const OdGiMapperData& material) override
  {
    m_entityMapper = true;
    // mapper() hands out a reference to m_record, so a caller can pass the entry's own record back
    // in.
    if (&entity != &m_record) m_record = entity;
    if (m_record.autoTransform == kInheritAutoTransform) m_record.autoTransform = material.autoTransform;
    // The entity's matrix has to be read before the record's transform is overwritten with the
    // material's, because entity may be m_record itself.
    m_vertex = inverseOf(entity.transform);
    m_entityTransform = entity.transform;
    m_record.transform = material.transform;
    if (m_record.projection == kInheritProjection) m_record.projection = material.projection;
    // A tiling of 0 means inherited: an entity with 0 over a material with 2 ends up with 2.
    if (m_record.uTiling == 0) m_record.uTiling = material.uTiling;
    if (m_record.vTiling == 0) m_record.vTiling = material.vTiling;
    // A new mapper discards the base transform, so setBaseTransform has to be called after
    // setMapper.
    m_base = OdGeMatrix3d::kIdentity;
    m_combinedValid = false;
  }
  void setMapper(const OdGiMapperData& entity, const OdGiMapperData& material,
                 const OdGeMatrix3d& autoTransform) override
  {
    setMapper(entity, material);
    setAutoModelMatrix(autoTransform);
  }
  const OdGeMatrix3d& vertexTransform() const override { return m_vertex; }
  void setVertexTransform(const OdGeMatrix3d& matrix) override
  {
    m_vertex = matrix;
    m_combinedValid = false;
  }
  const OdGeMatrix3d& baseTransform() const override { return m_base; }
  void setBaseTransform(const OdGeMatrix3d& matrix) override
  {
    m_base = matrix;
    m_combinedValid = false;
  }
  const OdGeMatrix3d& autoModelMatrix() const override { return m_auto; }
  // Model and object matrices share m_auto, and the last one set wins. The cached chain stays
  // valid because m_auto enters it only through updateTransforms.
  void setAutoModelMatrix(const OdGeMatrix3d& matrix) override { m_auto = matrix; }
  const OdGeMatrix3d& autoObjectMatrix() const override { return m_auto; }
  void setAutoObjectExtents(const OdGeExtents3d& extents) override
  {
    OdGeVector3d size = extents.maxPoint() - extents.minPoint();
    // A flat box would give a scaling without an inverse, and updateTransforms needs that inverse.
    for (double* d : {&size.x, &size.y, &size.z})
      if (std::fabs(*d) <= kTiny) *d = 1.0;
    OdGeMatrix3d scale;
    scale.setToScaling(size.x, size.y, size.z);
    // Scaling comes first, then the move to the box's corner. For a box from (2, 0, 0) to (6, 4,
    // 0) the sizes are 4, 4 and 1, and the inverse takes (4, 1, 0) to (0.5, 0.25, 0).
    m_auto = OdGeMatrix3d::translation(extents.minPoint().asVector()) * scale;
  }
  void setAutoObjectExtents(OdUInt32 count, const OdGePoint3d* points) override
  {
    OdGePoint3d low(1e20, 1e20, 1e20), high(-1e20, -1e20, -1e20);
    for (OdUInt32 i = 0; points && i < count; ++i) {
      low = OdGePoint3d(std::min(low.x, points[i].x), std::min(low.y, points[i].y), std::min(low.z, points[i].z));
      high = OdGePoint3d(std::max(high.x, points[i].x), std::max(high.y, points[i].y), std::max(high.z, points[i].z));
    }
    setAutoObjectExtents(OdGeExtents3d(low, high));
  }
  void setAutoObjectMatrix(const OdGeMatrix3d& matrix) override { m_auto = matrix; }
  const OdGeMatrix3d& textureTransform() const override { return m_texture; }
  void setTextureTransform(const OdGeMatrix3d& matrix) override { m_texture = matrix; }
  // Has to run again after a change to the record or m_auto. For kObject and kModel it replaces a
  // vertex transform set by hand; for the other kinds that one is kept.
  void updateTransforms() override
  {
    m_texture = m_record.transform;
    switch (m_record.autoTransform) {
    // When neither record settles the kind, the automatic matrix takes the place of the record's
    // texture transform.
    case kInheritAutoTransform: m_texture = m_auto; break;
    case kObject:
      if (m_entityMapper) {
        OdGeMatrix3d scale;
        // With an entity's record only the size of the object's box is used, read from the lengths
        // of the matrix axes; position and rotation come from the entity's own matrix.
        scale.setToScaling(m_auto.getCsXAxis().length(), m_auto.getCsYAxis().length(), m_auto.getCsZAxis().length());
        m_vertex = inverseOf(m_entityTransform * scale);
      } else {
        m_vertex = inverseOf(m_auto);
      }
      break;
    case kModel: m_vertex = inverseOf(m_auto); break;
    default: break;
    }
    // Unconditional, since the cases above write m_vertex without clearing m_combinedValid.
    combine();
  }
  void computeTextureCoords(OdUInt32 vertexCount, const OdGePoint3d* vertices, OdGePoint2d* coords,
                            OdUInt32 faceListSize, const OdInt32* faceList, OdInt32 listKind,
                            const OdGeVector3d* normal, const OdGeVector3d* faceNormals,
                            const OdGeVector3d* vertexNormals) override;
  void computeTriangleCoords(const OdGePoint3d* triangle, const OdGeVector3d& normal, OdGePoint2d* coords) override
  {
    if (!m_combinedValid) combine();
    const OdInt32 indices[3] = {0, 1, 2};
    const OdGePoint3d* vertices = triangle;
    project(vertices, 3, indices, 3, coords, &normal, nullptr, rowOf(m_record.projection));
  }
  void computeTriangleCoords(const OdGePoint3d* triangle, OdGePoint2d* coords) override
  {
    for (int i = 0; i < 3; ++i) coords[i] = OdGePoint2d(0, 0);
    const OdInt32 indices[3] = {0, 1, 2};
    computeTriangleCoords(triangle, faceNormal(triangle, indices, 3), coords);
  }
  bool hasEntityMapper() const override { return m_entityMapper; }
  bool usesObjectMatrix() const override { return m_record.autoTransform == kObject; }
  bool usesModelMatrix() const override { return m_record.autoTransform == kModel; }
  bool dependsOnObject() const override { return usesObjectMatrix() || dependsOnVertices(); }
  // True for a material-only mapper with neither object nor model kind, such as kNone: nothing
  // else places it, so the owner is expected to supply a vertex transform from the geometry.
  // dependsOnObject is then true as well.
  bool dependsOnVertices() const override { return !hasEntityMapper() && !usesModelMatrix() && !usesObjectMatrix(); }
  void setVertexTransformFromExtents(const OdGeExtents3d& extents) override
  {
    setVertexTransform(OdGeMatrix3d::translation(-extents.minPoint().asVector()));
  }
  void setVertexTransformFromVertices(OdUInt32 count, const OdGePoint3d* points) override
  {
    if (!count || !points) {
      setVertexTransform(OdGeMatrix3d::kIdentity);
      return;
    }
    OdGePoint3d low = points[0];
    for (OdUInt32 i = 1; i < count; ++i)
      low = OdGePoint3d(std::min(low.x, points[i].x), std::min(low.y, points[i].y), std::min(low.z, points[i].z));
    setVertexTransform(OdGeMatrix3d::translation(-low.asVector()));
  }
  void copyFrom(const OdRxObject* other) override
  {
    const OdGiMapperItemEntryImpl* from = dynamic_cast<const OdGiMapperItemEntryImpl*>(other);
    // A null or foreign object ends here, before any member has changed.
    if (!from) throw OdError(eNotApplicable);
    m_record = from->m_record;
    m_vertex = from->m_vertex;
    m_base = from->m_base;
    m_auto = from->m_auto;
    m_texture = from->m_texture;
    // Only updateTransforms reads this matrix, and only with an entity mapper, so otherwise the
    // old value can stay.
    if (from->m_entityMapper) m_entityTransform = from->m_entityTransform;
    m_combined = from->m_combined;
    m_entityMapper = from->m_entityMapper;
    m_combinedValid = from->m_combinedValid;
  }

private:
  void combine()
  {
    // The rightmost factor acts first: a point leaves the base transform, then enters mapping
    // space.
    m_combined = m_vertex * inverseOf(m_base);
    m_combinedValid = true;
  }
  // One face's vertices (by index) into their slots: the rule over the mapped points, the seam
  // mended for cylinders and spheres, then the texture transform.
  void project(const OdGePoint3d* vertices, OdUInt32 vertexCount, const OdInt32* indices, OdUInt32 count,
               OdGePoint2d* coords, const OdGeVector3d* faceNormalUsed, const OdGeVector3d* vertexNormals,
               const ProjectionRow& row)
  {
    // Results wait here until the whole face is done, so an index out of range leaves the face's
    // slots in coords untouched.
    std::vector<OdGePoint2d> uv(count);
    std::vector<bool> counts(count, false);
    bool anyCounted = false;
    for (OdUInt32 k = 0; k < count; ++k) {
      const OdInt32 index = indices[k];
      if (index < 0 || OdUInt32(index) >= vertexCount) return;
      const OdGePoint3d p = m_combined * vertices[index];
      const OdGeVector3d* n = vertexNormals ? &vertexNormals[index] : faceNormalUsed;
      OdGeVector3d mapped = n ? OdGeVector3d(*n).transformBy(m_combined) : OdGeVector3d();
      uv[k] = coordinates(row.rule, p, mapped);
      anyCounted = anyCounted || !n || std::fabs(mapped.x) > kTiny || std::fabs(mapped.y) > kTiny;
      counts[k] = anyCounted;
    }
    // A face across the seam has u values such as 0.95, 0.05 and 0.1; left alone, it would squeeze
    // nearly the whole texture backwards into itself. The spread of 0.9 reaches 0.75, so the
    // values below 0.5 become 1.05 and 1.1. Faces whose normals all lie along Z are skipped, as a
    // cylinder maps those flat.
    if (row.seamRepair && anyCounted) {
      double largest = 0.0, smallest = 1.0;
      for (OdUInt32 k = 0; k < count; ++k)
        if (counts[k]) largest = std::max(largest, uv[k].x), smallest = std::min(smallest, uv[k].x);
      if (largest - smallest >= 0.75)
        for (OdGePoint2d& c : uv)
          if (c.x < 0.5) c.x += 1.0;
    }
    for (OdUInt32 k = 0; k < count; ++k) {
      const OdGePoint3d t = m_texture * OdGePoint3d(uv[k].x, uv[k].y, 0.0);
      // Slots belong to vertices, not to faces: where faces share a vertex, the last one mapped
      // wins.
      coords[indices[k]] = OdGePoint2d(t.x, t.y);
    }
  }

  OdGiMapperData m_record;
  // m_entityTransform is kept apart because the record's transform is replaced by the material's,
  // while updateTransforms still needs the entity's.
  OdGeMatrix3d m_vertex, m_base, m_auto, m_texture, m_entityTransform, m_combined;
  bool m_entityMapper = false;
  bool m_combinedValid = false;
};

// Splits the input into faces and hands each to project, which writes coords by vertex index.
// Slots of vertices that no face names keep what they held.
void OdGiMapperItemEntryImpl::computeTextureCoords(OdUInt32 vertexCount, const OdGePoint3d* vertices,
                                                   OdGePoint2d* coords, OdUInt32 faceListSize,
                                                   const OdInt32* faceList, OdInt32 listKind,
                                                   const OdGeVector3d* normal, const OdGeVector3d* faceNormals,
                                                   const OdGeVector3d* vertexNormals)
{
  if (!vertices || !coords || !vertexCount) return;
  if (!m_combinedValid) combine();
  const ProjectionRow row = rowOf(m_record.projection);
  const OdGeVector3d* perVertex = row.ignoresVertexNormals ? nullptr : vertexNormals;
  // Each face (a run of indices) with its normal as the projection wants it.
  std::vector<OdInt32> all;
  OdUInt32 face = 0;
  const auto run = [&](const OdInt32* indices, OdUInt32 count) {
    if (count < 2) return;
    OdGeVector3d computed;
    const OdGeVector3d* used = nullptr;
    if (row.usesNormals) {
      // A single normal goes before face normals, then the normal at the face's first vertex; only
      // without these is one computed. This is the face's normal: project still prefers vertex
      // normals where the projection allows them.
      if (normal)
        used = normal;
      else if (faceNormals)
        used = &faceNormals[face];
      else if (vertexNormals && indices[0] >= 0 && OdUInt32(indices[0]) < vertexCount)
        used = &vertexNormals[indices[0]];
      else {
        bool inRange = true;
        for (OdUInt32 k = 0; k < count; ++k) inRange = inRange && indices[k] >= 0 && OdUInt32(indices[k]) < vertexCount;
        // With an index out of range the normal stays unset, which does no harm: project stops at
        // that index and writes nothing.
        if (inRange) computed = faceNormal(vertices, indices, count);
        used = &computed;
      }
    }
    project(vertices, vertexCount, indices, count, coords, used, perVertex, row);
    ++face;
  };
  if (faceList && faceListSize) {
    if (listKind == kShellFaces) {
      for (OdUInt32 at = 0; at < faceListSize;) {
        // A negative count, as used for holes, is mapped like any other face. The list {4, 0, 1,
        // 2, 3, -3, 4, 5, 6} gives a run of 4 at 0 and a run of 3 at 5.
        const OdUInt32 n = OdUInt32(std::abs(faceList[at]));
        // A zero count, or one reaching past the end of the list, ends the walk; faces already
        // mapped keep their results.
        if (n == 0 || at + 1 + n > faceListSize) break;
        run(faceList + at + 1, n);
        at += n + 1;
      }
    } else if (listKind == kTriangles) {
      for (OdUInt32 at = 0; at + 3 <= faceListSize; at += 3) run(faceList + at, 3);
    } else {
      run(faceList, faceListSize);
    }
    return;
  }
  all.resize(vertexCount);
  for (OdUInt32 i = 0; i < vertexCount; ++i) all[i] = OdInt32(i);
  // The seam test needs single triangles: over a whole list the spread of u would nearly always
  // reach 0.75 and shift vertices of faces far from the seam. One or two vertices left after the
  // last triple are not mapped.
  if (listKind == kTriangles && row.seamRepair) {
    for (OdUInt32 at = 0; at + 3 <= vertexCount; at += 3) run(all.data() + at, 3);
  } else {
    run(all.data(), vertexCount);
  }
}

OdRxObjectPtr createEntry() { return OdRxObjectPtr(OdRxObjectImpl<OdGiMapperItemEntryImpl>::createObject().get()); }
}  // namespace

// The implementation class is local to this file, so other code obtains entries through
// createEntry.
KIT_RX_DEFINE_CONS(OdGiMapperItemEntry, OdRxObject, createEntry);
