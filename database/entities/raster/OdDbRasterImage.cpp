// OdDbRasterImage: run-time class, placement, display settings, clip boundary, drawing of the
// frame, transform, extents and the DWG and DXF filing the wipeout shares.
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/raster/OdDbRasterImageDefReactor.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/entities/raster/OdDbWipeout.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include <algorithm>
#include <limits>
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/OdError.h"

// Keeps a picture's place as an origin plus the vectors of one pixel step, with its size and clip
// boundary in pixels, and works out frame, extents and drawing from those. Setters go through
// writeImpl and getters through readImpl to the one implementation object. World drawing either
// draws the frame alone or returns false, which leaves the work to viewport drawing. DWG reading
// runs one field sequence and DXF reading one table of rows, and the wipeout shares both. The
// pixel size has to be known before a placement is set, because the edges are divided by it.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRasterImage, OdDbRasterImageImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRasterImage, OdDbRasterImage_pseudoConstructor)

OdDbRasterImage::OdDbRasterImage(OdDbObjectImpl* impl) : OdDbImage(impl) {}
OdDbRasterImage::~OdDbRasterImage() = default;

namespace
{

// The size in pixels of the definition, when it opens.
void takeDefinitionSize(OdDbRasterImageImpl* impl)
{
  // Without a definition, or with one that does not open as an image definition, the size taken
  // earlier stays, so the entity keeps its proportions when the definition cannot be reached.
  if (impl->m_defId.isNull()) return;
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::castFrom(impl->m_defId.openObject().get());
  if (!def.isNull()) impl->m_size = def->sizeInPixels();
}
}  // namespace

// ---- the implementation ----------------------------------------------------------------------

void OdDbRasterImageImpl::wholeImageClip()
{
  // Pixel centres lie on whole numbers, so the picture's edges lie half a pixel outside them: 640
  // x 480 gives (-0.5, -0.5) to (639.5, 479.5). Only the points change; the clipping and inversion
  // switches stay as they are.
  m_clip.clear();
  m_clip.append(OdGePoint2d(-0.5, -0.5));
  m_clip.append(OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5));
}

// Row 0 is the picture's top row: pixel (x, y) lies x + 0.5 pixels across and size.y - 0.5 - y
// pixels up from the lower-left corner.
OdGeMatrix3d OdDbRasterImageImpl::pixelToModel() const
{
  OdGeMatrix3d m;
  // The origin is the picture's lower-left corner while pixel rows count downwards, hence the
  // shift up and the negated v. With 480 rows, pixel (0, 0) lands at origin + 0.5 u + 479.5 v, and
  // the pixel corner (-0.5, 479.5) lands exactly on the origin.
  m.setCoordSystem(m_origin + m_u * 0.5 + m_v * (m_size.y - 0.5), m_u, -m_v, m_u.crossProduct(m_v));
  return m;
}

// The outline in model space, closed by repeating its first point. Frame drawing and extents both
// use it, so a change here alters both.
OdArray<OdGePoint3d> OdDbRasterImageImpl::frameVertices() const
{
  OdArray<OdGePoint2d> pixels;
  // The boundary counts only when the entity's clipping switch and the kClip display flag are both
  // on. An inverted clip hides the inside of its boundary, so the visible part still reaches the
  // picture's edge and the whole rectangle is the frame.
  if (m_clipping && (m_displayFlags & OdDbRasterImage::kClip) && m_clip.size() >= 2 && !m_clipInverted) {
    pixels = m_clip;
  } else {
    pixels.append(OdGePoint2d(-0.5, -0.5));
    pixels.append(OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5));
  }
  // Two points are opposite corners and are spread to four, so (0, 0) and (10, 5) become (0, 0),
  // (10, 0), (10, 5), (0, 5).
  if (pixels.size() == 2) {
    const OdGePoint2d a = pixels[0], b = pixels[1];
    pixels.clear();
    for (const OdGePoint2d& p : {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y)}) pixels.append(p);
  }
  // A polygon may already end with its first point; adding it again would give an edge of zero
  // length. Both branches above leave at least two points, so first() and last() have something to
  // return.
  if (!pixels.first().isEqualTo(pixels.last())) pixels.append(pixels.first());
  const OdGeMatrix3d toModel = pixelToModel();
  OdArray<OdGePoint3d> points;
  for (const OdGePoint2d& p : pixels) points.append(toModel * OdGePoint3d(p.x, p.y, 0.0));
  return points;
}

namespace
{
// The boundary by its kind: two corners, or a polygon filed without its closing repeat.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRasterImageImpl, OdDbWipeoutImpl> fileDwg(Io& io, Self& d)
{
  // The order of these calls is the DWG record's layout: moving, adding or dropping one shifts
  // every field after it. The same body is written for reading and for writing, and steps meant
  // for reading alone go through onRead.
  io.int32(d.m_classVersion);
  io.point3d(d.m_origin);
  io.vector3d(d.m_u);
  io.vector3d(d.m_v);
  io.vector2d(d.m_size);
  io.int16Low8(d.m_displayFlags);
  io.boolean(d.m_clipping);
  io.uint8(d.m_brightness);
  io.uint8(d.m_contrast);
  io.uint8(d.m_fade);
  // Formats up to 2007 have no place for this flag. For them prepareForSave may replace an
  // inverted clip by an ordinary outline and keep the true boundary as round-trip data, which
  // completeLoad puts back.
  if (io.version() > kDbRelease2007) io.boolean(d.m_clipInverted);
  // Taken from the clip before the clip is cleared below; on reading, the filed value replaces it
  // and chooses the branch.
  OdInt16 kind = d.clipKind();
  io.int16(kind);
  // Clearing only on reading drops the old points, so a kind other than 1 or 2 leaves the clip
  // empty.
  io.onRead(d, [](auto& self) { self.m_clip.clear(); });
  if (kind == 1) {
    // Both points must exist before they are read, because point2d fills the array elements in
    // place.
    io.onRead(d, [](auto& self) { self.m_clip.resize(2); });
    io.point2d(d.m_clip[0]);
    io.point2d(d.m_clip[1]);
  } else if (kind == 2) {
    // The last point is taken as the closing repeat and not counted: five stored points file as
    // four. The test for an empty clip keeps the unsigned subtraction from wrapping round to
    // 4294967295.
    OdUInt32 n = d.m_clip.isEmpty() ? 0u : d.m_clip.size() - 1;
    // When the count is refused on reading, the clip stays empty from the clearing above.
    if (io.count32(n, 128)) {
      io.onRead(d, [n](auto& self) { self.m_clip.resize(n); });
      for (OdUInt32 i = 0; i < n; ++i) io.point2d(d.m_clip[i]);
      // Restores the closing repeat, so a, b, c come back as a, b, c, a. The first point is copied
      // before the append, since growing the array could move the element that first() refers to.
      io.onRead(d, [](auto& self) {
        if (!self.m_clip.isEmpty()) self.m_clip.append(OdGePoint2d(self.m_clip.first()));
      });
    }
  }
  // The entity refers to its definition but owns its reactor, hence the two kinds of reference.
  io.hardPointer(d.m_defId);
  io.hardOwnership(d.m_reactorId);
}

using RasterImageRows = DxfRows<OdDbRasterImageImpl>;
// Both tables are built from this one list, so a row changed here changes the image and the
// wipeout alike. The point count (91) and kind (71) are worked out from the clip, while each group
// 14 appends one point. Unlike DWG, DXF writes the closing repeat too: a rectangle gives 91 = 2, a
// closed triangle 91 = 4. The u and v vectors carry 16 digits because they are multiplied by the
// pixel size, which would magnify a rounding error.
#define ODDB_RASTER_ROWS                                                                                 \
  RasterImageRows::field(90, &OdDbRasterImageImpl::m_classVersion),                                      \
      RasterImageRows::field(10, &OdDbRasterImageImpl::m_origin),                                        \
      RasterImageRows::field(11, &OdDbRasterImageImpl::m_u).precision(16),                               \
      RasterImageRows::field(12, &OdDbRasterImageImpl::m_v).precision(16),                               \
      RasterImageRows::field(13, &OdDbRasterImageImpl::m_size),                                          \
      RasterImageRows::field(340, &OdDbRasterImageImpl::m_defId),                                        \
      RasterImageRows::prop<OdInt16>(                                                                    \
          70, [](const OdDbRasterImageImpl& d) { return OdInt16(d.m_displayFlags); },                    \
          [](OdDbRasterImageImpl& d, OdInt16 v) { d.m_displayFlags = OdUInt8(v); }),                     \
      RasterImageRows::prop<OdInt16>(                                                                    \
          280, [](const OdDbRasterImageImpl& d) { return OdInt16(d.m_clipping ? 1 : 0); },               \
          [](OdDbRasterImageImpl& d, OdInt16 v) { d.m_clipping = v != 0; }),                             \
      RasterImageRows::field(281, &OdDbRasterImageImpl::m_brightness),                                   \
      RasterImageRows::field(282, &OdDbRasterImageImpl::m_contrast),                                     \
      RasterImageRows::field(283, &OdDbRasterImageImpl::m_fade),                                         \
      RasterImageRows::field(360, &OdDbRasterImageImpl::m_reactorId),                                    \
      RasterImageRows::computed<OdInt16>(71, [](const OdDbRasterImageImpl& d) { return d.clipKind(); }), \
      RasterImageRows::computed<OdInt32>(                                                                \
          91, [](const OdDbRasterImageImpl& d) { return OdInt32(d.m_clip.size()); }),                    \
      RasterImageRows::custom(                                                                           \
          14,                                                                                            \
          [](OdDbDxfFiler* filer, OdDbRasterImageImpl& d, OdDbObject*) {                                 \
            OdGePoint2d p;                                                                               \
            filer->readPoint2d(p);                                                                       \
            d.m_clip.append(p);                                                                          \
          },                                                                                             \
          [](OdDbDxfFiler* filer, const OdDbRasterImageImpl& d, const OdDbObject*) {                     \
            for (const OdGePoint2d& p : d.m_clip) filer->writePoint2d(14, p);                            \
          }),                                                                                            \
      RasterImageRows::field(290, &OdDbRasterImageImpl::m_clipInverted).since(28)
// The wipeout files the same groups under its own subclass marker.
const DxfTable<OdDbRasterImageImpl> kImageDxf(OD_T("AcDbRasterImage"), {ODDB_RASTER_ROWS});
const DxfTable<OdDbRasterImageImpl> kWipeoutDxf(OD_T("AcDbWipeout"), {ODDB_RASTER_ROWS});
#undef ODDB_RASTER_ROWS

const DxfTable<OdDbRasterImageImpl>& tableOf(const OdChar* subclass)
{
  // The strings are compared by content, not by address; a name other than the wipeout's gets the
  // image table.
  return OdString(subclass) == OdString(kWipeoutDxf.subclass()) ? kWipeoutDxf : kImageDxf;
}
}  // namespace

// The status is asked once, after the whole sequence, so the single field calls carry no checks of
// their own.
OdResult OdDbRasterImageImpl::readDwg(OdDbDwgFiler* filer, const OdDbObject* image)
{
  DwgReader io(filer, image);
  fileDwg(io, *this);
  return io.status();
}

OdResult OdDbRasterImageImpl::readDxf(OdDbDxfFiler* filer, OdDbObject* image, const OdChar* subclass)
{
  const DxfTable<OdDbRasterImageImpl>& table = tableOf(subclass);
  // Data without this marker is no error: the fields, clip included, keep their values.
  if (!filer->atSubclass(OdString(table.subclass()))) return eOk;
  // Group 14 appends, so points left from before would otherwise stay in front of those read.
  m_clip.clear();
  return table.readRows(filer, *this, image);
}

// ---- accessors -------------------------------------------------------------------------------

OdDbObjectId OdDbRasterImage::definitionId() const { return readImpl(this)->m_defId; }

// Refreshes the size but neither the pixel vectors nor the clip. With a step of 0.01, going from a
// 100 to a 200 pixel wide definition widens the picture from 1 to 2 units; call setPlacement
// afterwards to keep the edges.
void OdDbRasterImage::setDefinitionId(const OdDbObjectId& id)
{
  OdDbRasterImageImpl* impl = writeImpl(this);
  impl->m_defId = id;
  takeDefinitionSize(impl);
}

OdDbObjectId OdDbRasterImage::definitionReactorId() const { return readImpl(this)->m_reactorId; }
// Stores the id only; the reactor object and its owner are not touched here.
void OdDbRasterImage::setDefinitionReactorId(const OdDbObjectId& id) { writeImpl(this)->m_reactorId = id; }

// Takes the vectors of the whole edges and stores them per pixel: an edge 6.4 long over 640 pixels
// gives a step of 0.01. The result is false, with the old placement kept, while no usable size is
// known.
bool OdDbRasterImage::setPlacement(const OdGePoint3d& origin, const OdGeVector3d& uEdge, const OdGeVector3d& vEdge)
{
  OdDbRasterImageImpl* impl = writeImpl(this);
  takeDefinitionSize(impl);
  // Guards the divisions below against a zero size.
  if (impl->m_size.x < 1.0 || impl->m_size.y < 1.0) return false;
  impl->m_origin = origin;
  impl->m_u = uEdge / impl->m_size.x;
  impl->m_v = vEdge / impl->m_size.y;
  return true;
}

// The inverse of setPlacement, using the size as cached, without asking the definition again.
void OdDbRasterImage::placement(OdGePoint3d& origin, OdGeVector3d& uEdge, OdGeVector3d& vEdge) const
{
  const OdDbRasterImageImpl* impl = readImpl(this);
  origin = impl->m_origin;
  uEdge = impl->m_u * impl->m_size.x;
  vEdge = impl->m_v * impl->m_size.y;
}

// The model lengths of the whole edges, not of one pixel: a step of 0.01 over 640 pixels answers
// 6.4.
OdGeVector2d OdDbRasterImage::scale() const
{
  const OdDbRasterImageImpl* impl = readImpl(this);
  return OdGeVector2d(impl->m_u.length() * impl->m_size.x, impl->m_v.length() * impl->m_size.y);
}

OdGeVector2d OdDbRasterImage::sizeInPixels(bool cachedOnly) const
{
  readImpl(this);
  // Refreshes the cached size even though the method is const and does not go through writeImpl.
  // Later calls that use the size, such as placement, then see the new value.
  if (!cachedOnly) takeDefinitionSize(implOf(this));
  return implOf(this)->m_size;
}

void OdDbRasterImage::setDisplayFlag(ImageDisplayOpt mask, bool on)
{
  OdDbRasterImageImpl* impl = writeImpl(this);
  // The mask may hold several bits, and the other flags are kept: switching 4 off in 7 leaves 3.
  impl->m_displayFlags = OdUInt8(on ? (impl->m_displayFlags | mask) : (impl->m_displayFlags & ~unsigned(mask)));
}

// For a mask of several bits, one of them being set is enough.
bool OdDbRasterImage::hasDisplayFlag(ImageDisplayOpt mask) const { return (readImpl(this)->m_displayFlags & mask) != 0; }
OdUInt8 OdDbRasterImage::brightness() const { return readImpl(this)->m_brightness; }
void OdDbRasterImage::setBrightness(OdUInt8 value) { writeImpl(this)->m_brightness = value; }
OdUInt8 OdDbRasterImage::contrast() const { return readImpl(this)->m_contrast; }
void OdDbRasterImage::setContrast(OdUInt8 value) { writeImpl(this)->m_contrast = value; }
OdUInt8 OdDbRasterImage::fade() const { return readImpl(this)->m_fade; }
void OdDbRasterImage::setFade(OdUInt8 value) { writeImpl(this)->m_fade = value; }
bool OdDbRasterImage::clipInverted() const { return readImpl(this)->m_clipInverted; }
void OdDbRasterImage::setClipInverted(bool inverted) { writeImpl(this)->m_clipInverted = inverted; }
bool OdDbRasterImage::clipEnabled() const { return readImpl(this)->m_clipping; }
const OdArray<OdGePoint2d>& OdDbRasterImage::clipBoundary() const { return readImpl(this)->m_clip; }
int OdDbRasterImage::clipBoundaryKind() const { return readImpl(this)->clipKind(); }

// Two points mean a rectangle's opposite corners, more mean a polygon. A polygon should end with a
// repeat of its first point, because the DWG sequence leaves the last one out. The points are in
// pixel coordinates, and the boundary takes effect only while the kClip display flag is set as
// well.
void OdDbRasterImage::setClipBoundary(const OdArray<OdGePoint2d>& points)
{
  // Checked before writeImpl, so refused input leaves the entity unchanged.
  if (points.size() < 2) throw OdError(eInvalidInput);
  OdDbRasterImageImpl* impl = writeImpl(this);
  impl->m_clip = points;
  impl->m_clipping = true;
}

// Puts the boundary back to the whole picture but leaves clipping switched as it was.
void OdDbRasterImage::resetClipBoundary() { writeImpl(this)->wholeImageClip(); }
OdGeMatrix3d OdDbRasterImage::pixelToModelTransform() const { return readImpl(this)->pixelToModel(); }
void OdDbRasterImage::frameVertices(OdArray<OdGePoint3d>& points) const { points = readImpl(this)->frameVertices(); }

// ---- drawing, transform, extents -------------------------------------------------------------

// The frame minus the clip boundary as one polygon: along the boundary to its point nearest to
// the frame, across to the frame, once round it against the edge direction, back along the same
// cut, and on along the rest of the boundary.
void OdDbRasterImageImpl::buildInvertedClipOutline(OdArray<OdGePoint2d>& outline) const
{
  // Too short a boundary leaves the outline empty; prepareForSave tests for that before it stores
  // the result.
  outline.clear();
  if (m_clip.size() < 2) return;
  OdArray<OdGePoint2d> b;
  if (m_clip.size() == 2) {
    const OdGePoint2d p0 = m_clip[0], p1 = m_clip[1];
    for (const OdGePoint2d& p : {p0, OdGePoint2d(p0.x, p1.y), p1, OdGePoint2d(p1.x, p0.y), p0}) b.append(p);
  } else {
    b = m_clip;
  }
  // The frame is walked one way round; the boundary must turn the other way, so that it cuts a
  // hole under either fill rule (under the nonzero rule a boundary turning the frame's way would
  // wind twice and keep its inside). The rectangle's five points already do.
  double twiceArea = 0.0;
  // Twice the signed area, negative for a clockwise turn with y upwards. The rectangle (0, 0) to
  // (10, 5) is walked by way of (0, 5) and sums to -100, so it is not reversed; the same rectangle
  // given by its other two corners sums to +100 and is.
  for (OdUInt32 j = 0; j + 1 < b.size(); ++j) twiceArea += b[j].x * b[j + 1].y - b[j + 1].x * b[j].y;
  // Adds the edge from last to first point. It contributes nothing when the polygon already
  // repeats its first point, so open and closed boundaries both come out right.
  if (!b.isEmpty()) twiceArea += b.last().x * b.first().y - b.first().x * b.last().y;
  if (twiceArea > 0.0) std::reverse(b.begin(), b.end());
  const double w = m_size.x, h = m_size.y;
  const OdGePoint2d c[4] = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(-0.5, h - 0.5), OdGePoint2d(w - 0.5, h - 0.5),
                            OdGePoint2d(w - 0.5, -0.5)};
  // Tries each boundary point against the four frame edges and keeps the shortest link. In a 100 x
  // 50 picture the point (10, 20) is 10.5 from the left edge, nearest at (-0.5, 20) on edge 0.
  double best = std::numeric_limits<double>::max();
  OdUInt32 k = 0;
  int edge = -1;
  OdGePoint2d nearest;
  for (OdUInt32 j = 0; j < b.size(); ++j)
    for (int i = 0; i < 4; ++i) {
      const OdGePoint2d& a = c[i];
      const OdGeVector2d d = c[(i + 1) % 4] - a;
      const double length2 = d.dotProduct(d);
      // Limiting t to 0..1 keeps the nearest point on the edge itself, not on its extension; an
      // edge of zero length uses its start.
      const double t = length2 > 0.0 ? std::max(0.0, std::min(1.0, (b[j] - a).dotProduct(d) / length2)) : 0.0;
      const OdGePoint2d on = a + d * t;
      const double distance = on.distanceTo(b[j]);
      if (distance < best) {
        best = distance;
        k = j;
        edge = i;
        nearest = on;
      }
    }
  // Still -1 when no distance was a finite number, as with coordinates that are not numbers.
  if (edge < 0) return;
  // The seven extra points are the boundary point and the frame point of the cut, each used twice,
  // the four corners, less nothing else: 1 + 2 + 4. A rectangle's five points thus give twelve.
  outline.reserve(b.size() + 7);
  for (OdUInt32 j = 0; j <= k; ++j) outline.append(b[j]);
  outline.append(nearest);
  // Starts at the corner behind the nearest point and goes backwards: for edge 0 the order is
  // c[0], c[3], c[2], c[1]. Adding 3 modulo 4 steps back by one without a negative index.
  for (int step : {0, 3, 2, 1}) outline.append(c[(edge + step) % 4]);
  outline.append(nearest);
  // Starts at k again, not k + 1: the repeated point brings the path back along the cut, which
  // therefore encloses no area.
  for (OdUInt32 j = k; j < b.size(); ++j) outline.append(b[j]);
}

namespace
{
// The name of the image's file across the middle of the picture, as wide as the picture.
void drawFileName(const OdDbRasterImageImpl* impl, const OdString& name, OdGiViewportDraw* draw)
{
  if (name.isEmpty()) return;
  const OdGeVector3d across = impl->m_u * impl->m_size.x, up = impl->m_v * impl->m_size.y;
  const OdGeVector3d normal = impl->m_u.crossProduct(impl->m_v);
  // A picture collapsed to a line or point has no direction to write along, and normalising its
  // vectors would divide by zero.
  if (across.length() <= 1e-10 || up.length() <= 1e-10 || normal.length() <= 1e-10) return;
  // One text height of width for each character: 20 characters across 10 units give a height of
  // 0.5. The caller has made sure that the database used below exists.
  const double height = across.length() / name.getLength();
  const OdGeVector3d direction = across.normal();
  OdGiTextStyle style;
  odDbGetGiTextStyle(impl->database()->getTEXTSTYLE(), style);
  style.setTextSize(height);
  // An estimate of 0.6 heights per character, which stands when there is no context to measure the
  // text.
  OdGePoint3d low(0, 0, 0), high(height * 0.6 * name.getLength(), height, 0);
  if (OdGiContext* context = draw->context())
    context->textExtents(style, name.c_str(), name.getLength(), 0, low, high, nullptr);
  // From the picture's centre, back by half the text's width and down by half its height, so that
  // the text is centred on it.
  const OdGePoint3d position = impl->m_origin + across / 2.0 + up / 2.0 - direction * ((high.x - low.x) / 2.0) -
                               up.normal() * (height / 2.0);
  draw->geometry().text(position, normal.normal(), direction, name.c_str(), name.getLength(), false, &style);
}

// Whether the frame is drawn, by the drawing's image frame setting (1 over the picture, 2
// under it, 3 over it but not in plots; 0 and others none; 1 without raster variables).
bool frameVisible(const OdDbRasterImageImpl* impl, OdGiCommonDraw* draw, OdInt16& setting)
{
  // Set before the early returns, so the caller gets a usable order even without a database or
  // raster variables.
  setting = 1;
  if (!impl->database()) return true;
  OdDbRasterVariablesPtr variables =
      OdDbRasterVariables::openImageVariables(impl->database(), OdDbObject::kForRead, false);
  if (variables.isNull()) return true;
  setting = variables->imageFrame();
  if (setting == 3) return !(draw->context() && draw->context()->plotGeneration());
  return setting == 1 || setting == 2;
}

void drawFrame(const OdDbRasterImageImpl* impl, OdGiGeometry& geometry)
{
  const OdArray<OdGePoint3d> points = impl->frameVertices();
  // The vertices already end with the first point, so a plain polyline draws a closed frame.
  geometry.polyline(OdInt32(points.size()), points.getPtr(), nullptr, -1);
}

// The u and v edges lie along the view's x and y axes (either way round).
bool alignedWithView(const OdDbRasterImageImpl* impl, OdGiViewportDraw* draw)
{
  const OdGeMatrix3d toEye = draw->viewport().getModelToEyeTransform();
  const OdGeVector3d u = toEye * impl->m_u, v = toEye * impl->m_v;
  // Parallel vectors may point opposite ways, so mirrored pictures and quarter turns pass, while
  // one turned by 30 degrees does not.
  return (u.isParallelTo(OdGeVector3d::kXAxis) && v.isParallelTo(OdGeVector3d::kYAxis)) ||
         (u.isParallelTo(OdGeVector3d::kYAxis) && v.isParallelTo(OdGeVector3d::kXAxis));
}
}  // namespace

// The picture is drawn per viewport; the frame alone in proxy graphics, extents and while the
// picture is hidden.
bool OdDbRasterImage::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbRasterImageImpl* impl = readImpl(this);
  // True ends the drawing here: without a definition there is nothing for the viewport pass
  // either.
  if (impl->m_defId.isNull()) return true;
  const OdGiRegenType regen = worldDraw->regenType();
  // False asks for subViewportDraw, which needs the view to judge alignment.
  if (regen != kOdGiSaveWorldDrawForProxy && regen != kOdGiForExtents && (impl->m_displayFlags & kShow)) return false;
  OdInt16 setting = 1;
  // For extents the frame is drawn whatever the frame setting says, so that hiding frames does not
  // change the size of the drawing.
  if (regen == kOdGiForExtents || frameVisible(impl, worldDraw, setting)) drawFrame(impl, worldDraw->geometry());
  return true;
}

void OdDbRasterImage::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  const OdDbRasterImageImpl* impl = readImpl(this);
  OdGiViewportGeometry& geometry = viewportDraw->geometry();
  OdInt16 setting = 1;
  const bool frame = frameVisible(impl, viewportDraw, setting);
  // Setting 2 puts the frame under the picture, so it has to be drawn first; in the other visible
  // cases it follows at the end.
  if (frame && setting == 2) drawFrame(impl, geometry);
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::castFrom(impl->m_defId.openObject().get());
  if ((impl->m_displayFlags & kShow) && !def.isNull()) {
    // The picture is asked for only when the definition says it is loaded, so drawing does not
    // request an unloaded one.
    const OdGiRasterImagePtr picture = def->imageLoaded() ? def->image(true) : OdGiRasterImagePtr();
    if (!picture.isNull()) {
      // A picture turned against the view is left out unless kShowUnAligned is set; its frame is
      // still drawn and no file name takes its place.
      if ((impl->m_displayFlags & kShowUnAligned) || alignedWithView(impl, viewportDraw)) {
        OdArray<OdGePoint2d> clip;
        // With clipping off the array stays empty and a count of zero is passed on.
        if (impl->m_clipping && (impl->m_displayFlags & kClip) && impl->m_clip.size() >= 2) {
          // The geometry call takes a single boundary, so an inverted clip goes in as the one
          // polygon that runs round frame and hole.
          if (impl->m_clipInverted) impl->buildInvertedClipOutline(clip);
          else clip = impl->m_clip;
        }
        // Brightness, contrast and fade are stored as unsigned bytes but passed on as signed
        // values: 50 stays 50, 200 becomes -56.
        geometry.rasterImageDc(impl->m_origin, impl->m_u, impl->m_v, picture.get(), clip.getPtr(), clip.size(),
                               (impl->m_displayFlags & kTransparent) != 0, double(OdInt8(impl->m_brightness)),
                               double(OdInt8(impl->m_contrast)), double(OdInt8(impl->m_fade)));
      }
    } else if (viewportDraw->regenType() == kOdGiStandardDisplay && impl->database()) {
      // No picture (not loaded, or its file is missing or holds none): its file's name says so.
      drawFileName(impl, def->sourcePath(), viewportDraw);
    }
  }
  if (frame && setting != 2) drawFrame(impl, geometry);
}

OdResult OdDbRasterImage::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbRasterImageImpl* impl = writeImpl(this);
  // The origin moves as a point, the two steps as vectors, which a translation leaves alone. Size
  // and clip are in pixels and follow through pixelToModel without being changed.
  impl->m_origin.transformBy(xform);
  impl->m_u.transformBy(xform);
  impl->m_v.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbRasterImage::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // Starts from empty extents, so earlier contents do not count. The result follows the clipped
  // outline, whether or not the frame is shown.
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : readImpl(this)->frameVertices()) extents.addPoint(p);
  return eOk;
}

void OdDbRasterImage::subClose()
{
  OdDbImage::subClose();
  // Only a newly made entity still open for write gets the default clip below.
  if (!isWriteEnabled() || !isNewObject() || isErased()) return;
  OdDbRasterImageImpl* impl = implOf(this);
  // While a database is loading, the clip stays as the file gave it; a missing boundary is then
  // left for audit to report.
  if (impl->database() && odDbIsDatabaseLoading(impl->database())) return;
  // Uses the size known at this moment, so the definition should be set before the first close.
  if (impl->m_clip.size() < 2) impl->wholeImageClip();
}

void OdDbRasterImage::audit(OdDbAuditInfo* info)
{
  OdDbImage::audit(info);
  if (!info) return;
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbRasterImageImpl* impl = implOf(this);
  int errors = 0;
  // Fewer than two points cannot describe even a rectangle. The error is counted and printed in
  // either mode, but the entity is changed only when fixing.
  if (impl->m_clip.size() <= 1) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eNumberOfPointsInClippingBoundary, int(impl->m_clip.size())),
                                odDbFormatMessage(eNotGe, 2), odDbFormatMessage(eSetToDefault));
    if (fix) {
      assertWriteEnabled();
      impl->wholeImageClip();
    }
  }
  // The reactor the entity owns must be its definition's reactor object.
  if (!impl->m_reactorId.isNull()) {
    OdDbObjectPtr reactor = impl->m_reactorId.openObject();
    // Null both when the reactor does not open and when it is of another class.
    if (OdDbRasterImageDefReactor::castFrom(reactor.get()).isNull()) {
      ++errors;
      // An object that did not open can be named only by its id.
      const OdString named = reactor.isNull() ? odDbObjectIdToStr(impl->m_reactorId) : odDbObjectToStr(reactor.get());
      OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eAnImageEntitysReactor, named.c_str()),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToNull));
      if (fix) {
        assertWriteEnabled();
        // Clears the reference only; the object it named is not erased.
        impl->m_reactorId = OdDbObjectId();
      }
    }
  }
  if (errors == 0) return;
  OdDbAccess::auditErrorsFound(info, errors);
  // The same number is reported as fixed because each error counted above has its repair in fix
  // mode.
  if (fix) OdDbAccess::auditErrorsFixed(info, errors);
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbRasterImage::readDxfFields(OdDbDxfFiler* filer)
{
  // The base class reads its groups first, as they stand before the image's in the file; if it
  // fails, the image's fields stay untouched.
  const OdResult result = OdDbImage::readDxfFields(filer);
  if (result != eOk) return result;
  return implOf(this)->readDxf(filer, this, OD_T("AcDbRasterImage"));
}

// Reading DXF clears the clip once the marker is there. The wipeout files the image's
// sequence and rows under its own marker (its reading, OdDbWipeout.cpp, fixes the size).
ODDB_DEFINE_FILING_FORMS(OdDbRasterImage, OdDbImage, kImageDxf, DEF, DEF, OWN, DEF, NONE, NONE)
ODDB_DEFINE_FILING_FORMS(OdDbWipeout, OdDbImage, kWipeoutDxf, OWN, DEF, OWN, DEF, NONE, NONE)
