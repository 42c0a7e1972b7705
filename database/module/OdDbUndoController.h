// OdDbUndoController: the host's keeper of closed undo steps, through which an undo filer can
// hand over a step it closes and take it back later. OdDbUndoControllerRecord: one kept step,
// as the controller's iterator gives it. Both are interfaces; the host implements them and
// answers their class query. The root module registers the two classes.
#pragma once
#include "runtime/OdRxIterator.h"
#include "runtime/OdRxObject.h"

class OdStreamBuf;

class OdDbUndoControllerRecord : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbUndoControllerRecord);

  // The group state the step was closed with (OdDbUndoFiler::GroupState).
  virtual OdInt32 groupState() const = 0;
};

class OdDbUndoController : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbUndoController);

  // Keeps the byte count of the stream's bytes from its current position as the newest step.
  virtual void pushData(OdStreamBuf* stream, OdUInt32 byteCount, OdInt32 groupState) = 0;
  virtual bool hasData() const = 0;
  // Writes the newest step's bytes into the stream at its current position, forgets the step
  // and answers its group state.
  virtual OdInt32 popData(OdStreamBuf* stream) = 0;
  // The kept steps, newest first, each an OdDbUndoControllerRecord.
  virtual OdRxIteratorPtr newIterator() = 0;
  virtual void clearData() = 0;
};

typedef OdSmartPtr<OdDbUndoController> OdDbUndoControllerPtr;
typedef OdSmartPtr<OdDbUndoControllerRecord> OdDbUndoControllerRecordPtr;
