// The counts of what a save leaves out, kept by the drawing until the save tells them.
#include "database/objects/OdDbSaveLosses.h"

#include <map>

#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Derived from OdRxObject so that the drawing can hold it through m_saveLosses without knowing
// this type.
class SaveLosses : public OdRxObject
{
public:
  // By kind and reason, so that the warnings come in a fixed order.
  std::map<std::pair<OdString, OdString>, int> counts;
};
}  // namespace

void odDbNoteSaveLoss(OdDbDatabase* database, const OdString& what, const OdString& why)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl) return;
  if (impl->m_saveLosses.isNull()) impl->m_saveLosses = OdRxObjectImpl<SaveLosses>::createObject();
  // A new pair starts from 0, so its first loss counts 1.
  ++static_cast<SaveLosses*>(impl->m_saveLosses.get())->counts[{what, why}];
}

// Has to run before the object is erased, since an erased one is passed by here.
void odDbNoteSaveLoss(const OdDbObject* object)
{
  if (!object || object->isErased() || object->objectId().isNull()) return;
  const OdRxClass* cls = object->isA();
  if (!cls) return;
  odDbNoteSaveLoss(object->database(), cls->getDxfClassName(), OdString(u"the output's release cannot hold them"));
}

void odDbReportSaveLosses(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl || impl->m_saveLosses.isNull()) return;
  // The counts move to a local pointer and the member is emptied before the first warning. A loss
  // noted while the warnings go out then starts a new record and leaves this loop's map alone.
  const OdRxObjectPtr held = impl->m_saveLosses;
  impl->m_saveLosses.release();
  for (const auto& entry : static_cast<const SaveLosses*>(held.get())->counts) {
    OdString text;
    // Three xrecords give "3 XRECORD record(s) left out: the output's release cannot hold them".
    text.format(OD_T("%d %ls%hs%ls"), entry.second, entry.first.first.c_str(), odDbSaveLeftOutNote(),
                entry.first.second.c_str());
    OdDbAccess::warning(database, text);
  }
}
