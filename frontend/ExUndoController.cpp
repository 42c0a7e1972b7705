// ExUndoController: undo steps kept in memory.
#include "frontend/ExUndoController.h"

#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// The kept steps, newest first, over a copy of the list.
class StepIterator : public OdRxIterator
{
public:
  bool atEnd() const override { return m_at >= m_steps.size(); }
  bool advance() override
  {
    if (m_at < m_steps.size()) ++m_at;
    return !atEnd();
  }
  OdRxObjectPtr currentObject() const override
  {
    if (atEnd()) throw OdError_InvalidIndex();
    // Counts back from the end, where the newest step is: of three steps, m_at 0 gives index 2 and
    // m_at 2 gives index 0. The atEnd test keeps the unsigned subtraction from wrapping.
    return OdRxObjectPtr(m_steps[m_steps.size() - 1 - m_at].get());
  }

  std::vector<OdSmartPtr<ExUndoControllerRecord>> m_steps;
  size_t m_at = 0;
};
}  // namespace

OdDbUndoControllerPtr ExUndoController::createObject()
{
  return OdDbUndoControllerPtr(OdRxObjectImpl<ExUndoController>::createObject().get());
}

void ExUndoController::pushData(OdStreamBuf* stream, OdUInt32 byteCount, OdInt32 groupState)
{
  if (!stream) throw OdError(eNullPtr);
  // The count is checked against what the stream holds before anything is allocated.
  const OdUInt64 position = stream->tell(), length = stream->length();
  // The first test keeps length - position from wrapping. With length 100, position 90 and
  // byteCount 20, 10 is less than 20 and the call throws.
  if (position > length || length - position < byteCount) throw OdError(eUnexpectedEndOfFile);
  OdSmartPtr<ExUndoControllerRecord> step = OdRxObjectImpl<ExUndoControllerRecord>::createObject();
  step->m_bytes.resize(byteCount);
  if (byteCount) stream->getBytes(step->m_bytes.data(), byteCount);
  step->m_groupState = groupState;
  // Added last, so a read that throws leaves the list as it was.
  m_steps.push_back(step);
}

OdInt32 ExUndoController::popData(OdStreamBuf* stream)
{
  // A kept step may have group state 0 too; hasData tells the two cases apart.
  if (m_steps.empty()) return 0;
  if (!stream) throw OdError(eNullPtr);
  // This reference keeps the record alive once pop_back drops the list's own.
  OdSmartPtr<ExUndoControllerRecord> step = m_steps.back();
  m_steps.pop_back();
  if (!step->m_bytes.empty()) stream->putBytes(step->m_bytes.data(), OdUInt32(step->m_bytes.size()));
  return step->m_groupState;
}

OdRxIteratorPtr ExUndoController::newIterator()
{
  OdSmartPtr<StepIterator> it = OdRxObjectImpl<StepIterator>::createObject();
  // Copies the pointers, not the bytes: later pushes, pops or clears do not disturb the walk.
  it->m_steps = m_steps;
  return OdRxIteratorPtr(it.get());
}
