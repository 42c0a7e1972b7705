// The saved-by mark in an object's "ACAD" extended data.
#include "database/objects/render/OdDbSavedByMark.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbObject.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdRxClass.h"

namespace
{
const OdChar kAcadApp[] = u"ACAD";
const OdChar kSavedByMark[] = u"AcDbSavedByObjectVersion";
}  // namespace

void odDbAppendSavedByMark(OdDbObject* object)
{
  OdResBufPtr data = object->xData(OdString(kAcadApp));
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
  OdString text;
  text.format(OD_T("%ls left out of the save: the release or form written has no place for it"),
              object->isA()->getDxfClassName().c_str());
  OdDbAccess::warning(object->database(), text);
  object->erase(true);
}
