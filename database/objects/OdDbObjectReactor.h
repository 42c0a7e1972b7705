// OdDbObjectReactor: a run-time listener attached to a database object; every notification
// does nothing unless a derived reactor overrides it.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxObject.h"

class OdDbObject;

class OdDbObjectReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObjectReactor);

  // Kept for other senders; the object base never sends it.
  virtual void cancelled(const OdDbObject* object);
  virtual void copied(const OdDbObject* object, const OdDbObject* newObject);
  virtual void erased(const OdDbObject* object, bool erasing);
  virtual void goodbye(const OdDbObject* object);
  virtual void openedForModify(const OdDbObject* object);
  virtual void modified(const OdDbObject* object);
  virtual void modifiedGraphics(const OdDbObject* object);
  virtual void subObjModified(const OdDbObject* object, const OdDbObject* subObject);
  virtual void modifyUndone(const OdDbObject* object);
  virtual void modifiedXData(const OdDbObject* object);
  virtual void unappended(const OdDbObject* object);
  virtual void reappended(const OdDbObject* object);
  virtual void objectClosed(const OdDbObjectId& id);

protected:
  OdDbObjectReactor();
  ~OdDbObjectReactor() override;
};
typedef OdSmartPtr<OdDbObjectReactor> OdDbObjectReactorPtr;
