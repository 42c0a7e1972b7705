// Runs of the round-trip xrecord: appending, opening and storing what a load leaves.
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/filers/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"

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

bool odDbOpenRoundTrip(OdDbObject* object, OdDbDictionaryPtr& dictionary, OdSmartPtr<OdDbXrecord>& xrecord)
{
  if (object->extensionDictionary().isNull()) return false;
  dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (dictionary.isNull()) return false;
  xrecord = OdDbXrecord::castFrom(dictionary->openAt(OdString(kRoundTrip), OdDbObject::kForWrite).get());
  return !xrecord.isNull();
}

void odDbStoreRoundTripRest(OdDbObject* object, OdDbDictionaryPtr& dictionary, OdSmartPtr<OdDbXrecord>& xrecord,
                            const OdResBufPtr& rest)
{
  if (!rest.isNull()) {
    xrecord->setFromRbChain(rest.get());
    return;
  }
  xrecord->erase(true);
  xrecord.release();
  dictionary->remove(OdString(kRoundTrip));
  if (dictionary->numEntries() == 0) {
    dictionary.release();
    object->releaseExtensionDictionary();
  }
}

bool odDbIsRoundTripMarker(const OdResBufPtr& item, const OdChar* text)
{
  return !item.isNull() && item->restype() == 102 && item->getString() == OdString(text);
}
