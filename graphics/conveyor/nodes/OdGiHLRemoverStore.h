// The stores of the hidden-line remover: paged arrays whose elements never move (triangles
// point into stored vertex copies, the index points at stored triangles), the shared traits
// records, and the box tree through which a segment finds the triangles that may cover it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "runtime/OdError.h"

namespace OdGiHlr
{
// A chain of pages of Capacity elements each. Appending never moves an element; shrinking keeps
// the pages for reuse.
template <class T, OdUInt32 Capacity>
class PagedArray
{
public:
  struct Page
  {
    Page* next = nullptr;
    Page* prev = nullptr;
    OdUInt32 used = 0;
    alignas(T) unsigned char storage[sizeof(T) * Capacity];
    T* at(OdUInt32 i) { return reinterpret_cast<T*>(storage) + i; }
  };
  // A position: page and index in it.
  struct Cursor
  {
    Page* page = nullptr;
    OdUInt32 index = 0;
    bool operator==(const Cursor& other) const { return page == other.page && index == other.index; }
    bool operator!=(const Cursor& other) const { return !(*this == other); }
  };

  PagedArray() = default;
  PagedArray(const PagedArray&) = delete;
  PagedArray& operator=(const PagedArray&) = delete;
  ~PagedArray() { clear(); }

  OdUInt32 size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  OdUInt32 pageCount() const { return m_pageCount; }
  static OdUInt32 pageCapacity() { return Capacity; }
  Page* firstPage() const { return m_first; }
  Page* endPage() const { return m_end; }

  void resize(OdUInt32 n)
  {
    while (m_count < n) {
      if (!m_end) {
        m_first = m_end = newPage(nullptr);
      } else if (m_end->used == Capacity) {
        if (!m_end->next) m_end->next = newPage(m_end);
        m_end = m_end->next;
      }
      const OdUInt32 room = std::min(Capacity - m_end->used, n - m_count);
      for (OdUInt32 k = 0; k < room; ++k) {
        new (m_end->at(m_end->used)) T();
        ++m_end->used;
        ++m_count;
      }
    }
    while (m_count > n) {
      if (m_end->used == 0) {
        m_end = m_end->prev;
        continue;
      }
      --m_end->used;
      m_end->at(m_end->used)->~T();
      --m_count;
      if (m_end->used == 0 && m_end->prev) m_end = m_end->prev;
    }
  }
  T& append()
  {
    resize(m_count + 1);
    return *m_end->at(m_end->used - 1);
  }
  T& last()
  {
    if (!m_count) throw OdError(eInvalidIndex);
    return *m_end->at(m_end->used - 1);
  }
  void clear()
  {
    for (Page* p = m_first; p;) {
      for (OdUInt32 i = 0; i < p->used; ++i) p->at(i)->~T();
      Page* next = p->next;
      delete p;
      p = next;
    }
    m_first = m_end = nullptr;
    m_pageCount = m_count = 0;
  }

  Cursor begin() const { return Cursor{m_first, 0}; }
  // The position after the last element.
  Cursor end() const { return m_end ? Cursor{m_end, m_end->used} : Cursor{}; }
  // The element under the cursor; OdError eInvalidIndex past the page's elements in use.
  static T& at(const Cursor& c)
  {
    if (!c.page || c.index >= c.page->used) throw OdError(eInvalidIndex);
    return *c.page->at(c.index);
  }
  // To the next element (to the next page when this page's elements in use are passed).
  static void advance(Cursor& c)
  {
    ++c.index;
    if (c.index >= c.page->used && c.page->next && c.page->next->used) {
      c.page = c.page->next;
      c.index = 0;
    }
  }

private:
  Page* newPage(Page* prev)
  {
    Page* p = new Page;
    p->prev = prev;
    ++m_pageCount;
    return p;
  }

  Page* m_first = nullptr;
  Page* m_end = nullptr;
  OdUInt32 m_pageCount = 0;
  OdUInt32 m_count = 0;
};

// The traits records, each made once per (marker, colour, lineweight) and kept in order.
class TraitsTable
{
public:
  const OdGiHlrTraits* intern(const OdGiHlrTraits& key)
  {
    auto before = [](const std::unique_ptr<OdGiHlrTraits>& a, const OdGiHlrTraits& b) { return less(*a, b); };
    auto it = std::lower_bound(m_records.begin(), m_records.end(), key, before);
    if (it != m_records.end() && !less(key, **it)) return it->get();
    return m_records.insert(it, std::unique_ptr<OdGiHlrTraits>(new OdGiHlrTraits(key)))->get();
  }
  size_t size() const { return m_records.size(); }
  const OdGiHlrTraits* at(size_t i) const { return m_records[i].get(); }

  static bool less(const OdGiHlrTraits& a, const OdGiHlrTraits& b)
  {
    if (a.marker != b.marker) return a.marker < b.marker;
    if (a.color != b.color) return a.color < b.color;
    return a.lineweight < b.lineweight;
  }

private:
  std::vector<std::unique_ptr<OdGiHlrTraits>> m_records;
};

// What the index holds: something that reports its box.
class Entity
{
public:
  virtual ~Entity() = default;
  // False without extents.
  virtual bool extents(OdGeExtents3d& box) const = 0;
};

// A query shape of the index.
class Shape
{
public:
  virtual ~Shape() = default;
  virtual bool contains(const OdGeExtents3d& box, double tol) const = 0;
  virtual bool intersects(const OdGeExtents3d& box, double tol) const = 0;
};

class Visitor
{
public:
  virtual ~Visitor() = default;
  virtual void visit(Entity* entity, bool completelyInside) = 0;
};

// The box of one segment. A box meets it when it overlaps in x and y and does not lie wholly
// behind it in z (larger z nearer).
class OverLineSeg : public Shape
{
public:
  OdGePoint3d m_min = OdGePoint3d(1e20, 1e20, 1e20);
  OdGePoint3d m_max = OdGePoint3d(-1e20, -1e20, -1e20);

  void set(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    m_min.set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    m_max.set(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
  }
  bool contains(const OdGeExtents3d&, double) const override { return false; }
  bool intersects(const OdGeExtents3d& box, double tol) const override
  {
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    if (lo.x - tol > m_max.x || hi.x + tol < m_min.x) return false;
    if (lo.y - tol > m_max.y || hi.y + tol < m_min.y) return false;
    return !behind(lo, hi, tol);
  }

protected:
  virtual bool behind(const OdGePoint3d&, const OdGePoint3d& hi, double tol) const { return hi.z + tol < m_min.z; }
};

// The same with smaller z nearer.
class OverLineSegZInv : public OverLineSeg
{
protected:
  bool behind(const OdGePoint3d& lo, const OdGePoint3d&, double tol) const override { return lo.z - tol > m_max.z; }
};

// A stored triangle: three vertices where they are stored, and the coordinates that bound it.
struct Triangle : public Entity
{
  const OdGePoint3d* v[3] = {nullptr, nullptr, nullptr};
  const double* lo[3] = {nullptr, nullptr, nullptr};
  const double* hi[3] = {nullptr, nullptr, nullptr};

  void set(const OdGePoint3d* a, const OdGePoint3d* b, const OdGePoint3d* c)
  {
    v[0] = a;
    v[1] = b;
    v[2] = c;
    for (int axis = 0; axis < 3; ++axis) {
      lo[axis] = hi[axis] = coord(a, axis);
      for (const OdGePoint3d* p : {b, c}) {
        if (*coord(p, axis) < *lo[axis]) lo[axis] = coord(p, axis);
        if (*coord(p, axis) > *hi[axis]) hi[axis] = coord(p, axis);
      }
    }
  }
  static const double* coord(const OdGePoint3d* p, int axis) { return axis == 0 ? &p->x : axis == 1 ? &p->y : &p->z; }
  bool extents(OdGeExtents3d& box) const override
  {
    box.set(OdGePoint3d(*lo[0], *lo[1], *lo[2]), OdGePoint3d(*hi[0], *hi[1], *hi[2]));
    return true;
  }
};

// A two-way space partition over entity boxes: nodes halve their box along x, y and z in turn
// and an entity goes to the side that holds the middle of its box; each node knows the box of
// everything below it, so that a query passes over whole subtrees. Entities are collected first
// and the tree is built over all of them at the first query.
class BoxTree
{
public:
  BoxTree(int maxDepth, int maxNodeEntities, double tolerance)
      : m_maxDepth(maxDepth), m_maxNodeEntities(maxNodeEntities), m_factor(tolerance), m_tol(tolerance)
  {
  }
  void insert(Entity* entity)
  {
    Item item{entity, OdGeExtents3d()};
    if (!entity->extents(item.box) || !finite(item.box)) {
      m_unbounded.push_back(entity);
      return;
    }
    m_pending.push_back(item);
    grow(m_overall, item.box);
    m_built = false;
  }
  // False while nothing with extents is held.
  bool extents(OdGeExtents3d& box) const
  {
    if (!m_overall.isValidExtents()) return false;
    box = m_overall;
    return true;
  }
  size_t size() const { return m_pending.size() + m_unbounded.size(); }
  // Builds the tree now, so that queries after it only read and may run on several threads.
  void prepare() { build(); }
  void query(const Shape& shape, Visitor& visitor)
  {
    build();
    if (m_root) visitNode(*m_root, shape, visitor);
    for (Entity* e : m_unbounded) visitor.visit(e, false);
  }

private:
  struct Item
  {
    Entity* entity;
    OdGeExtents3d box;
  };
  struct Node
  {
    std::unique_ptr<Node> low, high;
    std::vector<Item> items;
    OdGeExtents3d bound;   // of every item in the subtree
  };

  static bool finite(const OdGeExtents3d& b)
  {
    for (unsigned a = 0; a < 3; ++a)
      if (!(std::abs(b.minPoint()[a]) < 1e300) || !(std::abs(b.maxPoint()[a]) < 1e300)) return false;
    return true;
  }
  static void grow(OdGeExtents3d& box, const OdGeExtents3d& by)
  {
    if (!box.isValidExtents()) {
      box = by;
      return;
    }
    OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    for (unsigned a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], by.minPoint()[a]);
      hi[a] = std::max(hi[a], by.maxPoint()[a]);
    }
    box.set(lo, hi);
  }
  static bool highSide(const OdGeExtents3d& box, const OdGeExtents3d& cell, unsigned axis)
  {
    return box.minPoint()[axis] + box.maxPoint()[axis] > cell.minPoint()[axis] + cell.maxPoint()[axis];
  }
  static OdGeExtents3d half(const OdGeExtents3d& cell, unsigned axis, bool high)
  {
    OdGePoint3d lo = cell.minPoint(), hi = cell.maxPoint();
    const double mid = (lo[axis] + hi[axis]) / 2.0;
    (high ? lo : hi)[axis] = mid;
    return OdGeExtents3d(lo, hi);
  }
  void build()
  {
    if (m_built) return;
    m_built = true;
    m_root.reset(new Node);
    if (!m_overall.isValidExtents()) return;
    // A cubic root cell, so that halving keeps the cells balanced.
    const OdGePoint3d lo = m_overall.minPoint(), hi = m_overall.maxPoint();
    const double s = std::max(std::max(hi.x - lo.x, hi.y - lo.y), hi.z - lo.z);
    m_tol = m_factor * std::max({std::abs(lo.x), std::abs(lo.y), std::abs(lo.z), std::abs(hi.x), std::abs(hi.y),
                                 std::abs(hi.z), 1.0});
    m_cell.set(lo, lo + OdGeVector3d(s, s, s));
    for (const Item& item : m_pending) place(item);
  }
  void place(const Item& item)
  {
    Node* node = m_root.get();
    OdGeExtents3d cell = m_cell;
    unsigned axis = 0;
    for (int depth = 0;; ++depth) {
      grow(node->bound, item.box);
      if (!node->low) {
        if (int(node->items.size()) < m_maxNodeEntities || depth >= m_maxDepth) break;
        split(*node, cell, axis);
      }
      const bool high = highSide(item.box, cell, axis);
      node = high ? node->high.get() : node->low.get();
      cell = half(cell, axis, high);
      axis = (axis + 1) % 3;
    }
    node->items.push_back(item);
  }
  void split(Node& node, const OdGeExtents3d& cell, unsigned axis)
  {
    node.low.reset(new Node);
    node.high.reset(new Node);
    for (const Item& item : node.items) {
      Node& side = highSide(item.box, cell, axis) ? *node.high : *node.low;
      side.items.push_back(item);
      grow(side.bound, item.box);
    }
    node.items.clear();
    node.items.shrink_to_fit();
  }
  void visitNode(const Node& node, const Shape& shape, Visitor& visitor) const
  {
    if (!node.bound.isValidExtents() || !shape.intersects(node.bound, m_tol)) return;
    for (const Item& item : node.items)
      if (shape.intersects(item.box, m_tol)) visitor.visit(item.entity, false);
    if (!node.low) return;
    visitNode(*node.low, shape, visitor);
    visitNode(*node.high, shape, visitor);
  }

  int m_maxDepth;
  int m_maxNodeEntities;
  double m_factor;
  double m_tol;
  OdGeExtents3d m_overall;   // of every entity
  OdGeExtents3d m_cell;      // the root's cube
  std::unique_ptr<Node> m_root;
  std::vector<Item> m_pending;   // every entity with extents, kept for a rebuild
  std::vector<Entity*> m_unbounded;
  bool m_built = false;
};
}  // namespace OdGiHlr
