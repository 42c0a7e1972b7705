// OdDbFcf: the layout of the frame text into rows of cells, the layout cache per annotation
// scale, the drawing of texts and frame lines, the extents and the bounding queries.
#include <algorithm>
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbFcfContext.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbAnnotativeDraw.h"
#include "database/entities/OdDbExplode.h"
#include "database/mtext/MTextRuns.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
const double kScaleTol = 1e-10;

// ---- placement -------------------------------------------------------------------------------

// Where the frame stands for one draw: the location, the axes and the matrix that turns the
// unrotated layout (world x and y through the location) into the frame's plane.
struct Placement
{
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  OdGeMatrix3d toPlane;
};

Placement placementOf(const OdDbFcfImpl& d, const OdDbFcfObjectContextData* data)
{
  Placement p;
  p.origin = data ? data->location() : d.m_location;
  p.x = data && !data->direction().isZeroLength() ? data->direction() : d.m_direction;
  p.z = d.m_normal;
  if (p.x.isZeroLength()) p.x = OdGeVector3d::kXAxis;
  if (p.z.isZeroLength()) p.z = OdGeVector3d::kZAxis;
  p.y = p.z.crossProduct(p.x);
  if (!p.y.isZeroLength()) p.y.normalize();
  OdGeMatrix3d axes;
  axes.setCoordSystem(OdGePoint3d::kOrigin, p.x, p.y, p.z);
  p.toPlane = OdGeMatrix3d::translation(p.origin.asVector()) * axes * OdGeMatrix3d::translation(-p.origin.asVector());
  return p;
}

// ---- layout ----------------------------------------------------------------------------------

// The text style of the frame: its effective DIMTXSTY, else its dimension style's.
OdGiTextStyle frameTextStyle(const OdDbFcf* frame)
{
  OdDbObjectId id = frame->dimtxsty();
  if (id.isNull()) {
    OdDbDimStyleTableRecordPtr style =
        OdDbDimStyleTableRecord::castFrom(frame->dimensionStyle().openObject(OdDbObject::kForRead).get());
    if (!style.isNull()) id = style->dimtxsty();
  }
  OdGiTextStyle text;
  // The record's fixed height (0 for none): the graphics style does not take it over.
  text.setTextSize(0.0);
  if (id.isNull()) return text;
  odDbGetGiTextStyle(id, text);
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::castFrom(id.openObject(OdDbObject::kForRead).get());
  text.setTextSize(record.isNull() ? 0.0 : record->textSize());
  return text;
}

bool breaksLine(const MTextRunEntry& run) { return (run.fragmentFlags & TextProps::kLineBreak) != 0; }
bool breaksCell(const MTextRunEntry& run) { return (run.fragmentFlags & TextProps::kCellBreak) != 0; }
bool hasCharacters(const MTextRunEntry& run) { return !run.text.isEmpty(); }

// Cuts the frame text into rows (line breaks) and cells ("%%v"), measures the pieces and
// places them: each cell has a margin of half the text height on either side, each row is
// twice the text height high. A piece's measured leading and horizontal offsets are taken as
// zero: a piece starts at its cell's margin and the cell ends one margin after the advance of
// its last piece, less that piece's trailing blanks.
void buildLayout(const OdDbFcf* frame, OdDbDatabase* database, double scale, const Placement& at, FcfLayout& out)
{
  out.empty();
  OdGiTextStyle style = frameTextStyle(frame);
  double dimscale = frame->dimscale();
  if (std::fabs(dimscale) <= kScaleTol) dimscale = 1.0;
  const double f = dimscale / scale;
  const double dimtxt = frame->dimtxt();
  const double h = dimtxt * f;
  const double margin = h / 2.0;
  if (std::fabs(style.textSize()) <= kScaleTol) style.setTextSize(dimtxt != 0.0 ? f * dimtxt : f);

  MTextRuns runs;
  odMTextBuildRuns(database, readImpl(frame)->m_text, database ? OdDbAccess::codePage(database) : 0, style, false,
                   runs, false, true);
  for (MTextRunEntry& run : runs.runs)
    if (!breaksLine(run) && !breaksCell(run)) runs.measure(run, database);

  for (const MTextRunEntry& run : runs.runs)
    if (breaksLine(run)) out.rowHalfHeights.append(h);
  out.rowHalfHeights.append(h);

  const MTextBlockList<MTextRunEntry>& pieces = runs.runs;
  const unsigned n = pieces.size();
  double x = at.origin.x, y = at.origin.y;
  const double z = at.origin.z;
  unsigned i = 0, row = 0;
  int lastRowCells = 0;
  for (;;) {
    OdArray<double> boundaries;
    int cells = 0;
    while (i < n && !breaksLine(pieces[i])) {
      bool any = false;
      double trailing = 0.0;
      for (; i < n && !breaksCell(pieces[i]) && !breaksLine(pieces[i]); ++i) {
        const MTextRunEntry& piece = pieces[i];
        if (!hasCharacters(piece)) continue;
        if (!any) {
          if (boundaries.isEmpty()) boundaries.append(x);
          x += margin;
        }
        any = true;
        FcfTextItem item;
        item.style = runs.styleOf(piece);
        item.text = piece.text;
        item.position.set(x, y - item.style.textSize() / 2.0, z);
        out.texts.append(item);
        trailing = piece.measures->trailingBlankWidth;
        x += piece.measures->advance;
      }
      if (any) {
        x += margin - trailing;
        boundaries.append(x);
        ++cells;
      }
      if (i < n && breaksCell(pieces[i])) ++i;
    }
    if (cells == 0) {
      boundaries.append(x);
      boundaries.append(x + style.textSize());
    }
    out.rowBoundaries.append(boundaries);
    lastRowCells = cells;
    x = at.origin.x;
    if (i >= n) break;
    // A line break: the next row starts below this one.
    y -= out.rowHalfHeights[row + 1] + out.rowHalfHeights[row];
    ++row;
    ++i;
  }
  if (!at.toPlane.isEqualTo(OdGeMatrix3d::kIdentity))
    for (FcfTextItem& item : out.texts) item.position.transformBy(at.toPlane);
  if (lastRowCells == 0 && out.rowBoundaries.size() > 1) out.rowBoundaries.removeLast();
}

// The record of the scale, validated against the style's change counter and built when it is
// not yet.
const FcfLayout& layoutOf(const OdDbFcf* frame, OdDbDatabase* database, double scale, const Placement& at)
{
  OdDbFcfImpl* impl = implOf(frame);
  OdDbDimStyleTableRecordPtr style =
      OdDbDimStyleTableRecord::castFrom(impl->m_dimStyleId.openObject(OdDbObject::kForRead).get());
  if (!style.isNull() && style->changeCount() != impl->m_styleChangeCount) {
    impl->clearCache();
    impl->m_styleChangeCount = style->changeCount();
  }
  FcfLayout& record = impl->layoutFor(scale);
  if (!record.isBuilt()) buildLayout(frame, database, scale, at, record);
  return record;
}

// ---- outline ---------------------------------------------------------------------------------

double topOf(const FcfLayout& layout, const Placement& at) { return at.origin.y + layout.rowHalfHeights[0]; }

OdGePoint3d inPlane(const Placement& at, double x, double y)
{
  OdGePoint3d point(x, y, at.origin.z);
  return point.transformBy(at.toPlane);
}

void fcfCorners(const FcfLayout& layout, const Placement& at, OdGePoint3dArray& points)
{
  const double top = topOf(layout, at);
  double bottom = top, right = layout.rowBoundaries[0].first();
  for (unsigned r = 0; r < layout.rowBoundaries.size(); ++r) {
    right = std::max(right, layout.rowBoundaries[r].last());
    bottom -= 2.0 * layout.rowHalfHeights[r];
  }
  const double left = layout.rowBoundaries[0].first();
  points.resize(4);
  points[0] = inPlane(at, left, top);
  points[1] = inPlane(at, right, top);
  points[2] = inPlane(at, right, bottom);
  points[3] = inPlane(at, left, bottom);
}

void outline(const FcfLayout& layout, const Placement& at, OdGePoint3dArray& points)
{
  double top = topOf(layout, at);
  OdGePoint3dArray out;
  out.append(OdGePoint3d(layout.rowBoundaries[0].first(), top, at.origin.z));
  double bottom = top;
  for (unsigned r = 0; r < layout.rowBoundaries.size(); ++r) {
    bottom = top - 2.0 * layout.rowHalfHeights[r];
    const double right = layout.rowBoundaries[r].last();
    const OdGePoint3d topRight(right, top, at.origin.z), bottomRight(right, bottom, at.origin.z);
    if (topRight.isEqualTo(out.last())) {
      out.last() = bottomRight;
    } else {
      out.append(topRight);
      out.append(bottomRight);
    }
    top = bottom;
  }
  out.append(OdGePoint3d(layout.rowBoundaries.last().first(), bottom, at.origin.z));
  for (OdGePoint3d& point : out) points.append(point.transformBy(at.toPlane));
}

// ---- drawing ---------------------------------------------------------------------------------

// The colour of a dimension variable, with by-block taken as the frame's own colour.
OdCmEntityColor drawnColor(const OdDbFcf* frame, const OdCmColor& color)
{
  const bool byBlock = color.isByBlock() || (color.isByACI() && color.colorIndex() == 0);
  return OdCmEntityColor(byBlock ? frame->color().color() : color.color());
}

void drawRecord(const OdDbFcf* frame, const FcfLayout& layout, const Placement& at, OdGiGeometry& geometry,
                OdGiSubEntityTraits& traits)
{
  traits.setTrueColor(drawnColor(frame, frame->dimclrt()));
  for (const FcfTextItem& item : layout.texts)
    geometry.text(item.position, at.z, at.x, item.text.c_str(), item.text.getLength(), false, &item.style);
  if (layout.rowHalfHeights.isEmpty()) return;
  traits.setTrueColor(drawnColor(frame, frame->dimclrd()));
  const auto line = [&](double x0, double y0, double x1, double y1) {
    const OdGePoint3d ends[2] = {inPlane(at, x0, y0), inPlane(at, x1, y1)};
    geometry.polyline(2, ends);
  };
  double top = topOf(layout, at);
  if (layout.texts.isEmpty()) {
    const OdArray<double>& first = layout.rowBoundaries[0];
    line(first[0], top, first[1], top);
    return;
  }
  for (unsigned r = 0; r < layout.rowBoundaries.size(); ++r) {
    const OdArray<double>& b = layout.rowBoundaries[r];
    const double bottom = top - 2.0 * layout.rowHalfHeights[r];
    for (double x : b) line(x, top, x, bottom);
    if (b.size() > 1) {
      line(b.first(), top, b.last(), top);
      line(b.first(), bottom, b.last(), bottom);
    }
    top = bottom;
  }
}

OdDbDatabase* drawDatabase(const OdDbFcf* frame, OdGiCommonDraw* draw)
{
  OdGiContext* context = draw->context();
  OdRxObject* database = context ? context->database() : nullptr;
  // An extents calculator without a context draws in the frame's own database.
  if (!database) return frame->database();
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(database);
  if (!db) throw OdError_NotThatKindOfClass(database->isA(), OdDbDatabase::desc());
  return db;
}

void drawFrame(const OdDbFcf* frame, OdGiCommonDraw* draw, OdGiGeometry& geometry, OdGiWorldGeometry* world,
               bool resolve)
{
  OdDbDatabase* database = drawDatabase(frame, draw);
  const OdDbFcfImpl* impl = readImpl(frame);
  OdDbFcfObjectContextDataPtr data;
  double scale = 1.0;
  if (resolve) {
    // The scale of the viewport drawn (else the drawing's), else the default data when the
    // frame is shown at every scale, else nothing.
    OdDbObjectContextDataPtr found;
    if (!odDbContextDataForDraw(draw, frame, true, found)) return;
    data = OdDbFcfObjectContextData::castFrom(found.get());
    if (data.isNull()) throw OdError_NotThatKindOfClass(found->isA(), OdDbFcfObjectContextData::desc());
    scale = odDbFcfContextScale(data.get());
    // The default data's placement is the frame's own.
    if (data->isDefaultContext()) data.release();
  }
  const Placement at = placementOf(*impl, data.get());
  const FcfLayout& layout = layoutOf(frame, database, scale, at);
  if (layout.rowBoundaries.isEmpty()) return;
  if (draw->regenType() == kOdGiForExtents) {
    if (!world) return;
    OdGePoint3dArray points;
    outline(layout, at, points);
    OdGeExtents3d box(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    for (const OdGePoint3d& point : points) box.addPoint(point);
    const OdGePoint3d ends[2] = {box.minPoint(), box.maxPoint()};
    world->setExtents(ends);
    return;
  }
  drawRecord(frame, layout, at, geometry, draw->subEntityTraits());
}

// The record of the current scale for a bounding query, built when needed.
const FcfLayout& boundingLayout(const OdDbFcf* frame, Placement& at)
{
  OdDbFcfObjectContextDataPtr data = odDbFcfCurrentContextData(frame);
  const double scale = data.isNull() ? 1.0 : odDbFcfContextScale(data.get());
  at = placementOf(*readImpl(frame), data.get());
  return layoutOf(frame, frame->database(), scale, at);
}
}  // namespace

// ---- the cache -------------------------------------------------------------------------------

FcfLayout& OdDbFcfImpl::layoutFor(double scale)
{
  for (FcfLayout& record : m_layoutCache)
    if (std::fabs(record.scale - scale) <= kScaleTol) return record;
  FcfLayout record;
  record.scale = scale;
  m_layoutCache.append(record);
  return m_layoutCache.last();
}

void OdDbFcfImpl::invalidateScale(double scale, bool all)
{
  if (all) {
    clearCache();
    return;
  }
  for (FcfLayout& record : m_layoutCache)
    if (std::fabs(record.scale - scale) <= kScaleTol) record.empty();
}

// ---- drawing and bounding queries ----------------------------------------------------------

bool OdDbFcf::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const bool annotative = odDbIsAnnotative(this);
  // Display regenerations of an annotative frame go per viewport; the explode collector asks
  // for no viewport draw, so explode and the later kinds draw here.
  if (annotative && worldDraw->regenType() < kOdGiForExplode) return false;
  drawFrame(this, worldDraw, worldDraw->geometry(), &worldDraw->geometry(), annotative);
  return true;
}

void OdDbFcf::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  drawFrame(this, viewportDraw, viewportDraw->geometry(), nullptr, true);
}

OdResult OdDbFcf::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return odDbExplodeByDrawing(this, entitySet, kOdDbExplodeFull);
}

void OdDbFcf::getBoundingPoints(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  Placement at;
  const FcfLayout& layout = boundingLayout(this, at);
  fcfCorners(layout, at, points);
}

void OdDbFcf::getBoundingPline(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  Placement at;
  const FcfLayout& layout = boundingLayout(this, at);
  outline(layout, at, points);
}
