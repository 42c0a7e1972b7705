// OdDbMPolygon filing: the DWG record and the DXF groups, both holding the private hatch's
// plane, loops, pattern and gradient beside the MPolygon's own values.
#include <type_traits>
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/hatches/OdDbHatchEdges.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdDbMPolygon.h"
#include "database/hatches/OdDbMPolygonImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "geometry/OdGePolyline2d.h"

namespace
{
using HatchImpl = OdDbHatchImpl;

// These filers deal in object ids alone, so for them fileDwg returns before it files a single
// field, the version included.
bool polygonReferencesOnly(OdDbFiler::FilerType kind)
{
  return kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler;
}

// A normal along z keeps only its sign; (0, 0, 0) becomes (0, 0, -1).
OdGeVector3d polygonAxisSign(OdGeVector3d normal)
{
  // The comparison with zero is exact. (0, 0, 5) becomes (0, 0, 1) and (0, 0, -0.2) becomes (0, 0,
  // -1), while a tilted normal such as (0, 3, 4) passes through unscaled.
  if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z > 0.0 ? 1.0 : -1.0;
  return normal;
}

// The private hatch's values, as constant as the MPolygon's (so for the writer).
template <class Self>
std::conditional_t<std::is_const_v<Self>, const HatchImpl, HatchImpl>& hatchOf(Self& d)
{
  // hatchImpl() is a const method that returns a pointer to a mutable hatch, so constness would be
  // lost here. The return type puts it back, and a writer that tries to change the hatch fails to
  // compile.
  return *d.hatchImpl();
}

const unsigned kPolygonLoopBits = 8;   // a loop's flags and vertex count
// A bit double takes at least its two-bit code, so the two coordinates need 4 bits or more. The
// bulge is left out because not every loop has one.
const unsigned kVertexBits = 4; // a vertex's two bit doubles

// One loop: closed and has-bulges flags, the vertex count, each vertex with its bulge. A
// loop read is always a closed polyline loop.
template <class Io, class Loop>
void filePolygonLoopDwg(Io& io, Loop& loop)
{
  // A loop without a polyline is written as default values, so its null pointer is never
  // dereferenced.
  OdDbHatchPolylineValues v = io.written([&] {
    return loop.polyline() ? odDbHatchPolylineValuesOf(*loop.polyline()) : OdDbHatchPolylineValues();
  });
  io.boolean(v.closed);
  io.boolean(v.hasBulges);
  OdUInt32 count = v.vertices.size();
  // When the count is refused, a loop being read stays as fileDwg's resize made it, because the
  // closing onRead step is not reached.
  if (!io.count32(count, kVertexBits)) return;
  // The loop below fills the arrays by index, so a reader must size them first. The bulges are
  // sized and visited under the same flag, which has to be filed before the count.
  io.onRead([&] {
    v.vertices.resize(count);
    if (v.hasBulges) v.bulges.resize(count);
  });
  // Testing the status at each vertex stops a record that ends early from running through the rest
  // of a large count.
  for (OdUInt32 i = 0; i < count && io.status() == eOk; ++i) {
    io.point2d(v.vertices[i]);
    if (v.hasBulges) io.real(v.bulges[i]);
  }
  // The record holds no loop type, so the reader sets exactly kPolyline. Other type flags, which
  // DXF group 92 does carry, do not survive a trip through DWG. The closed flag read above only
  // keeps the reader in step and is replaced here.
  io.onRead(loop, [&](auto& self) {
    v.closed = true;
    self.m_loopType = OdDbHatch::kPolyline;
    self.setPolyline(odDbHatchPolyline(v));
  });
}
}  // namespace

// ---- DWG -----------------------------------------------------------------------------------

// The record version, the gradient (after 2000), the plane, the pattern name and solid flag,
// the loops, the pattern, the fill colour, the offset vector and the stored count.
template <class Io, class Self>
void OdDbMPolygonImpl::fileDwg(Io& io, Self& d, const OdDbObject*)
{
  auto& h = hatchOf(d);
  // This comes before every early return, so even a read that is cut short leaves nothing cached
  // from the old values.
  io.onRead(h, [](auto& self) { self.invalidateCache(); });
  // The MPolygon holds no object references.
  if (polygonReferencesOnly(io.kind())) return;
  OdInt32 version = d.m_version;
  io.int16(version);
  // DWG fields carry no tags and are found by order alone. Reader and writer must therefore take
  // this branch on the same version test and at this same place, between the version and the
  // elevation.
  if (io.version() > kDbRelease2000) HatchImpl::fileGradientDwg(io, h);
  if (io.status() != eOk) return;
  io.real(h.m_elevation);
  // The sign rule is applied on both sides: a writer files the normalized copy and leaves the
  // hatch as it is, and a reader normalizes again whatever the record holds.
  OdGeVector3d normal = io.written([&] { return polygonAxisSign(h.m_normal); });
  io.vector3d(normal);
  io.onRead(h, [&](auto& self) { self.m_normal = polygonAxisSign(normal); });
  io.text(h.m_patternName);
  io.boolean(h.m_solidFill);
  OdUInt32 loops = h.m_loops.size();
  if (!io.count32(loops, kPolygonLoopBits)) return;
  // Clearing first keeps old loops from surviving the resize. The new loops are empty and
  // filePolygonLoopDwg fills them in place.
  io.onRead(h, [&](auto& self) {
    self.m_loops.clear();
    self.m_loops.resize(loops);
  });
  for (OdUInt32 i = 0; i < loops && io.status() == eOk; ++i) filePolygonLoopDwg(io, h.m_loops[i]);
  if (io.status() != eOk) return;
  io.int16(h.m_patternType);
  // The record has no hatch style, so a value left from an earlier DXF group 75 is reset.
  io.onRead(h, [](auto& self) { self.m_hatchStyle = 0; });
  // The solid flag decides whether pattern data follows, so it has to be filed before this point.
  if (!h.m_solidFill) HatchImpl::filePatternDwg(io, h);
  // The fill colour belongs to the hatch entity and not to the pattern values in h, so it is
  // reached through m_hatch.
  OdCmColor fill = io.written([&] { return d.m_hatch->color(); });
  io.color(fill);
  io.onRead(d, [&](auto& self) { self.m_hatch->setColor(fill, true); });
  io.vector2d(h.m_offsetVector);
  io.int32(d.m_storedCount);
}

ODDB_DEFINE_FILING_FORMS(OdDbMPolygon, OdDbEntity, , DEF, DEF, OWN, OWN, NONE, NONE)

// ---- DXF -----------------------------------------------------------------------------------

namespace
{
// The rows work on the private hatch's values; the MPolygon's own come through the object.
OdDbMPolygonImpl& own(OdDbObject* polygon) { return *implOf(static_cast<OdDbMPolygon*>(polygon)); }
// Both casts are unchecked. They hold because readDxfFields and writeDxfFields pass the MPolygon
// itself to the table.
const OdDbMPolygonImpl& own(const OdDbObject* polygon)
{
  return *readImpl(static_cast<const OdDbMPolygon*>(polygon));
}

// Groups 52, 41, 77 and 78 share this test, so they are written together or not at all. A pattern
// fill without lines writes none of them, whereas the DWG record tests the solid flag alone.
bool hasPatternGroups(const HatchImpl& d) { return !d.m_solidFill && !d.m_patternLines.isEmpty(); }

void writeLoopDxf(OdDbDxfFiler* filer, const HatchImpl::Loop& loop)
{
  const OdDbHatchPolylineValues v =
      loop.polyline() ? odDbHatchPolylineValuesOf(*loop.polyline()) : OdDbHatchPolylineValues();
  // The order 92, 73, 72, 93 and then the vertices is what readLoopDxf relies on, since it goes by
  // position. A change here needs the same change there.
  filer->writeInt32(92, loop.m_loopType);
  filer->writeInt16(73, v.closed ? 1 : 0);
  filer->writeInt16(72, v.hasBulges ? 1 : 0);
  filer->writeInt32(93, OdInt32(v.vertices.size()));
  for (unsigned i = 0; i < v.vertices.size(); ++i) {
    filer->writePoint2d(10, v.vertices[i], 16);
    if (v.hasBulges) filer->writeDouble(42, v.bulges[i], 16);
  }
}

// The groups of one loop after its 92, by position: closed flag (the loop is closed anyway),
// has-bulges, vertex count, and each vertex with its bulge. The end of the object's data
// ends the loop early.
void readLoopDxf(OdDbDxfFiler* filer, OdInt32 type, HatchImpl& d)
{
  OdDbHatchPolylineValues v;
  v.closed = true;
  OdInt32 count = 0;
  // The codes that nextCode passes are not compared with 73, 72 and 93. The closed flag is still
  // read, though its value is dropped, to consume the group.
  for (int step = 0; step < 3 && !filer->atEndOfObjectData(); ++step) {
    filer->nextCode();
    if (step == 0) filer->readInt16();
    if (step == 1) v.hasBulges = filer->readInt16() == 1;
    if (step == 2) count = filer->readInt32();
  }
  // The count is only an upper limit and reserves nothing. A count of 4 with data for two vertices
  // gives two vertices, and a negative count gives none.
  for (OdInt32 i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
    filer->nextCode();
    OdGePoint2d point;
    filer->readPoint2d(point);
    v.vertices.push_back(point);
    if (!v.hasBulges) continue;
    // A bulge missing at the end of the data becomes 0, a straight segment, so the bulges stay as
    // many as the vertices.
    double bulge = 0.0;
    if (!filer->atEndOfObjectData()) {
      filer->nextCode();
      bulge = filer->readDouble();
    }
    v.bulges.push_back(bulge);
  }
  d.m_loops.push_back(HatchImpl::Loop());
  HatchImpl::Loop& loop = d.m_loops[d.m_loops.size() - 1];
  // The other flags of group 92 are kept and the polyline flag is added, because the geometry
  // stored here is always a polyline.
  loop.m_loopType = type | OdDbHatch::kPolyline;
  loop.setPolyline(odDbHatchPolyline(v));
}

using PolygonRows = DxfRows<HatchImpl>;
// Code 10 means the elevation in this table but a vertex inside a loop. The row for 92 must
// therefore consume its whole loop, or the vertices would reach the elevation row and overwrite
// it.
const DxfTable<HatchImpl> kMPolygonDxf(
    OD_T("AcDbMPolygon"),
    {
        PolygonRows::custom(
            70,
            [](OdDbDxfFiler* filer, HatchImpl&, OdDbObject* polygon) {
              own(polygon).m_version = filer->readInt16();
            },
            [](OdDbDxfFiler* filer, const HatchImpl&, const OdDbObject* polygon) {
              filer->writeInt16(70, OdInt16(own(polygon).m_version));
            }),
        // The elevation as the z of a point.
        PolygonRows::prop<OdGePoint3d>(
            10, [](const HatchImpl& d) { return OdGePoint3d(0.0, 0.0, d.m_elevation); },
            [](HatchImpl& d, OdGePoint3d point) { d.m_elevation = point.z; }),
        PolygonRows::custom(
            210,
            [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject* polygon) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), polygon->objectId());
            },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              filer->writeVector3d(210, d.m_normal);
            }),
        PolygonRows::field(2, &HatchImpl::m_patternName),
        PolygonRows::prop<OdInt16>(
            71, [](const HatchImpl& d) { return OdInt16(d.m_solidFill ? 1 : 0); },
            [](HatchImpl& d, OdInt16 v) { d.m_solidFill = v == 1; }),
        PolygonRows::custom(
            91,
            [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) {
              // The number of loops comes from the groups 92, each of which appends one. A 91 of 5
              // followed by two groups 92 gives two loops, and a count of 70000 reserves nothing
              // while the loops still load.
              const OdInt32 count = filer->readInt32();
              // The count only reserves room, and never more than a record can hold.
              if (count > 0 && count <= 1 << 16) d.m_loops.reserve(unsigned(count));
            },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              filer->writeInt32(91, OdInt32(d.m_loops.size()));
            }),
        PolygonRows::custom(
            92,
            [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) { readLoopDxf(filer, filer->readInt32(), d); },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              // This row writes every loop in one call, but on reading it is entered once for each
              // group 92.
              for (const HatchImpl::Loop& loop : d.m_loops) writeLoopDxf(filer, loop);
            }),
        PolygonRows::field(76, &HatchImpl::m_patternType),
        PolygonRows::custom(
            52, [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) { d.m_patternAngle = filer->readAngle(); },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              if (hasPatternGroups(d)) filer->writeAngle(52, d.m_patternAngle);
            }),
        PolygonRows::custom(
            41,
            [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) { d.m_patternScale = filer->readDouble(); },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              if (hasPatternGroups(d)) filer->writeDouble(41, d.m_patternScale);
            }),
        PolygonRows::custom(
            77,
            [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) {
              d.m_patternDouble = filer->readInt16() == 1;
            },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              if (hasPatternGroups(d)) filer->writeInt16(77, d.m_patternDouble ? 1 : 0);
            }),
        PolygonRows::custom(
            78,
            [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) { odDbReadHatchPatternLinesDxf(filer, d); },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              if (hasPatternGroups(d)) odDbWriteHatchPatternLinesDxf(filer, d);
            }),
        // The fill colour: the private hatch's entity colour, sub-entities included.
        PolygonRows::custom(
            63,
            [](OdDbDxfFiler* filer, HatchImpl&, OdDbObject* polygon) {
              const OdInt16 index = odCmCheckedColorIndex(filer->readInt16(), filer, polygon);
              OdCmColor color;
              color.setColorIndex(index);
              own(polygon).m_hatch->setColor(color, true);
            },
            [](OdDbDxfFiler* filer, const HatchImpl&, const OdDbObject* polygon) {
              // Only a colour index is written, so DXF keeps a fill colour no closer than that,
              // while fileDwg files the whole OdCmColor.
              if (filer->fileVersion() > kDbRelease2000)
                filer->writeInt16(63, own(polygon).m_hatch->colorIndex());
            }),
        PolygonRows::field(11, &HatchImpl::m_offsetVector),
        PolygonRows::custom(
            99,
            [](OdDbDxfFiler* filer, HatchImpl&, OdDbObject* polygon) {
              own(polygon).m_storedCount = filer->readInt32();
            },
            [](OdDbDxfFiler* filer, const HatchImpl&, const OdDbObject* polygon) {
              filer->writeInt32(99, own(polygon).m_storedCount);
            }),
        // The gradient after 2000, whatever the fill.
        PolygonRows::custom(
            450,
            [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject* polygon) {
              // The code is passed along because the shared gradient reader handles several groups
              // and picks by code. The same function is the table's last argument, for gradient
              // groups without a row.
              odDbReadHatchGradientDxf(filer, d, polygon, 450);
            },
            [](OdDbDxfFiler* filer, const HatchImpl& d, const OdDbObject*) {
              if (filer->fileVersion() >= kDbRelease2004Early) odDbWriteHatchGradientDxf(filer, d);
            }),
        // Read, never written: they stay in memory only.
        PolygonRows::custom(
            47, [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) { d.m_pixelSize = filer->readDouble(); },
            nullptr),
        PolygonRows::custom(
            75, [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) { d.m_hatchStyle = filer->readInt16(); },
            nullptr),
        PolygonRows::custom(
            98, [](OdDbDxfFiler* filer, HatchImpl& d, OdDbObject*) { odDbReadHatchSeedPointsDxf(filer, d); },
            nullptr),
    },
    // The other gradient groups, and the outline colour among the MPolygon's groups.
    odDbReadHatchGradientDxf);
}  // namespace

OdResult OdDbMPolygon::readDxfFields(OdDbDxfFiler* filer)
{
  OdDbMPolygonImpl* impl = writeImpl(this);
  HatchImpl* hatch = impl->hatchImpl();
  hatch->invalidateCache();
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  // Without the AcDbMPolygon marker the read still succeeds, and the hatch keeps its loops and
  // pattern.
  if (!filer->atSubclass(kMPolygonDxf.subclassName())) return eOk;
  // readLoopDxf appends, so without this a second read into the same object would add to the old
  // loops: two and two would make four.
  hatch->m_loops.clear();
  hatch->m_patternLines.clear();
  kMPolygonDxf.readRows(filer, *hatch, this);
  // The gradient groups arrive one by one among the rows, so their flags can be checked against
  // each other only after the last row.
  hatch->fixGradientFlags(this, filer->auditInfo());
  return eOk;
}

void OdDbMPolygon::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbMPolygonImpl* impl = readImpl(this);
  // The base class groups go first, matching readDxfFields, which reads them before it looks for
  // the MPolygon's subclass marker.
  OdDbEntity::writeDxfFields(filer);
  kMPolygonDxf.write(filer, *impl->hatchImpl(), this);
}
