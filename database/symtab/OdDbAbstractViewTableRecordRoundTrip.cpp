// View and viewport records saved to and loaded from older releases: what the older release
// cannot hold goes into runs of the round-trip xrecord, each opened by a 102 marker, and a load
// decodes the runs and takes them out again.
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbViewportTableRecordImpl.h"
#include "database/symtab/OdDbViewTableRecordImpl.h"
#include "runtime/OdError.h"

namespace
{
using Reader = OdDbRoundTripReader;
}  // namespace

namespace
{
// The sun the record owns takes the same save or load step as the record.
template <class Step>
void forwardToSun(const OdDbObjectId& sunId, Step step)
{
  if (sunId.isNull()) return;
  OdDbObjectPtr sun = sunId.openObject(OdDbObject::kForWrite);
  if (OdDbObjectImpl* impl = sun.isNull() ? nullptr : OdDbObjectImpl::getImpl(sun.get())) step(impl, sun.get());
}
}  // namespace

void OdDbAbstractViewTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbSymbolTableRecordImpl::prepareForSave(object, saveType, version);
  forwardToSun(m_sunId, [&](OdDbObjectImpl* impl, OdDbObject* sun) { impl->prepareForSave(sun, saveType, version); });
}

void OdDbAbstractViewTableRecordImpl::completeLoad(OdDbObject* object, int saveType, int version)
{
  OdDbSymbolTableRecordImpl::completeLoad(object, saveType, version);
  forwardToSun(m_sunId, [&](OdDbObjectImpl* impl, OdDbObject* sun) { impl->completeLoad(sun, saveType, version); });
}

void OdDbViewportTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbAbstractViewTableRecordImpl::prepareForSave(object, saveType, version);
  // An R2007 file made from an older drawing gets the ambient colour that release expects.
  if (version == kDbRelease2007 && database() && database()->originalFileVersion() < kDbRelease2007) m_ambientColor.setColorIndex(250);
  if (!object || saveType != 0 || version < kDbRelease13Early || version > kDbRelease2004 || m_id.isNull()) return;
  if (!OdDbAccess::saveRoundTrip(database())) return;
  OdDbRoundTripChain runs;
  if (version <= kDbRelease14) {
    odDbPutUcsRun(runs, kOdDbViewportUcsRun, m_iconFlag3, m_ucsSaved, *this, OdDbObjectId(), OdDbObjectId());
    odDbPutViewRun(runs, m_renderMode);
  }
  // A record before 2007 files no sun: its id rides here, which also brings the sun into the
  // file (the writer writes what the records it writes own).
  if (!m_sunId.isNull()) {
    runs.text(102, OD_T("SUNID"));
    runs.id(360, m_sunId);
  }
  if (!runs.head().isNull()) odDbAppendRoundTrip(object, runs);
}

// Takes the "SUNID" run out of the chain into the sun id, and runs the sun's load step, which
// the base ran before the id was known. Answers the chain without the run.
OdResBufPtr OdDbViewportTableRecordImpl::takeSunRun(OdResBufPtr chain, int saveType, int version, bool& took)
{
  OdResBufPtr before;
  for (OdResBufPtr item = chain; !item.isNull(); before = item, item = item->next()) {
    if (!odDbIsRoundTripMarker(item, OD_T("SUNID"))) continue;
    OdResBufPtr value = item->next();
    OdResBufPtr after = value;
    if (!value.isNull() && value->restype() == 360) {
      after = value->next();
      if (m_sunId.isNull()) {
        m_sunId = value->getObjectId(database());
        forwardToSun(m_sunId, [&](OdDbObjectImpl* impl, OdDbObject* sun) { impl->completeLoad(sun, saveType, version); });
      }
    }
    took = true;
    if (before.isNull()) return after;
    before->setNext(after.get());
    return chain;
  }
  return chain;
}

void OdDbViewportTableRecordImpl::completeLoad(OdDbObject* object, int saveType, int version)
{
  OdDbAbstractViewTableRecordImpl::completeLoad(object, saveType, version);
  if (!object) return;
  OdDbDictionaryPtr dictionary;
  OdSmartPtr<OdDbXrecord> xrecord;
  if (!odDbOpenRoundTrip(object, dictionary, xrecord)) return;
  bool tookSun = false;
  OdResBufPtr chain = takeSunRun(xrecord->rbChain(), saveType, version, tookSun);
  OdResBufPtr before, marker;
  for (OdResBufPtr item = chain; !item.isNull(); before = item, item = item->next())
    if (odDbIsRoundTripMarker(item, OD_T("UCS"))) {
      marker = item;
      break;
    }
  if (marker.isNull()) {
    if (tookSun) odDbStoreRoundTripRest(object, dictionary, xrecord, chain);
    return;
  }
  Reader read(marker->next());
  OdResBufPtr after;
  try {
    odDbTakeUcsRun(read, kOdDbViewportUcsRun, &m_iconFlag3, m_ucsSaved, *this, database());
    m_renderMode = odDbTakeViewRun(read);
    after = read.next();
  } catch (const OdError& error) {
    if (error.code() != eInvalidResBuf) throw;
    after.release();  // a malformed run: everything from the marker on goes
  }
  OdResBufPtr rest = after;
  if (!before.isNull()) {
    before->setNext(after.get());
    rest = chain;
  }
  odDbStoreRoundTripRest(object, dictionary, xrecord, rest);
}

void OdDbViewTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbAbstractViewTableRecordImpl::prepareForSave(object, saveType, version);
  if (!object || saveType != 0 || version > kDbRelease2004 || m_id.isNull()) return;
  if (!OdDbAccess::saveRoundTrip(database())) return;
  OdDbRoundTripChain runs;
  runs.text(102, OD_T("CAMERAPLOTTABLE"));
  runs.int16(70, m_viewFlag ? 1 : 0);
  if (!m_sectionId.isNull()) {
    runs.text(102, OD_T("LIVESECTIONID"));
    runs.id(330, m_sectionId);
  }
  if (!m_backgroundId.isNull()) {
    runs.text(102, OD_T("BACKGROUND"));
    runs.id(330, m_backgroundId);
  }
  if (!m_visualStyleId.isNull()) {
    runs.text(102, OD_T("VISUALSTYLE"));
    runs.id(340, m_visualStyleId);
  }
  if (!m_sunId.isNull()) {
    runs.text(102, OD_T("SUNID"));
    runs.id(360, m_sunId);
  }
  if (version <= kDbRelease14) {
    odDbPutUcsRun(runs, kOdDbViewUcsRun, false, m_ucsSaved, *this, OdDbObjectId(), m_baseUcsId);
    odDbPutViewRun(runs, m_renderMode);
  }
  odDbAppendRoundTrip(object, runs);
}

void OdDbViewTableRecordImpl::completeLoad(OdDbObject* object, int saveType, int version)
{
  OdDbAbstractViewTableRecordImpl::completeLoad(object, saveType, version);
  if (!object) return;
  OdDbDictionaryPtr dictionary;
  OdSmartPtr<OdDbXrecord> xrecord;
  if (!odDbOpenRoundTrip(object, dictionary, xrecord)) return;
  // Every run is cut out; the items that open none stay in their order.
  OdDbRoundTripChain kept;
  OdResBufPtr item = xrecord->rbChain();
  while (!item.isNull()) {
    const bool marker = item->restype() == 102 && !item->getString().isEmpty();
    const OdString name = marker ? item->getString() : OdString();
    OdResBufPtr value = item->next();
    // The item after a single-value marker is taken whatever its code.
    auto single = [&](int code) {
      const bool fits = !value.isNull() && value->restype() == code;
      item = value.isNull() ? OdResBufPtr() : value->next();
      return fits ? value : OdResBufPtr();
    };
    if (name == OD_T("BACKGROUND")) {
      if (OdResBufPtr v = single(330)) m_backgroundId = v->getObjectId(database());
    } else if (name == OD_T("CAMERAPLOTTABLE")) {
      if (OdResBufPtr v = single(70)) m_viewFlag = v->getInt16() != 0;
    } else if (name == OD_T("LIVESECTIONID")) {
      if (OdResBufPtr v = single(330)) m_sectionId = v->getObjectId(database());
    } else if (name == OD_T("SUNID")) {
      if (OdResBufPtr v = single(360)) m_sunId = v->getObjectId(database());
    } else if (name == OD_T("VIEW")) {
      if (OdResBufPtr v = single(281)) m_renderMode = checkedRenderMode(v->getInt16());
    } else if (name == OD_T("VISUALSTYLE")) {
      if (OdResBufPtr v = single(340)) m_visualStyleId = v->getObjectId(database());
    } else if (name == OD_T("UCS")) {
      Reader read(value);
      try {
        odDbTakeUcsRun(read, kOdDbViewUcsRun, nullptr, m_ucsSaved, *this, database());
        item = read.next();
      } catch (const OdError& error) {
        if (error.code() != eInvalidResBuf) throw;
        // Forward to the item before the next marker (or the last item): all up to it goes.
        OdResBufPtr at = read.last().isNull() ? item : read.last();
        while (!at->next().isNull() && at->next()->restype() != 102) at = at->next();
        item = at->next();
      }
    } else {
      OdResBufPtr copy = kept.add(item->restype());
      copy->copyFrom(item.get());
      item = value;
    }
  }
  odDbStoreRoundTripRest(object, dictionary, xrecord, kept.head());
}
