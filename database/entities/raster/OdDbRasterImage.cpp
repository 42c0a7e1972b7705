// OdDbRasterImage: run-time class, placement, display settings, clip boundary, drawing of the
// frame, transform, extents and the DWG and DXF filing the wipeout shares.
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRasterImage, OdDbRasterImageImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRasterImage, OdDbRasterImage_pseudoConstructor)

OdDbRasterImage::OdDbRasterImage(OdDbObjectImpl* impl) : OdDbImage(impl) {}
OdDbRasterImage::~OdDbRasterImage() = default;

namespace
{
using Impl = OdDbRasterImageImpl;

// The size in pixels of the definition, when it opens.
void takeDefinitionSize(Impl* impl)
{
  if (impl->m_defId.isNull()) return;
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::castFrom(impl->m_defId.openObject().get());
  if (!def.isNull()) impl->m_size = def->sizeInPixels();
}
}  // namespace

// ---- the implementation ----------------------------------------------------------------------

void OdDbRasterImageImpl::wholeImageClip()
{
  m_clip.clear();
  m_clip.append(OdGePoint2d(-0.5, -0.5));
  m_clip.append(OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5));
}

// Row 0 is the picture's top row: pixel (x, y) lies x + 0.5 pixels across and size.y - 0.5 - y
// pixels up from the lower-left corner.
OdGeMatrix3d OdDbRasterImageImpl::pixelToModel() const
{
  OdGeMatrix3d m;
  m.setCoordSystem(m_origin + m_u * 0.5 + m_v * (m_size.y - 0.5), m_u, -m_v, m_u.crossProduct(m_v));
  return m;
}

OdArray<OdGePoint3d> OdDbRasterImageImpl::frameVertices() const
{
  OdArray<OdGePoint2d> pixels;
  if (m_clipping && (m_displayFlags & OdDbRasterImage::kClip) && m_clip.size() >= 2 && !m_clipInverted) {
    pixels = m_clip;
  } else {
    pixels.append(OdGePoint2d(-0.5, -0.5));
    pixels.append(OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5));
  }
  if (pixels.size() == 2) {
    const OdGePoint2d a = pixels[0], b = pixels[1];
    pixels.clear();
    for (const OdGePoint2d& p : {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y)}) pixels.append(p);
  }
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
void fileDwg(Io& io, Self& d)
{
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
  if (io.version() > 27) io.boolean(d.m_clipInverted);
  OdInt16 kind = d.clipKind();
  io.int16(kind);
  io.onRead(d, [](auto& self) { self.m_clip.clear(); });
  if (kind == 1) {
    io.onRead(d, [](auto& self) { self.m_clip.resize(2); });
    io.point2d(d.m_clip[0]);
    io.point2d(d.m_clip[1]);
  } else if (kind == 2) {
    OdUInt32 n = d.m_clip.isEmpty() ? 0u : d.m_clip.size() - 1;
    if (io.count32(n, 128)) {
      io.onRead(d, [n](auto& self) { self.m_clip.resize(n); });
      for (OdUInt32 i = 0; i < n; ++i) io.point2d(d.m_clip[i]);
      io.onRead(d, [](auto& self) {
        if (!self.m_clip.isEmpty()) self.m_clip.append(OdGePoint2d(self.m_clip.first()));
      });
    }
  }
  io.hardPointer(d.m_defId);
  io.hardOwnership(d.m_reactorId);
}

using R = DxfRows<Impl>;
#define ODDB_RASTER_ROWS                                                                                  \
  R::field(90, &Impl::m_classVersion), R::field(10, &Impl::m_origin), R::field(11, &Impl::m_u).precision(16), \
      R::field(12, &Impl::m_v).precision(16), R::field(13, &Impl::m_size), R::field(340, &Impl::m_defId),      \
      R::prop<OdInt16>(70, [](const Impl& d) { return OdInt16(d.m_displayFlags); },                          \
                       [](Impl& d, OdInt16 v) { d.m_displayFlags = OdUInt8(v); }),                            \
      R::prop<OdInt16>(280, [](const Impl& d) { return OdInt16(d.m_clipping ? 1 : 0); },                     \
                       [](Impl& d, OdInt16 v) { d.m_clipping = v != 0; }),                                    \
      R::field(281, &Impl::m_brightness), R::field(282, &Impl::m_contrast), R::field(283, &Impl::m_fade),    \
      R::field(360, &Impl::m_reactorId), R::computed<OdInt16>(71, [](const Impl& d) { return d.clipKind(); }), \
      R::computed<OdInt32>(91, [](const Impl& d) { return OdInt32(d.m_clip.size()); }),                      \
      R::custom(                                                                                              \
          14,                                                                                                 \
          [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) {                                                     \
            OdGePoint2d p;                                                                                    \
            filer->readPoint2d(p);                                                                            \
            d.m_clip.append(p);                                                                               \
          },                                                                                                  \
          [](OdDbDxfFiler* filer, const Impl& d, const OdDbObject*) {                                         \
            for (const OdGePoint2d& p : d.m_clip) filer->writePoint2d(14, p);                                 \
          }),                                                                                                 \
      R::field(290, &Impl::m_clipInverted).since(28)
// The wipeout files the same groups under its own subclass marker.
const DxfTable<Impl> kImageDxf(OD_T("AcDbRasterImage"), {ODDB_RASTER_ROWS});
const DxfTable<Impl> kWipeoutDxf(OD_T("AcDbWipeout"), {ODDB_RASTER_ROWS});
#undef ODDB_RASTER_ROWS

const DxfTable<Impl>& tableOf(const OdChar* subclass)
{
  return OdString(subclass) == OdString(kWipeoutDxf.subclass()) ? kWipeoutDxf : kImageDxf;
}
}  // namespace

OdResult OdDbRasterImageImpl::readDwg(OdDbDwgFiler* filer, const OdDbObject* image)
{
  DwgReader io(filer, image);
  fileDwg(io, *this);
  return io.status();
}

void OdDbRasterImageImpl::writeDwg(OdDbDwgFiler* filer, const OdDbObject* image) const
{
  DwgWriter io(filer, image);
  fileDwg(io, *this);
}

OdResult OdDbRasterImageImpl::readDxf(OdDbDxfFiler* filer, OdDbObject* image, const OdChar* subclass)
{
  const DxfTable<Impl>& table = tableOf(subclass);
  if (!filer->atSubclass(OdString(table.subclass()))) return eOk;
  m_clip.clear();
  return table.readRows(filer, *this, image);
}

void OdDbRasterImageImpl::writeDxf(OdDbDxfFiler* filer, const OdDbObject* image, const OdChar* subclass) const
{
  tableOf(subclass).write(filer, *this, image);
}

// ---- accessors -------------------------------------------------------------------------------

OdDbObjectId OdDbRasterImage::definitionId() const { return readImpl(this)->m_defId; }

void OdDbRasterImage::setDefinitionId(const OdDbObjectId& id)
{
  Impl* impl = writeImpl(this);
  impl->m_defId = id;
  takeDefinitionSize(impl);
}

OdDbObjectId OdDbRasterImage::definitionReactorId() const { return readImpl(this)->m_reactorId; }
void OdDbRasterImage::setDefinitionReactorId(const OdDbObjectId& id) { writeImpl(this)->m_reactorId = id; }

bool OdDbRasterImage::setPlacement(const OdGePoint3d& origin, const OdGeVector3d& uEdge, const OdGeVector3d& vEdge)
{
  Impl* impl = writeImpl(this);
  takeDefinitionSize(impl);
  if (impl->m_size.x < 1.0 || impl->m_size.y < 1.0) return false;
  impl->m_origin = origin;
  impl->m_u = uEdge / impl->m_size.x;
  impl->m_v = vEdge / impl->m_size.y;
  return true;
}

void OdDbRasterImage::placement(OdGePoint3d& origin, OdGeVector3d& uEdge, OdGeVector3d& vEdge) const
{
  const Impl* impl = readImpl(this);
  origin = impl->m_origin;
  uEdge = impl->m_u * impl->m_size.x;
  vEdge = impl->m_v * impl->m_size.y;
}

OdGeVector2d OdDbRasterImage::sizeInPixels(bool cachedOnly) const
{
  readImpl(this);
  if (!cachedOnly) takeDefinitionSize(implOf(this));
  return implOf(this)->m_size;
}

void OdDbRasterImage::setDisplayFlag(ImageDisplayOpt mask, bool on)
{
  Impl* impl = writeImpl(this);
  impl->m_displayFlags = OdUInt8(on ? (impl->m_displayFlags | mask) : (impl->m_displayFlags & ~unsigned(mask)));
}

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

void OdDbRasterImage::setClipBoundary(const OdArray<OdGePoint2d>& points)
{
  if (points.size() < 2) throw OdError(eInvalidInput);
  Impl* impl = writeImpl(this);
  impl->m_clip = points;
  impl->m_clipping = true;
}

void OdDbRasterImage::resetClipBoundary() { writeImpl(this)->wholeImageClip(); }
OdGeMatrix3d OdDbRasterImage::pixelToModelTransform() const { return readImpl(this)->pixelToModel(); }
void OdDbRasterImage::frameVertices(OdArray<OdGePoint3d>& points) const { points = readImpl(this)->frameVertices(); }

// ---- drawing, transform, extents -------------------------------------------------------------

bool OdDbRasterImage::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const Impl* impl = readImpl(this);
  OdInt16 frame = 1;
  if (impl->m_pDatabase && worldDraw->regenType() != kOdGiForExtents) {
    OdDbRasterVariablesPtr variables = OdDbRasterVariables::openImageVariables(impl->m_pDatabase, OdDbObject::kForRead, false);
    if (!variables.isNull()) frame = variables->imageFrame();
  }
  // The picture itself reaches no device here: no raster services load it.
  if (frame >= 1 && frame <= 3) {
    const OdArray<OdGePoint3d> points = impl->frameVertices();
    worldDraw->geometry().polyline(OdInt32(points.size()), points.getPtr(), nullptr, -1);
  }
  return true;
}

OdResult OdDbRasterImage::subTransformBy(const OdGeMatrix3d& xform)
{
  Impl* impl = writeImpl(this);
  impl->m_origin.transformBy(xform);
  impl->m_u.transformBy(xform);
  impl->m_v.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbRasterImage::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : readImpl(this)->frameVertices()) extents.addPoint(p);
  return eOk;
}

void OdDbRasterImage::subClose()
{
  OdDbImage::subClose();
  if (!isWriteEnabled() || !isNewObject() || isErased()) return;
  Impl* impl = implOf(this);
  if (impl->m_pDatabase && odDbIsDatabaseLoading(impl->m_pDatabase)) return;
  if (impl->m_clip.size() < 2) impl->wholeImageClip();
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbRasterImage::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbImage::readDwgFields(filer);
  if (result != eOk) return result;
  return implOf(this)->readDwg(filer, this);
}

void OdDbRasterImage::writeDwgFields(OdDbDwgFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbImage::writeDwgFields(filer);
  impl->writeDwg(filer, this);
}

OdResult OdDbRasterImage::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbImage::readDxfFields(filer);
  if (result != eOk) return result;
  return implOf(this)->readDxf(filer, this, OD_T("AcDbRasterImage"));
}

void OdDbRasterImage::writeDxfFields(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbImage::writeDxfFields(filer);
  impl->writeDxf(filer, this, OD_T("AcDbRasterImage"));
}
