// OdDbLeader: its DWG and DXF records, and the steps around saving to and loading from older
// releases.
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbDimFiling.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"

namespace
{

// The DWG record after the entity's common part. Values only older releases carry (the gap and
// arrow size, worked out from the dimension variables) are written and dropped on reading.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLeaderImpl> fileDwg(Io& io, Self& d, const OdDbLeader* leader)
{
  auto& record = d.m_defaultContext;
  io.constBoolean(false);
  io.int16Low8(d.m_annotationType);
  io.converted(
      d.m_splined, [](OdUInt8 v) { return OdInt16(v ? 1 : 0); }, [](OdInt16 v) { return OdUInt8(v != 0 ? 1 : 0); },
      [](auto& inner, auto& v) { inner.int16(v); });
  // A point takes at least six bits of the stream.
  io.array32(record.m_vertices, 6, [](auto& inner, auto& point) { inner.point3d(point); });
  io.point3d(d.m_planeOrigin);
  io.converted(d.m_normal, odDbDwgAxisNormal, odDbDwgAxisNormal, [](auto& inner, auto& v) { inner.vector3d(v); });
  io.vector3d(record.m_xDirection);
  io.vector3d(record.m_blockOffset);
  if (io.version() > kDbRelease13) io.vector3d(record.m_annotationOffset);
  if (io.version() <= kDbRelease14) {
    double gap = io.written([leader] { return leader->dimgap() * leader->dimscale(); });
    io.real(gap);
  }
  if (io.version() <= kDbRelease2007 || !io.isFile()) {
    io.real(d.m_annotationHeight);
    io.real(d.m_annotationWidth);
  }
  io.boolean(record.m_hookLineOnXDir);
  io.boolean(d.m_arrowHeadOn);
  const int version = io.version();
  OdInt16 arrowKind =
      io.written([leader, version] { return OdInt16(leader->dimldrblk().isNull() ? 0 : (version <= kDbRelease13 ? 4 : 8)); });
  io.int16(arrowKind);
  io.onWrite([&] {
    DwgIoBase& base = io;
    if (arrowKind != 0 && base.filer()->usesReferences() && OdDbDimOverride::hasDimldrblk(leader))
      base.filer()->addReference(leader->dimldrblk(), OdDbDwgFiler::kHardPointerRef);
  });
  if (io.version() <= kDbRelease14) {
    double size = io.written([leader] { return leader->dimasz() * leader->dimscale(); });
    io.real(size);
    io.constBoolean(false);
    io.constBoolean(false);
    io.constInt16(0);
    // Without a colour of its own the leader files its entity colour's index.
    io.writtenAs(
        d.m_leaderColorIndex,
        [&d, leader] { return d.m_leaderColorIndex != -1 ? d.m_leaderColorIndex : OdInt16(leader->colorIndex()); },
        [](auto& inner, auto& v) { inner.int16(v); });
  }
  io.constBoolean(false);
  io.constBoolean(false);
  io.hardPointer(d.m_annotationId);
  io.hardPointer(d.m_dimStyleId);
}

OdGeVector3d hookPoint(const OdDbLeaderImpl& d, const OdDbObject* leader)
{
  const auto& record = d.m_defaultContext;
  double size = static_cast<const OdDbLeader*>(leader)->dimasz();
  if (!record.m_hookLineOnXDir) size = -size;
  return record.m_xDirection * size;
}

// The DXF record. A leader with a hook line files the hook point before its last vertex; the
// reader drops it again.
using LeaderRows = DxfRows<OdDbLeaderImpl>;
const DxfTable<OdDbLeaderImpl> kLeaderDxf(
    OD_T("AcDbLeader"),
    {
        odDbDimStyleNameRow<OdDbLeaderImpl>(),
        LeaderRows::prop<int>(
            71, [](const OdDbLeaderImpl& d) { return int(d.m_arrowHeadOn); },
            [](OdDbLeaderImpl& d, int v) { d.m_arrowHeadOn = v != 0; })
            .opt(1)
            .optFile(),
        LeaderRows::prop<int>(
            72, [](const OdDbLeaderImpl& d) { return int(d.m_splined); },
            [](OdDbLeaderImpl& d, int v) { d.m_splined = v != 0; })
            .opt(0)
            .optFile(),
        LeaderRows::field(73, &OdDbLeaderImpl::m_annotationType).opt(3).optFile(),
        LeaderRows::prop<bool>(
            74, [](const OdDbLeaderImpl& d) { return d.m_defaultContext.m_hookLineOnXDir; },
            [](OdDbLeaderImpl& d, bool v) { d.m_defaultContext.m_hookLineOnXDir = v; })
            .opt(true)
            .optFile(),
        LeaderRows::prop<int>(
            75, [](const OdDbLeaderImpl& d) { return int(d.m_hasHookLine); },
            [](OdDbLeaderImpl& d, int v) { d.m_hasHookLine = v != 0; })
            .opt(0)
            .optFile(),
        LeaderRows::field(40, &OdDbLeaderImpl::m_annotationHeight).opt(0.0).optFile(),
        LeaderRows::field(41, &OdDbLeaderImpl::m_annotationWidth).opt(0.0).optFile(),
        LeaderRows::custom(
            76,
            [](OdDbDxfFiler* filer, OdDbLeaderImpl& d, OdDbObject*) {
              const int n = filer->readInt16();
              if (n > 0) d.m_defaultContext.m_vertices.reserve(unsigned(n));
            },
            [](OdDbDxfFiler* filer, const OdDbLeaderImpl& d, const OdDbObject* leader) {
              const OdArray<OdGePoint3d>& vertices = d.m_defaultContext.m_vertices;
              const bool hook = d.m_hasHookLine && !vertices.isEmpty();
              filer->writeInt16(76, OdInt16(vertices.size() + (hook ? 1 : 0)));
              for (unsigned i = 0; i < vertices.size(); ++i) {
                if (hook && i + 1 == vertices.size())
                  filer->writePoint3d(10, vertices[i] + hookPoint(d, leader));
                filer->writePoint3d(10, vertices[i]);
              }
            }),
        LeaderRows::custom(
            10,
            [](OdDbDxfFiler* filer, OdDbLeaderImpl& d, OdDbObject*) {
              OdGePoint3d point;
              filer->readPoint3d(point);
              d.m_defaultContext.m_vertices.append(point);
            },
            nullptr),
        LeaderRows::custom(
            77,
            [](OdDbDxfFiler* filer, OdDbLeaderImpl& d, OdDbObject*) {
              d.m_leaderColorIndex = filer->readInt16();
            },
            [](OdDbDxfFiler* filer, const OdDbLeaderImpl& d, const OdDbObject* leader) {
              if (d.m_leaderColorIndex == -1) return;
              const OdCmColor color = static_cast<const OdDbLeader*>(leader)->dimclrd();
              if (color.isByBlock() || (color.isByACI() && color.colorIndex() == 0))
                filer->writeInt16(77, d.m_leaderColorIndex);
            }),
        LeaderRows::field(340, &OdDbLeaderImpl::m_annotationId).opt(),
        LeaderRows::prop<OdGeVector3d>(
            211, [](const OdDbLeaderImpl& d) { return d.m_defaultContext.m_xDirection; },
            [](OdDbLeaderImpl& d, OdGeVector3d v) { d.m_defaultContext.m_xDirection = v; })
            .opt(1.0, 0.0, 0.0),
        LeaderRows::normal(210, &OdDbLeaderImpl::m_normal),
        LeaderRows::prop<OdGeVector3d>(
            212, [](const OdDbLeaderImpl& d) { return d.m_defaultContext.m_blockOffset; },
            [](OdDbLeaderImpl& d, OdGeVector3d v) { d.m_defaultContext.m_blockOffset = v; })
            .opt(0.0, 0.0, 0.0),
        LeaderRows::prop<OdGeVector3d>(
            213, [](const OdDbLeaderImpl& d) { return d.m_defaultContext.m_annotationOffset; },
            [](OdDbLeaderImpl& d, OdGeVector3d v) { d.m_defaultContext.m_annotationOffset = v; })
            .opt(0.0, 0.0, 0.0),
    },
    [](OdDbDxfFiler* filer, OdDbLeaderImpl&, OdDbObject* leader, int code) {
      odDbEntityDxfGroup(filer, leader, code);
    });
}  // namespace

OdResult OdDbLeader::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbCurve::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbLeaderImpl* impl = implOf(this);
  DwgReader io(filer, this);
  fileDwg(io, *impl, this);
  if (io.status() != eOk) return io.status();
  impl->updateHookLineFlag(impl->m_defaultContext);
  return eOk;
}

ODDB_DEFINE_FILING_FORMS(OdDbLeader, OdDbCurve, , OWN, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbLeader::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbCurve::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(kLeaderDxf.subclassName())) return eOk;
  OdDbLeaderImpl* impl = implOf(this);
  OdArray<OdGePoint3d>& vertices = impl->m_defaultContext.m_vertices;
  vertices.clear();
  const OdResult rows = kLeaderDxf.readRows(filer, *impl, this);
  if (rows != eOk) return rows;
  if (vertices.isEmpty()) return eDegenerateGeometry;
  if (vertices.size() > 2 && impl->m_hasHookLine) vertices.removeAt(vertices.size() - 2);
  impl->m_planeOrigin = vertices.first();
  for (OdGePoint3d& vertex : vertices) vertex = impl->onPlane(vertex);
  return eOk;
}

void OdDbLeader::writeDxfFields(OdDbDxfFiler* filer) const
{
  // R12 holds no leader: a save replaces it by its drawn geometry first.
  if (filer->fileVersion() <= kDbRelease12) return;
  const OdDbLeaderImpl* impl = readImpl(this);
  OdDbCurve::writeDxfFields(filer);
  kLeaderDxf.write(filer, *impl, this);
}

// ---- older releases --------------------------------------------------------------------------

void OdDbLeaderImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbCurveImpl::prepareForSave(object, saveType, version);
  OdDbLeader* leader = static_cast<OdDbLeader*>(object);
  if (version <= kDbRelease12) {
    odDbExplodeToAnonymousBlock(leader, version, true);
    return;
  }
  if (version > kDbRelease14) return;
  // The arrow block's name, upper case, as the style-name override of the arrow.
  OdString name = odDbGetArrowheadName(leader->dimldrblk());
  name.makeUpper();
  OdResBufPtr value = OdResBuf::newRb(1000);
  value->setString(name);
  if (!object->isWriteEnabled()) object->upgradeOpen();
  odDbSetDimOverride(object, leader->dimsah() ? 6 : 5, value.get());
}

void OdDbLeaderImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbCurveImpl::completeLoad(object, loadType, version);
  OdDbLeader* leader = static_cast<OdDbLeader*>(object);
  if (version <= kDbRelease14 && !OdDbDimOverride::hasDimldrblk(object)) {
    OdResBufPtr name = odDbGetDimOverride(object, leader->dimsah() ? 6 : 5);
    if (!name.isNull() && name->restype() == 1000) {
      OdDbObjectId block;
      if (!name->getString().isEmpty()) odDbGetArrowheadBlockId(block, name->getString(), object->database());
      if (!object->isWriteEnabled()) object->upgradeOpen();
      leader->setDimldrblk(block);
    }
  }
  if (m_annotationType == OdDbLeader::kMText) {
    OdDbMTextPtr text = OdDbMText::castFrom(m_annotationId.openObject().get());
    if (text.isNull()) return;
    m_annotationHeight = text->actualHeight();
    m_annotationWidth = text->actualWidth();
  } else if (m_annotationType != OdDbLeader::kFcf) {
    m_annotationHeight = 0.0;
    m_annotationWidth = 0.0;
  }
}
