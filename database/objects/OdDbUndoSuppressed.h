// A guard that keeps an object's undo recording suppressed for its scope (a database is an
// object too): the recording comes back however the scope is left.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbUndoSuppressed
{
public:
  explicit OdDbUndoSuppressed(OdDbObject* object) : m_object(object) { m_object->disableUndoRecording(true); }
  ~OdDbUndoSuppressed() { m_object->disableUndoRecording(false); }
  OdDbUndoSuppressed(const OdDbUndoSuppressed&) = delete;
  OdDbUndoSuppressed& operator=(const OdDbUndoSuppressed&) = delete;

private:
  OdDbObject* m_object;
};
