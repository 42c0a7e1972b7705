// OdSiSpatialIndex: the space-partition tree.
#include "graphics/gs/OdSiSpatialIndex.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE(OdSiSpatialIndex, OdRxObject);

namespace
{
double coord(const OdGePoint3d& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
void setCoord(OdGePoint3d& p, int axis, double v) { (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v; }
bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

namespace OdSi
{
// The tolerance widens the box on every side: with a box of 0 to 10 and a tolerance of 0.1,
// extents from -0.05 to 10.05 still count as inside. z is compared even for a planar caller.
bool Extent3d::contains(const OdGeExtents3d& e, bool, const OdGeTolerance& tol) const
{
  const double t = tol.equalPoint();
  const OdGePoint3d &lo = minPoint(), &hi = maxPoint(), &elo = e.minPoint(), &ehi = e.maxPoint();
  return elo.x + t >= lo.x && elo.y + t >= lo.y && elo.z + t >= lo.z && ehi.x - t <= hi.x && ehi.y - t <= hi.y &&
         ehi.z - t <= hi.z;
}

// Boxes that merely touch, or lie no further apart than the tolerance, intersect. The planar form
// leaves z out altogether.
bool Extent3d::intersects(const OdGeExtents3d& e, bool planar, const OdGeTolerance& tol) const
{
  const double t = tol.equalPoint();
  const OdGePoint3d &lo = minPoint(), &hi = maxPoint(), &elo = e.minPoint(), &ehi = e.maxPoint();
  if (planar) return !(hi.x + t < elo.x || hi.y + t < elo.y || ehi.x + t < lo.x || ehi.y + t < lo.y);
  for (int a = 0; a < 3; ++a)
    if (coord(elo, a) - t > coord(hi, a) || coord(ehi, a) + t < coord(lo, a)) return false;
  return true;
}

// The minimum corner stays put and the sides grow to the longest one: (0,0,0)-(4,2,1) becomes
// (0,0,0)-(4,4,4), or (0,0,0)-(4,4,1) when planar. Invalid and point-sized boxes are left alone,
// having no side to copy.
void Extent3d::makeCubic(bool planar)
{
  OdGePoint3d lo = minPoint(), hi = maxPoint();
  if (!isValidExtents() || lo.distanceTo(hi) <= 1e-10) return;
  double s = std::max(hi.x - lo.x, hi.y - lo.y);
  if (!planar) s = std::max(s, hi.z - lo.z);
  hi.x = lo.x + s;
  hi.y = lo.y + s;
  if (!planar) hi.z = lo.z + s;
  set(lo, hi);
}
}  // namespace OdSi

namespace
{
// A node has both children or neither, which is why isLeaf looks at lo alone. An inner node keeps
// the entities that cross its mid-plane. The entities are not owned, and the node does not store
// its box.
struct Node
{
  Node* lo = nullptr;
  Node* hi = nullptr;
  std::vector<OdSiEntity*> entities;
  bool isLeaf() const { return lo == nullptr; }
  bool isEmptyLeaf() const { return isLeaf() && entities.empty(); }
};

// Uses its own stack instead of recursion because growth can put thousands of levels above the
// first root. Null children are pushed too and skipped when popped.
void deleteTree(Node* root)
{
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n) continue;
    stack.push_back(n->lo);
    stack.push_back(n->hi);
    delete n;
  }
}

// A node's box from its parent's: halved at the mid-plane of the parent's axis.
OdGeExtents3d half(const OdGeExtents3d& box, int axis, bool high)
{
  OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  // The same mid-plane as in classify and shrink; the three must agree, or an entity would be
  // looked for in a half it was not put in. For x from 0 to 8 the halves are 0 to 4 and 4 to 8.
  const double mid = (coord(lo, axis) + coord(hi, axis)) / 2.0;
  if (high)
    setCoord(lo, axis, mid);
  else
    setCoord(hi, axis, mid);
  return OdGeExtents3d(lo, hi);
}

// The growth of the tree to take in an entity far outside it is bounded: a box doubles at
// each step, so this covers any finite coordinate from any start.
const int kMaxGrowth = 6400;

// A binary tree that halves space along x, y and, unless planar, z in turn. Inserted entities
// first wait in m_pending while m_box grows around them; the first call that needs the tree runs
// build, which fixes the box and places them. Only the root's box and axis are stored, and every
// walk derives the others on its way down, so m_root, m_box and m_rootAxis must change together.
// Entities are held by plain pointer and must be removed before they die.
class IndexImpl : public OdSiSpatialIndex
{
public:
  IndexImpl(bool planar, int maxDepth, int maxNodeEntities, double tolerance)
      : m_maxDepth(maxDepth), m_maxNodeEntities(maxNodeEntities), m_planar(planar)
  {
    m_tol.m_vector = m_tol.m_point = tolerance;
    m_root = new Node;
    m_pending.reserve(1000);
  }
  ~IndexImpl() override { deleteTree(m_root); }

  // Duplicates are not looked for: an entity inserted twice is stored twice.
  void insert(OdSiEntity* entity) override
  {
    if (!entity) return;
    OdGeExtents3d e;
    if (!extentsOf(entity, e)) {
      m_noExtents.push_back(entity);
    } else if (m_pendingMode) {
      // build swaps the reserved storage away, so the first insert after a clear reserves it
      // again.
      if (m_pending.empty()) m_pending.reserve(1000);
      m_pending.push_back(entity);
      m_box.addPoint(e.minPoint());
      m_box.addPoint(e.maxPoint());
    } else {
      place(entity, e);
    }
  }

  // The entity's present extents lead to its likely place first; the whole tree is searched only
  // when that fails.
  bool remove(OdSiEntity* entity) override
  {
    build();
    if (!entity) return false;
    OdGeExtents3d e;
    if (!extentsOf(entity, e)) {
      auto it = std::find(m_noExtents.begin(), m_noExtents.end(), entity);
      if (it != m_noExtents.end()) {
        m_noExtents.erase(it);
        return true;
      }
    } else if (m_box.isValidExtents() && removeByDescent(entity, e)) {
      shrink();
      return true;
    }
    // Not where its present extents put it (they changed, or it could not be placed): it must
    // not stay behind anywhere.
    auto it = std::find(m_noExtents.begin(), m_noExtents.end(), entity);
    if (it != m_noExtents.end()) {
      m_noExtents.erase(it);
    } else if (m_box.isValidExtents() && searchSubtree(m_root, entity)) {
      shrink();
    }
    // False does not mean the entity was absent: the wider search above may just have taken it
    // out.
    return false;
  }

  // The visitor must not insert or remove entities meanwhile, since the walk holds node pointers
  // and iterates over the nodes' own lists.
  void query(const OdSiShape& shape, OdSiVisitor& visitor) override
  {
    build();
    walk([&](Node* node, const OdGeExtents3d& box) {
      ++m_visitedNodes;
      // A false answer keeps walk out of the children, so a box that misses the shape drops its
      // whole subtree.
      if (!shape.intersects(box, m_planar, m_tol)) return false;
      // Once the box lies inside the shape, everything below is reported as completely inside
      // without testing single entities.
      if (shape.contains(box, m_planar, m_tol)) {
        visitAll(node, visitor);
        return false;
      }
      for (OdSiEntity* entity : node->entities) {
        ++m_testedEntities;
        OdGeExtents3d e;
        // An entity that can no longer give its extents is reported rather than lost.
        if (!extentsOf(entity, e) || shape.intersects(e, m_planar, m_tol)) visitor.visit(entity, false);
      }
      return true;
    });
    // These have no place in the tree, so every query reports them, whatever its shape.
    for (OdSiEntity* entity : m_noExtents) visitor.visit(entity, false);
  }

  void clear() override
  {
    deleteTree(m_root);
    // A new root is made at once because the other methods use m_root without a null test.
    m_root = new Node;
    m_rootAxis = 0;
    m_box = OdSi::Extent3d();
    m_noExtents.clear();
    m_pendingMode = true;
    // The pending entities gave the box its size; they are still to be placed.
    for (OdSiEntity* entity : m_pending) {
      OdGeExtents3d e;
      if (extentsOf(entity, e)) {
        m_box.addPoint(e.minPoint());
        m_box.addPoint(e.maxPoint());
      }
    }
    recomputeTolerance();
  }

  // Applies to later placements only; nodes already split or filled stay as they are.
  void setMaxDepth(OdUInt8 depth) override { m_maxDepth = depth; }
  void setMaxNodeEntities(OdUInt8 count) override { m_maxNodeEntities = count; }
  bool extents(OdGeExtents3d& extents) override
  {
    build();
    if (!m_box.isValidExtents()) return false;
    // This is the root's box, made cubic and perhaps grown, so it can be much larger than the
    // entities. Those in m_noExtents have no part in it.
    extents = m_box;
    return true;
  }
  int maxDepth() const override { return m_maxDepth; }
  int maxNodeEntities() const override { return m_maxNodeEntities; }
  const OdGeTolerance& tolerance() override
  {
    // The working tolerance depends on the size of the box, which is final only after the build.
    build();
    return m_tol;
  }

  void occupiedExtents(OdGeExtents3d& extents) override
  {
    build();
    walk([&](Node* node, const OdGeExtents3d& box) {
      // An empty node is passed through to its children. The first node with entities adds its
      // whole box and ends the descent, since the boxes below lie within it. The caller's extents
      // are added to, not reset.
      if (node->entities.empty()) return true;
      extents.addExt(box);
      return false;
    });
  }
  OdUInt64 visitedNodes() const override { return m_visitedNodes; }
  OdUInt64 testedEntities() const override { return m_testedEntities; }
  void resetCounters() override { m_visitedNodes = m_testedEntities = 0; }

private:
  // Visits the nodes from the root, each with its box, node first, then its low and high
  // subtrees; a node's children are entered when the callback answers true.
  template <class Fn>
  void walk(Fn&& fn)
  {
    // Without a valid box nothing has been placed in the tree.
    if (!m_box.isValidExtents()) return;
    struct Item
    {
      Node* node;
      OdGeExtents3d box;
      int axis;
    };
    std::vector<Item> stack{{m_root, m_box, m_rootAxis}};
    while (!stack.empty()) {
      // Copied, not referenced, because the pop and the pushes below would invalidate a reference
      // into the stack.
      const Item item = stack.back();
      stack.pop_back();
      if (!fn(item.node, item.box) || item.node->isLeaf()) continue;
      const int next = nextAxis(item.axis);
      // The high half goes on first so that the low half is popped first.
      stack.push_back({item.node->hi, half(item.box, item.axis, true), next});
      stack.push_back({item.node->lo, half(item.box, item.axis, false), next});
    }
  }

  // The axes run 0, 1, 2, 0 or, when planar, 0, 1, 0. previousAxis is the exact inverse, which
  // lets grow put a level on top without changing the axis of any node below.
  int nextAxis(int axis) const { return axis + 1 > (m_planar ? 1 : 2) ? 0 : axis + 1; }
  int previousAxis(int axis) const { return axis == 0 ? (m_planar ? 1 : 2) : axis - 1; }

  // A failing or non-finite answer counts as no extents.
  static bool extentsOf(OdSiEntity* entity, OdGeExtents3d& e)
  {
    try {
      if (!entity->extents(e)) return false;
    } catch (...) {
      return false;
    }
    return e.isValidExtents() && finite(e.minPoint()) && finite(e.maxPoint());
  }

  void recomputeTolerance()
  {
    if (!m_box.isValidExtents()) {
      m_tol.m_point = m_tol.m_vector;
      return;
    }
    const OdGePoint3d &lo = m_box.minPoint(), &hi = m_box.maxPoint();
    // The high corner needs no fabs: a negative high coordinate has a low one at least as large in
    // magnitude. With a factor of 1e-10 and a largest coordinate of 1000 the tolerance becomes
    // 1e-7.
    const double m = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), hi.x, hi.y, hi.z});
    m_tol.m_point = m_tol.m_vector * m;
  }

  // -1 low side, 1 high side, 0 the node itself.
  int classify(const OdGeExtents3d& e, const OdGeExtents3d& box, int axis) const
  {
    // For a box from 0 to 8 the plane is at 4: extents 5 to 6 go high, 1 to 3 go low and 3 to 5
    // stay. Extents that reach the plane within the tolerance stay as well.
    const double mid = (coord(box.minPoint(), axis) + coord(box.maxPoint(), axis)) / 2.0;
    if (coord(e.minPoint(), axis) > mid + m_tol.m_point) return 1;
    if (coord(e.maxPoint(), axis) < mid - m_tol.m_point) return -1;
    return 0;
  }

  // Placing waits until all pending extents are known, so the tree starts from a box that fits
  // them instead of growing one entity at a time.
  void build()
  {
    if (!m_pendingMode) return;
    m_box.makeCubic(m_planar);
    m_pendingMode = false;
    recomputeTolerance();
    if (m_box.isValidExtents()) {
      OdGePoint3d lo = m_box.minPoint(), hi = m_box.maxPoint();
      // An axis without width could be neither halved nor doubled, so half the diagonal is added
      // on both sides. In a planar index, a vertical line of height 10 at x = 2 gets x from -3 to
      // 7. A single point has no diagonal and stays a point, which place deals with.
      const double diagonal = lo.distanceTo(hi);
      for (int a = 0; a <= (m_planar ? 1 : 2); ++a)
        if (coord(hi, a) - coord(lo, a) <= m_tol.m_point) {
          setCoord(lo, a, coord(lo, a) - diagonal / 2.0);
          setCoord(hi, a, coord(hi, a) + diagonal / 2.0);
        }
      m_box.set(lo, hi);
      recomputeTolerance();
    }
    std::vector<OdSiEntity*> pending;
    // Extents are asked for again here, and an entity that now fails to give them moves to
    // m_noExtents.
    pending.swap(m_pending);
    for (OdSiEntity* entity : pending) {
      OdGeExtents3d e;
      if (extentsOf(entity, e))
        place(entity, e);
      else
        m_noExtents.push_back(entity);
    }
  }

  void place(OdSiEntity* entity, const OdGeExtents3d& e)
  {
    if (!m_box.isValidExtents()) {
      m_box = OdSi::Extent3d(e);
      m_box.makeCubic(m_planar);
      recomputeTolerance();
    } else {
      const OdGePoint3d &lo = m_box.minPoint(), &hi = m_box.maxPoint();
      // A point-sized box has no size to double, so it is stretched over the entity directly
      // before growth is tried.
      if (hi.x - lo.x <= m_tol.m_point && hi.y - lo.y <= m_tol.m_point && hi.z - lo.z <= m_tol.m_point) {
        m_box.addExt(e);
        m_box.makeCubic(m_planar);
        recomputeTolerance();
      }
      if (m_planar) {
        // z is not partitioned: the box only has to span it.
        OdGePoint3d a = m_box.minPoint(), b = m_box.maxPoint();
        // contains compares z even in a planar index, while grow changes only x and y there;
        // without this step the loop below could not succeed for an entity outside the box in z.
        a.z = std::min(a.z, e.minPoint().z);
        b.z = std::max(b.z, e.maxPoint().z);
        m_box.set(a, b);
      }
      int steps = 0;
      while (!m_box.contains(e, m_planar, m_tol)) {
        if (++steps > kMaxGrowth || !grow(e)) {
          // An entity that growth cannot reach is kept outside the tree, where queries still
          // report it.
          m_noExtents.push_back(entity);
          return;
        }
      }
    }
    descend(m_root, m_box, m_rootAxis, 0, entity, e);
  }

  // One level above the root, on the next growth axis, towards the entity.
  bool grow(const OdGeExtents3d& e)
  {
    const int axis = previousAxis(m_rootAxis);
    OdGePoint3d lo = m_box.minPoint(), hi = m_box.maxPoint();
    const double size = coord(hi, axis) - coord(lo, axis);
    // Refuses a zero or NaN size and one whose double would overflow, before anything is changed.
    if (!(size > 0.0) || !std::isfinite(size * 2.0)) return false;
    Node* root = new Node;
    if (coord(hi, axis) < coord(e.maxPoint(), axis)) {
      root->lo = m_root;
      root->hi = new Node;
      setCoord(hi, axis, coord(hi, axis) + size);
    } else {
      root->hi = m_root;
      root->lo = new Node;
      setCoord(lo, axis, coord(lo, axis) - size);
    }
    m_root = root;
    m_box.set(lo, hi);
    m_rootAxis = axis;
    recomputeTolerance();
    return true;
  }

  void descend(Node* n, OdGeExtents3d box, int axis, int depth, OdSiEntity* entity, const OdGeExtents3d& e)
  {
    for (;;) {
      // A full leaf at the depth limit still accepts entities, so the count limit gives way to the
      // depth limit.
      if (n->isLeaf() && (int(n->entities.size()) < m_maxNodeEntities || depth >= m_maxDepth)) {
        n->entities.push_back(entity);
        return;
      }
      const int side = classify(e, box, axis);
      // An entity crossing the mid-plane fits neither half and stays here, even in a full leaf,
      // which is not split for it.
      if (side == 0) {
        n->entities.push_back(entity);
        return;
      }
      if (n->isLeaf()) split(n, box, axis, depth);
      n = side > 0 ? n->hi : n->lo;
      box = half(box, axis, side > 0);
      axis = nextAxis(axis);
      ++depth;
    }
  }

  // Called on a full leaf. The new children make it an inner node, and its entities are then dealt
  // out again; descend may split a child in turn, one level deeper, until the depth limit stops
  // it.
  void split(Node* n, const OdGeExtents3d& box, int axis, int depth)
  {
    n->lo = new Node;
    n->hi = new Node;
    std::vector<OdSiEntity*> held;
    // The list is taken out first because entities that stay are pushed back into n->entities
    // during the loop.
    held.swap(n->entities);
    for (OdSiEntity* entity : held) {
      OdGeExtents3d e;
      // Without extents no side can be chosen, so the entity stays on this node.
      const int side = extentsOf(entity, e) ? classify(e, box, axis) : 0;
      if (side == 0)
        n->entities.push_back(entity);
      else
        descend(side > 0 ? n->hi : n->lo, half(box, axis, side > 0), nextAxis(axis), depth + 1, entity, e);
    }
  }

  // Undoes a split once both halves are empty leaves. The node may still hold entities of its own
  // and becomes an ordinary leaf with them.
  static void collapse(Node* n)
  {
    if (!n->isLeaf() && n->lo->isEmptyLeaf() && n->hi->isEmptyLeaf()) {
      delete n->lo;
      delete n->hi;
      n->lo = n->hi = nullptr;
    }
  }

  bool removeFromList(Node* n, OdSiEntity* entity)
  {
    auto it = std::find(n->entities.begin(), n->entities.end(), entity);
    if (it == n->entities.end()) return false;
    n->entities.erase(it);
    return true;
  }

  // The node's own list, then its low and high subtrees.
  bool searchSubtree(Node* n, OdSiEntity* entity)
  {
    if (removeFromList(n, entity)) return true;
    if (n->isLeaf()) return false;
    // The high side is searched only if the low side fails, and the nodes on the way back up are
    // folded from the bottom.
    const bool found = searchSubtree(n->lo, entity) || searchSubtree(n->hi, entity);
    if (found) collapse(n);
    return found;
  }

  bool removeByDescent(OdSiEntity* entity, const OdGeExtents3d& e)
  {
    std::vector<Node*> path;
    Node* n = m_root;
    OdGeExtents3d box = m_box;
    int axis = m_rootAxis;
    bool found = false;
    for (;;) {
      if (n->isLeaf()) {
        found = removeFromList(n, entity);
        break;
      }
      const int side = classify(e, box, axis);
      if (side == 0) {
        // The whole subtree is searched, not just this node's list: the tolerance changes with the
        // box, so an entity now counted as crossing the plane may earlier have been placed lower
        // down.
        found = searchSubtree(n, entity);
        break;
      }
      path.push_back(n);
      n = side > 0 ? n->hi : n->lo;
      box = half(box, axis, side > 0);
      axis = nextAxis(axis);
    }
    // Runs from the deepest node upwards, since folding a child into an empty leaf can make its
    // parent foldable too.
    for (auto it = path.rbegin(); it != path.rend(); ++it) collapse(*it);
    return found;
  }

  // Drops empty halves above the entities.
  void shrink()
  {
    // The reverse of grow: while the root holds nothing itself and exactly one half is an empty
    // leaf, the other half becomes the root. With x from 0 to 16 and the high half empty, the box
    // goes back to 0 to 8.
    while (m_root->entities.empty() && !m_root->isLeaf()) {
      Node* keep = nullptr;
      bool droppedHigh = false;
      if (m_root->lo->isEmptyLeaf() && !m_root->hi->isEmptyLeaf()) {
        keep = m_root->hi;
      } else if (m_root->hi->isEmptyLeaf() && !m_root->lo->isEmptyLeaf()) {
        keep = m_root->lo;
        droppedHigh = true;
      } else {
        break;
      }
      const int axis = m_rootAxis;
      OdGePoint3d lo = m_box.minPoint(), hi = m_box.maxPoint();
      const double mid = (coord(lo, axis) + coord(hi, axis)) / 2.0;
      if (droppedHigh)
        setCoord(hi, axis, mid);
      else
        setCoord(lo, axis, mid);
      m_box.set(lo, hi);
      delete (droppedHigh ? m_root->hi : m_root->lo);
      delete m_root;
      m_root = keep;
      // The kept half was already divided on the following axis, so the root axis moves on with
      // it.
      m_rootAxis = nextAxis(axis);
      recomputeTolerance();
    }
    // With the last entity gone the box is dropped as well, so the next insert starts from its own
    // extents instead of an old region.
    if (m_root->isEmptyLeaf()) {
      m_box = OdSi::Extent3d();
      m_rootAxis = 0;
      recomputeTolerance();
    }
  }

  // Needs no boxes, as the caller has established that the whole subtree lies inside the shape.
  void visitAll(Node* n, OdSiVisitor& visitor)
  {
    std::vector<Node*> stack{n};
    while (!stack.empty()) {
      Node* m = stack.back();
      stack.pop_back();
      ++m_visitedNodes;
      for (OdSiEntity* entity : m->entities) visitor.visit(entity, true);
      if (!m->isLeaf()) {
        stack.push_back(m->hi);
        stack.push_back(m->lo);
      }
    }
  }

  int m_maxDepth;
  int m_maxNodeEntities;
  bool m_planar;
  OdGeTolerance m_tol;   // m_vector: the factor; m_point: the working tolerance
  // Covers the pending entities before the build and is the root's box afterwards; invalid while
  // there is nothing to cover.
  OdSi::Extent3d m_box;
  Node* m_root;
  std::vector<OdSiEntity*> m_noExtents;
  int m_rootAxis = 0;
  std::vector<OdSiEntity*> m_pending;
  bool m_pendingMode = true;
  OdUInt64 m_visitedNodes = 0;
  OdUInt64 m_testedEntities = 0;
};
}  // namespace

OdSiSpatialIndexPtr OdSiSpatialIndex::createObject(bool planar, int maxDepth, int maxNodeEntities, double tolerance)
{
  // The masks keep both limits within 0 to 255, the range of the OdUInt8 setters; 300 would become
  // 44.
  return OdSiSpatialIndexPtr(
      new OdRxObjectImpl<IndexImpl>(planar, maxDepth & 0xFF, maxNodeEntities & 0xFF, tolerance), kOdRxObjAttach);
}

const OdSiOverallSpace& odSiOverallSpace()
{
  // Built on the first call and then shared by all callers, so the reference stays valid between
  // calls.
  static const OdSiOverallSpace everything;
  return everything;
}

const OdSiNoSpace& odSiNoSpace()
{
  static const OdSiNoSpace nothing;
  return nothing;
}
