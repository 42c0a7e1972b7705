// The pre-save pass driver: the converters in their fixed order, the extents repair and the
// header markers of the tags written.
#include "commands/presave/presave_pass.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "commands/presave/block_walk.h"
#include "commands/presave/presave_converters.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"

namespace {
presave_state s_passState;

// Header extents of 9.99999e19 or more in any coordinate were never computed: model space
// measures them anew (an empty model space stores the empty box itself).
void repairExtents(OdDbDatabase* database)
{
  OdGePoint3d extmax, extmin;
  read_drawing_extents(database, extmax, extmin);
  const double limit = 9.99999e19;
  bool huge = false;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(extmax[i]) > limit || std::fabs(extmin[i]) > limit) huge = true;
  if (!huge) return;
  OdDbObjectPtr object = database->getModelSpaceId().openObject(OdDbObject::kForWrite);
  // Without a model space there is nothing to measure.
  if (object.isNull()) return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError(eNotThatKindOfClass);
  OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  OdGeExtents3d measured;
  if (block->getGeomExtents(measured) == eOk && measured.isValidExtents()) extents = measured;
  database->setEXTMAX(extents.maxPoint());
  database->setEXTMIN(extents.minPoint());
}

bool outputR12OrOlder(const presave_options& o) { return o.outputVersion <= 16; }

}  // namespace

std::map<std::string, long> entity_kind_census(OdDbDatabase* database)
{
  std::map<std::string, long> kinds;
  walk_blocks(database, [&](OdDbBlockTableRecord* block) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForRead);
      if (object.isNull()) continue;
      OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(object.get());
      OdString name = proxy.isNull() ? object->isA()->getDxfClassName() : proxy->originalDxfName();
      if (name.isEmpty()) name = object->isA()->getClassName();
      ++kinds[OdAnsiString(name, 45).c_str()];
    }
    return 0;
  });
  return kinds;
}

namespace {

// The log line of entities of one kind exploded into their parts or converted into other kinds.
void report_kind_converted(const std::string& kind, long count, const presave_options& o)
{
  if (count <= 0 || !o.report) return;
  char line[200];
  std::snprintf(line, sizeof line, "%ld entities of kind %s written as their parts or as other kinds", count,
                kind.c_str());
  o.report(line);
}

// One log line for each kind of which the converters left fewer entities than there were.
void report_kinds_converted(const std::map<std::string, long>& before, const std::map<std::string, long>& after,
                            const presave_options& o)
{
  for (const auto& kind : before) {
    auto found = after.find(kind.first);
    long left = found == after.end() ? 0 : found->second;
    report_kind_converted(kind.first, kind.second - left, o);
  }
}
}  // namespace

presave_state& presave_pass_state() { return s_passState; }

void presave_entity_pass(OdDbDatabase* database, const presave_options& o)
{
  if (!database) throw OdError(eNoDatabase);
  presave_state& state = s_passState;
  state = presave_state();
  int explode = o.explode;
  double region[4] = {o.region[0], o.region[1], o.region[2], o.region[3]};

  // 1, 2: layer zero, the extents, invisible entities, the draw-order flags.
  state.layerZero = database->getLayerZeroId();
  repairExtents(database);
  if (o.invisibleMode != 0) remove_invisible_entities(database, o.invisibleMode);
  state.drawOrderApplied = state.drawOrderModel = state.drawOrderPaper = false;

  // 3: draw-order tags, and USERI2 says where they were written.
  if (explode & kExplodeDrawOrderTags) {
    if (write_draw_order_tags(database) > 0) {
      state.drawOrderApplied = true;
      const int marker = state.drawOrderModel && state.drawOrderPaper ? 77
                         : state.drawOrderModel                       ? 78
                         : state.drawOrderPaper                       ? 79
                                                                      : 80;
      database->setUSERI2(OdInt16(marker));
    }
  }
  // 4, 5: true colours back from their tags; the pen map (a PDF export stops there).
  if (o.output & kOutputRestoreRgb) restore_true_colour_tags(database);
  if (o.output & kOutputMapPens) {
    map_pen_colours(database, o.penMap);
    if (o.output & kOutputPdfExport) return;
  }
  // 6: the SHX text explode needs the inserts and multiline texts exploded first.
  if ((explode & kExplodeShxText) && o.ignoreExplodeShx == 0) explode |= kExplodeModelInserts | kExplodeMText;

  // 7 to 15.
  // The census walks every entity twice: only when a step below can change what the drawing holds.
  const bool converts = explode != 0 || (o.purge & 0x2) || outputR12OrOlder(o) || (o.run & kRunExtractOle) ||
                        o.polylineToLines != 0;
  const bool census = o.report != nullptr && converts;
  std::map<std::string, long> kindsBefore;
  if (census) kindsBefore = entity_kind_census(database);
  if (explode & kExplodeProxies) explode_proxy_entities(database);
  if (explode & kExplodeSolids) decompose_for_old_release(database, explode);
  // The census walks the blocks' entities, not the attributes of their references: they are
  // counted here.
  long attributesWritten = 0;
  if (explode & (kExplodeAttributes | kExplodeAttributesVisible))
    attributesWritten = explode_attributes(database, explode);
  if (explode & kExplodeMultilines) explode_multilines(database);
  if (o.purge & 0x2) {
    // What this step erases is named as erased, not as converted.
    for (const auto& kind : remove_empty_block_inserts(database)) {
      char line[200];
      std::snprintf(line, sizeof line, "%ld entities of kind %s erased: the blocks they insert draw nothing",
                    kind.second, kind.first.c_str());
      if (o.report) o.report(line);
      kindsBefore[kind.first] -= kind.second;
    }
  }
  if (explode & kExplodeClipBoundaries) convert_clip_boundaries(database);
  if (explode & kExplodeMPolygons) explode_mpolygons(database);
  if ((explode & kExplodeMText) || outputR12OrOlder(o))
    convert_mtext_to_text(database, o.tagMtext, o.trueTypeFile);
  if (explode & (kExplodePolyfaceMesh | kExplodeHatches | kExplodeTables))
    explode_meshes_hatches_tables(database, explode, o.keepHatchPattern != 0);
  if (explode & kExplodeDimensions) explode_dimensions(database, explode);

  // 17 to 23.
  if (explode & kExplodeModelInserts) explode_model_space_inserts(database, o.report);
  if (explode & kExplodeFacesToLines) convert_3dfaces_to_lines(database);
  if (o.run & kRunExtractOle) extract_ole_frames(database, o);
  if ((explode & kExplodePolylines) || o.polylineToLines) convert_polylines(database, o);
  if (explode & kExplodeSplines) approximate_splines(database, o);
  if (explode & kExplodeEllipses) approximate_ellipses(database, o.ellipseRes);
  if (o.run & kRunRenameLayer) rename_layer(database, o.renameOld, o.renameNew);
  if (census) {
    std::map<std::string, long> kindsAfter = entity_kind_census(database);
    // R12 holds no mesh: its save writes each as a polyface mesh.
    if (outputR12OrOlder(o)) kindsAfter.erase("MESH");
    report_kinds_converted(kindsBefore, kindsAfter, o);
    report_kind_converted("ATTRIB", attributesWritten, o);
  }

  // 24: the drawing extents as the region; true-colour tags, marked by USERI1.
  if (o.extentsMode & 0x2) {
    OdGePoint3d extmax, extmin;
    read_drawing_extents(database, extmax, extmin);
    region[0] = extmin.x;
    region[1] = extmin.y;
    region[2] = extmax.x;
    region[3] = extmax.y;
  }
  if ((explode & kExplodeTrueColourTags) && write_true_colour_tags(database) != 0) database->setUSERI1(77);

  // 25: justified texts placed anew, asked for or after a DXF input.
  const bool dxfRefresh = (o.run & kRunDxfInput) && o.recalcDxfTextAlignment != 0 && !(o.run & kRunCv) &&
                          !(o.excludeMask & 0x7) && (o.includeMask == 0 || (o.includeMask & 0x7));
  if ((o.output & kOutputTextAlignment) || dxfRefresh) refresh_text_alignment(database);
  // 26.
  if ((explode & kExplodeShxText) && o.ignoreExplodeShx == 0)
    for (const auto& kind : explode_shx_texts(database, o)) report_kind_converted(kind.first, kind.second, o);

  // 27, 28.
  if (outputR12OrOlder(o)) remove_r12_space_blocks(database);
  filter_entities_by_kind_and_region(database, region, o.extentsMode, o.includeMask, o.excludeMask);
  // 29: a DXF file's hatch loops hold no repeated vertices; a hatch left without a loop is a
  // loss the run names (the host's warning says it is left out of the save).
  if (o.output & kOutputIsDxf) {
    const int erased = clean_hatch_polyline_loops(database);
    OdDbHostAppServices* host = database->appServices();
    if (erased > 0 && host) {
      OdString text;
      text.format(OD_T("%d hatches left out of the save: a DXF hatch needs a closed boundary loop of three vertices "
                       "or more, and they have none"),
                  erased);
      host->warningText(text);
    }
  }
}
