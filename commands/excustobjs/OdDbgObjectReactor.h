// OdDbgObjectReactor: the debug tracer of single objects. Each notification of an object that
// carries it becomes one line "[OBJECT_REACTOR ] : <event> <class handle>", handed to
// traceMessage. Describing an object reads its handle, which needs it open for reading
// (OdError 61 otherwise, nothing printed).
#pragma once
#include "database/objects/OdDbObjectReactor.h"

class OdDbgObjectReactor : public OdDbObjectReactor
{
public:
  void cancelled(const OdDbObject* object) override;
  void copied(const OdDbObject* object, const OdDbObject* newObject) override;
  void erased(const OdDbObject* object, bool erasing) override;
  void goodbye(const OdDbObject* object) override;
  void openedForModify(const OdDbObject* object) override;
  void modified(const OdDbObject* object) override;
  void modifiedGraphics(const OdDbObject* object) override;
  void subObjModified(const OdDbObject* object, const OdDbObject* subObject) override;
  void modifyUndone(const OdDbObject* object) override;
  void modifiedXData(const OdDbObject* object) override;
  void unappended(const OdDbObject* object) override;
  void reappended(const OdDbObject* object) override;
  void objectClosed(const OdDbObjectId& id) override;

  // One trace line.
  virtual void traceMessage(const OdString& line) = 0;
};

// "<class name padded to 24 handle right-aligned in 3>" of an object open for reading.
OdString odDbgDescribe(const OdDbObject* object);
