// Mapping iterators: walk the vertices whose texture coordinates the material mapper computes,
// each hiding one way of listing them (all vertices in order, an index list, index triples, a
// shell face list with loop counts). For the current position an iterator answers the vertex,
// the normal that applies to it and the output slot that receives its (u, v). They are small
// value objects made on the stack for one computation and own nothing; vertex i is vertices[i],
// its normal vertexNormals[i] and its slot outputs[i]. The caller checks the indices of a list
// against its vertex count; a negative index answers null pointers.
#pragma once
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdGiMappingIterator
{
public:
  virtual ~OdGiMappingIterator() = default;
  // Advances one position; true while the new position is still inside the list.
  virtual bool next() = 0;
  virtual void previous() = 0;
  // The position is past the end.
  virtual bool isDone() const = 0;
  virtual void start() = 0;
  virtual const OdGePoint3d* vertex() const = 0;
  // The normal that applies to the current vertex, or null.
  virtual const OdGeVector3d* normal() const = 0;
  virtual OdGePoint2d* texCoord() const = 0;
  // The iterator counts faces (face normals apply per face).
  virtual bool tracksFaces() const { return false; }
  virtual void setNormals(const OdGeVector3d* normal, const OdGeVector3d* faceNormals,
                          const OdGeVector3d* vertexNormals) = 0;
  virtual OdInt32 vertexCount() const = 0;
  // The index of the current vertex in the vertex array.
  virtual OdInt32 vertexIndex() const = 0;
  // Re-aims the iterator at another list, then starts it.
  virtual void reset(OdInt32 vertexCount, const OdGePoint3d* vertices, OdGePoint2d* outputs, OdInt32 indexCount,
                     const OdInt32* indices) = 0;

protected:
  OdGiMappingIterator() = default;
  OdGiMappingIterator(const OdGiMappingIterator&) = default;
  OdGiMappingIterator& operator=(const OdGiMappingIterator&) = default;
  // The vertex's own normal when vertex normals are given, else the face's, else the single one.
  static const OdGeVector3d* normalOf(OdInt32 index, OdInt32 face, const OdGeVector3d* single,
                                      const OdGeVector3d* faceNormals, const OdGeVector3d* vertexNormals);
};

// The vertices an index list names, in its order (the base of the other list kinds).
class OdGiMappingIteratorPoly : public OdGiMappingIterator
{
public:
  OdGiMappingIteratorPoly(const OdGePoint3d* vertices, OdGePoint2d* outputs, OdInt32 indexCount,
                          const OdInt32* indices)
      : m_vertices(vertices), m_outputs(outputs), m_indexCount(indexCount), m_indices(indices) {}
  bool next() override { return ++m_position < m_indexCount; }
  void previous() override { --m_position; }
  bool isDone() const override { return m_position >= m_indexCount; }
  void start() override { m_position = 0; }
  const OdGePoint3d* vertex() const override;
  // The face normals apply only to the kinds that track faces.
  const OdGeVector3d* normal() const override;
  OdGePoint2d* texCoord() const override;
  void setNormals(const OdGeVector3d* normal, const OdGeVector3d* faceNormals,
                  const OdGeVector3d* vertexNormals) override;
  OdInt32 vertexCount() const override { return m_indexCount; }
  OdInt32 vertexIndex() const override;
  void reset(OdInt32 vertexCount, const OdGePoint3d* vertices, OdGePoint2d* outputs, OdInt32 indexCount,
             const OdInt32* indices) override;

protected:
  const OdGePoint3d* m_vertices;
  OdGePoint2d* m_outputs;
  OdInt32 m_indexCount;
  // Null: every vertex in order.
  const OdInt32* m_indices;
  OdInt32 m_position = 0;
  const OdGeVector3d* m_pNormal = nullptr;
  const OdGeVector3d* m_pFaceNormals = nullptr;
  const OdGeVector3d* m_pVertexNormals = nullptr;
};

// Every vertex in order.
class OdGiMappingIteratorSimple : public OdGiMappingIteratorPoly
{
public:
  OdGiMappingIteratorSimple(OdInt32 count, const OdGePoint3d* vertices, OdGePoint2d* outputs)
      : OdGiMappingIteratorPoly(vertices, outputs, count, nullptr) {}
  // Takes the vertex count; the index list is not used.
  void reset(OdInt32 vertexCount, const OdGePoint3d* vertices, OdGePoint2d* outputs, OdInt32 indexCount,
             const OdInt32* indices) override;
};

// Index triples: the triangle counter steps after every third index, so face normals apply
// per triangle.
class OdGiMappingIteratorTri : public OdGiMappingIteratorPoly
{
public:
  using OdGiMappingIteratorPoly::OdGiMappingIteratorPoly;
  bool next() override;
  void previous() override;
  void start() override;
  const OdGeVector3d* normal() const override;
  bool tracksFaces() const override { return true; }
  OdInt32 triangle() const { return m_triangle; }

private:
  OdInt32 m_corner = 0;
  OdInt32 m_triangle = 0;
};

// A shell face list: loops of a count n followed by |n| vertex indices, a negative count
// marking a hole loop; every loop, holes included, counts as a face. The position is the
// place in the list.
class OdGiMappingIteratorShell : public OdGiMappingIteratorPoly
{
public:
  OdGiMappingIteratorShell(const OdGePoint3d* vertices, OdGePoint2d* outputs, OdInt32 listSize,
                           const OdInt32* faceList);
  bool next() override;
  void previous() override;
  void start() override;
  const OdGeVector3d* normal() const override;
  bool tracksFaces() const override { return true; }
  // The sum of |n| over the loops.
  OdInt32 vertexCount() const override;
  OdInt32 vertexIndex() const override;
  OdInt32 face() const { return m_face; }

private:
  // From the count at the position: the loops of no index are passed (each counts).
  void enterLoop();

  OdInt32 m_face = 0;
  OdInt32 m_loopSize = 0;
  OdInt32 m_loopPosition = 0;
};
