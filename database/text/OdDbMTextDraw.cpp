// Multiline text drawing and what rests on its layout: the world draw (background, words,
// underlines and overlines), the explode into single-line texts, the fragments handed to a
// caller, the size, extents and box queries, the attachment change that keeps the text in
// place, the column settings and the drawing's defaults.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include "database/blocks/MTextFragment.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/text/OdDbMTextLayout.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/mtext/MTextRuns.h"
#include "database/objects/OdDbStubLockTable.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdGiDrawObjectForExplodeMTextGeometry.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecordImpl.h"
#include "database/fields/OdDbField.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/text/OdDbTextContextRecord.h"
#include "database/text/OdDbTextImpl.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
const double kDrawSmall = 1e-10;

OdDbObjectId styleIdOf(const OdDbMText* text, const OdDbMTextImpl* impl)
{
  if (!impl->m_textStyleId.isNull()) return impl->m_textStyleId;
  OdDbDatabase* database = text->database();
  return database ? database->getFirstTextStyleId() : OdDbObjectId();
}

// The start format of the layout: the text style without mirroring, at the text height.
OdGiTextStyle startStyle(const OdDbMText* text, const OdDbMTextImpl* impl)
{
  OdGiTextStyle style;
  odDbGetGiTextStyle(styleIdOf(text, impl), style);
  style.setBackward(false);
  style.setUpsideDown(false);
  style.setVertical(odMTextUsesVerticalLayout(impl->m_flowDirection, style.isVertical()));
  if (impl->m_textHeight > kDrawSmall) style.setTextSize(impl->m_textHeight);
  return style;
}

// Fills the cached layout when it is empty; the sizes of the layout go to the text's record.
// The change counter of the text's style record, or 0 when it does not open as one.
OdInt32 styleStamp(const OdDbMText* text, const OdDbMTextImpl* impl)
{
  OdDbTextStyleTableRecordPtr style =
      OdDbTextStyleTableRecord::castFrom(styleIdOf(text, impl).openObject(OdDbObject::kForRead, true).get());
  return style.isNull() ? 0 : OdInt32(implOf(style.get())->m_changeCounter);
}

// Whether the text belongs to the anonymous block of a table ("*T..."), whose cells cut words
// wider than a cell.
bool inTableBlock(const OdDbMText* text)
{
  const OdDbObjectId ownerId = text->ownerId();
  if (ownerId.isNull()) return false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(ownerId.openObject(OdDbObject::kForRead, true).get());
  if (block.isNull()) return false;
  const OdString name = block->getName();
  return name.getLength() >= 2 && name[0] == '*' && (name[1] == 'T' || name[1] == 't');
}

// The text's axes: x along the direction, z along the normal.
void frameAxes(const OdMTextRendererData& data, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z)
{
  x = data.m_xDirection.isZeroLength() ? OdGeVector3d::kXAxis : data.m_xDirection;
  z = data.m_normal.isZeroLength() ? OdGeVector3d::kZAxis : data.m_normal;
  y = z.crossProduct(x);
  if (!y.isZeroLength()) y.normalize();
}

// The contents with the current value of the "TEXT" field between field markers, when the
// text holds such a field; else nothing, and the contents are laid out as they are.
bool fieldContents(const OdDbMText* text, OdString& contents)
{
  if (!text->hasFields()) return false;
  OdDbFieldPtr field = OdDbField::castFrom(text->getField(OD_T("TEXT")).get());
  if (field.isNull()) return false;
  contents = field->fieldCode(OdDbField::kEvaluatedText | OdDbField::kAddMarkers);
  return true;
}

// The grey mark behind each field value of the cache: from the left of its characters (at
// most the item's start) to their right, from the font's bottom to its top, slanted with the
// item's oblique angle (within 85 degrees of upright), placed at the item in the text's plane.
void computeFieldMarks(const OdMTextRendererData& data, OdDbDatabase* database, OdArray<MTextItem>& cache)
{
  OdGeVector3d x, y, z;
  frameAxes(data, x, y, z);
  const double kPi = 3.14159265358979323846, limit = 85.0 * kPi / 180.0;
  for (MTextItem& item : cache) {
    if (!(item.fragmentFlags & TextProps::kFieldText) || item.text.isEmpty()) continue;
    OdGiTextStyle style = item.style.get();
    if (!style.fontsLoaded()) style.loadFonts(database);
    OdInt32 kept = item.text.getLength();
    while (kept > 0 && item.text[kept - 1] == ' ') --kept;
    OdGePoint3d min, max, end;
    if (kept > 0) odGiTextExtents(style, database, item.text.c_str(), kept, min, max, end);
    const double left = std::min(min.x, 0.0), right = max.x;
    double bottom = 0.0, top = 0.0;
    odTextFieldMarkHeights(style, database, bottom, top);
    const double oblique = style.obliquingAngle();
    const double shear =
        std::fabs(oblique) > kDrawSmall && (oblique < limit || oblique > 2.0 * kPi - limit) ? std::tan(oblique) : 0.0;
    const double corners[4][2] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    MTextDecoration& d = item.decoration.edit();
    for (int k = 0; k < 4; ++k) {
      const double cx = corners[k][0] + corners[k][1] * shear, cy = corners[k][1];
      d.fieldMark[k] = item.position + x * cx + y * cy;
    }
  }
}

// An annotative text with records per annotation scale.
bool holdsScaleData(const OdDbMText* text, const OdDbMTextImpl* impl)
{
  if (!odDbIsAnnotative(text)) return false;
  OdDbContextDataManager* manager = const_cast<OdDbMTextImpl*>(impl)->contextDataManager();
  OdDbContextDataSubManager* scales = manager ? manager->getSubManager(OdDbTextContextRecord::collectionName()) : nullptr;
  return scales && scales->getDataCount() != 0;
}

// Lays the working copy of the text's record out into the cache from the start style: top to
// bottom, in the columns given or in one box; the field values of a "TEXT" field are marked.
// The copy gets the layout's sizes and its first render flag (1: top to bottom).
void layOut(const OdDbMText* text, const OdDbMTextImpl* impl, const OdGiTextStyle& style,
            const MTextColumns* columns, OdMTextRendererData& work, OdArray<MTextItem>& cache,
            double* lastColumnHeight)
{
  MTextLayoutRequest request;
  request.database = text->database();
  request.style = style;
  request.cutLongWords = impl->m_renderFlags[1] != 0;
  request.fields = fieldContents(text, work.m_contents);
  const bool vertical = style.isVertical();
  if (vertical) layoutVertical(request, work, cache);
  else if (columns) layoutColumns(request, *columns, work, cache, lastColumnHeight);
  else layoutTextBox(request, work, cache);
  if (request.fields) computeFieldMarks(work, request.database, cache);
  work.m_renderFlags[0] = vertical ? 1 : 0;
}

OdDbMTextImpl* laidOut(const OdDbMText* text)
{
  OdDbMTextImpl* impl = const_cast<OdDbMTextImpl*>(readImpl(text));
  // A change of the style since the layout lays the text out again.
  const OdInt32 stamp = styleStamp(text, impl);
  if (stamp != impl->m_fragmentCacheStamp) impl->m_fragmentCache.clear();
  impl->m_fragmentCacheStamp = stamp;
  if (!impl->m_fragmentCache.isEmpty()) return impl;
  impl->m_renderFlags[1] = inTableBlock(text) ? 1 : 0;
  const MTextColumns* columns = impl->m_columns.type != 0 ? &impl->m_columns : nullptr;
  OdMTextRendererData work = *impl;
  double lastColumnHeight = 0.0;
  layOut(text, impl, startStyle(text, impl), columns, work, impl->m_fragmentCache, &lastColumnHeight);
  // The laid-out items stay with the text: without the room the array grew into.
  impl->m_fragmentCache.setPhysicalLength(impl->m_fragmentCache.size());
  impl->m_actualHeight = work.m_actualHeight;
  impl->m_actualWidth = work.m_actualWidth;
  impl->m_lastColumn = work.m_lastColumn;
  impl->m_renderExtents[0] = work.m_renderExtents[0];
  impl->m_renderExtents[1] = work.m_renderExtents[1];
  impl->m_renderFlags[0] = work.m_renderFlags[0];
  if (columns) impl->m_columns.lastColumnHeight = lastColumnHeight;
  return impl;
}

// The size of the text box: the defined sizes where they are set, else the laid-out ones. Top
// to bottom, the columns follow each other across (the defined height, else their pitches) and
// run down (the defined width, else the longest column), as the layout places them and as a
// change of attachment moves the text.
void boxSize(const OdMTextRendererData& data, double& width, double& height)
{
  const double w = std::fabs(data.m_definedWidth) > kDrawSmall ? data.m_definedWidth : 0.0;
  if (data.m_renderFlags[0]) {
    width = w != 0.0 ? (data.m_definedHeight != 0.0 ? data.m_definedHeight : data.m_actualWidth)
                     : std::max(data.m_definedHeight, data.m_actualWidth);
    height = w != 0.0 ? w : data.m_actualHeight;
    return;
  }
  height = data.m_definedHeight;
  if (height == 0.0) height = data.m_actualHeight;
  if (height == 0.0) height = data.m_textHeight;
  if (w == 0.0) height = std::max(data.m_definedHeight, data.m_actualHeight);
  width = w != 0.0 && data.m_lastColumn < 2 ? w : data.m_actualWidth;
}

// The corners in the text's plane around the location: top left, top right, bottom left,
// bottom right.
void boxCorners(const OdMTextRendererData& data, double width, double height, double margin, OdGePoint3d corners[4])
{
  const int attachment = std::max(1, std::min(9, int(data.m_attachment)));
  const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
  const double left = column == 0 ? 0.0 : (column == 1 ? -width / 2.0 : -width);
  const double top = row == 0 ? 0.0 : (row == 1 ? height / 2.0 : height);
  corners[0].set(left - margin, top + margin, 0.0);
  corners[1].set(left + width + margin, top + margin, 0.0);
  corners[2].set(left - margin, top - height - margin, 0.0);
  corners[3].set(left + width + margin, top - height - margin, 0.0);
  OdGeVector3d x, y, z;
  frameAxes(data, x, y, z);
  for (int i = 0; i < 4; ++i) corners[i] = data.m_location + x * corners[i].x + y * corners[i].y;
}

// The margin factor of the background: the special negative values stand for 1.1 or 1.25 and
// move the left side or the top further out, by 1.8 or 0.8 text heights.
double backgroundFactor(const OdDbMTextImpl* impl, double h, double* extraLeft, double* extraTop)
{
  double factor = impl->m_background.scaleFactor;
  if (factor < 0.0) {
    const bool small = std::fabs(factor + 1.1) <= kDrawSmall || std::fabs(factor + 2.2) <= kDrawSmall;
    if (extraLeft && (std::fabs(factor + 1.1) <= kDrawSmall || std::fabs(factor + 1.25) <= kDrawSmall)) *extraLeft = 1.8 * h;
    if (extraTop && (std::fabs(factor + 2.2) <= kDrawSmall || std::fabs(factor + 2.5) <= kDrawSmall)) *extraTop = 0.8 * h;
    factor = small ? 1.1 : 1.25;
  }
  return factor;
}

// The height of each column's background, from the first to the last column the layout filled:
// the defined height, or for dynamic columns without auto height the column's own height (the
// one before when it has none); an empty last column takes the height the layout left in it.
std::vector<double> columnBackgroundHeights(const OdMTextRendererData& data, const MTextColumns& columns)
{
  const int last = std::max(0, std::min(int(data.m_lastColumn), std::max(0, columns.count - 1)));
  std::vector<double> heights;
  double height = data.m_definedHeight;
  for (int k = 0; k <= last; ++k) {
    if (columns.type == 2 && !columns.autoHeight && unsigned(k) < columns.heights.size()) height = columns.heights[unsigned(k)];
    double used = height;
    if (k == last && std::fabs(used) <= kDrawSmall) used = columns.lastColumnHeight;
    heights.push_back(used);
  }
  return heights;
}

// The background of the text laid out on data (the text's own record or a working copy), with
// the columns given.
void drawBackground(const OdDbMTextImpl* impl, const OdMTextRendererData& data, const MTextColumns& columns,
                    OdGiCommonDraw* draw)
{
  if (!(impl->m_background.flags & 1)) return;
  const double h = data.m_textHeight;
  double extraLeft = 0.0, extraTop = 0.0;
  std::vector<std::array<OdGePoint3d, 4>> boxes;
  OdGeVector3d x, y, z;
  frameAxes(data, x, y, z);
  if (columns.type != 0) {
    // One box per column that holds text, each as tall as its column.
    const double margin = (backgroundFactor(impl, h, nullptr, nullptr) - 1.0) * h;
    const int n = std::max(1, columns.count);
    const double total = columns.gutter * (n - 1) + columns.width * n;
    const int attachment = std::max(1, std::min(9, int(data.m_attachment)));
    const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
    double left = column == 0 ? 0.0 : (column == 1 ? -total / 2.0 : -total);
    for (double height : columnBackgroundHeights(data, columns)) {
      const double top = row == 0 ? 0.0 : (row == 1 ? height / 2.0 : height);
      const double l = left - margin, r = left + columns.width + margin;
      const double t = top + margin, b = top - height - margin;
      const OdGePoint3d& o = data.m_location;
      boxes.push_back({o + x * l + y * t, o + x * r + y * t, o + x * l + y * b, o + x * r + y * b});
      left += columns.width + columns.gutter;
    }
  } else {
    const double factor = backgroundFactor(impl, h, &extraLeft, &extraTop);
    double width = 0.0, height = 0.0;
    boxSize(data, width, height);
    std::array<OdGePoint3d, 4> corners;
    boxCorners(data, width, height, (factor - 1.0) * h, corners.data());
    corners[0] += -x * extraLeft + y * extraTop;
    corners[1] += y * extraTop;
    corners[2] += -x * extraLeft;
    boxes.push_back(corners);
  }
  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  const OdCmEntityColor kept = traits.trueColor();
  const OdGiFillType keptFill = traits.fillType();
  if (draw->regenType() != kOdGiForExtents) {
    OdCmEntityColor fill;
    fill.setColor(impl->m_background.color.color());
    traits.setTrueColor(fill);
    traits.setFillType(kOdGiFillAlways);
  }
  for (const std::array<OdGePoint3d, 4>& corners : boxes) {
    const OdGePoint3d polygon[4] = {corners[0], corners[1], corners[3], corners[2]};
    draw->geometry().polygon(4, polygon);
  }
  traits.setTrueColor(kept);
  traits.setFillType(keptFill);
}

// The items of the cache laid out on data, in the text's plane.
void drawFragments(OdDbDatabase* database, const OdMTextRendererData& data, const OdArray<MTextItem>& cache,
                   OdGiCommonDraw* draw)
{
  if (cache.isEmpty()) return;
  OdGeVector3d x, y, z;
  frameAxes(data, x, y, z);
  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  OdGiGeometry& geometry = draw->geometry();
  const OdCmEntityColor own = traits.trueColor();
  OdDbStub* keptLinetype = traits.lineType();
  if (database) traits.setLineType(database->getLinetypeContinuousId());
  const bool forExplode = draw->regenType() == kOdGiForExplode;
  // Field values show their grey marks on screen while FIELDDISPLAY is on: not in a plot, not
  // while extents are measured.
  bool marks = draw->regenType() != kOdGiForExtents && draw->context() && !draw->context()->plotGeneration();
  if (marks) {
    OdDbHostAppServices* host = database ? database->appServices() : nullptr;
    marks = host && host->getFIELDDISPLAY() != 0;
  }
  for (const MTextItem& item : cache) {
    if (draw->regenAbort()) break;
    if ((item.fragmentFlags & TextProps::kTab) || item.text.isEmpty()) continue;
    if (marks && (item.fragmentFlags & TextProps::kFieldText)) {
      const OdGiFillType keptFill = traits.fillType();
      traits.setTrueColor(OdCmEntityColor(192, 192, 192));
      traits.setFillType(kOdGiFillAlways);
      geometry.polygon(4, item.decoration->fieldMark);
      traits.setFillType(keptFill);
    }
    OdCmEntityColor color = own;
    if (item.colorGiven) color.setColor(item.color);
    traits.setTrueColor(color);
    OdGiTextStyle style = item.style.get();
    if (forExplode) {
      style.setUnderlined(item.hasUnderline != 0);
      style.setOverlined(item.hasOverline != 0);
    }
    geometry.text(item.position, z, x, item.text.c_str(), item.text.getLength(), true, &style);
    if (forExplode) continue;
    if (item.hasUnderline) {
      const OdGePoint3d line[2] = {item.decoration->underlineStart, item.decoration->underlineEnd};
      geometry.polyline(2, line);
    }
    if (item.hasOverline) {
      const OdGePoint3d line[2] = {item.decoration->overlineStart, item.decoration->overlineEnd};
      geometry.polyline(2, line);
    }
  }
  traits.setTrueColor(own);
  traits.setLineType(keptLinetype);
}

OdDbMTextImpl* columnImpl(OdDbMText* text)
{
  OdDbMTextImpl* impl = writeImpl(text);
  impl->m_fragmentCache.clear();
  return impl;
}
}  // namespace

void drawFormattedText(OdGiCommonDraw* draw, OdMTextRendererData& data, const OdDbObjectId& styleId,
                       OdDbDatabase* database, bool plain, OdArray<MTextItem>& cache, bool drawIt)
{
  if (cache.isEmpty()) {
    OdGiTextStyle style;
    if (!styleId.isNull()) odDbGetGiTextStyle(styleId, style);
    style.setBackward(false);
    style.setUpsideDown(false);
    style.setVertical(odMTextUsesVerticalLayout(data.m_flowDirection, style.isVertical()));
    style.setTextSize(data.m_textHeight);
    MTextLayoutRequest request;
    request.database = database;
    request.style = style;
    request.plain = plain;
    if (style.isVertical()) {
      layoutVertical(request, data, cache);
    } else {
      layoutTextBox(request, data, cache);
      computeFieldMarks(data, database, cache);
    }
    data.m_renderFlags[0] = style.isVertical() ? 1 : 0;
  }
  if (drawIt && draw) drawFragments(database, data, cache, draw);
}

bool OdDbMText::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const OdDbMTextImpl* impl = readImpl(this);
  // An annotative text is drawn per viewport, at the viewport's scale, except when exploded,
  // recorded or measured.
  if (worldDraw->regenType() < kOdGiForExplode && holdsScaleData(this, impl)) return false;
  // In multi-threaded regeneration two threads drawing the same text fill its layout one after
  // the other: the text's section of the drawing's pool is held for the layout and the draw.
  OdDbDatabase* db = database();
  const bool threaded = db && OdDbAccess::threadMode(db) == 1;
  OdDbStubLockGuard section(threaded ? objectId().stub() : nullptr, threaded ? OdDbAccess::stubLockTable(db) : nullptr);
  impl = laidOut(this);
  drawBackground(impl, *impl, impl->m_columns, worldDraw);
  drawFragments(database(), *impl, impl->m_fragmentCache, worldDraw);
  return true;
}

namespace
{
// Lays a working copy of the text's record out with the per-scale record's values (none: the
// text's own) at height x ratio, into the cache: the text's own cache and sizes stay as they
// are. A viewport given turns a text oriented to the layout into the viewport's view plane.
// The columns record used is left in columns.
void layOutWithRecord(const OdDbMText* text, const OdDbMTextImpl* impl, const OdDbObjectContextData* chosen,
                      double ratio, OdGiViewportDraw* viewportDraw, OdMTextRendererData& work,
                      MTextColumns& columns, OdArray<MTextItem>& cache)
{
  work = *impl;
  work.m_textHeight = impl->m_textHeight * ratio;
  OdGiTextStyle style = startStyle(text, impl);
  style.setTextSize(work.m_textHeight);
  columns = impl->m_columns;
  if (const auto* record = dynamic_cast<const OdDbMTextObjectContextData*>(chosen)) {
    const OdDbMTextObjectContextDataImpl* data = implOf(record);
    const OdMTextRendererData& geometry = data->m_textGeometry;
    work.m_location = geometry.m_location;
    work.m_attachment = geometry.m_attachment;
    work.m_xDirection = geometry.m_xDirection;
    work.m_definedWidth = geometry.m_definedWidth;
    work.m_definedHeight = geometry.m_definedHeight;
    if (data->m_columns.type != 0) {
      odMTextTakeColumns(data->m_columns, geometry.m_definedHeight, columns);
      work.m_definedWidth = data->m_columns.width;
    }
  }
  // A text oriented to the layout lies in the viewport's view plane.
  if (viewportDraw && odTextIsOrientedToLayout(text)) {
    const OdGeMatrix3d eyeToModel = viewportDraw->viewport().getEyeToModelTransform();
    work.m_xDirection = OdGeVector3d::kXAxis;
    work.m_normal = OdGeVector3d::kZAxis;
    work.m_xDirection.transformBy(eyeToModel);
    work.m_normal.transformBy(eyeToModel);
  }
  double lastColumnHeight = 0.0;
  layOut(text, impl, style, columns.type != 0 ? &columns : nullptr, work, cache, &lastColumnHeight);
  if (columns.type != 0) columns.lastColumnHeight = lastColumnHeight;
}

// An annotative text with a record of the drawing's current scale other than the default one:
// a working copy laid out with that record's values, for its sizes. False otherwise: the
// text's own layout answers.
// The record of the drawing's current scale when it is not the default one; else null.
OdDbObjectContextDataPtr currentScaleRecord(const OdDbMText* text, const OdDbMTextImpl* impl)
{
  if (!holdsScaleData(text, impl)) return OdDbObjectContextDataPtr();
  OdDbObjectContextDataPtr current = odDbCurrentAnnotationContextData(text);
  if (current.isNull() || current->isDefaultContext()) return OdDbObjectContextDataPtr();
  return current;
}

bool layoutWithContextData(const OdDbMText* text, const OdDbMTextImpl* impl, OdMTextRendererData& work)
{
  const OdDbObjectContextDataPtr current = currentScaleRecord(text, impl);
  if (current.isNull()) return false;
  MTextColumns columns;
  OdArray<MTextItem> cache;
  layOutWithRecord(text, impl, current.get(), odTextScaleRatio(text, current.get()), nullptr, work, columns, cache);
  return true;
}
}  // namespace

void OdDbMText::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  const OdDbMTextImpl* impl = readImpl(this);
  OdDbObjectContextDataPtr chosen;
  double ratio = 1.0;
  if (!holdsScaleData(this, impl) || !odTextContextDataForDraw(viewportDraw, this, chosen, ratio)) return;
  OdMTextRendererData work;
  MTextColumns columns;
  OdArray<MTextItem> cache;
  layOutWithRecord(this, impl, chosen.get(), ratio, viewportDraw, work, columns, cache);
  drawBackground(impl, work, work.m_renderFlags[0] ? impl->m_columns : columns, viewportDraw);
  drawFragments(database(), work, cache, viewportDraw);
}

OdResult OdDbMText::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  const OdDbMTextImpl* impl = readImpl(this);
  OdGiDrawObjectForExplodeMText collector;
  collector.setTextStyle(styleIdOf(this, impl));
  return collector.explode(this, entitySet);
}

OdResult OdDbMText::explodeGeometry(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return OdGiDrawObjectForExplodeMTextGeometry().explode(this, entitySet);
}

void OdDbMText::explodeFragments(int (*function)(MTextFragment* fragment, void* user), void* user,
                                 OdGiCommonDraw*) const
{
  assertReadEnabled();
  if (!function) return;
  const OdDbMTextImpl* impl = laidOut(this);
  const OdGiTextStyle base = startStyle(this, impl);
  OdString previousFont = base.fileName(), previousBig = base.bigFontFileName();
  for (const MTextItem& item : impl->m_fragmentCache) {
    MTextFragment fragment;
    const OdGiTextStyle& style = item.style.get();
    const bool tab = (item.fragmentFlags & TextProps::kTab) != 0;
    fragment.text = tab ? OdString(OdChar(9), 1) : item.text;
    fragment.location = item.position;
    fragment.height = style.textSize();
    fragment.widthFactor = style.xScale();
    fragment.obliqueAngle = style.obliquingAngle();
    fragment.trackingFactor = style.trackingPercent();
    fragment.color = item.color;
    fragment.colorGiven = item.colorGiven != 0;
    fragment.underlined = item.hasUnderline != 0;
    fragment.overlined = item.hasOverline != 0;
    fragment.underPoints[0] = item.decoration->underlineStart;
    fragment.underPoints[1] = item.decoration->underlineEnd;
    fragment.overPoints[0] = item.decoration->overlineStart;
    fragment.overPoints[1] = item.decoration->overlineEnd;
    fragment.lineBreak = (item.fragmentFlags & TextProps::kLineBreak) != 0;
    fragment.paragraphBreak = (item.fragmentFlags & TextProps::kParagraphEnd) != 0;
    fragment.columnBreak = (item.fragmentFlags & TextProps::kColumnBreak) != 0;
    if (style.isShxFont()) {
      fragment.font = style.fileName();
      fragment.bigFont = style.bigFontFileName();
    } else {
      OdString typeface;
      int charset = 0, pitch = 0;
      style.trueTypeFont(typeface, fragment.bold, fragment.italic, charset, pitch);
      fragment.typeface = typeface.isEmpty() ? style.fileName() : typeface;
      fragment.charset = charset;
    }
    const OdString font = style.fileName(), big = style.bigFontFileName();
    if (font.compareNoCase(previousFont) == 0 && big.compareNoCase(previousBig) == 0) fragment.fontChange = 0;
    else if (font.compareNoCase(base.fileName()) == 0 && big.compareNoCase(base.bigFontFileName()) == 0) fragment.fontChange = 1;
    else fragment.fontChange = 2;
    previousFont = font;
    previousBig = big;
    if (function(&fragment, user) == 0) break;
  }
}

void OdDbMText::getParagraphsIndent(OdArray<OdDbMTextIndent>& indents) const
{
  assertReadEnabled();
  indents.clear();
  const OdDbMTextImpl* impl = readImpl(this);
  const OdGiTextStyle style = startStyle(this, impl);
  if (style.isVertical()) return;
  MTextRuns runs;
  odMTextBuildRuns(database(), impl->m_contents, OdDbAccess::codePage(database()), style, false, runs);
  for (unsigned i = 0; i < runs.paragraphs.size(); ++i) {
    const MTextParagraph& paragraph = runs.paragraph(i);
    OdDbMTextIndent indent;
    indent.paragraphIndent = std::max(0.0, paragraph.leftIndent);
    indent.firstLineIndent = std::max(0.0, paragraph.leftIndent + paragraph.firstIndent);
    indent.tabs = paragraph.tabs;
    indents.append(indent);
  }
}

double OdDbMText::actualHeight(OdGiCommonDraw*) const
{
  assertReadEnabled();
  OdMTextRendererData work;
  if (layoutWithContextData(this, readImpl(this), work)) return work.m_actualHeight;
  return laidOut(this)->m_actualHeight;
}

double OdDbMText::actualWidth(OdGiCommonDraw*) const
{
  assertReadEnabled();
  OdMTextRendererData work;
  if (layoutWithContextData(this, readImpl(this), work)) return work.m_actualWidth;
  return laidOut(this)->m_actualWidth;
}

double OdDbMText::firstLineHeight() const
{
  assertReadEnabled();
  return laidOut(this)->m_renderExtents[0];
}

double OdDbMText::lastLineDescent() const
{
  assertReadEnabled();
  return laidOut(this)->m_renderExtents[1];
}

void OdDbMText::getBoundingPoints(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  // At the drawing's current scale the box is that of the scale's own layout.
  OdMTextRendererData work;
  const OdMTextRendererData* data = layoutWithContextData(this, readImpl(this), work) ? &work : laidOut(this);
  double width = 0.0, height = 0.0;
  boxSize(*data, width, height);
  OdGePoint3d corners[4];
  boxCorners(*data, width, height, 0.0, corners);
  points.clear();
  for (const OdGePoint3d& corner : corners) points.append(corner);
}

OdResult OdDbMText::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdGePoint3dArray points;
  getBoundingPoints(points);
  extents.set(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  for (const OdGePoint3d& point : points) extents.addPoint(point);
  return eOk;
}

OdResult OdDbMText::setAttachmentMovingLocation(AttachmentPoint attachment)
{
  if (attachment < kTopLeft || attachment > kBottomRight) return eInvalidInput;
  assertWriteEnabled();
  // At a current scale with a record of its own, the record's text moves, on its own layout.
  const OdDbObjectContextDataPtr current = currentScaleRecord(this, readImpl(this));
  OdDbMTextObjectContextData* scaled = dynamic_cast<OdDbMTextObjectContextData*>(current.get());
  OdMTextRendererData work;
  bool manyColumns = false;
  if (scaled) {
    layoutWithContextData(this, readImpl(this), work);
    manyColumns = implOf(scaled)->m_columns.count > 1;
  }
  const OdMTextRendererData* impl = scaled ? &work : laidOut(this);
  if (!scaled) manyColumns = impl->m_lastColumn > 1;
  const int old = impl->m_attachment;
  if (old == int(attachment)) return eOk;
  double width = 0.0, height = 0.0, tall = 0.0;
  if (impl->m_renderFlags[0]) {
    width = std::fabs(impl->m_definedHeight) > kDrawSmall ? impl->m_definedHeight : impl->m_actualWidth;
    height = std::fabs(impl->m_definedWidth) > kDrawSmall ? impl->m_definedWidth : impl->m_actualHeight;
    tall = impl->m_actualHeight;
  } else {
    height = impl->m_definedHeight;
    if (std::fabs(height) <= kDrawSmall) height = impl->m_actualHeight;
    if (std::fabs(height) <= kDrawSmall) height = impl->m_textHeight;
    width = impl->m_definedWidth;
    if (std::fabs(width) <= kDrawSmall || manyColumns) width = impl->m_actualWidth;
  }
  const double rowHeight = impl->m_renderFlags[0] ? tall : height;
  auto columnOffset = [&](int a) { const int c = (a - 1) % 3; return c == 0 ? 0.0 : (c == 1 ? -width / 2.0 : -width); };
  auto rowOffset = [&](int a) { const int r = (a - 1) / 3; return r == 0 ? 0.0 : (r == 1 ? rowHeight / 2.0 : rowHeight); };
  const double dx = columnOffset(old) - columnOffset(attachment);
  const double dy = rowOffset(old) - rowOffset(attachment);
  const double r = rotation();
  OdGePoint3d location = impl->m_location;
  location.x += std::cos(r) * dx - std::sin(r) * dy;
  location.y += std::cos(r) * dy + std::sin(r) * dx;
  if (scaled) {
    scaled->setLocation(location);
    scaled->setAttachment(OdUInt8(attachment));
    return eOk;
  }
  OdDbMTextImpl* writable = columnImpl(this);
  writable->m_location = location;
  writable->m_attachment = OdUInt8(attachment);
  return eOk;
}

namespace
{
// The columns a getter answers from: the record's when there is one, else the text's own.
const MTextColumns& shownColumns(const OdDbMText* text, OdDbMTextObjectContextDataPtr& record)
{
  const OdDbMTextImpl* impl = readImpl(text);
  record = odMTextScaleRecord(text);
  return record.isNull() ? impl->m_columns : readImpl(record.get())->m_columns;
}

// A column setting changes the text's own columns (clearing its layout) when there is no
// record or the record is the default one, then the record's when there is one. Each target
// is checked before it changes, so a record that refuses keeps the own change made before.
template <class Check, class Change>
void changeColumns(OdDbMText* text, Check check, Change change)
{
  text->assertWriteEnabled();
  const OdDbMTextObjectContextDataPtr record = odMTextScaleRecord(text);
  if (record.isNull() || record->isDefaultContext()) {
    check(readImpl(text)->m_columns);
    change(columnImpl(text)->m_columns, true);
  }
  if (!record.isNull()) {
    check(readImpl(record.get())->m_columns);
    change(writeImpl(record.get())->m_columns, false);
  }
}

void anyColumns(const MTextColumns&) {}
void someColumns(const MTextColumns& columns)
{
  if (columns.type == 0) throw OdError(eNotApplicable);
}
}  // namespace

int OdDbMText::columnType() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownColumns(this, record).type;
}
bool OdDbMText::columnAutoHeight() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownColumns(this, record).autoHeight;
}
int OdDbMText::columnCount() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownColumns(this, record).count;
}
double OdDbMText::columnWidth() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownColumns(this, record).width;
}
double OdDbMText::columnGutter() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownColumns(this, record).gutter;
}
bool OdDbMText::columnFlowReversed() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownColumns(this, record).flowReversed;
}
double OdDbMText::columnHeight(int index) const
{
  OdDbMTextObjectContextDataPtr record;
  const OdArray<double>& heights = shownColumns(this, record).heights;
  if (index < 0 || unsigned(index) >= heights.size()) return 0.0;
  return heights[unsigned(index)];
}

void OdDbMText::setDynamicColumns(double width, double gutter, bool autoHeight)
{
  changeColumns(this, anyColumns, [&](MTextColumns& columns, bool) {
    columns.type = 2;
    columns.gutter = gutter;
    columns.width = width;
    columns.autoHeight = autoHeight;
  });
}

void OdDbMText::setStaticColumns(double width, double gutter, OdInt16 count)
{
  if (count < 1 || count > 100) throw OdError(eInvalidInput);
  changeColumns(this, anyColumns, [&](MTextColumns& columns, bool) {
    columns.type = 1;
    columns.gutter = gutter;
    columns.width = width;
  });
  setColumnCount(count);
}

void OdDbMText::setColumnType(int type)
{
  changeColumns(this, anyColumns, [&](MTextColumns& columns, bool) { columns.type = type; });
}

void OdDbMText::setColumnAutoHeight(bool autoHeight)
{
  const auto dynamic = [](const MTextColumns& columns) {
    if (columns.type != 2) throw OdError(eNotApplicable);
  };
  changeColumns(this, dynamic, [&](MTextColumns& columns, bool) { columns.autoHeight = autoHeight; });
}

void OdDbMText::setColumnCount(int count)
{
  if (count < 1 || count > 100) throw OdError(eInvalidInput);
  changeColumns(this, someColumns, [&](MTextColumns& columns, bool own) {
    columns.count = count;
    if (own) columns.heights.resize(unsigned(count), 0.0);
  });
}

void OdDbMText::setColumnWidth(double width)
{
  if (!(width > kDrawSmall)) throw OdError(eInvalidInput);
  changeColumns(this, someColumns, [&](MTextColumns& columns, bool) { columns.width = width; });
}

void OdDbMText::setColumnGutter(double gutter)
{
  if (!(gutter >= 0.0)) throw OdError(eInvalidInput);
  changeColumns(this, someColumns, [&](MTextColumns& columns, bool) { columns.gutter = gutter; });
}

void OdDbMText::setColumnFlowReversed(bool reversed)
{
  changeColumns(this, someColumns, [&](MTextColumns& columns, bool) { columns.flowReversed = reversed; });
}

void OdDbMText::setColumnHeight(OdInt16 index, double height)
{
  if (!(height >= 0.0)) throw OdError(eInvalidInput);
  const auto dynamicFixed = [](const MTextColumns& columns) {
    if (columns.type != 2 || columns.autoHeight) throw OdError(eNotApplicable);
  };
  changeColumns(this, dynamicFixed, [&](MTextColumns& columns, bool) {
    if (index >= 0 && unsigned(index) < columns.heights.size()) columns.heights[unsigned(index)] = height;
  });
}

void OdDbMText::subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents)
{
  if (!database) return;
  OdDbMTextImpl* impl = columnImpl(this);
  impl->m_textStyleId = database->getTEXTSTYLE();
  if (!impl->database()) impl->setDatabase(impl->m_textStyleId.database());
  double size = database->getTEXTSIZE();
  if (!(size > 0.0)) size = database->getMEASUREMENT() == 1 ? 2.5 : 0.2;
  setTextHeight(size);
}
