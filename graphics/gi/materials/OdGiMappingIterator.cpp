/*
 * Steps through the vertices of polygons, triangle lists and shells, offering at each position the
 * vertex index, the point, its normal and the slot for its texture coordinate. The base form holds
 * the arrays and a position; the triangle and shell forms also track the current face, so that
 * face normals can be looked up. Lookups go through vertexIndex, whose -1 outside the list becomes
 * a null pointer. Only pointers are stored, so the arrays must outlive the walk.
 */
#include "graphics/gi/materials/OdGiMappingIterator.h"
#include <cstdlib>

namespace
{
// |n| of a loop count; the most negative count has no magnitude in 32 bits and ends the list.
OdInt32 loopSizeOf(OdInt32 count)
{
  return count == INT32_MIN ? INT32_MAX : std::abs(count);
}
} // namespace

const OdGeVector3d* OdGiMappingIterator::normalOf(OdInt32 index, OdInt32 face, const OdGeVector3d* single,
                                                  const OdGeVector3d* faceNormals, const OdGeVector3d* vertexNormals)
{
  // Vertex normals win over face normals, and those over the single one. A negative index or face
  // gives null rather than the next choice.
  if (vertexNormals) return index < 0 ? nullptr : vertexNormals + index;
  if (faceNormals) return face < 0 ? nullptr : faceNormals + face;
  return single;
}

void OdGiMappingIteratorSimple::reset(OdInt32 vertexCount, const OdGePoint3d* vertices, OdGePoint2d* outputs,
                                      OdInt32, const OdInt32*)
{
  // The list is ignored: with null indices the position itself is the vertex index, and the vertex
  // count bounds the walk.
  OdGiMappingIteratorPoly::reset(vertexCount, vertices, outputs, vertexCount, nullptr);
}

OdInt32 OdGiMappingIteratorPoly::vertexIndex() const
{
  if (m_position < 0 || m_position >= m_indexCount) return -1;
  return m_indices ? m_indices[m_position] : m_position;
}

const OdGePoint3d* OdGiMappingIteratorPoly::vertex() const
{
  const OdInt32 index = vertexIndex();
  return index < 0 ? nullptr : m_vertices + index;
}

const OdGeVector3d* OdGiMappingIteratorPoly::normal() const
{
  // One polygon has no face number, so face normals are left out here and the single normal serves
  // instead.
  return normalOf(vertexIndex(), -1, m_pNormal, nullptr, m_pVertexNormals);
}

OdGePoint2d* OdGiMappingIteratorPoly::texCoord() const
{
  const OdInt32 index = vertexIndex();
  return index < 0 ? nullptr : m_outputs + index;
}

void OdGiMappingIteratorPoly::setNormals(const OdGeVector3d* normal, const OdGeVector3d* faceNormals,
                                         const OdGeVector3d* vertexNormals)
{
  m_pNormal = normal;
  m_pFaceNormals = faceNormals;
  m_pVertexNormals = vertexNormals;
}

// The walk is bounded by indexCount alone, so the indices must fit the vertices. Normals from
// setNormals are kept and have to be set again for new geometry.
void OdGiMappingIteratorPoly::reset(OdInt32, const OdGePoint3d* vertices, OdGePoint2d* outputs, OdInt32 indexCount,
                                    const OdInt32* indices)
{
  m_vertices = vertices;
  m_outputs = outputs;
  m_indexCount = indexCount;
  m_indices = indices;
  start();
}

bool OdGiMappingIteratorTri::next()
{
  // From position 2 the step leads to position 3, corner 0, triangle 1. previous undoes this
  // exactly, even before the start, where triangle -1 yields no face normal.
  if (++m_corner > 2) {
    m_corner = 0;
    ++m_triangle;
  }
  return ++m_position < m_indexCount;
}

void OdGiMappingIteratorTri::previous()
{
  --m_position;
  if (--m_corner < 0) {
    m_corner = 2;
    --m_triangle;
  }
}

void OdGiMappingIteratorTri::start()
{
  m_position = m_corner = m_triangle = 0;
}

const OdGeVector3d* OdGiMappingIteratorTri::normal() const
{
  return normalOf(vertexIndex(), m_triangle, m_pNormal, m_pFaceNormals, m_pVertexNormals);
}

OdGiMappingIteratorShell::OdGiMappingIteratorShell(const OdGePoint3d* vertices, OdGePoint2d* outputs,
                                                   OdInt32 listSize, const OdInt32* faceList)
    : OdGiMappingIteratorPoly(vertices, outputs, listSize, faceList)
{
  // A base constructor cannot dispatch to this class, so the first count is read here; otherwise
  // the position would rest on a count instead of an index.
  start();
}

// Expects the position on a count and leaves it on the loop's first index, or at the end. Empty
// loops are passed over but still numbered: {0, 3, 7, 8, 9} starts at position 2 with face 1.
void OdGiMappingIteratorShell::enterLoop()
{
  while (m_position < m_indexCount) {
    m_loopSize = loopSizeOf(m_indices[m_position]);
    m_loopPosition = 0;
    ++m_position;
    if (m_loopSize > 0) return;
    ++m_face;
  }
}

void OdGiMappingIteratorShell::start()
{
  m_position = m_face = m_loopSize = m_loopPosition = 0;
  enterLoop();
}

bool OdGiMappingIteratorShell::next()
{
  ++m_loopPosition;
  ++m_position;
  if (m_loopPosition >= m_loopSize) {
    ++m_face;
    enterLoop();
  }
  return m_position < m_indexCount;
}

void OdGiMappingIteratorShell::previous()
{
  if (!isDone() && m_loopPosition > 0) {
    --m_loopPosition;
    --m_position;
    return;
  }
  // At a loop's first index or past the end: the last index of the preceding loop that has
  // indices, found by walking the counts from the start (before the first one nothing moves).
  const OdInt64 boundary = isDone() ? m_indexCount : m_position - 1;
  OdInt64 position = 0;
  OdInt32 face = 0;
  while (position < boundary) {
    const OdInt32 size = loopSizeOf(m_indices[position]);
    // A last loop cut short by the end of the list is clamped to it. The sums are 64-bit because a
    // count can be as large as INT32_MAX.
    const OdInt64 last = position + size < m_indexCount - 1 ? position + size : m_indexCount - 1;
    // Later matches overwrite earlier ones, so the nearest loop wins. In {3, 7, 8, 9, 0, 2, 5, 6},
    // stepping back from position 6 gives boundary 5 and ends at position 3, face 0.
    if (size > 0 && last > position && last < boundary) {
      m_position = static_cast<OdInt32>(last);
      m_loopSize = size;
      m_loopPosition = static_cast<OdInt32>(last - position - 1);
      m_face = face;
    }
    position += OdInt64(size) + 1;
    ++face;
  }
}

OdInt32 OdGiMappingIteratorShell::vertexIndex() const
{
  // Position 0 always holds a count, never an index.
  return m_position < 1 || m_position >= m_indexCount ? -1 : m_indices[m_position];
}

const OdGeVector3d* OdGiMappingIteratorShell::normal() const
{
  return normalOf(vertexIndex(), m_face, m_pNormal, m_pFaceNormals, m_pVertexNormals);
}

OdInt32 OdGiMappingIteratorShell::vertexCount() const
{
  OdInt64 count = 0;
  for (OdInt32 position = 0; position < m_indexCount;) {
    const OdInt32 size = loopSizeOf(m_indices[position]);
    // Clamping to what is left keeps the position from overflowing. Repeated vertices count each
    // time: {3, 7, 8, 9, 0, 2, 5, 6} gives 5.
    const OdInt32 inList = size < m_indexCount - position - 1 ? size : m_indexCount - position - 1;
    count += inList;
    position += inList + 1;
  }
  return count > INT32_MAX ? INT32_MAX : static_cast<OdInt32>(count);
}

