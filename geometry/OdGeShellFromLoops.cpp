// The nesting tree of loops and its face list.
#include "geometry/OdGeShellFromLoops.h"
#include "geometry/OdGePolygon2d.h"
#include <memory>
#include <vector>

namespace
{
struct ShellNode
{
  OdArray<OdInt32> indices;
  std::vector<std::unique_ptr<ShellNode>> children;
};
typedef std::vector<std::unique_ptr<ShellNode>> Level;

// 1: the new loop lies inside the existing one; 2: the existing one inside the new one; 0:
// neither. Decided by the first vertex not on the other loop's boundary.
int loopContainment(const OdGePoint2dArray& v, const ShellNode& e, const ShellNode& n, const OdGeTolerance& tol)
{
  for (OdUInt32 i = 0; i < e.indices.length(); ++i) {
    const int r = odGePointInIndexedPolygon2d(v[OdUInt32(e.indices[i])], n.indices, v, tol);
    if (r == 1) return 2;
    if (r == 0) break;
  }
  for (OdUInt32 i = 0; i < n.indices.length(); ++i) {
    const int r = odGePointInIndexedPolygon2d(v[OdUInt32(n.indices[i])], e.indices, v, tol);
    if (r == 1) return 1;
    if (r == 0) return 0;
  }
  return 0;
}

void insertShellNode(const OdGePoint2dArray& v, Level* level, std::unique_ptr<ShellNode> node, const OdGeTolerance& tol)
{
  for (;;) {
    Level collected;
    bool descended = false;
    for (size_t i = level->size(); i-- > 0;) {
      const int c = loopContainment(v, *(*level)[i], *node, tol);
      if (c == 1) {
        // Loops collected so far (only when loops cross each other) go back where they were.
        for (auto& k : collected) level->push_back(std::move(k));
        level = &(*level)[i]->children;
        descended = true;
        break;
      }
      if (c == 2) {
        collected.push_back(std::move((*level)[i]));
        level->erase(level->begin() + std::ptrdiff_t(i));
      }
    }
    if (descended) continue;
    node->children = std::move(collected);
    level->push_back(std::move(node));
    return;
  }
}

void appendRecord(OdArray<OdInt32>& faces, const ShellNode& n, bool hole)
{
  const OdInt32 m = OdInt32(n.indices.length());
  faces.append(hole ? -m : m);
  faces.append(n.indices);
}
}  // namespace

OdInt32 buildShellFromLoops(const OdArray<OdGePoint2dArray>& loops, OdInt16 style, OdGePoint2dArray& vertices,
                            OdArray<OdInt32>& faces, const OdGeTolerance& tol)
{
  vertices.clear();
  faces.clear();
  Level roots;
  for (OdUInt32 l = 0; l < loops.length(); ++l) {
    const OdGePoint2dArray& loop = loops[l];
    std::unique_ptr<ShellNode> node(new ShellNode);
    if (vertices.physicalLength() < vertices.length() + loop.length())
      vertices.setPhysicalLength(vertices.length() + loop.length());
    node->indices.reserve(loop.length());
    for (OdUInt32 i = 0; i < loop.length(); ++i) {
      vertices.append(loop[i]);
      node->indices.append(OdInt32(vertices.length() - 1));
    }
    insertShellNode(vertices, &roots, std::move(node), tol);
  }
  // Faces in queue order; each face's holes right after it, the islands inside the holes
  // queued behind.
  std::vector<ShellNode*> queue;
  for (auto& r : roots) queue.push_back(r.get());
  std::vector<ShellNode*> holes;
  size_t q = 0;
  for (;;) {
    for (ShellNode* h : holes) {
      appendRecord(faces, *h, true);
      if (style != 1)
        for (auto& c : h->children) queue.push_back(c.get());
    }
    holes.clear();
    if (q == queue.size()) break;
    ShellNode* f = queue[q++];
    appendRecord(faces, *f, false);
    if (style != 2)
      for (auto& c : f->children) holes.push_back(c.get());
  }
  return 0;
}
