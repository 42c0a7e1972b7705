// MPolygons of the drawing replaced by ordinary hatches: readers that know no MPolygon still
// get the filled or patterned area, and the "Millcore" tag says where each hatch came from.
#include "commands/presave/block_walk.h"
#include "commands/presave/converters/xdata_chain.h"
#include "commands/presave/presave_converters.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbMPolygon.h"
#include "database/objects/OdCmColor.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The hatch that stands for the MPolygon: its properties, plane, pattern and loops (moved by
// the MPolygon's offset vector), in loop order.
OdDbHatchPtr hatchOf(const OdDbMPolygon* polygon)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPropertiesFrom(polygon, true);
  // The plane too: a hatch left in the world plane would put a tilted MPolygon's area elsewhere.
  hatch->setNormal(polygon->normal());
  hatch->setElevation(polygon->elevation());
  const OdString name = polygon->patternName();
  hatch->setPattern(polygon->patternType(), name);
  OdString lower = name;
  lower.makeLower();
  if (lower.find(OD_T("solid")) < 0) {
    hatch->setPatternAngle(polygon->patternAngle());
    hatch->setPatternScale(polygon->patternScale());
    // Crossing and spacing belong to user-defined patterns; a hatch refuses them for others.
    if (polygon->patternType() == OdDbHatch::kUserDefined) {
      hatch->setPatternDouble(polygon->patternDouble());
      hatch->setPatternSpace(polygon->patternSpace());
    }
  }
  const OdGeVector2d offset = polygon->getOffsetVector();
  for (int i = 0; i < polygon->numMPolygonLoops(); ++i) {
    OdArray<OdGePoint2d> vertices;
    OdArray<double> bulges;
    OdResult loop = polygon->getMPolygonLoopAt(i, vertices, bulges);
    if (loop != eOk) throw OdError(loop);
    for (OdGePoint2d& vertex : vertices) vertex += offset;
    loop = hatch->insertLoopAt(i, OdDbHatch::kPolyline, vertices, bulges);
    if (loop != eOk) throw OdError(loop);
  }
  return hatch;
}

int convertBlockMPolygons(OdDbBlockTableRecord* block)
{
  return walk_entities(block, [](OdDbEntity* entity) {
    if (!is_kind(entity, OdDbMPolygon::desc())) return 0;
    OdDbBlockTableRecordPtr owner = owner_block_for_write(entity);
    if (owner.isNull()) return 0;
    OdDbObjectPtr reopened = entity->objectId().openObject(OdDbObject::kForWrite);
    OdDbMPolygon* polygon = dynamic_cast<OdDbMPolygon*>(reopened.get());
    if (!polygon) throw OdError_NotThatKindOfClass(reopened.isNull() ? nullptr : reopened->isA(), OdDbMPolygon::desc());
    OdDbHatchPtr hatch = hatchOf(polygon);
    const OdInt16 colourIndex = polygon->patternColor().colorIndex();
    const OdUInt64 handle = OdUInt64(polygon->objectId().getHandle());
    polygon->erase();
    owner->appendOdDbEntity(hatch.get());
    hatch->setXData(xdata_chain(u"Millcore").text(u"EX MPOLY").int16(colourIndex).handle(handle).head());
    return 1;
  });
}
}  // namespace

int explode_mpolygons(OdDbDatabase* database)
{
  return walk_blocks(database, &convertBlockMPolygons);
}
