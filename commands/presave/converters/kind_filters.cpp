// Entity kind filters ("/ENTS=" keeps only some kinds, "/XENTS=" drops some) in every block,
// and the region filter of model space ("/RG=", "/RG_FLAGS=", "/E").
#include "commands/presave/block_walk.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/rect_tests.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "geometry/OdGeExtents3d.h"

namespace {
// The kind groups of both masks, one bit each, by class name (a subclass is of its base's
// group). Attributes (0x2) are handled apart: the include mask keeps attribute definitions,
// the exclude mask erases the attributes of block references.
struct KindGroup
{
  int bit;
  // Slots a row doesn't fill are null, because aggregate initialization zeroes the rest of the
  // array. Eight names is the most one group can hold.
  const OdChar* classes[8];
};
// An entity can match several rows, so the order of the rows doesn't matter. A new kind needs a
// bit of its own and must leave 0x2 free.
const KindGroup kKindGroups[] = {
    {0x1, {u"AcDbText", u"AcDbMText", u"AcDbArcAlignedText", u"AcDbTable"}},
    {0x4, {u"AcDbDimension", u"AcDbLeader", u"AcDbFcf"}},
    {0x8, {u"AcDbPoint"}},
    {0x10,
     {u"AcDbPolyline", u"AcDb2dPolyline", u"AcDb3dPolyline", u"AcDbPolygonMesh", u"AcDbLine", u"AcDbSpline"}},
    {0x20, {u"AcDbCircle", u"AcDbArc", u"AcDbEllipse"}},
    {0x40, {u"AcDbHatch"}},
    {0x80, {u"AcDbFace", u"AcDbPolyFaceMesh", u"AcDbSolid", u"AcDbTrace"}},
    {0x100, {u"AcDb3dSolid", u"AcDbRegion", u"AcDbBody"}},
    {0x200, {u"AcDbBlockReference"}},
    {0x400, {u"AcDbShape"}},
    {0x800, {u"AcDbOleFrame", u"AcDbOle2Frame"}},
    {0x1000, {u"AcDbRasterImage", u"AcDbWipeout"}},
};

// A table also passes the OdDbBlockReference test, as its class derives from it. Both filters use
// this check to keep tables off the path meant for real block references.
bool isTableEntity(const OdDbEntity* entity) { return is_kind_named(entity, u"AcDbTable"); }

bool inGroup(const OdDbEntity* entity, const KindGroup& group)
{
  // The whole fixed array is scanned and null slots are skipped, so a full row needs no
  // terminator.
  for (const OdChar* name : group.classes)
    if (name && is_kind_named(entity, name)) return true;
  return false;
}

// The groups the entity belongs to, as mask bits; a table is of 0x1 and 0x200.
int groupsOf(const OdDbEntity* entity, bool attributeDefinitions)
{
  int bits = 0;
  for (const KindGroup& group : kKindGroups)
    if (inGroup(entity, group)) bits |= group.bit;
  // Only the include filter asks for this bit. An attribute definition derives from AcDbText, so
  // it carries 0x1 in either case.
  if (attributeDefinitions && is_kind_named(entity, u"AcDbAttributeDefinition")) bits |= 0x2;
  return bits;
}

// Erases what matches no bit of the mask. With mask 0x11 texts and polylines stay, while a circle
// (0x20 & 0x11 = 0) goes. The result is the number of erased entities.
int keepOnlyKinds(OdDbBlockTableRecord* block, int mask)
{
  return walk_entities(
      block,
      [mask](OdDbEntity* entity) {
        // Block references stay even when 0x200 is not in the mask, since their blocks' contents
        // are filtered separately. Tables get no such exemption and need 0x1 or 0x200.
        const bool reference = is_kind(entity, OdDbBlockReference::desc()) && !isTableEntity(entity);
        if (reference || is_kind_named(entity, u"AcDbViewport") || (groupsOf(entity, true) & mask)) return 0;
        entity->erase(true);
        return 1;
      },
      true);
}

// Erases what matches a bit of the mask. Block references are handled first because their
// attributes can go while the reference itself stays.
int eraseKinds(OdDbBlockTableRecord* block, int mask)
{
  return walk_entities(block, [mask](OdDbEntity* entity) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
    if (!reference.isNull() && !isTableEntity(entity)) {
      int erased = 0;
      // Attributes are counted one by one. With mask 0x202 a reference with three attributes adds
      // 4 to the result; with 0x2 alone it adds 3 and survives.
      if (mask & 0x2) {
        for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
          OdDbEntityPtr attribute = it->entity(OdDbObject::kForWrite);
          if (!attribute.isNull() && attribute->erase(true) == eOk) ++erased;
        }
      }
      if (!(mask & 0x200)) return erased;
      entity->erase(true);
      return erased + 1;
    }
    // Tables arrive here too, so either 0x1 or 0x200 erases them.
    if (!(groupsOf(entity, false) & mask)) return 0;
    entity->erase(true);
    return 1;
  });
}

int filterByRegion(OdDbBlockTableRecord* model, const presave_rect& region, int mode)
{
  const int erased = walk_entities(
      model,
      [&region, mode](OdDbEntity* entity) {
        OdGeExtents3d extents;
        // An entity without valid extents can't be placed against the region, so it is kept.
        if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents()) return 0;
        const presave_rect box = {extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x,
                                  extents.maxPoint().y};
        const bool outside = !rects_overlap(region, box);
        // Bit 8 tightens the test: an entity that merely crosses the border is erased as well.
        const bool notWhollyInside =
            (mode & 8) && !rect_in_rect(box.xmin, box.ymin, box.xmax, box.ymax, region);
        if (!outside && !notWhollyInside) return 0;
        entity->erase(true);
        return 1;
      },
      true);
  // Bit 4 draws the region's border. The lines are added after the walk, so the filter doesn't
  // test them, and they don't count in the result. For a region from (0,0) to (10,5) the first
  // side runs from (0,0) to (0,5).
  if (mode & 4) {
    const double x1 = region.xmin, y1 = region.ymin, x2 = region.xmax, y2 = region.ymax;
    const double outline[4][4] = {{x1, y1, x1, y2}, {x1, y2, x2, y2}, {x2, y2, x2, y1}, {x2, y1, x1, y1}};
    for (const auto& side : outline) {
      OdDbLinePtr line = OdDbLine::createObject();
      model->appendEntity(line.get());
      line->setStartPoint(OdGePoint3d(side[0], side[1], 0));
      line->setEndPoint(OdGePoint3d(side[2], side[3], 0));
    }
  }
  return erased;
}
}  // namespace

void filter_entities_by_kind_and_region(OdDbDatabase* database, const double region[4], int extentsMode,
                                        int includeMask, int excludeMask)
{
  const presave_rect rect = {region[0], region[1], region[2], region[3]};
  walk_blocks(
      database,
      [&](OdDbBlockTableRecord* block) {
        int erased = 0;
        // Zero means no filter. Passing it on would match no group and erase nearly everything.
        // The exclude filter runs second, so a kind named in both masks is erased.
        if (includeMask != 0) erased += keepOnlyKinds(block, includeMask);
        if (excludeMask != 0) erased += eraseKinds(block, excludeMask);
        if (extentsMode != 0 && block->getName().compareNoCase(u"*Model_space") == 0)
          erased += filterByRegion(block, rect, extentsMode);
        return erased;
      },
      OdDbObject::kForWrite);
}
