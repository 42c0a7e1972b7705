// The mapping iterators: the vertices, faces and normals each list kind walks, stepping back,
// and re-aiming an iterator at another list.
#include <gtest/gtest.h>
#include <vector>
#include "graphics/gi/materials/OdGiMappingIterator.h"

namespace
{
namespace mappingIteratorTestFile
{
// Walks small vertex lists with the simple, poly, triangle and shell iterators and compares the
// indices, faces and normals they report. walk() runs an iterator from start() to isDone() and
// records a Visit at each stop, and indicesOf() strips the faces for tests that compare order
// only. The iterators work on the caller's arrays, so results are compared by address as well as
// by index. The face number comes from a reader function, because the derived iterators name it
// differently.
struct Visit
{
  OdInt32 index;
  OdInt32 face;
};

// Rewinds with start() first, so an iterator that has already reached its end can be passed. The
// position is read before next() moves on, and the iterator is left at its end.
std::vector<Visit> walk(OdGiMappingIterator& it, OdInt32 (*face)(const OdGiMappingIterator&))
{
  std::vector<Visit> visits;
  for (it.start(); !it.isDone(); it.next()) visits.push_back({it.vertexIndex(), face(it)});
  return visits;
}

std::vector<OdInt32> indicesOf(const std::vector<Visit>& visits)
{
  std::vector<OdInt32> indices;
  for (const Visit& v : visits) indices.push_back(v.index);
  return indices;
}

// Fills the face with -1 where only the order of indices matters.
OdInt32 noFace(const OdGiMappingIterator&) { return -1; }

// The cast is unchecked, so this may be passed to walk() only together with a shell iterator.
OdInt32 shellFace(const OdGiMappingIterator& it) { return static_cast<const OdGiMappingIteratorShell&>(it).face(); }

TEST(MappingIterator, EachListKindVisitsItsVerticesWithTheirFaces)
{
  OdGePoint3d vertices[6];
  OdGePoint2d outputs[6];
  for (int i = 0; i < 6; ++i) vertices[i] = OdGePoint3d(i, 0, 0);

  OdGiMappingIteratorSimple simple(3, vertices, outputs);
  EXPECT_FALSE(simple.tracksFaces());
  // A new iterator already stands on its first vertex without start(). The result of next() tells
  // whether a vertex is left: with three vertices, two calls give true and the third gives false.
  EXPECT_TRUE(simple.next());
  EXPECT_TRUE(simple.next());
  EXPECT_FALSE(simple.next());
  EXPECT_TRUE(simple.isDone());
  EXPECT_EQ(std::vector<OdInt32>({0, 1, 2}), indicesOf(walk(simple, noFace)));
  simple.start();
  simple.next();
  EXPECT_EQ(&vertices[1], simple.vertex());
  EXPECT_EQ(&outputs[1], simple.texCoord());
  EXPECT_EQ(3, simple.vertexCount());

  const OdInt32 polyIndices[] = {4, 2, 5};
  // Here all three numbers are indices. Unlike a shell list, there is no leading count, so the 4
  // is a vertex.
  OdGiMappingIteratorPoly poly(vertices, outputs, 3, polyIndices);
  EXPECT_EQ(std::vector<OdInt32>({4, 2, 5}), indicesOf(walk(poly, noFace)));
  poly.start();
  EXPECT_EQ(&vertices[4], poly.vertex());
  // The output is found by the index 4 and not by the position 0, so a coordinate lands in the
  // slot that matches its vertex.
  EXPECT_EQ(&outputs[4], poly.texCoord());

  const OdInt32 triIndices[] = {0, 1, 2, 3, 4, 5};
  OdGiMappingIteratorTri tri(vertices, outputs, 6, triIndices);
  EXPECT_TRUE(tri.tracksFaces());
  EXPECT_EQ(6, tri.vertexCount());
  const auto triFaces = walk(tri, [](const OdGiMappingIterator& it) {
    return static_cast<const OdGiMappingIteratorTri&>(it).triangle();
  });
  ASSERT_EQ(6u, triFaces.size());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i / 3, triFaces[i].face) << i;
  tri.start();
  // Three steps reach the first corner of triangle 1, so the step back has to restore the triangle
  // number along with the index.
  for (int i = 0; i < 3; ++i) tri.next();
  tri.previous();
  EXPECT_EQ(2, tri.vertexIndex());
  EXPECT_EQ(0, tri.triangle());

  const OdInt32 shellList[] = {3, 0, 1, 2, -3, 3, 4, 5};
  // The length 8 includes the two counts, which leaves 6 vertices. The hole loop, marked by its
  // negative count, gets a face number of its own, 1.
  OdGiMappingIteratorShell shell(vertices, outputs, 8, shellList);
  EXPECT_TRUE(shell.tracksFaces());
  EXPECT_EQ(6, shell.vertexCount());
  const auto shellFaces = walk(shell, shellFace);
  ASSERT_EQ(6u, shellFaces.size());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(i, shellFaces[i].index);
    EXPECT_EQ(i / 3, shellFaces[i].face) << i;
  }
  // Back over the hole loop's count onto the first loop's last index, and back from the end.
  shell.start();
  for (int i = 0; i < 3; ++i) shell.next();
  EXPECT_EQ(3, shell.vertexIndex());
  shell.previous();
  EXPECT_EQ(2, shell.vertexIndex());
  EXPECT_EQ(0, shell.face());
  shell.next();
  EXPECT_EQ(3, shell.vertexIndex());
  EXPECT_EQ(1, shell.face());
  while (!shell.isDone()) shell.next();
  shell.previous();
  EXPECT_EQ(5, shell.vertexIndex());
  EXPECT_EQ(1, shell.face());
  shell.start();
  // Stepping back from the first vertex stays there.
  shell.previous();
  EXPECT_EQ(0, shell.vertexIndex());

  // Loops without indices count as faces; a count beyond the list ends it.
  const OdInt32 oddList[] = {0, 2, 1, 3, 5, 4};
  // Traced through the list: count 0 makes face 0 with no visits, count 2 makes face 1 with
  // vertices 1 and 3, and count 5 makes face 2, where only vertex 4 is left to read.
  OdGiMappingIteratorShell odd(vertices, outputs, 6, oddList);
  const auto oddFaces = walk(odd, shellFace);
  ASSERT_EQ(3u, oddFaces.size());
  EXPECT_EQ(std::vector<OdInt32>({1, 3, 4}), indicesOf(oddFaces));
  EXPECT_EQ(1, oddFaces[0].face);
  EXPECT_EQ(2, oddFaces[2].face);
  EXPECT_EQ(3, odd.vertexCount());
  OdGiMappingIteratorShell empty(vertices, outputs, 0, nullptr);
  EXPECT_TRUE(empty.isDone());
  EXPECT_EQ(nullptr, empty.vertex());
  EXPECT_EQ(0, empty.vertexCount());

  // Re-aimed at another list, an iterator starts over it.
  const OdInt32 otherList[] = {2, 5, 4};
  // The first number is the vertex count and the 3 is the list length: one loop of two indices.
  shell.reset(6, vertices, outputs, 3, otherList);
  EXPECT_EQ(std::vector<OdInt32>({5, 4}), indicesOf(walk(shell, noFace)));
  simple.reset(2, vertices, outputs, 0, nullptr);
  EXPECT_EQ(std::vector<OdInt32>({0, 1}), indicesOf(walk(simple, noFace)));
  tri.reset(6, vertices, outputs, 3, polyIndices);
  EXPECT_EQ(std::vector<OdInt32>({4, 2, 5}), indicesOf(walk(tri, noFace)));
}

TEST(MappingIterator, TheVertexNormalWinsOverTheFaceAndTheSingleNormal)
{
  OdGePoint3d vertices[6];
  OdGePoint2d outputs[6];
  const OdGeVector3d single(0, 0, 1);
  const OdGeVector3d faceNormals[] = {OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)};
  // Left without values, since normals are compared by address only.
  OdGeVector3d vertexNormals[6];
  const OdInt32 indices[] = {0, 1, 2, 3, 4, 5};
  const OdInt32 shellList[] = {3, 0, 1, 2, -3, 3, 4, 5};
  OdGiMappingIteratorSimple simple(6, vertices, outputs);
  OdGiMappingIteratorPoly poly(vertices, outputs, 6, indices);
  OdGiMappingIteratorTri tri(vertices, outputs, 6, indices);
  OdGiMappingIteratorShell shell(vertices, outputs, 8, shellList);
  const struct
  {
    OdGiMappingIterator* it;
    bool perFace;
  } cases[] = {{&simple, false}, {&poly, false}, {&tri, true}, {&shell, true}};
  for (const auto& c : cases) {
    // With no vertex normals, the triangle and shell iterators pick the normal of the current
    // face. The simple and poly iterators track no faces and fall back to the single one.
    c.it->setNormals(&single, faceNormals, nullptr);
    // Counts visits. Both face lists hold triangles, so position / 3 is the face: visits 0 to 2
    // give 0 and visits 3 to 5 give 1.
    int position = 0;
    for (c.it->start(); !c.it->isDone(); c.it->next(), ++position)
      EXPECT_EQ(c.perFace ? &faceNormals[position / 3] : &single, c.it->normal()) << position;
    c.it->setNormals(&single, faceNormals, vertexNormals);
    for (c.it->start(); !c.it->isDone(); c.it->next())
      EXPECT_EQ(&vertexNormals[c.it->vertexIndex()], c.it->normal());
    c.it->setNormals(nullptr, nullptr, nullptr);
    c.it->start();
    // With no normals set the result is null, so a caller has to test it before use.
    EXPECT_EQ(nullptr, c.it->normal());
  }
}
} // namespace mappingIteratorTestFile
} // namespace
