// A hatch through releases without hatches (R13 and older): before such a save the hatch is
// replaced by a reference to an anonymous block of its drawing, which carries the whole hatch
// as "ACAD" extended data ("HATCH", "ASC_BOUNDS", "ASC_SEEDPOINT", "R14_HATCH_DATA"); after a
// load such a reference becomes the hatch again. Also the marking of repeated loops of solid
// fills read from files before 2004.
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbSolid.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/hatches/HatchXDataFiler.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchEdges.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdDbHatchR14.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbSaveLosses.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
const OdChar kAcad[] = u"ACAD";
const OdChar kHatchMarker[] = u"HATCH";
const OdChar kRecordMarker[] = u"R14_HATCH_DATA";
const OdChar kBoundsMarker[] = u"ASC_BOUNDS";
const OdChar kSeedMarker[] = u"ASC_SEEDPOINT";

bool isText(const OdResBuf* item, int code, const OdChar* text)
{
  return item && item->restype() == code && item->getString() == OdString(text);
}

void appendText(HatchXDataFiler& out, int code, const OdString& text) { out.append(code)->setString(text); }

// The back-link on a boundary object of an associative pattern hatch: the hatch's handle in
// the object's "ASC_BOUNDS" group, made when it has none.
void linkBoundary(const OdDbObjectId& id, OdUInt64 hatchHandle)
{
  OdDbObjectPtr object = id.isNull() || id.isErased() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForWrite);
  if (object.isNull() || !OdDbEntity::castFrom(object.get())) return;
  OdResBufPtr chain = object->xData(OdString(kAcad));
  OdResBufPtr handle = OdResBuf::newRb(1005);
  handle->setHandle(hatchHandle);
  bool inserted = false;
  if (!chain.isNull()) {
    OdResBufPtr marker;
    for (OdResBufPtr each = chain; !each.isNull() && marker.isNull(); each = each->next())
      if (isText(each.get(), 1000, kBoundsMarker)) marker = each;
    // Just before the marker's closing brace.
    for (OdResBufPtr prev = marker; !prev.isNull() && !prev->next().isNull(); prev = prev->next()) {
      if (!isText(prev->next().get(), 1002, u"}")) continue;
      handle->setNext(prev->next().get());
      prev->setNext(handle.get());
      inserted = true;
      break;
    }
  } else {
    chain = OdResBuf::newRb(1001);
    chain->setString(OdString(kAcad));
  }
  if (!inserted) {
    OdStaticRxObject<HatchXDataFiler> out(OdResBuf::last(chain.get()).get());
    appendText(out, 1000, kBoundsMarker);
    appendText(out, 1002, u"{");
    out.writeInt16(19);
    out.writeHandle(hatchHandle);
    appendText(out, 1002, u"}");
  }
  object->setXData(chain.get());
  // The link is no change of the boundary's graphics.
  OdDbObjectImpl::getImpl(object.get())->setFlag(kOdDbImplGraphicsModified, false);
}

void unlinkBoundary(const OdDbObjectId& id, const OdDbObjectId& hatch)
{
  OdDbObjectPtr object = id.isNull() || id.isErased() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForWrite);
  if (!object.isNull()) object->removePersistentReactor(hatch);
}

// The hatch's extended data of other applications, and its own "ACAD" items (the entity's
// round-trip data) after the application's name, kept for the reference that stands for it.
void splitXData(const OdDbObject* hatch, OdResBufPtr& acadItems, OdResBufPtr& others)
{
  OdResBufPtr all = hatch->xData();
  OdResBufPtr othersLast;
  while (!all.isNull()) {
    OdResBufPtr end = all;
    while (!end->next().isNull() && end->next()->restype() != 1001) end = end->next();
    OdResBufPtr rest = end->next();
    end->setNext(nullptr);
    if (all->restype() == 1001 && all->getString() == OdString(kAcad)) {
      acadItems = all->next();
    } else if (all->restype() == 1001) {
      if (othersLast.isNull()) others = all;
      else othersLast->setNext(all.get());
      othersLast = end;
    }
    all = rest;
  }
}

// Whether the two chains hold the same items: codes and values (reals within a billionth of
// their size, as a read and a save of the same data may round them apart).
bool sameItems(const OdResBuf* a, const OdResBuf* b)
{
  const auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x)); };
  for (; a && b; a = a->next().get(), b = b->next().get()) {
    if (a->restype() != b->restype()) return false;
    switch (odDxfGroupCodeKind(a->restype())) {
    case kDxfDouble: case kDxfAngle:
      if (!near(a->getDouble(), b->getDouble())) return false;
      break;
    case kDxfPoint: {
      const OdGePoint3d p = a->getPoint3d(), q = b->getPoint3d();
      if (!near(p.x, q.x) || !near(p.y, q.y) || !near(p.z, q.z)) return false;
      break;
    }
    case kDxfInt16: case kDxfInt8: case kDxfBool:
      if (a->getInt16() != b->getInt16()) return false;
      break;
    case kDxfInt32:
      if (a->getInt32() != b->getInt32()) return false;
      break;
    case kDxfHandle:
      if (a->getHandle() != b->getHandle()) return false;
      break;
    default:
      if (a->getString() != b->getString()) return false;
    }
  }
  return !a && !b;
}
}  // namespace

// ---- the save ------------------------------------------------------------------------------

OdDbObjectPtr OdDbHatch::decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData)
{
  exchangeXData = false;
  replaceId = OdDbObjectId();
  OdDbHatchImpl* impl = implOf(this);
  if (version > kDbRelease14Early && !(version < kDbRelease2004 && impl->m_gradientFill)) return OdDbObjectPtr();
  if (!isWriteEnabled()) upgradeOpen();
  assertWriteEnabled();
  if (version > kDbRelease14Early) {
    impl->decomposeForSave(this, version);
    return OdDbObjectPtr();
  }
  return impl->decomposeForSave(this, version);
}

// The hatch as "ACAD" extended data of its stand-in reference; with link, the boundary
// objects of an associative pattern hatch get their back-links and the others lose theirs.
OdResBufPtr OdDbHatchImpl::r14HatchData(OdDbHatch* hatch, bool link)
{
  const OdUInt64 ownHandle = OdUInt64(m_id.getHandle());
  OdResBufPtr chain = OdResBuf::newRb(1001);
  chain->setString(OdString(kAcad));
  OdStaticRxObject<HatchXDataFiler> out(chain.get());
  if (m_solidFill) {
    appendText(out, 1002, u"{");
  } else {
    appendText(out, 1000, kHatchMarker);
    appendText(out, 1002, u"{");
    out.writeInt16(19);
    appendText(out, 1000, m_patternName);
    out.writeDouble(m_patternScale);
    out.writeDouble(m_patternAngle);
    if (m_associative) {
      appendText(out, 1000, kBoundsMarker);
      out.writeInt16(OdInt16(m_loops.size()));
      for (const Loop& loop : m_loops) {
        out.writeInt16(2);
        out.writeInt16(OdInt16(loop.m_boundaryObjectIds.size()));
        for (const OdDbObjectId& id : loop.m_boundaryObjectIds) {
          out.writeHandle(OdUInt64(id.getHandle()));
          if (link) linkBoundary(id, ownHandle);
        }
      }
      appendText(out, 1000, kSeedMarker);
      const OdGePoint2d seed = m_seedPoints.isEmpty() ? OdGePoint2d() : m_seedPoints[0];
      out.append(1011)->setPoint3d(OdGePoint3d(seed.x, seed.y, 0.0));
    }
  }
  appendText(out, 1000, kRecordMarker);
  appendText(out, 1000, OdDbHandle(ownHandle).ascii());
  out.append(1011)->setPoint3d(OdGePoint3d(1.0, 0.0, 0.0));
  out.append(1011)->setPoint3d(OdGePoint3d(0.0, 1.0, 0.0));
  out.append(1011)->setPoint3d(OdGePoint3d(0.0, 0.0, 1.0));
  out.writeDouble(m_elevation);
  out.append(1010)->setPoint3d(OdGePoint3d::kOrigin + m_normal);
  appendText(out, 1000, m_patternName);
  out.writeInt16(m_solidFill ? 1 : 0);
  out.writeInt16(m_patternType == 2 ? 2 : 1);
  out.writeInt32(OdInt32(m_loops.size()));
  DwgWriter io(&out, hatch);
  for (const Loop& loop : m_loops) {
    out.writeInt32(loop.m_loopType);
    if (loop.isPolyline()) {
      const OdDbHatchPolylineValues p = loop.polyline() ? odDbHatchPolylineValuesOf(*loop.polyline()) : OdDbHatchPolylineValues();
      odDbFileHatchPolylineDwg(io, p);
    } else {
      out.writeInt32(OdInt32(loop.edges().size()));
      for (unsigned i = 0; i < loop.edges().size(); ++i) {
        const OdDbHatchEdgeValues e = odDbHatchEdgeValuesAt(loop, i);
        out.writeInt16(e.kind);
        odDbFileHatchEdgeDwg(io, e);
      }
    }
    out.writeInt32(OdInt32(loop.m_boundaryObjectIds.size()));
    for (const OdDbObjectId& id : loop.m_boundaryObjectIds) {
      out.writeHandle(OdUInt64(id.getHandle()));
      // The boundary no longer notifies the hatch, which the file does not hold.
      if (link) unlinkBoundary(id, m_id);
    }
  }
  out.writeInt16(OdInt16(m_hatchStyle));
  out.writeInt16(OdInt16(m_patternType));
  if (!m_solidFill) {
    out.writeDouble(m_patternAngle);
    out.writeDouble(m_patternScale);
    out.writeInt16(m_patternDouble ? 1 : 0);
    out.writeInt16(OdInt16(m_patternLines.size()));
    for (const OdHatchPatternLine& line : m_patternLines) {
      out.writeDouble(line.m_angle);
      out.writeDouble(line.m_basePoint.x);
      out.writeDouble(line.m_basePoint.y);
      out.writeDouble(line.m_offset.x);
      out.writeDouble(line.m_offset.y);
      out.writeInt16(OdInt16(line.m_dashes.size()));
      for (double dash : line.m_dashes) out.writeDouble(dash);
    }
  }
  if (hasDerivedLoop()) out.writeDouble(m_pixelSize);
  out.writeInt32(OdInt32(m_seedPoints.size()));
  for (const OdGePoint2d& seed : m_seedPoints) {
    out.writeDouble(seed.x);
    out.writeDouble(seed.y);
    out.writeDouble(0.0);
  }
  appendText(out, 1002, u"}");
  return chain;
}

OdDbObjectPtr OdDbHatchImpl::decomposeForSave(OdDbHatch* hatch, int version)
{
  OdDbDatabase* database = this->database();
  const bool roundTrip = OdDbAccess::saveRoundTrip(database);
  // R12 holds no extension dictionaries, so no gradient record.
  if (version < kDbRelease2004 && version > kDbRelease12 && m_gradientFill && roundTrip && hatch->isDatabaseResident())
    saveGradientRoundTrip(hatch);
  if (version > kDbRelease14Early) return OdDbObjectPtr();
  if (!database) throw OdError(eNoDatabase);

  OdResBufPtr chain;
  if (roundTrip) chain = r14HatchData(hatch, true);

  // The block of the hatch's drawing: "*U" for a solid fill, "*X" for a pattern.
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(m_solidFill ? u"*U" : u"*X"));
  const OdDbObjectId blockId = table->add(block.get());
  table.release();
  OdRxObjectPtrArray parts;
  {
    // Each pattern line becomes an entity of the block (some hundred bytes in memory, one
    // hundred in the file): a pattern of more lines than a saved hatch may hold is saved as its
    // outline, with the warning of a pattern over its budget. The hatch evaluates again under
    // the limit, and once more when it is next drawn.
    struct SaveLimit
    {
      OdDbHatchImpl& impl;
      explicit SaveLimit(OdDbHatchImpl& hatchImpl) : impl(hatchImpl)
      {
        if (impl.m_solidFill) return;
        impl.m_saveDashLimit = kDashesPerSavedHatch;
        impl.m_cacheValid = false;
      }
      ~SaveLimit()
      {
        if (!impl.m_saveDashLimit) return;
        impl.m_saveDashLimit = 0;
        impl.m_cacheValid = false;
      }
    } limit(*this);
    // R13 has no hatch record either: its block holds a fill as solids, as R12's does (the
    // hatch's own explode gives a fill's outline only).
    const bool fill = m_solidFill || m_gradientFill;
    if (!m_readFill.isEmpty() && sameItems(m_readFillData.get(), chain.get())) {
      // The hatch as an R12 file held it: its fill block as read.
      for (const OdRxObjectPtr& part : m_readFill) parts.append(part->clone());
    } else if (version <= kDbRelease12 || fill) {
      OdDbHostAppServices* host = database->appServices();
      odDbExplodeByDrawing(hatch, parts, kOdDbExplodeAsR12, host ? host->getR12SaveDeviation() : 0.0);
      // A fill whose drawing gives no solid (a gradient's, which R12 and R13 cannot draw) goes
      // as its outline only, and the log says so.
      if (fill) {
        bool filled = false;
        for (const OdRxObjectPtr& part : parts) filled = filled || !OdDbSolid::castFrom(part.get()).isNull();
        if (!filled)
          odDbNoteSaveLoss(database, OdString(u"HATCH"),
                           OdString(version <= kDbRelease12 ? u"R12 keeps their fills as outlines only" : u"R13 keeps their fills as outlines only"));
      }
    } else {
      hatch->explode(parts);
    }
  }
  for (const OdRxObjectPtr& part : parts)
    if (OdDbEntityPtr entity = OdDbEntity::castFrom(part.get())) block->appendEntity(entity.get());
  block.release();

  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setPropertiesFrom(hatch, true);
  reference->setBlockTableRecord(blockId);
  // The entity's own round-trip items go first, as the entity's step puts them, and the
  // extended data of other applications stays with the reference.
  OdResBufPtr acadItems, others;
  splitXData(hatch, acadItems, others);
  if (!acadItems.isNull()) {
    if (chain.isNull()) {
      chain = OdResBuf::newRb(1001);
      chain->setString(OdString(kAcad));
    } else {
      OdResBuf::last(acadItems.get())->setNext(chain->next().get());
    }
    chain->setNext(acadItems.get());
  }
  if (!others.isNull()) reference->setXData(others.get());
  if (!chain.isNull()) {
    reference->setXData(chain.get());
    if (reference->xData(OdString(kAcad)).isNull())
      OdDbAccess::warningForObject(database, eCannotSaveHatchRoundtripDataDueTo, reference->objectId());
  }
  return reference;
}

// ---- the load ------------------------------------------------------------------------------

bool OdDbHatchImpl::setFromR14HatchData(OdDbHatch* hatch, const OdResBuf* xdata, const OdDbBlockReference* reference)
{
  if (!xdata || !reference) return false;
  hatch->setPropertiesFrom(reference, false);
  // The marker: "HATCH" at depth 0 starts a pattern hatch, "R14_HATCH_DATA" at depth 1 a
  // solid fill.
  int depth = 0;
  const OdResBuf* start = nullptr;
  bool solid = false;
  for (const OdResBuf* each = xdata; each; each = each->next().get()) {
    if (isText(each, 1002, u"{")) ++depth;
    else if (isText(each, 1002, u"}")) --depth;
    else if (depth == 0 && isText(each, 1000, kHatchMarker)) start = each;
    else if (depth == 1 && isText(each, 1000, kRecordMarker)) {
      start = each;
      solid = true;
    }
    if (start) break;
  }
  if (!start) return false;
  try {
    m_associative = false;
    m_solidFill = solid;
    OdStaticRxObject<HatchXDataFiler> in(const_cast<OdResBuf*>(start));
    if (!solid) {
      in.take(1002);
      in.take(1070);
      in.take(-1);  // the pattern name: the record gives it again
      m_patternScale = in.readDouble();
      m_patternAngle = in.readDouble();
      for (;;) {
        const OdResBuf* item = in.take(-1);
        if (isText(item, 1000, kRecordMarker)) break;
      }
    }
    for (int i = 0; i < 4; ++i) in.take(-1);
    m_elevation = in.readDouble();
    m_normal = in.take(1010)->getPoint3d().asVector();
    m_patternName = in.take(1000)->getString();
    const int comma = m_patternName.find(u',');
    const OdString style = comma < 0 ? OdString() : m_patternName.mid(comma + 1);
    m_hatchStyle = style == OdString(u"_O") ? 1 : style == OdString(u"_I") ? 2 : 0;
    m_solidFill = in.take(1070)->getInt16() != 0;
    const OdInt16 type = in.take(1070)->getInt16();
    if (type < 0 || type > 2) return false;
    m_patternType = type;

    OdDbDatabase* database = reference->database();
    DwgReader io(&in, hatch);
    const OdUInt32 loops = OdUInt32(in.readInt32());
    if (!io.acceptItems(loops, 8)) return false;
    bool allFound = true;
    m_loops.clear();
    for (OdUInt32 i = 0; i < loops; ++i) {
      Loop loop;
      loop.m_loopType = in.readInt32();
      if (loop.isPolyline()) {
        OdDbHatchPolylineValues p;
        odDbFileHatchPolylineDwg(io, p);
        if (io.status() != eOk) return false;
        loop.setPolyline(odDbHatchPolyline(p));
      } else {
        const OdUInt32 edges = OdUInt32(in.readInt32());
        if (!io.acceptItems(edges, 8)) return false;
        OdArray<OdGeCurve2d*> curves;
        try {
          for (OdUInt32 k = 0; k < edges; ++k) {
            OdDbHatchEdgeValues e;
            e.kind = in.take(1070)->getInt16();
            // An unknown kind has no data.
            if (e.kind < 1 || e.kind > 4) continue;
            odDbFileHatchEdgeDwg(io, e);
            if (io.status() != eOk) throw OdError(eInvalidResBuf);
            OdResult code = eOk;
            if (OdGeCurve2d* curve = odDbHatchEdgeCurve(e, code)) curves.push_back(curve);
          }
        } catch (...) {
          for (OdGeCurve2d* curve : curves) delete curve;
          throw;
        }
        loop.setEdges(curves);
      }
      const OdUInt32 ids = OdUInt32(in.readInt32());
      if (!io.acceptItems(ids, 8)) return false;
      if (ids > 0) m_associative = true;
      for (OdUInt32 k = 0; k < ids; ++k) {
        const OdUInt64 handle = in.take(1005)->getHandle();
        const OdDbObjectId id = database ? database->idFromHandle(OdDbHandle(handle)) : OdDbObjectId();
        OdDbObjectPtr boundary = id.isNull() || id.isErased() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForRead);
        if (boundary.isNull()) {
          allFound = false;
          continue;
        }
        loop.m_boundaryObjectIds.push_back(id);
        if (m_solidFill) {
          boundary->upgradeOpen();
          boundary->addPersistentReactor(reference->objectId());
        }
      }
      m_loops.push_back(loop);
    }
    if (m_associative && !allFound) {
      m_associative = false;
      for (Loop& loop : m_loops) loop.m_boundaryObjectIds.clear();
    }
    m_hatchStyle = in.take(1070)->getInt16();
    m_patternType = in.take(1070)->getInt16();
    m_patternLines.clear();
    if (!m_solidFill) {
      m_patternAngle = in.readDouble();
      m_patternScale = in.readDouble();
      m_patternDouble = in.take(1070)->getInt16() != 0;
      const OdUInt32 families = OdUInt16(in.take(1070)->getInt16());
      if (!io.acceptItems(families, 8)) return false;
      for (OdUInt32 i = 0; i < families; ++i) {
        OdHatchPatternLine line;
        line.m_angle = in.readDouble();
        line.m_basePoint.x = in.readDouble();
        line.m_basePoint.y = in.readDouble();
        line.m_offset.x = in.readDouble();
        line.m_offset.y = in.readDouble();
        const OdInt16 dashes = in.take(1070)->getInt16();
        if (dashes > 0 && !io.acceptItems(OdUInt32(dashes), 8)) return false;
        for (OdInt16 k = 0; k < dashes; ++k) line.m_dashes.push_back(in.readDouble());
        m_patternLines.push_back(line);
      }
    }
    if (hasDerivedLoop()) m_pixelSize = in.readDouble();
    const OdUInt32 seeds = OdUInt32(in.readInt32());
    if (!io.acceptItems(seeds, 8)) return false;
    m_seedPoints.clear();
    for (OdUInt32 i = 0; i < seeds; ++i) {
      const double x = in.readDouble();
      const double y = in.readDouble();
      in.readDouble();
      m_seedPoints.push_back(OdGePoint2d(x, y));
    }
  } catch (const OdError&) {
    return false;
  }
  invalidateCache();
  const OdGeMatrix3d transform = reference->blockTransform();
  if (!transform.isEqualTo(OdGeMatrix3d::kIdentity)) hatch->transformBy(transform);
  return true;
}

bool odDbRestoreR14Hatch(OdDbBlockReference* reference)
{
  if (!reference || !reference->isDatabaseResident()) return false;
  // Without extended data there is no record: no name is built for the look-up.
  if (!OdDbObjectImpl::getImpl(reference)->m_pXData) return false;
  OdResBufPtr xdata = reference->xData(OdString(kAcad));
  bool record = false;
  for (const OdResBuf* each = xdata.get(); each && !record; each = each->next().get())
    record = isText(each, 1000, kRecordMarker);
  if (!record) return false;
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdDbHatchImpl* impl = static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get()));
  if (!impl->setFromR14HatchData(hatch.get(), xdata.get(), reference)) return false;
  OdDbDatabase* database = reference->database();
  const OdDbObjectId blockId = reference->blockTableRecord();
  OdResBufPtr acadItems, others;
  splitXData(reference, acadItems, others);
  if (!reference->isWriteEnabled()) reference->upgradeOpen();
  reference->handOverTo(hatch.get(), false, true);
  // The other applications' data go with the hatch; the hatch's own groups do not.
  if (!others.isNull()) hatch->setXData(others.get());
  // The block of the stored drawing goes when nothing else refers to it. An R12 file's block is
  // kept with the hatch, outside the drawing, for an R12 save of the hatch as read.
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get())) {
    if (database && database->originalFileVersion() <= kDbRelease12) {
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        if (OdDbEntityPtr part = it->entity()) impl->m_readFill.append(part->clone());
    }
    OdArray<OdDbObjectId> users;
    block->getBlockReferenceIds(users);
    bool used = false;
    for (const OdDbObjectId& id : users) used = used || (id != hatch->objectId() && !id.isErased());
    if (!used && block->isAnonymous()) block->erase();
  }
  // The load completion of the hatch itself: a gradient record, repeated loops.
  impl->completeLoad(hatch.get(), 0, database ? database->originalFileVersion() : 20);
  // What a save of the hatch as read would carry: an R12 save that carries the same writes the
  // kept block.
  if (!impl->m_readFill.isEmpty()) impl->m_readFillData = impl->r14HatchData(hatch.get(), false);
  hatch->downgradeOpen();
  return true;
}

// ---- repeated loops ------------------------------------------------------------------------

namespace
{
using Segment2d = OdDbHatchImpl::Segment2d;

// Pieces of a curve edge: a fixed number, evenly spaced over its interval, so that an edge
// run the other way gives the same points.
const int kCurvePieces = 16;

bool near(const OdGePoint2d& a, const OdGePoint2d& b)
{
  return std::fabs(a.x - b.x) <= 1e-10 && std::fabs(a.y - b.y) <= 1e-10;
}

bool sameSegment(const Segment2d& a, const Segment2d& b)
{
  return (near(a.start, b.start) && near(a.end, b.end)) || (near(a.start, b.end) && near(a.end, b.start));
}

// One end of a segment: loop, segment and which end.
struct End
{
  OdUInt32 loop, segment;
  bool atStart;
};
}  // namespace

OdUInt32 OdDbHatchImpl::loopsToSegments(std::vector<std::vector<Segment2d>>& segments) const
{
  segments.assign(m_loops.size(), {});
  OdUInt32 total = 0;
  for (OdUInt32 i = 0; i < m_loops.size(); ++i) {
    const Loop& loop = m_loops[i];
    std::vector<Segment2d>& out = segments[i];
    if (loop.isPolyline()) {
      // A polyline loop by its vertices, closed back to the first.
      if (!loop.polyline()) continue;
      OdGePoint2dArray points = loop.polyline()->vertices();
      if (points.size() > 1 && loop.polyline()->isClosed() && !points.last().isEqualTo(points.first()))
        points.push_back(points.first());
      for (OdUInt32 k = 1; k < points.size(); ++k) out.push_back({points[k - 1], points[k]});
    } else {
      for (const OdGeCurve2d* edge : loop.edges()) {
        if (!edge) continue;
        if (edge->type() == OdGe::kLineSeg2d) {
          const OdGeLineSeg2d& line = static_cast<const OdGeLineSeg2d&>(*edge);
          out.push_back({line.startPoint(), line.endPoint()});
          continue;
        }
        OdGeInterval interval;
        edge->getInterval(interval);
        if (!interval.isBounded()) continue;
        const double from = interval.lowerBound(), to = interval.upperBound();
        OdGePoint2d previous = edge->evalPoint(from);
        for (int k = 1; k <= kCurvePieces; ++k) {
          const OdGePoint2d next = edge->evalPoint(k == kCurvePieces ? to : from + (to - from) * k / kCurvePieces);
          out.push_back({previous, next});
          previous = next;
        }
      }
    }
    total += OdUInt32(out.size());
  }
  return total;
}

void OdDbHatchImpl::markDuplicateLoops()
{
  std::vector<std::vector<Segment2d>> segments;
  if (loopsToSegments(segments) == 0) return;
  auto pointOf = [&](const End& end) {
    const Segment2d& s = segments[end.loop][end.segment];
    return end.atStart ? s.start : s.end;
  };
  auto before = [](const OdGePoint2d& a, const OdGePoint2d& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  std::vector<End> ends;
  for (OdUInt32 i = 0; i < segments.size(); ++i)
    for (OdUInt32 k = 0; k < segments[i].size(); ++k) {
      ends.push_back({i, k, true});
      ends.push_back({i, k, false});
    }
  std::sort(ends.begin(), ends.end(), [&](const End& a, const End& b) { return before(pointOf(a), pointOf(b)); });
  for (OdUInt32 j = 0; j < m_loops.size(); ++j) {
    const std::vector<Segment2d>& mine = segments[j];
    const size_t n = mine.size();
    if (m_loops[j].isDuplicate() || n == 0) continue;
    const OdGePoint2d first = mine[0].start;
    // The ends at the loop's first point, as sorted.
    auto from = std::lower_bound(ends.begin(), ends.end(), first,
                                 [&](const End& e, const OdGePoint2d& p) { return before(pointOf(e), p); });
    for (auto at = from; at != ends.end() && !before(first, pointOf(*at)); ++at) {
      const End& candidate = *at;
      const OdUInt32 k = candidate.loop;
      if (k == j || segments[k].size() != n || m_loops[k].isDuplicate()) continue;
      const std::vector<Segment2d>& other = segments[k];
      const size_t u = candidate.segment;
      bool equal = true;
      if (n > 1) {
        const bool forward = sameSegment(mine[1], other[(u + 1) % n]);
        for (size_t i = 1; i < n && equal; ++i)
          equal = sameSegment(mine[i], other[forward ? (u + i) % n : (u + n - i) % n]);
      }
      if (equal && n > 1) equal = sameSegment(mine[0], other[u]) || sameSegment(mine[0], other[(u + n - 1) % n]);
      if (equal) m_loops[k].m_loopType |= OdDbHatch::kDuplicate;
    }
  }
}
