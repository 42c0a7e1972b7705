// The saved-by mark in an object's "ACAD" extended data.
#include "database/objects/render/OdDbSavedByMark.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "database/objects/OdXDataIterator.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbSaveLosses.h"
#include "runtime/OdRxClass.h"

namespace
{
const OdChar kAcadApp[] = u"ACAD";
const OdChar kSavedByMark[] = u"AcDbSavedByObjectVersion";
}  // namespace

void odDbAppendSavedByMark(OdDbObject* object)
{
  // An object without "ACAD" data (the usual case) gets a new record holding the two items,
  // packed straight into its extended data; one with such data has it walked and extended.
  object->assertWriteEnabled(true, true);
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  OdDbDatabase* database = impl->database();
  OdDbXDataBuffer updated = impl->m_pXData ? *impl->m_pXData : OdDbXDataBuffer();
  const OdString app(kAcadApp);
  OdDbObjectId appId;
  const unsigned offset = updated.recordOffsetFor(app, appId, database);
  if (offset == updated.bytes().length()) {
    OdBinaryData items;
    OdXDataIterator it(items, 0, 0, updated.isNarrow(), false);
    it.setString(1000, OdString(kSavedByMark));
    it.next();
    it.setInt16(1070, 0);
    updated.replaceRecord(offset, app, items, database, appId);
    impl->storeXData(updated);
    return;
  }
  OdResBufPtr data = object->xData(app);
  if (data.isNull()) data = odResBufText(1001, OdString(kAcadApp));
  OdResBufPtr last = data;
  while (!last->next().isNull()) last = last->next();
  last->setNext(odResBufChain({odResBufText(1000, OdString(kSavedByMark)), odResBufInt16(1070, 0)}).get());
  object->setXData(data.get());
}

void odDbRemoveSavedByMark(OdDbObject* object)
{
  OdResBufPtr data = object->xData(OdString(kAcadApp));
  for (OdResBufPtr previous = data; !previous.isNull() && !previous->next().isNull(); previous = previous->next()) {
    OdResBufPtr item = previous->next();
    if (item->restype() != 1000 || item->getString() != OdString(kSavedByMark)) continue;
    OdResBufPtr after = item->next();
    if (!after.isNull() && after->restype() == 1070) after = after->next();
    previous->setNext(after.get());
    object->setXData(data.get());
    break;
  }
}

void odDbLeaveOutOfSave(OdDbObject* object)
{
  // Counted per class and told once the save is prepared.
  odDbNoteSaveLoss(object->database(), object->isA()->getDxfClassName(),
                   OdString(u"the release or form written has no place for them"));
  object->erase(true);
}
