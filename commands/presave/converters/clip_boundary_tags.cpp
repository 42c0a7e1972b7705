// Clip boundary tags: the clip outline of every clipped block reference of model space written
// into its extended data under "Millcore", in model-space coordinates, for consumers that
// cannot read spatial filters. The filter itself stays.
#include <cstdio>

#include "commands/presave/block_walk.h"
#include "commands/presave/converters/xdata_chain.h"
#include "commands/presave/presave_converters.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/filters/OdDbIndex.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "runtime/OdError.h"

namespace {
// The reference's spatial filter ("ACAD_FILTER" / "SPATIAL" of its extension dictionary), or null.
OdDbSpatialFilterPtr spatialFilterOf(const OdDbBlockReference* reference)
{
  return OdDbSpatialFilter::castFrom(
      odDbGetFilterByClass(reference, OdDbSpatialFilter::desc(), OdDbObject::kForRead).get());
}

OdString pairText(const OdGePoint3d& p)
{
  char text[128];
  std::snprintf(text, sizeof text, "%lf,%lf", p.x, p.y);
  OdString out;
  out = text;
  return out;
}

int tagClippedReference(OdDbEntity* entity)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
  if (reference.isNull() || is_kind_named(entity, u"AcDbTable")) return 0;
  OdDbSpatialFilterPtr filter = spatialFilterOf(reference.get());
  if (filter.isNull()) return 0;
  OdGiClipBoundary boundary;
  bool enabled = false;
  filter->fillClipBoundary(boundary, enabled, false);
  if (!enabled) return 0;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(
      reference->blockTableRecord().openObjectOrThrow(OdDbObject::kForRead).get());
  if (block.isNull()) throw OdError(eNotThatKindOfClass);
  const OdGeMatrix3d m = reference->blockTransform() *
                         OdGeMatrix3d::translation(-block->origin().asVector()) *
                         boundary.m_xInverseBlockRefXForm * boundary.m_xToClipSpace.inverse();
  const OdGePoint2dArray& points = boundary.m_Points;
  // Two points are the opposite corners of a rectangle; a boundary of fewer outlines
  // nothing and gets no tag (the rest of the drawing is converted).
  if (points.length() < 2) return 0;
  OdArray<OdGePoint2d> outline;
  if (points.length() == 2) {
    outline.append(points[0]);
    outline.append(OdGePoint2d(points[0].x, points[1].y));
    outline.append(points[1]);
    outline.append(OdGePoint2d(points[1].x, points[0].y));
  } else {
    outline = points;
  }
  char count[32];
  std::snprintf(count, sizeof count, "XCLIP=%d", int(outline.length()));
  OdString countText;
  countText = count;
  xdata_chain chain(u"Millcore");
  chain.text(countText);
  for (const OdGePoint2d& p : outline) chain.text(pairText(m * OdGePoint3d(p.x, p.y, 0)));
  entity->setXData(chain.head());
  return 1;
}
}  // namespace

void convert_clip_boundaries(OdDbDatabase* database)
{
  OdDbBlockTableRecordPtr model = open_model_space(database);
  if (model.isNull()) return;
  walk_entities(model.get(), tagClippedReference);
}
