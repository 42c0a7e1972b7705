// ExUndoController: the host's keeper of the undo steps an undo filer closes, in memory,
// newest last. A host that wants more than the current step undone hands one to each undo
// filer that asks (OdDbHostAppServices::newUndoController); the conversion run's services
// hand none.
#pragma once
#include <vector>

#include "frontend/ExUndoControllerRecord.h"

class ExUndoController : public OdDbUndoController
{
public:
  // A new controller with one reference.
  static OdDbUndoControllerPtr createObject();

  // OdError eUnexpectedEndOfFile, nothing kept, when the stream holds fewer bytes than the count from
  // its position; eNullPtr for no stream.
  void pushData(OdStreamBuf* stream, OdUInt32 byteCount, OdInt32 groupState) override;
  bool hasData() const override { return !m_steps.empty(); }
  // The group state 0 and nothing written when no step is kept.
  OdInt32 popData(OdStreamBuf* stream) override;
  OdRxIteratorPtr newIterator() override;
  void clearData() override { m_steps.clear(); }

  // The number of steps kept.
  size_t stepCount() const { return m_steps.size(); }

private:
  std::vector<OdSmartPtr<ExUndoControllerRecord>> m_steps;
};
