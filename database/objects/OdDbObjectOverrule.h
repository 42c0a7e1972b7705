// Overrules of database objects: registered per class through OdRxOverrule, asked before the
// object's own open, close and erase hooks and its per-class query. An overrule that calls the
// base operation passes the call on to the next overrule of the chain, and after the last one
// to the object itself.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/overrule/OdRxOverrule.h"

class OdDbEntity;

class OdDbObjectOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbObjectOverrule);
  bool isApplicable(const OdRxObject*) const override { return true; }

  virtual OdResult open(OdDbObject* subject, OdDbObject::OpenMode mode);
  // The base passes the call on and then returns 0.
  virtual OdResult close(OdDbObject* subject);
  virtual OdResult erase(OdDbObject* subject, bool erasing);
  virtual OdDbObjectPtr deepClone(const OdDbObject* subject, OdDbIdMapping* mapping);
  virtual OdDbObjectPtr wblockClone(const OdDbObject* subject, OdDbIdMapping* mapping);
};

class OdDbPropertiesOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdDbPropertiesOverrule);
  bool isApplicable(const OdRxObject*) const override { return true; }

  virtual OdResult getClassID(const OdDbObject* subject, void* classId);
  // The property listing of an entity; the base passes it on to the next overrule only.
  virtual void list(const OdDbEntity* subject);
};

// The object base's entries: the first overrule of the subject's class when overruling is on,
// else the object's own hook.
OdResult odDbOverruledOpen(OdDbObject* subject, OdDbObject::OpenMode mode);
void odDbOverruledClose(OdDbObject* subject);
OdResult odDbOverruledErase(OdDbObject* subject, bool erasing);
OdDbObjectPtr odDbOverruledDeepClone(const OdDbObject* subject, OdDbIdMapping* mapping, bool wblock);
