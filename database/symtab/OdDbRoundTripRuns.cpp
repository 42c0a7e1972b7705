// Runs of the round-trip xrecord: appending, opening and storing what a load leaves.
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/objects/OdDbXrecord.h"
#include "database/layouts/OdDbViewInfo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"

namespace
{
const OdChar kRoundTrip[] = OD_T("ACAD_XREC_ROUNDTRIP");
}  // namespace

OdResBufPtr OdDbRoundTripChain::add(int code)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  if (m_head.isNull()) m_head = item;
  else m_tail->setNext(item.get());
  m_tail = item;
  return item;
}

void odDbAppendRoundTrip(OdDbObject* object, const OdDbRoundTripChain& runs)
{
  if (runs.head().isNull()) return;
  OdSmartPtr<OdDbXrecord> xrecord = object->getOrCreateXrecord(OdString(kRoundTrip));
  if (xrecord.isNull()) return;
  OdResBufPtr chain = xrecord->rbChain();
  if (chain.isNull()) chain = runs.head();
  else OdResBuf::last(chain.get())->setNext(runs.head().get());
  xrecord->setFromRbChain(chain.get());
}

void odDbPrependRoundTrip(OdDbObject* object, const OdDbRoundTripChain& runs, const OdChar* const* replaced)
{
  if (runs.head().isNull()) return;
  OdSmartPtr<OdDbXrecord> xrecord = object->getOrCreateXrecord(OdString(kRoundTrip));
  if (xrecord.isNull()) return;
  OdResBufPtr rest = xrecord->rbChain();
  for (const OdChar* const* marker = replaced; marker && *marker; ++marker)
    while (OdResBufPtr found = odDbFindRoundTripMarker(rest, *marker)) {
      OdResBufPtr end = found->next();
      while (!end.isNull() && end->restype() != 102) end = end->next();
      odDbCutRoundTripItems(rest, found, end);
    }
  OdResBuf::last(runs.head().get())->setNext(rest.get());
  xrecord->setFromRbChain(runs.head().get());
}

bool odDbHasRoundTrip(const OdDbObject* object)
{
  const OdDbObjectId id = object->extensionDictionary();
  if (id.isNull()) return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(id.openObject(OdDbObject::kForRead).get());
  return !dictionary.isNull() && dictionary->has(OdString(kRoundTrip));
}

bool odDbOpenRoundTrip(OdDbObject* object, OdDbDictionaryPtr& dictionary, OdSmartPtr<OdDbXrecord>& xrecord)
{
  if (object->extensionDictionary().isNull()) return false;
  dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (dictionary.isNull()) return false;
  xrecord = OdDbXrecord::castFrom(dictionary->openAt(OdString(kRoundTrip), OdDbObject::kForWrite).get());
  return !xrecord.isNull();
}

void odDbStoreRoundTripRest(OdDbObject* object, OdDbDictionaryPtr& dictionary, OdSmartPtr<OdDbXrecord>& xrecord,
                            const OdResBufPtr& rest, bool noTrace)
{
  // What the file held goes back into a save to its own release.
  odDbKeepReadRecord(object, OdString(kRoundTrip), xrecord.get());
  if (!rest.isNull()) {
    xrecord->setFromRbChain(rest.get());
    return;
  }
  // Erasing an entry makes its dictionary drop it as a hole: without trace it goes first.
  if (noTrace) OdDbDictionaryImpl::removeLeavingNoHole(dictionary.get(), OdString(kRoundTrip));
  xrecord->erase(true);
  xrecord.release();
  if (!noTrace) dictionary->remove(OdString(kRoundTrip));
  if (dictionary->numEntries() != 0) return;
  const bool undo = dictionary->undoFiler() != nullptr;
  dictionary.release();
  object->releaseExtensionDictionary();
  OdDbObjectId& kept = OdDbObjectImpl::getImpl(object)->m_extensionDictionary;
  if (noTrace && !undo && kept.isErased()) kept.setNull();
}

bool odDbIsRoundTripMarker(const OdResBufPtr& item, const OdChar* text)
{
  return !item.isNull() && item->restype() == 102 && item->getString() == OdString(text);
}

OdResBufPtr odDbFindRoundTripMarker(const OdResBufPtr& chain, const OdChar* text)
{
  for (OdResBufPtr at = chain; !at.isNull(); at = at->next())
    if (odDbIsRoundTripMarker(at, text)) return at;
  return OdResBufPtr();
}

void odDbCutRoundTripItems(OdResBufPtr& chain, const OdResBufPtr& marker, const OdResBufPtr& end)
{
  if (chain == marker) {
    chain = end;
    return;
  }
  for (OdResBufPtr at = chain; !at.isNull(); at = at->next())
    if (at->next() == marker) {
      at->setNext(end.get());
      return;
    }
}

OdResBufPtr odDbTakeRoundTripValue(OdResBufPtr& chain, const OdChar* marker, int code)
{
  OdResBufPtr found = odDbFindRoundTripMarker(chain, marker);
  if (found.isNull()) return OdResBufPtr();
  OdResBufPtr value = found->next();
  if (value.isNull() || value->restype() != code) return OdResBufPtr();
  odDbCutRoundTripItems(chain, found, value->next());
  value->setNext(nullptr);
  return value;
}

const OdDbUcsRunItems kOdDbViewportUcsRun = {74, 71, 340, 341};
const OdDbUcsRunItems kOdDbViewUcsRun = {0, 72, 0, 340};

void odDbPutUcsRun(OdDbRoundTripChain& runs, const OdDbUcsRunItems& items, bool flag, bool ucsSaved,
                   const OdUCSInfo& ucs, const OdDbObjectId& namedUcs, const OdDbObjectId& baseUcs)
{
  runs.text(102, OD_T("UCS"));
  if (items.flagCode) runs.int16(items.flagCode, flag ? 1 : 0);
  runs.int16(items.savedCode, ucsSaved ? 1 : 0);
  runs.point(10, ucs.m_ucsOrigin);
  runs.vector(10, ucs.m_ucsXAxis);
  runs.vector(10, ucs.m_ucsYAxis);
  runs.real(146, ucs.m_elevation);
  if (items.namedCode && !namedUcs.isNull()) runs.id(items.namedCode, namedUcs);
  if (items.baseCode && !baseUcs.isNull()) runs.id(items.baseCode, baseUcs);
  runs.int16(79, ucs.m_orthoUcsType);
}

void odDbTakeUcsRun(OdDbRoundTripReader& read, const OdDbUcsRunItems& items, bool* flag, bool& ucsSaved,
                    OdUCSInfo& ucs, OdDbDatabase* database)
{
  if (items.flagCode) {
    const bool value = read.take(items.flagCode)->getInt16() != 0;
    if (flag) *flag = value;
  }
  ucsSaved = read.take(items.savedCode)->getInt16() != 0;
  ucs.m_ucsOrigin = read.take(10)->getPoint3d();
  ucs.m_ucsXAxis = read.vector(10);
  ucs.m_ucsYAxis = read.vector(10);
  ucs.m_elevation = read.take(146)->getDouble();
  if (items.namedCode && read.takeIf(items.namedCode)) ucs.m_namedUcsId = read.last()->getObjectId(database);
  if (items.baseCode && read.takeIf(items.baseCode)) ucs.m_baseUcsId = read.last()->getObjectId(database);
  ucs.m_orthoUcsType = read.take(79)->getInt16();
}

void odDbPutViewRun(OdDbRoundTripChain& runs, int renderMode)
{
  runs.text(102, OD_T("VIEW"));
  runs.int8(281, renderMode);
}

OdUInt8 odDbTakeViewRun(OdDbRoundTripReader& read)
{
  if (read.take(102)->getString() != OdString(OD_T("VIEW"))) throw OdError(eInvalidResBuf);
  return checkedRenderMode(read.take(281)->getInt16());
}
