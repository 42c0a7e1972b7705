// The 3D solid's history link through the releases before 2007: runs "ACAD_SOLID_HIST" (360
// the history), "ACAD_SOLID_HIST1" (90 0) and "ACAD_SOLID_HIST2" (90 the low 32 bits of the
// solid's handle) of its round-trip xrecord.
#include <set>
#include <vector>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntity.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbSaveLosses.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "runtime/OdRxClass.h"

namespace
{
const OdChar kHistory[] = u"ACAD_SOLID_HIST";
const OdChar kHistory1[] = u"ACAD_SOLID_HIST1";
const OdChar kHistory2[] = u"ACAD_SOLID_HIST2";

// The history runs of the solid's round-trip xrecord (from their first marker on), or null.
// They stay in the xrecord when read, so that a drawing saved again to its release holds the
// records it was read from.
OdResBufPtr historyRuns(const OdDbObject* object)
{
  if (!odDbHasRoundTrip(object)) return OdResBufPtr();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
  OdDbXrecordPtr xrecord = dictionary.isNull() ? OdDbXrecordPtr()
                                               : OdDbXrecord::castFrom(dictionary->getAt(OdString(u"ACAD_XREC_ROUNDTRIP")).openObject().get());
  if (xrecord.isNull()) return OdResBufPtr();
  return odDbFindRoundTripMarker(xrecord->rbChain(object->database()), kHistory);
}

// The history the save leaves out, and what it owns (its evaluation graph and the graph's
// actions), counted as left out, each under the class its proxy stands for.
void noteHistoryLeftOut(const OdDbObjectId& history)
{
  std::vector<OdDbObjectId> queue{history};
  std::set<OdDbStub*> seen{history.stub()};
  for (size_t next = 0; next < queue.size(); ++next) {
    OdDbObjectPtr object = queue[next].openObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    const OdDbProxyObject* proxy = dynamic_cast<const OdDbProxyObject*>(object.get());
    odDbNoteSaveLoss(object->database(), proxy ? proxy->originalDxfName() : object->isA()->getDxfClassName(),
                     OdString(u"a 3D solid's history filed by a later release has no form in the release written"));
    const OdProxyStuff* data = OdDbObjectImpl::getImpl(object.get())->proxyStuff();
    if (!data) continue;
    for (const OdProxyReference& reference : data->m_references) {
      if (reference.kind != kProxyHardOwner && reference.kind != kProxySoftOwner) continue;
      if (reference.id.isNull() || reference.id.isErased() || !seen.insert(reference.id.stub()).second) continue;
      queue.push_back(reference.id);
    }
  }
}
}  // namespace

void OdDb3dSolidImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbModelerGeometryImpl::prepareForSave(object, saveType, version);
  if (version <= kDbRelease12 || version > kDbRelease2004 || m_historyId.isNull() || object->objectId().isNull()) return;
  OdDbObjectPtr history = m_historyId.openObject(OdDbObject::kForRead);
  if (history.isNull()) return;
  const OdProxyStuff* data = OdDbObjectImpl::getImpl(history.get())->proxyStuff();
  if (data && (data->m_versionWord & 0xFFFF) > kDbRelease2007) {
    noteHistoryLeftOut(m_historyId);
    object->assertWriteEnabled();
    m_historyId = OdDbObjectId();
    return;
  }
  if (!OdDbAccess::saveRoundTrip(database()) || !historyRuns(object).isNull()) return;
  OdDbRoundTripChain runs;
  runs.text(102, kHistory);
  runs.id(360, m_historyId);
  runs.text(102, kHistory1);
  runs.add(90)->setInt32(0);
  runs.text(102, kHistory2);
  runs.add(90)->setInt32(OdInt32(OdUInt64(object->objectId().getHandle()) & 0xFFFFFFFFu));
  odDbAppendRoundTrip(object, runs);
}

void OdDb3dSolidImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbModelerGeometryImpl::completeLoad(object, loadType, version);
  OdResBufPtr runs = historyRuns(object);
  if (runs.isNull()) return;
  // The runs stand only for the solid they were written for; a copy elsewhere gives nothing.
  OdDbRoundTripReader read(runs->next());
  try {
    const OdDbObjectId history = read.take(360)->getObjectId(database());
    if (!odDbIsRoundTripMarker(read.take(102), kHistory1)) return;
    read.take(90);
    if (!odDbIsRoundTripMarker(read.take(102), kHistory2)) return;
    const OdUInt64 handle = OdUInt64(object->objectId().getHandle());
    const OdUInt32 low = OdUInt32(read.take(90)->getInt32());
    if ((handle >> 32) == 0 && low == OdUInt32(handle)) m_historyId = history;
  } catch (const OdError&) {
  }
}
