// OdDbSubDMesh: run-time class, the mesh setter, level changes, queries, transformation and
// extents.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbSubDMesh.h"
#include "graphics/gi/OdGiMapperData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSubDMeshImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbSubentPath.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/subdivision/OdSubDSmoothing.h"
#include "runtime/OdError.h"

// Holds a mesh as flat arrays and edits, queries and transforms it. The face list stores a vertex
// count followed by that many vertex indices, face after face; edges are pairs of vertex indices,
// and a crease belongs to the pair at the same position. New data passes through validation, then
// a full reset, then edge rebuilding, so edges and creases come from the faces that were just
// stored. Queries refuse an empty mesh before they touch their outputs. Colour, material and
// mapper queries look up a per-sub-entity override through a packed key.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSubDMesh, OdDbSubDMeshImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSubDMesh, OdDbSubDMesh_pseudoConstructor)

OdDbSubDMesh::OdDbSubDMesh(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSubDMesh::~OdDbSubDMesh() = default;

namespace
{
// Bounds both the level given with new mesh data and the stepwise increase, so the two paths
// accept the same range.
const OdUInt8 kMaxLevel = 4;
}  // namespace

// The base class prepares first, whatever the version. Only for R12 and older is the mesh then
// exploded into an anonymous block; an OdError raised by that step is swallowed here, so it does
// not reach the caller.
void OdDbSubDMeshImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  if (version > kDbRelease12) return;
  try {
    odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
  } catch (const OdError&) {
  }
}

// Leaves the edge list empty, which is the condition repairEdges needs before it builds anything.
void OdDbSubDMeshImpl::clearMesh()
{
  m_blendCrease = 0;
  m_level = 0;
  m_vertices.clear();
  m_faces.clear();
  m_edges.clear();
  m_creases.clear();
  m_overrides.clear();
}

// Derives edges from the faces by walking each face's outline. The triangle list 3, 0, 1, 2 gives
// the pairs 0-1, 1-2, 2-0 and three creases of 0. A side shared by two faces is entered once for
// each of them, so edge indices follow face order, not unique sides.
void OdDbSubDMeshImpl::repairEdges()
{
  // Existing edges are kept together with their creases; a caller that wants a rebuild must clear
  // the edges first.
  if (!m_edges.isEmpty()) return;
  if (m_vertices.isEmpty()) {
    m_creases.clear();
    return;
  }
  const OdArray<OdInt32>& faces = m_faces;
  const OdUInt32 length = faces.size();
  for (OdUInt32 head = 0; head < length;) {
    const OdInt32 count = faces[head];
    // A face list from a file is not checked: a count that runs past the list or is not
    // positive ends the walk rather than reading outside it.
    if (count <= 0 || OdUInt32(count) > length - head - 1) break;
    const OdUInt32 first = head + 1;
    for (OdInt32 i = 0; i < count; ++i) {
      m_edges.push_back(faces[first + OdUInt32(i)]);
      // The modulo closes the outline: for the last corner, i + 1 equals count and wraps to the
      // face's first vertex.
      m_edges.push_back(faces[first + OdUInt32((i + 1) % count)]);
    }
    head = first + OdUInt32(count);
  }
  m_creases.clear();
  // Two edge entries make one edge, hence half the size; this keeps one crease for each pair.
  m_creases.resize(m_edges.size() / 2, 0.0);
}

// Walks the list from count to count, and must succeed before the faces are stored. With 4, 0, 1,
// 2 the length is 4 and head is 0, so only 3 entries remain for a count of 4 and the list is
// refused. An empty list passes, so the caller tests for that itself.
bool OdDbSubDMeshImpl::facesFit(const OdArray<OdInt32>& faces, OdUInt32 vertexCount)
{
  const OdUInt32 length = faces.size();
  for (OdUInt32 head = 0; head < length;) {
    const OdInt32 count = faces[head];
    // The sign is tested before the cast, since a negative count would turn into a huge unsigned
    // one. The subtraction cannot wrap, because head is below length here.
    if (count <= 0 || OdUInt32(count) > length - head - 1) return false;
    for (OdInt32 i = 1; i <= count; ++i) {
      const OdInt32 index = faces[head + OdUInt32(i)];
      if (index < 0 || OdUInt32(index) >= vertexCount) return false;
    }
    head += OdUInt32(count) + 1;
  }
  return true;
}

OdResult OdDbSubDMeshImpl::setSubDMesh(const OdGePoint3dArray& vertices, const OdArray<OdInt32>& faces, OdInt32 level)
{
  if (vertices.isEmpty() || faces.isEmpty()) return eInvalidInput;
  if (level < 0 || level > kMaxLevel) return eNotApplicable;
  if (!facesFit(faces, vertices.size())) return eInvalidInput;
  // Everything that can refuse the input comes before this point, so a rejected call keeps the old
  // mesh. The reset must also precede repairEdges, which would otherwise keep the previous edges.
  clearMesh();
  m_level = OdUInt8(level);
  m_vertices = vertices;
  m_faces = faces;
  repairEdges();
  return eOk;
}

OdResult OdDbSubDMesh::setMeshData(const OdGePoint3dArray& vertices, const OdArray<OdInt32>& faces, OdInt32 level)
{
  return writeImpl(this)->setSubDMesh(vertices, faces, level);
}

OdResult OdDbSubDMesh::increaseSmoothLevel()
{
  OdDbSubDMeshImpl* impl = writeImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  if (impl->m_level >= kMaxLevel) return eOutOfRange;
  ++impl->m_level;
  return eOk;
}

OdResult OdDbSubDMesh::decreaseSmoothLevel()
{
  OdDbSubDMeshImpl* impl = writeImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  if (impl->m_level == 0) return eOutOfRange;
  --impl->m_level;
  return eOk;
}

OdResult OdDbSubDMesh::smoothLevel(OdInt32& level) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  level = impl->m_level;
  return eOk;
}

OdResult OdDbSubDMesh::vertexCount(OdInt32& count) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  count = OdInt32(impl->m_vertices.size());
  return eOk;
}

OdResult OdDbSubDMesh::faceCount(OdInt32& count) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  count = OdInt32(OdSubD::countFaces(impl->m_faces));
  return eOk;
}

OdResult OdDbSubDMesh::faceCornerCount(OdInt32& count) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  OdInt64 corners = 0;
  const OdUInt32 length = impl->m_faces.size();
  for (OdUInt32 head = 0; head < length;) {
    const OdInt32 n = impl->m_faces[head];
    // Takes the magnitude of the count. Negation happens in 64 bits because the smallest 32-bit
    // integer has no positive counterpart in 32 bits.
    const OdUInt32 size = OdUInt32(n < 0 ? -OdInt64(n) : OdInt64(n));
    corners += size;
    // Stops when the face reaches past the end of the list, before head could step beyond it or
    // wrap. For 3, 0, 1, 2, 4, 2, 1, 3, 4 the walk visits heads 0 and 4 and sums 7 corners.
    if (size >= length - head) break;
    head += size + 1;
  }
  count = OdInt32(corners);
  return eOk;
}

OdResult OdDbSubDMesh::vertices(OdGePoint3dArray& out) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  out = impl->m_vertices;
  return eOk;
}

OdResult OdDbSubDMesh::faceArray(OdArray<OdInt32>& out) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  out = impl->m_faces;
  return eOk;
}

OdResult OdDbSubDMesh::edgeArray(OdArray<OdInt32>& out) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  out = impl->m_edges;
  return eOk;
}

OdResult OdDbSubDMesh::crease(const OdDbSubentId& id, double& value) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  switch (id.type()) {
    case OdDb::kNullSubentType: return eWrongSubentityType;
    case OdDb::kFaceSubentType:
    case OdDb::kVertexSubentType: return eNotImplementedYet;
    case OdDb::kEdgeSubentType:
      if (id.index() >= 0 && OdUInt32(id.index()) < impl->m_creases.size()) {
        value = impl->m_creases[OdUInt32(id.index())];
        return eOk;
      }
      value = 0.0;
      return eInvalidInput;
    default: return eInvalidInput;
  }
}

OdResult OdDbSubDMesh::crease(const OdArray<OdDbFullSubentPath>& paths, OdArray<double>& values) const
{
  if (readImpl(this)->isEmpty()) return eInvalidContextOfExecution;
  // Results gather in a local array, so a failure halfway leaves the caller's array untouched. An
  // empty path list succeeds and empties the output.
  OdArray<double> found;
  found.reserve(paths.size());
  for (const OdDbFullSubentPath& path : paths) {
    double value = 0.0;
    const OdResult res = crease(path.subentId(), value);
    if (res != eOk) return res;
    found.push_back(value);
  }
  values = found;
  return eOk;
}

OdResult OdDbSubDMesh::setAllCreases(double value)
{
  OdDbSubDMeshImpl* impl = writeImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  for (double& each : impl->m_creases) each = value;
  return eOk;
}

OdResult OdDbSubDMesh::setCrease(const OdArray<OdDbSubentId>& ids, double value)
{
  OdDbSubDMeshImpl* impl = writeImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  const OdInt64 edges = impl->m_edges.size() / 2;
  const OdInt64 vertices = impl->m_vertices.size();
  const OdInt64 faces = OdSubD::countFaces(impl->m_faces);
  // Only remembered during the check, not answered at once: a bad index later in the list takes
  // precedence. A valid face followed by an edge out of range therefore gives eInvalidInput.
  bool unsupported = false;
  for (const OdDbSubentId& id : ids) {
    const OdInt64 index = id.index();
    switch (id.type()) {
      case OdDb::kNullSubentType: return eWrongSubentityType;
      case OdDb::kEdgeSubentType:
        if (index < 0 || index >= edges) return eInvalidInput;
        break;
      case OdDb::kVertexSubentType:
        if (index < 0 || index >= vertices) return eInvalidInput;
        unsupported = true;
        break;
      case OdDb::kFaceSubentType:
        if (index < 0 || index >= faces) return eInvalidInput;
        unsupported = true;
        break;
      default: break;
    }
  }
  if (unsupported) return eNotImplementedYet;
  // Writing starts only after the whole list has passed, so no crease changes on failure. The
  // index was checked against the edge list; it is tested again here because creases are a
  // separate array.
  for (const OdDbSubentId& id : ids)
    if (id.type() == OdDb::kEdgeSubentType && OdUInt32(id.index()) < impl->m_creases.size())
      impl->m_creases[OdUInt32(id.index())] = value;
  return eOk;
}

namespace
{
// The first override of the kind that the sub-entity's entry holds, or null.
const OdDbSubDMeshProperty* subentOverride(const OdDbSubDMeshImpl* impl, const OdDbSubentId& id, OdInt32 kind)
{
  // The key packs index and type into one number: edge 5, with type 2, gives 5 * 8 + 2 = 42.
  // Widening to 64 bits first keeps the multiplication from overflowing for large indices.
  const OdInt64 marker = OdInt64(id.index()) * 8 + OdInt64(id.type());
  for (const OdDbSubDMeshOverride& entry : impl->m_overrides) {
    if (entry.m_marker != marker) continue;
    for (const OdDbSubDMeshProperty& property : entry.m_properties)
      if (property.m_type == kind) return &property;
    // The first entry with a matching key decides; later entries with the same key are not
    // searched.
    return nullptr;
  }
  return nullptr;
}
}  // namespace

OdResult OdDbSubDMesh::getSubentColor(const OdDbSubentId& id, OdCmColor& color) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  const OdDbSubDMeshProperty* found = subentOverride(impl, id, OdDbSubDMeshProperty::kColor);
  if (!found) return eKeyNotFound;
  color = found->m_color;
  return eOk;
}

OdResult OdDbSubDMesh::getSubentMaterial(const OdDbSubentId& id, OdDbObjectId& material) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  const OdDbSubDMeshProperty* found = subentOverride(impl, id, OdDbSubDMeshProperty::kMaterial);
  if (!found) return eKeyNotFound;
  material = found->m_material;
  return eOk;
}

OdResult OdDbSubDMesh::getSubentMaterialMapper(const OdDbSubentId& id, OdGiMapperData& mapper) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  if (!subentOverride(impl, id, OdDbSubDMeshProperty::kMapper)) return eKeyNotFound;
  mapper = OdGiMapperData();
  return eOk;
}

bool OdDbSubDMesh::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  try {
    return impl->worldDraw(worldDraw);
  } catch (const OdError&) {
    return OdDbEntity::subWorldDraw(worldDraw);
  }
}

OdResult OdDbSubDMesh::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbSubDMeshImpl* impl = writeImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  // Faces and edges refer to vertices by index, so moving the points is enough. Crease values are
  // not scaled.
  for (OdGePoint3d& point : impl->m_vertices) point.transformBy(xform);
  return eOk;
}

OdResult OdDbSubDMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  if (impl->isEmpty()) return eInvalidContextOfExecution;
  // A fresh box replaces the caller's extents instead of growing them.
  OdGeExtents3d box;
  for (const OdGePoint3d& point : impl->m_vertices) box.addPoint(point);
  extents = box;
  return eOk;
}
