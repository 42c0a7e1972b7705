// Object overrules: the chain walk of the base operations and the object base's entries.
#include "database/objects/OdDbObjectOverrule.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObjectOverrule, OdRxOverrule);
KIT_RX_DEFINE(OdDbPropertiesOverrule, OdRxOverrule);

OdResult OdDbObjectOverrule::open(OdDbObject* subject, OdDbObject::OpenMode mode)
{
  if (OdRxOverrule* next = odNextOverrule(this))
    return static_cast<OdDbObjectOverrule*>(next)->open(subject, mode);
  return subject->subOpen(mode);
}

OdResult OdDbObjectOverrule::close(OdDbObject* subject)
{
  if (OdRxOverrule* next = odNextOverrule(this))
    static_cast<OdDbObjectOverrule*>(next)->close(subject);
  else
    subject->subClose();
  return eOk;
}

OdResult OdDbObjectOverrule::erase(OdDbObject* subject, bool erasing)
{
  if (OdRxOverrule* next = odNextOverrule(this))
    return static_cast<OdDbObjectOverrule*>(next)->erase(subject, erasing);
  return subject->subErase(erasing);
}

OdDbObjectPtr OdDbObjectOverrule::deepClone(const OdDbObject* subject, OdDbIdMapping* mapping)
{
  if (OdRxOverrule* next = odNextOverrule(this))
    return static_cast<OdDbObjectOverrule*>(next)->deepClone(subject, mapping);
  return subject->cloneForDeepClone(mapping);
}

OdDbObjectPtr OdDbObjectOverrule::wblockClone(const OdDbObject* subject, OdDbIdMapping* mapping)
{
  if (OdRxOverrule* next = odNextOverrule(this))
    return static_cast<OdDbObjectOverrule*>(next)->wblockClone(subject, mapping);
  return subject->cloneForWblock(mapping);
}

OdResult OdDbPropertiesOverrule::getClassID(const OdDbObject* subject, void* classId)
{
  if (OdRxOverrule* next = odNextOverrule(this))
    return static_cast<OdDbPropertiesOverrule*>(next)->getClassID(subject, classId);
  return subject->subGetClassID(classId);
}

void OdDbPropertiesOverrule::list(const OdDbEntity* subject)
{
  if (OdRxOverrule* next = odNextOverrule(this)) static_cast<OdDbPropertiesOverrule*>(next)->list(subject);
}

static OdDbObjectOverrule* firstObjectOverrule(const OdDbObject* subject)
{
  if (!OdRxOverrule::anyInstalled(OdRxOverrule::kObject) || !OdDbObjectOverrule::desc()) return nullptr;
  return static_cast<OdDbObjectOverrule*>(odFirstOverrule(subject, OdRxOverrule::kObject));
}

OdResult odDbOverruledOpen(OdDbObject* subject, OdDbObject::OpenMode mode)
{
  if (OdDbObjectOverrule* first = firstObjectOverrule(subject)) return first->open(subject, mode);
  return subject->subOpen(mode);
}

void odDbOverruledClose(OdDbObject* subject)
{
  if (OdDbObjectOverrule* first = firstObjectOverrule(subject))
    first->close(subject);
  else
    subject->subClose();
}

OdResult odDbOverruledErase(OdDbObject* subject, bool erasing)
{
  if (OdDbObjectOverrule* first = firstObjectOverrule(subject)) return first->erase(subject, erasing);
  return subject->subErase(erasing);
}

OdDbObjectPtr odDbOverruledDeepClone(const OdDbObject* subject, OdDbIdMapping* mapping, bool wblock)
{
  if (OdDbObjectOverrule* first = firstObjectOverrule(subject))
    return wblock ? first->wblockClone(subject, mapping) : first->deepClone(subject, mapping);
  return wblock ? subject->cloneForWblock(mapping) : subject->cloneForDeepClone(mapping);
}
