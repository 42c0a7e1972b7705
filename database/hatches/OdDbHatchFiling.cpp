// OdDbHatch filing: the DWG record, the DXF groups and the repairs every read ends with.
#include <algorithm>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchEdges.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdDbObjectTexts.h"

namespace
{

// A normal along z keeps only its sign; (0, 0, 0) becomes (0, 0, -1).
OdGeVector3d axisSign(OdGeVector3d normal)
{
  if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z > 0.0 ? 1.0 : -1.0;
  return normal;
}

bool referencesOnly(OdDbFiler::FilerType kind)
{
  return kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler;
}

const unsigned kLoopBits = 8;      // a loop's type word and its counts
const unsigned kPatternBits = 16;  // a pattern line's values and dash count
const unsigned kFilingPointBits = 4;
}  // namespace

// ---- DWG -----------------------------------------------------------------------------------

// The gradient block of the records after 2000: flag, angle, shift, one-colour mode, tint,
// the colours with their positions and the name.
template <class Io, class Self>
void OdDbHatchImpl::fileGradientDwg(Io& io, Self& d)
{
  io.int32(d.m_gradientFill);
  io.constInt32(0);
  io.real(d.m_patternAngle);
  io.real(d.m_gradientShift);
  io.int32(d.m_gradientOneColorMode);
  io.real(d.m_gradientTint);
  OdUInt32 colors = d.m_gradientColors.size();
  if (!io.count32(colors, kFilingPointBits)) return;
  io.onRead(d, [&](auto& self) {
    self.m_gradientColors.resize(colors);
    self.m_gradientValues.resize(colors);
  });
  for (OdUInt32 i = 0; i < colors && io.status() == eOk; ++i) {
    // Values the setters keep in step with the colours; a missing one files as 0.
    double value = io.written([&] { return i < d.m_gradientValues.size() ? d.m_gradientValues[i] : 0.0; });
    io.real(value);
    io.onRead(d, [&](auto& self) { self.m_gradientValues[i] = value; });
    io.color(d.m_gradientColors[i]);
  }
  io.text(d.m_gradientName);
}

// The pattern of a fill that is not solid: angle, scale, doubled flag and the placed lines.
template <class Io, class Self>
void OdDbHatchImpl::filePatternDwg(Io& io, Self& d)
{
  io.real(d.m_patternAngle);
  io.real(d.m_patternScale);
  io.boolean(d.m_patternDouble);
  odDbFileHatchPatternLinesDwg(io, d.m_patternLines);
}

namespace
{
template <class Io, class Lines>
void filePatternLinesDwg(Io& io, Lines& lines)
{
  io.array16(lines, kPatternBits, [](auto& in, auto& line) {
    in.real(line.m_angle);
    in.real(line.m_basePoint.x);
    in.real(line.m_basePoint.y);
    in.real(line.m_offset.x);
    in.real(line.m_offset.y);
    in.array16(line.m_dashes, 2, [](auto& inner, auto& dash) { inner.real(dash); });
  });
}
}  // namespace

void odDbFileHatchPatternLinesDwg(DwgReader& io, OdArray<OdHatchPatternLine>& lines) { filePatternLinesDwg(io, lines); }
void odDbFileHatchPatternLinesDwg(DwgWriter& io, const OdArray<OdHatchPatternLine>& lines)
{
  filePatternLinesDwg(io, lines);
}

template void OdDbHatchImpl::fileGradientDwg(DwgReader&, OdDbHatchImpl&);
template void OdDbHatchImpl::fileGradientDwg(DwgWriter&, const OdDbHatchImpl&);
template void OdDbHatchImpl::filePatternDwg(DwgReader&, OdDbHatchImpl&);
template void OdDbHatchImpl::filePatternDwg(DwgWriter&, const OdDbHatchImpl&);

// The gradient (after 2000), the plane, the name and flags, the loops each with its boundary
// ids, style and pattern type, the pattern of a hatch that is not solid, the pixel size when
// a loop is derived, and the seed points.
template <class Io, class Self>
void OdDbHatchImpl::fileDwg(Io& io, Self& d, const OdDbObject* hatch)
{
  io.onRead(d, [](auto& self) { self.invalidateCache(); });
  if (referencesOnly(io.kind())) {
    // Filers that only gather or translate references see the boundary ids alone.
    for (auto& loop : d.m_loops) odDbFileHatchLoopIdsDwg(io, loop);
    return;
  }
  if (io.version() > kDbRelease2000) fileGradientDwg(io, d);
  if (io.status() != eOk) return;
  io.real(d.m_elevation);
  OdGeVector3d normal = io.written([&] { return axisSign(d.m_normal); });
  io.vector3d(normal);
  io.onRead(d, [&](auto& self) { self.m_normal = axisSign(normal); });
  io.text(d.m_patternName);
  io.boolean(d.m_solidFill);
  io.boolean(d.m_associative);
  OdUInt32 loops = d.m_loops.size();
  if (!io.count32(loops, kLoopBits)) return;
  io.onRead(d, [&](auto& self) { self.m_loops.resize(loops); });
  for (OdUInt32 i = 0; i < loops && io.status() == eOk; ++i) odDbFileHatchLoopDwg(io, d.m_loops[i]);
  if (io.status() != eOk) return;
  io.int16(d.m_hatchStyle);
  io.int16(d.m_patternType);
  if (!d.m_solidFill) filePatternDwg(io, d);
  if (d.hasDerivedLoop()) io.real(d.m_pixelSize);
  io.array32(d.m_seedPoints, kFilingPointBits, [](auto& in, auto& point) { in.point2d(point); });
  io.onRead(d, [&](auto& self) {
    if (io.status() == eOk) self.completeRead(hatch, io.auditInfo());
  });
}

// ---- DXF -----------------------------------------------------------------------------------

namespace
{
bool hasGradientGroups(OdDbDxfFiler* filer, const OdDbHatchImpl& d)
{
  return filer->fileVersion() > kDbRelease2000 && d.m_solidFill && !d.m_gradientColors.isEmpty();
}

// Reads n items of the groups that follow, each by position; the end of the object's data
// ends them early.
template <class Fn>
void readPositional(OdDbDxfFiler* filer, OdUInt32 n, Fn item)
{
  for (OdUInt32 i = 0; i < n && !filer->atEndOfObjectData(); ++i) {
    filer->nextCode();
    item();
  }
}

}  // namespace

void odDbReadHatchSeedPointsDxf(OdDbDxfFiler* filer, OdDbHatchImpl& d)
{
  const OdInt32 count = filer->readInt32();
  d.m_seedPoints.clear();
  readPositional(filer, count > 0 ? OdUInt32(count) : 0u, [&] {
    OdGePoint2d point;
    filer->readPoint2d(point);
    d.m_seedPoints.push_back(point);
  });
}

void odDbReadHatchGradientDxf(OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject* entity, int code)
{
  switch (code) {
    case 450: d.m_gradientFill = filer->readInt32() != 0; break;
    case 452: d.m_gradientOneColorMode = filer->readInt32() != 0; break;
    case 453: {
      const OdUInt32 count = OdUInt32(filer->readInt32());
      d.m_gradientColors.clear();
      d.m_gradientValues.clear();
      // Room for a few colours: the groups that follow bring them.
      d.m_gradientColors.reserve(std::min(count, 16u));
      d.m_gradientValues.reserve(std::min(count, 16u));
      break;
    }
    case 460: d.m_patternAngle = filer->readDouble(); break;
    case 461: d.m_gradientShift = filer->readDouble(); break;
    case 462: d.m_gradientTint = filer->readDouble(); break;
    case 463: {
      d.m_gradientValues.push_back(filer->readDouble());
      if (filer->atEndOfObjectData()) break;
      const bool color = filer->nextCode() == 63;
      filer->pushBack();
      if (!color) break;
      OdCmColor value;
      value.readDxf(filer, 1, entity);
      d.m_gradientColors.push_back(value);
      break;
    }
    case 470: d.m_gradientName = filer->readString(); break;
    case 62: {
      OdCmColor color;
      color.setColorIndex(odCmCheckedColorIndex(filer->readInt16(), filer, entity));
      static_cast<OdDbEntity*>(entity)->setColorIndex(OdUInt16(color.colorIndex()));
      break;
    }
    default: break;  // left unread: the next group skips it
  }
}

// The pattern line groups after their count (78): the count says how many lines, each of
// which takes its groups in order.
void odDbReadHatchPatternLinesDxf(OdDbDxfFiler* filer, OdDbHatchImpl& d) { odDbReadHatchPatternLinesDxf(filer, d.m_patternLines); }

void odDbReadHatchPatternLinesDxf(OdDbDxfFiler* filer, OdArray<OdHatchPatternLine>& lines)
{
  const OdInt16 count = filer->readInt16();
  lines.clear();
  for (OdInt16 i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
    OdHatchPatternLine line;
    auto real = [filer](double& v) {
      if (filer->atEndOfObjectData()) return false;
      filer->nextCode();
      v = filer->readDouble();
      return true;
    };
    if (filer->atEndOfObjectData()) break;
    filer->nextCode();
    line.m_angle = filer->readAngle();
    if (!real(line.m_basePoint.x) || !real(line.m_basePoint.y) || !real(line.m_offset.x) || !real(line.m_offset.y))
      break;
    if (filer->atEndOfObjectData()) break;
    filer->nextCode();
    const OdInt16 dashes = filer->readInt16();
    for (OdInt16 k = 0; k < dashes; ++k) {
      double dash = 0.0;
      if (!real(dash)) break;
      line.m_dashes.push_back(dash);
    }
    lines.push_back(line);
  }
}

void odDbWriteHatchPatternLinesDxf(OdDbDxfFiler* filer, const OdDbHatchImpl& d)
{
  odDbWriteHatchPatternLinesDxf(filer, d.m_patternLines);
}

void odDbWriteHatchPatternLinesDxf(OdDbDxfFiler* filer, const OdArray<OdHatchPatternLine>& lines)
{
  filer->writeInt16(78, OdInt16(lines.size()));
  for (const OdHatchPatternLine& line : lines) {
    filer->writeAngle(53, line.m_angle, 16);
    filer->writeDouble(43, line.m_basePoint.x, 16);
    filer->writeDouble(44, line.m_basePoint.y, 16);
    filer->writeDouble(45, line.m_offset.x, 16);
    filer->writeDouble(46, line.m_offset.y, 16);
    filer->writeInt16(79, OdInt16(line.m_dashes.size()));
    for (double dash : line.m_dashes) filer->writeDouble(49, dash, 16);
  }
}

void odDbWriteHatchGradientDxf(OdDbDxfFiler* filer, const OdDbHatchImpl& d)
{
  filer->writeInt32(450, d.m_gradientFill ? 1 : 0);
  filer->writeInt32(451, 0);
  filer->writeDouble(460, d.m_patternAngle);
  filer->writeDouble(461, d.m_gradientShift);
  filer->writeInt32(452, d.m_gradientOneColorMode ? 1 : 0);
  filer->writeDouble(462, d.m_gradientTint);
  filer->writeInt32(453, OdInt32(d.m_gradientColors.size()));
  for (unsigned i = 0; i < d.m_gradientColors.size(); ++i) {
    filer->writeDouble(463, i < d.m_gradientValues.size() ? d.m_gradientValues[i] : 0.0);
    d.m_gradientColors[i].writeDxf(filer, 1);
  }
  filer->writeString(470, d.m_gradientName);
}

namespace
{
using HatchRows = DxfRows<OdDbHatchImpl>;
const DxfTable<OdDbHatchImpl> kHatchDxf(
    OD_T("AcDbHatch"),
    {
        // The elevation as the z of a point.
        HatchRows::prop<OdGePoint3d>(
            10, [](const OdDbHatchImpl& d) { return OdGePoint3d(0.0, 0.0, d.m_elevation); },
            [](OdDbHatchImpl& d, OdGePoint3d point) { d.m_elevation = point.z; }),
        HatchRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject* hatch) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), hatch->objectId());
            },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              filer->writeVector3d(210, d.m_normal);
            }),
        HatchRows::prop<OdString>(
            2,
            [](const OdDbHatchImpl& d) { return d.m_solidFill ? OdString(OD_T("SOLID")) : d.m_patternName; },
            [](OdDbHatchImpl& d, OdString name) { d.m_patternName = name; }),
        HatchRows::prop<OdInt16>(
            70, [](const OdDbHatchImpl& d) { return OdInt16(d.m_solidFill ? 1 : 0); },
            [](OdDbHatchImpl& d, OdInt16 v) { d.m_solidFill = v == 1; }),
        HatchRows::prop<OdInt16>(
            71, [](const OdDbHatchImpl& d) { return OdInt16(d.m_associative ? 1 : 0); },
            [](OdDbHatchImpl& d, OdInt16 v) { d.m_associative = v == 1; }),
        HatchRows::custom(
            91,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) {
              const OdInt32 count = filer->readInt32();
              // The count only reserves room, and never more than a record can hold.
              if (count > 0 && count <= 1 << 16) d.m_loops.reserve(unsigned(count));
            },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              filer->writeInt32(91, OdInt32(d.m_loops.size()));
            }),
        // The loops: each from its type word on, its groups in order.
        HatchRows::custom(
            92,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) {
              const OdInt32 type = filer->readInt32();
              OdDbHatchImpl::Loop loop;
              const OdResult result = odDbReadHatchLoopDxf(filer, type, loop);
              d.m_loops.push_back(loop);
              if (result != eOk) d.m_dxfReadFailure = result;
            },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              for (const OdDbHatchImpl::Loop& loop : d.m_loops) odDbWriteHatchLoopDxf(filer, loop);
            }),
        HatchRows::field(75, &OdDbHatchImpl::m_hatchStyle),
        HatchRows::field(76, &OdDbHatchImpl::m_patternType),
        HatchRows::custom(
            52,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) { d.m_patternAngle = filer->readAngle(); },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              if (!d.m_solidFill) filer->writeAngle(52, d.m_patternAngle);
            }),
        HatchRows::custom(
            41,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) {
              d.m_patternScale = filer->readDouble();
            },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              if (!d.m_solidFill) filer->writeDouble(41, d.m_patternScale);
            }),
        HatchRows::custom(
            77,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) {
              d.m_patternDouble = filer->readInt16() == 1;
            },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              if (!d.m_solidFill) filer->writeInt16(77, d.m_patternDouble ? 1 : 0);
            }),
        HatchRows::custom(
            78,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) {
              odDbReadHatchPatternLinesDxf(filer, d);
            },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              if (!d.m_solidFill) odDbWriteHatchPatternLinesDxf(filer, d);
            }),
        HatchRows::custom(
            47,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) { d.m_pixelSize = filer->readDouble(); },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              if (d.hasDerivedLoop()) filer->writeDouble(47, d.m_pixelSize);
            }),
        // The seed points: the count, then as many points whatever their group code.
        HatchRows::custom(
            98,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject*) { odDbReadHatchSeedPointsDxf(filer, d); },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              filer->writeInt32(98, OdInt32(d.m_seedPoints.size()));
              for (const OdGePoint2d& point : d.m_seedPoints) filer->writePoint2d(10, point, 16);
            }),
        // The gradient after 2000, for a solid hatch with colours.
        HatchRows::custom(
            450,
            [](OdDbDxfFiler* filer, OdDbHatchImpl& d, OdDbObject* hatch) {
              odDbReadHatchGradientDxf(filer, d, hatch, 450);
            },
            [](OdDbDxfFiler* filer, const OdDbHatchImpl& d, const OdDbObject*) {
              if (hasGradientGroups(filer, d)) odDbWriteHatchGradientDxf(filer, d);
            }),
        // The other gradient groups and an entity colour among the hatch's groups go to the
        // table's handler.
    },
    odDbReadHatchGradientDxf);
}  // namespace

OdResult OdDbHatch::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(kHatchDxf.subclassName())) return eOk;
  OdDbHatchImpl* impl = implOf(this);
  impl->invalidateCache();
  impl->m_loops.clear();
  impl->m_seedPoints.clear();
  impl->m_patternLines.clear();
  impl->m_dxfReadFailure = eOk;
  OdResult read = kHatchDxf.readRows(filer, *impl, this);
  if (read == eOk) read = impl->m_dxfReadFailure;
  impl->m_dxfReadFailure = eOk;
  impl->completeRead(this, filer->auditInfo());
  return read;
}

ODDB_DEFINE_FILING_FORMS(OdDbHatch, OdDbEntity, kHatchDxf, DEF, DEF, OWN, DEF, NONE, NONE)

// ---- repairs and saving --------------------------------------------------------------------

bool OdDbHatchImpl::hasDerivedLoop() const
{
  for (const Loop& loop : m_loops)
    if (loop.isDerived()) return true;
  return false;
}

void OdDbHatchImpl::fixGradientFlags(const OdDbObject* hatch, OdDbAuditInfo* audit)
{
  if (!m_gradientFill || (m_solidFill && m_patternType == 1)) return;
  m_solidFill = true;
  m_patternType = 1;
  if (audit) {
    OdDbAccess::auditPrintError(audit, const_cast<OdDbObject*>(hatch), odDbFormatMessage(eGradientHatchWithSolidFlagFalseAnd),
                                odDbFormatMessage(eFixed), odDbFormatMessage(eFixed));
    OdDbAccess::auditErrorsFound(audit, 1);
    OdDbAccess::auditErrorsFixed(audit, 1);
  } else {
    OdDbAccess::warningForObject(hatch ? hatch->database() : nullptr, eHatchIsGradientButEitherSolidFill,
                                 hatch ? hatch->objectId() : OdDbObjectId());
  }
}

void OdDbHatchImpl::completeRead(const OdDbObject* hatch, OdDbAuditInfo* audit)
{
  if (m_associative && m_seedPoints.isEmpty()) m_seedPoints.push_back(OdGePoint2d(0.0, 0.0));
  fixGradientFlags(hatch, audit);
}

void OdDbHatchImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  const bool hasDictionary = !m_extensionDictionary.isNull();
  // An extension dictionary without the gradient record ends the completion.
  if (!restoreGradientRoundTrip(object) && hasDictionary) return;
  // Releases before 2004 may repeat a loop of a solid fill, which would empty its area.
  if (version < kDbRelease2004Early && m_solidFill) markDuplicateLoops();
}

void OdDbHatchImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  if (version <= kDbRelease2000) {
    // Recorded first, so that the save's take-back restores the colour.
    if (object && object->isWriteEnabled() && !m_id.isNull()) object->assertWriteEnabled();
    // No gradient before: the entity colour takes the first gradient colour.
    if (m_gradientFill && !m_gradientColors.isEmpty()) m_color = m_gradientColors[0].color();
    // A true colour goes to DWG as its nearest index colour.
    if (OdCmColorValue::colorMethod(m_color) == 0xC2 && saveType == 0 && version > kDbRelease12 &&
        OdDbAccess::saveRoundTrip(database())) {
      OdCmColorValue::setColorIndex(m_color, OdInt16(OdCmColorValue::lookUpACI(OdCmColorValue::red(m_color),
                                                                               OdCmColorValue::green(m_color),
                                                                               OdCmColorValue::blue(m_color))));
    }
  }
  // Releases without hatches: the entity's preparation gives the hatch's place to the
  // reference of its decomposition, with its extension dictionary (which holds a gradient's
  // record).
  OdDbEntityImpl::prepareForSave(object, saveType, version);
}
