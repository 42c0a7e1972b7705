// InvertImageClipBoundary, UnderlayClip and BlockRefClip of the group "DrxDebug": the clip
// boundaries of raster images, underlays and block references inverted or taken from polylines.
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/objects/filters/OdDbIndex.h"
#include "geometry/OdGeMatrix3d.h"

namespace
{
// The objects of the class the user selects, each opened for write in turn.
template <class T, class Visit>
void forEachSelected(const ExCustDrawingCommand& cmd, const char16_t* prompt, int options, Visit visit)
{
  ClassFilter filter(T::desc());
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(prompt), options, nullptr, OdString(), &filter);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    if (!visit(exCustOpenAs<T>(it->objectId(), OdDbObject::kForWrite))) return;
  }
}

// The question of the clip commands: true for Pline, false for anything else.
bool fromPolylines(const ExCustDrawingCommand& cmd)
{
  return cmd.io->getKeyword(OdString(u"What to test [Invert/gen from Pline]:"), OdString(u"Invert Pline"),
                            -1) == 1;
}

// The polylines the user picks, each handed to the clip in turn; "ok" or "error" printed for each.
template <class Clip>
void clipWithPolylines(const ExCustDrawingCommand& cmd, Clip clip)
{
  OdDbSelectionSetPtr polylines = cmd.io->select(OdString(u"Select polyline:"), 2);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(polylines.get(), cmd.database.get()); !it->done();
       it->next())
    cmd.io->putString(OdString(clip(it->objectId()) == eOk ? u"ok" : u"error"));
}

// The underlay's clip boundary from the polyline, mapped from the world into the underlay's
// plane; unchanged when the polyline does not make a boundary.
OdResult setClipBoundaryFromPolyline(OdDbUnderlayReference* underlay, const OdDbObjectId& polylineId)
{
  OdGePoint2dArray points;
  const OdResult result = odDbPolylineToClipBoundary(polylineId, underlay->underlayTransform().inverse(),
                                                     OdGePoint2dArray(), points);
  if (result == eOk) underlay->setClipBoundary(points.getPtr(), points.size());
  return result;
}

// The spatial filter "ACAD_FILTER" / "SPATIAL" of the reference's extension dictionary,
// open for write; null when any step is missing.
OdDbSpatialFilterPtr spatialFilterOf(const OdDbBlockReference* reference)
{
  return OdDbSpatialFilter::castFrom(
      odDbGetFilterByClass(reference, OdDbSpatialFilter::desc(), OdDbObject::kForWrite).get());
}
}  // namespace

void exCustCmdInvertImageClipBoundary(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  forEachSelected<OdDbRasterImage>(cmd, u"Select raster images:", 0, [](const OdDbRasterImagePtr& image) {
    image->setClipInverted(!image->clipInverted());
    return true;
  });
}

void exCustCmdUnderlayClip(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  forEachSelected<OdDbUnderlayReference>(
      cmd, u"Select underlay:", 2, [&cmd](const OdDbUnderlayReferencePtr& underlay) {
        if (fromPolylines(cmd)) {
          // The last polyline decides whether clipping is on.
          clipWithPolylines(cmd, [&underlay](const OdDbObjectId& polylineId) {
            const OdResult result = setClipBoundaryFromPolyline(underlay.get(), polylineId);
            underlay->setIsClipOn(result == eOk);
            return result;
          });
        } else {
          underlay->setIsClipInverted(!underlay->isClipInverted());
        }
        return true;
      });
}

void exCustCmdBlockRefClip(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  forEachSelected<OdDbBlockReference>(cmd, u"Select block reference:", 2,
                                      [&cmd](const OdDbBlockReferencePtr& reference) {
                                        OdDbSpatialFilterPtr filter = spatialFilterOf(reference.get());
                                        // A reference without a clip ends the walk.
                                        if (filter.isNull()) return false;
                                        if (fromPolylines(cmd)) {
                                          clipWithPolylines(cmd, [&filter](const OdDbObjectId& polylineId) {
                                            return filter->setBoundaryFromCurve(polylineId);
                                          });
                                        } else {
                                          filter->setInverted(!filter->isInverted());
                                        }
                                        return true;
                                      });
}
