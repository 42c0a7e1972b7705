// Viewports saved to and loaded from older releases: R14 and older keep the view, drawing aids
// and frozen layers in the "MVIEW" run of the "ACAD" extended data; what is newer still goes
// into runs of the round-trip xrecord. A load takes both back.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"

namespace
{
const OdChar kAcad[] = OD_T("ACAD");
const OdChar kMView[] = OD_T("MVIEW");
// The "NEWVIEWCONTROL" value of a viewport that is off; any value but 0 reads as off.
const OdInt16 kNewViewOff = 1;

const OdUInt32 kFastZoom = 0x80, kIconVisible = 0x20, kIconAtOrigin = 0x40, kSnapOn = 0x100, kGridOn = 0x200,
               kIsoSnap = 0x400, kHidden = 0x800, kNonRectClip = 0x10000, kRoundTripOff = 0x20000;

OdInt16 bit01(OdUInt32 status, OdUInt32 bit) { return OdInt16((status & bit) != 0 ? 1 : 0); }
void putBit(OdUInt32& status, OdUInt32 bit, bool on) { status = on ? (status | bit) : (status & ~bit); }

// The items of the "MVIEW" run, from its 1000 item through its closing brace.
OdDbRoundTripChain mviewRun(const OdDbViewportImpl& d)
{
  OdDbRoundTripChain run;
  const OdUInt32 s = d.m_status;
  run.text(1000, kMView);
  run.text(1002, OD_T("{"));
  run.int16(1070, 16);
  run.point(1010, d.m_viewTarget);
  run.vector(1010, d.m_viewDirection);
  run.real(1040, d.m_twistAngle);
  run.real(1040, d.m_viewHeight);
  run.real(1040, d.m_viewCenter.x);
  run.real(1040, d.m_viewCenter.y);
  run.real(1040, d.m_lensLength);
  run.real(1040, d.m_frontClip);
  run.real(1040, d.m_backClip);
  run.int16(1070, int(s & 0x1F));
  run.int16(1070, d.m_circleSides);
  run.int16(1070, bit01(s, kFastZoom));
  run.int16(1070, bit01(s, kIconVisible) | (bit01(s, kIconAtOrigin) << 1));
  run.int16(1070, bit01(s, kSnapOn));
  run.int16(1070, bit01(s, kGridOn));
  run.int16(1070, bit01(s, kIsoSnap));
  run.int16(1070, d.m_snapIsoPair);
  run.real(1040, d.m_snapAngle);
  run.real(1040, d.m_snapBase.x);
  run.real(1040, d.m_snapBase.y);
  run.real(1040, d.m_snapIncrement.x);
  run.real(1040, d.m_snapIncrement.y);
  run.real(1040, d.m_gridIncrement.x);
  run.real(1040, d.m_gridIncrement.y);
  run.int16(1070, bit01(s, kHidden));
  run.text(1002, OD_T("{"));
  for (const OdDbObjectId& id : d.m_frozenLayers) {
    if (id.isNull() || id.isErased()) continue;
    OdDbSymbolTableRecordPtr layer = OdDbSymbolTableRecord::castFrom(id.openObject(OdDbObject::kForRead).get());
    if (!layer.isNull()) run.text(1003, layer->getName());
  }
  run.text(1002, OD_T("}"));
  run.text(1002, OD_T("}"));
  return run;
}

// Layers that stand for another annotation scale than the viewport's are frozen in it, so that
// a release or a reader without annotation scales shows the viewport as it looks. Not for the
// overall viewport; only while SAVEFIDELITY is on.
void freezeOtherScaleLayers(OdDbViewport* viewport, OdDbViewportImpl& d, int saveType, int version)
{
  OdDbDatabase* db = d.database();
  OdDbHostAppServices* host = db ? db->appServices() : nullptr;
  if (!host || host->getSAVEFIDELITY() == 0) return;
  if (version <= kDbRelease14 && (version < kDbRelease13Early || saveType != 0)) return;
  if (odDbLayoutViewportNumber(viewport, true) == 1) return;
  const OdDbObjectId scale = OdDbViewportImpl::annotationScaleId(viewport);
  if (scale.isNull()) return;
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get());
  if (layers.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step()) {
    const OdDbObjectId layerId = it->getRecordId();
    OdDbObjectPtr layer = layerId.openObject(OdDbObject::kForRead);
    if (layer.isNull()) continue;
    const OdDbObjectId layerScale = odDbScaleIdNamedBy(layer.get(), OD_T("ASDK_XREC_ANNO_SCALE_INFO"), false);
    if (layerScale.isNull() || layerScale == scale || d.m_frozenLayers.contains(layerId)) continue;
    d.m_frozenLayers.append(layerId);
  }
}

bool isLayoutBlock(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForRead).get());
  return !block.isNull() && block->isLayout();
}

// Reads the "MVIEW" run behind its 1000 item into the viewport; OdError eInvalidResBuf for a missing item,
// a wrong group code or a brace out of place (the values set before it stay).
void readMView(OdDbViewport* viewport, OdDbViewportImpl& d, const OdResBufPtr& first, OdResBufPtr& after)
{
  OdDbRoundTripReader read(first);
  read.take(1002);
  read.take(1070);
  d.m_viewTarget = read.take(1010)->getPoint3d();
  d.m_viewDirection = read.vector(1010);
  d.m_twistAngle = read.take(1040)->getDouble();
  d.m_viewHeight = read.take(1040)->getDouble();
  const double cx = read.take(1040)->getDouble();
  d.m_viewCenter = OdGePoint2d(cx, read.take(1040)->getDouble());
  d.m_lensLength = read.take(1040)->getDouble();
  d.m_frontClip = read.take(1040)->getDouble();
  d.m_backClip = read.take(1040)->getDouble();
  const OdInt16 mode = read.take(1070)->getInt16();
  for (OdUInt32 bit = 1; bit <= 0x10; bit <<= 1) putBit(d.m_status, bit, (mode & bit) != 0);
  d.m_circleSides = read.take(1070)->getInt16();
  putBit(d.m_status, kFastZoom, read.take(1070)->getInt16() != 0);
  const OdInt16 icon = read.take(1070)->getInt16();
  putBit(d.m_status, kIconVisible, (icon & 1) != 0);
  putBit(d.m_status, kIconAtOrigin, (icon & 2) != 0);
  putBit(d.m_status, kSnapOn, read.take(1070)->getInt16() != 0);
  putBit(d.m_status, kGridOn, read.take(1070)->getInt16() != 0);
  putBit(d.m_status, kIsoSnap, read.take(1070)->getInt16() != 0);
  d.m_snapIsoPair = read.take(1070)->getInt16();
  d.m_snapAngle = read.take(1040)->getDouble();
  const double bx = read.take(1040)->getDouble();
  d.m_snapBase = OdGePoint2d(bx, read.take(1040)->getDouble());
  const double sx = read.take(1040)->getDouble();
  const double sy = read.take(1040)->getDouble();
  if (sx > 1e-10 && sy > 1e-10) d.m_snapIncrement = OdGeVector2d(sx, sy);
  const double gx = read.take(1040)->getDouble();
  d.m_gridIncrement = OdGeVector2d(gx, read.take(1040)->getDouble());
  putBit(d.m_status, kHidden, read.take(1070)->getInt16() != 0);
  read.take(1002);
  OdArray<OdDbObjectId> frozen;
  OdDbDatabase* db = d.database();
  OdDbSymbolTablePtr layers =
      db ? OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get()) : OdDbSymbolTablePtr();
  while (!read.next().isNull() && read.next()->restype() == 1003) {
    const OdString name = read.take(1003)->getString();
    const OdDbObjectId layer = layers.isNull() ? OdDbObjectId() : layers->getAt(name);
    if (!layer.isNull() && !layer.isErased()) frozen.append(layer);
  }
  viewport->freezeLayersInViewport(frozen);
  // The two closing braces, each the next 1002 item.
  for (int brace = 0; brace < 2; ++brace) {
    while (!read.next().isNull() && read.next()->restype() != 1002) read.take(read.next()->restype());
    if (read.take(1002)->getString() != OdString(OD_T("}"))) throw OdError(eInvalidResBuf);
  }
  after = read.next();
}

// Takes the "MVIEW" run out of the "ACAD" extended data, applying what it holds.
void takeMView(OdDbViewport* viewport, OdDbViewportImpl& d)
{
  OdResBufPtr data = d.xData(OdString(kAcad), false);
  OdResBufPtr before;
  OdResBufPtr item = data;
  for (; !item.isNull(); before = item, item = item->next())
    if (item->restype() == 1000 && item->getString() == OdString(kMView)) break;
  if (item.isNull() || before.isNull()) return;
  OdResBufPtr after;
  try {
    readMView(viewport, d, item->next(), after);
  } catch (const OdError& error) {
    if (error.code() != eInvalidResBuf) throw;
    after.release();  // a malformed run: it goes with everything behind it
  }
  before->setNext(after.get());
  d.setXData(data.get(), false, 16384);
}

// The round-trip runs: "UCS" (with "VIEW" behind it), a "VIEW" of its own, "NONRECTVIEWCLIP",
// "NEWVIEWCONTROL" and "SHADEPLOT"; true when the xrecord was there.
bool takeRoundTrip(OdDbViewport* viewport, OdDbViewportImpl& d)
{
  OdDbDictionaryPtr dictionary;
  OdSmartPtr<OdDbXrecord> xrecord;
  if (!odDbOpenRoundTrip(viewport, dictionary, xrecord)) return false;
  OdResBufPtr chain = xrecord->rbChain();
  const auto cut = [&chain](const OdResBufPtr& marker, const OdResBufPtr& end) { odDbCutRoundTripItems(chain, marker, end); };
  const auto find = [&chain](const OdChar* name) { return odDbFindRoundTripMarker(chain, name); };
  if (OdResBufPtr ucs = find(OD_T("UCS"))) {
    OdDbRoundTripReader read(ucs->next());
    try {
      odDbTakeUcsRun(read, kOdDbViewportUcsRun, &d.m_ucsIconAtOrigin, d.m_ucsPerViewport, d, d.database());
      d.m_renderMode = odDbTakeViewRun(read);
      cut(ucs, read.next());
    } catch (const OdError& error) {
      if (error.code() != eInvalidResBuf) throw;
      cut(ucs, OdResBufPtr());  // a malformed run: it goes with everything behind it
    }
  } else if (OdResBufPtr view = find(OD_T("VIEW"))) {
    // Releases before R14 carry the render mode without a UCS run.
    OdResBufPtr value = view->next();
    if (!value.isNull() && value->restype() == 281) {
      const OdInt16 mode = value->getInt16();
      d.m_renderMode = checkedRenderMode(mode);
      cut(view, value->next());
    }
  }
  if (OdResBufPtr clip = find(OD_T("NONRECTVIEWCLIP"))) {
    OdResBufPtr value = clip->next();
    if (value.isNull() || value->restype() != 330) throw OdError(eInvalidResBuf);
    viewport->setNonRectClipEntityId(value->getObjectId(d.database()));
    d.m_status |= kNonRectClip;
    cut(clip, value->next());
  }
  if (OdResBufPtr control = find(OD_T("NEWVIEWCONTROL"))) {
    OdResBufPtr end = control->next();
    for (; !end.isNull() && end->restype() != 102; end = end->next())
      if (end->restype() == 280 && end->getInt16() != 0) d.m_status |= kRoundTripOff;
    cut(control, end);
  }
  if (OdResBufPtr shade = find(OD_T("SHADEPLOT"))) {
    OdResBufPtr value = shade->next();
    if (value.isNull()) throw OdError(eInvalidResBuf);
    d.m_shadePlotMode = value->getInt16();
    cut(shade, value->next());
  }
  odDbStoreRoundTripRest(viewport, dictionary, xrecord, chain);
  return true;
}
}  // namespace

void OdDbViewportImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbViewport* viewport = dynamic_cast<OdDbViewport*>(object);
  // Releases before R11 have viewports in paper space only.
  if (viewport && version <= kDbRelease10 && database() && !m_id.isNull()) {
    const OdDbObjectId owner = viewport->ownerId();
    if ((owner == database()->getModelSpaceId() || !isLayoutBlock(owner)) && viewport->isWriteEnabled()) {
      viewport->erase(true);
      return;
    }
  }
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  if (viewport && !m_id.isNull()) freezeOtherScaleLayers(viewport, *this, saveType, version);
  if (!viewport || m_id.isNull() || version > kDbRelease2000) return;
  const bool roundTrip = OdDbAccess::saveRoundTrip(database());
  if (version <= kDbRelease14) {
    OdResBufPtr data = xData(OdString(kAcad), false);
    if (data.isNull()) {
      data = OdResBuf::newRb(1001);
      data->setString(OdString(kAcad));
    }
    OdResBuf::last(data.get())->setNext(mviewRun(*this).head().get());
    setXData(data.get(), false, 16384);
    if (!roundTrip) return;
    if (saveType != 0) {
      // An R13 DXF keeps the render mode in a "VIEW" run of its own, as the original program's
      // R13 files hold it; an R14 DXF holds none, nor an R12 one, which has no xrecords.
      if (version > kDbRelease12 && version <= kDbRelease13) {
        OdDbRoundTripChain runs;
        odDbPutViewRun(runs, m_renderMode);
        odDbAppendRoundTrip(object, runs);
      }
      return;
    }
    OdDbRoundTripChain runs;
    if (version >= kDbRelease14Early) {
      const auto live = [](const OdDbObjectId& id) { return id.isErased() ? OdDbObjectId() : id; };
      odDbPutUcsRun(runs, kOdDbViewportUcsRun, m_ucsIconAtOrigin, m_ucsPerViewport, *this, live(m_namedUcsId),
                    live(m_baseUcsId));
    }
    odDbPutViewRun(runs, m_renderMode);
    if (!m_clipEntityId.isNull()) {
      runs.text(102, OD_T("NONRECTVIEWCLIP"));
      runs.id(330, m_clipEntityId);
    }
    runs.text(102, OD_T("NEWVIEWCONTROL"));
    runs.int8(280, (m_status & kRoundTripOff) != 0 ? kNewViewOff : 0);
    odDbAppendRoundTrip(object, runs);
  }
  if (roundTrip && m_shadePlotMode != 0) {
    OdDbRoundTripChain runs;
    runs.text(102, OD_T("SHADEPLOT"));
    runs.int16(70, m_shadePlotMode);
    odDbAppendRoundTrip(object, runs);
  }
}

void OdDbViewportImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbViewport* viewport = dynamic_cast<OdDbViewport*>(object);
  if (viewport) takeMView(viewport, *this);
  OdDbEntityImpl::completeLoad(object, loadType, version);
  if (!viewport || !takeRoundTrip(viewport, *this)) return;
  // Layers that are gone leave the frozen list.
  for (unsigned i = m_frozenLayers.size(); i-- > 0;) {
    OdDbObjectPtr layer;
    if (m_frozenLayers[i].openObjectResult(layer, OdDbObject::kForRead) != eOk ||
        OdDbLayerTableRecord::castFrom(layer.get()).isNull())
      m_frozenLayers.removeAt(i);
  }
}
