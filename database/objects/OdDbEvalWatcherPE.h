// OdDbEvalWatcherPE: the protocol extension through which an object learns that an object it
// watches (a dimension's style, a leader's annotation, a frame's style) changed. The database
// module attaches one to the dimension, leader and feature-control-frame classes; an object
// whose class has none is told nothing.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"

class OdDbObject;

class OdDbEvalWatcherPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbEvalWatcherPE);

  // The watched object was modified.
  virtual void modified(OdDbObject* watching, const OdDbObject* modifiedObject) = 0;
  // The watched object was erased or un-erased; nothing by default.
  virtual void erased(OdDbObject* watching, bool erasing);

  // The watching object's extension (its class's, else its nearest parent's) is told of the
  // change; nothing when it has none.
  static void notifyModified(OdDbObject* watching, const OdDbObject* modifiedObject);
  static void notifyErased(OdDbObject* watching, bool erasing);
};
typedef OdSmartPtr<OdDbEvalWatcherPE> OdDbEvalWatcherPEPtr;

class OdRxClass;
// For the watchers: the watching object made writable when it is only open for notification
// (the write open held by holder until the caller lets it go, which closes it); false when it
// cannot be opened for write.
bool odDbOpenWatchingForWrite(OdDbObject* watching, OdSmartPtr<OdDbObject>& holder);
// The watcher (a static instance) attached to the class, and taken off.
void odDbAttachEvalWatcher(OdRxClass* cls, OdDbEvalWatcherPE* watcher);
void odDbDetachEvalWatcher(OdRxClass* cls);
