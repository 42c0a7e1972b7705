// OdSiSpatialIndex: which entities may lie in a region. A two-way space partition whose nodes
// halve their box along x, y, z in turn; an entity that straddles a node's mid-plane stays in
// that node. Entities inserted before the first query are collected and the tree is built over
// all of them at once; later insertions grow the tree outwards when they fall outside it. The
// index holds plain pointers: an entity must be removed before it goes, and must not change its
// extents while it is in the index (remove it, change, insert it again).
#pragma once
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdGeMatrix3d;

class OdSiEntity
{
public:
  virtual ~OdSiEntity() = default;
  // False when the entity has no extents (it is then reported by every query).
  virtual bool extents(OdGeExtents3d& extents) const = 0;
};

class OdSiVisitor
{
public:
  virtual ~OdSiVisitor() = default;
  // completelyInside: the whole box of the index node that holds the entity lies in the shape.
  virtual void visit(OdSiEntity* entity, bool completelyInside) = 0;
};

// A query shape (the boxes below and in OdSiBBox.h, the view's culling shapes, the clip
// filter's OdSi::Volume). planar: z is ignored; tolerance: the index's working tolerance record.
class OdSiShape
{
public:
  virtual bool contains(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const = 0;
  virtual bool intersects(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const = 0;
  virtual ~OdSiShape() = default;
  // Base: null (the shape cannot be copied).
  virtual OdSiShape* clone() const { return nullptr; }
  // Base: nothing.
  virtual void transformBy(const OdGeMatrix3d&) {}
};

// Everything: a query with it visits every entity as completely inside.
class OdSiOverallSpace : public OdSiShape
{
public:
  bool contains(const OdGeExtents3d&, bool, const OdGeTolerance&) const override { return true; }
  bool intersects(const OdGeExtents3d&, bool, const OdGeTolerance&) const override { return true; }
};

// Nothing: a query with it visits only the entities without extents.
class OdSiNoSpace : public OdSiShape
{
public:
  bool contains(const OdGeExtents3d&, bool, const OdGeTolerance&) const override { return false; }
  bool intersects(const OdGeExtents3d&, bool, const OdGeTolerance&) const override { return false; }
};

// The one region of everything and the one region of nothing the graphics system hands round.
const OdSiOverallSpace& odSiOverallSpace();
const OdSiNoSpace& odSiNoSpace();

namespace OdSi
{
// An axis-aligned box as a query shape, with the index's tolerance on both sides.
class Extent3d : public OdGeExtents3d, public OdSiShape
{
public:
  Extent3d() = default;
  Extent3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : OdGeExtents3d(minPoint, maxPoint) {}
  explicit Extent3d(const OdGeExtents3d& extents) : OdGeExtents3d(extents) {}
  // planar is not used: the box holds the other on all three axes.
  bool contains(const OdGeExtents3d& e, bool planar, const OdGeTolerance& tol) const override;
  bool intersects(const OdGeExtents3d& e, bool planar, const OdGeTolerance& tol) const override;
  OdSiShape* clone() const override { return new Extent3d(*this); }
  void transformBy(const OdGeMatrix3d& m) override { OdGeExtents3d::transformBy(m); }
  // Makes the box a cube (a square when planar) on its minimum corner, the side being its
  // largest size; a single point stays a point.
  void makeCubic(bool planar);
};
}  // namespace OdSi

class OdSiSpatialIndex : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdSiSpatialIndex);
  // A new empty index. The graphics cache makes one with (false, 30, 20, 1e-10).
  static OdSmartPtr<OdSiSpatialIndex> createObject(bool planar, int maxDepth, int maxNodeEntities,
                                                   double tolerance);

  virtual void insert(OdSiEntity* entity) = 0;
  // False when the entity was not found where its present extents put it (it is removed all
  // the same when it is anywhere in the tree).
  virtual bool remove(OdSiEntity* entity) = 0;
  virtual void query(const OdSiShape& shape, OdSiVisitor& visitor) = 0;
  // Forgets the tree and the entities without extents; entities still waiting for the first
  // build stay and are placed by it.
  virtual void clear() = 0;
  // Only the low 8 bits are kept.
  virtual void setMaxDepth(OdUInt8 depth) = 0;
  virtual void setMaxNodeEntities(OdUInt8 count) = 0;
  // The root's box; false while the tree is empty.
  virtual bool extents(OdGeExtents3d& extents) = 0;
  virtual int maxDepth() const = 0;
  virtual int maxNodeEntities() const = 0;
  // The working tolerance: the factor, and its value for the root's box (as m_point).
  virtual const OdGeTolerance& tolerance() = 0;

  // The boxes of the index nodes that hold entities, added to the extents.
  virtual void occupiedExtents(OdGeExtents3d& extents) = 0;
  // Index nodes entered and entity boxes tested by the queries since the last reset: the work
  // a query does.
  virtual OdUInt64 visitedNodes() const = 0;
  virtual OdUInt64 testedEntities() const = 0;
  virtual void resetCounters() = 0;
};
typedef OdSmartPtr<OdSiSpatialIndex> OdSiSpatialIndexPtr;
