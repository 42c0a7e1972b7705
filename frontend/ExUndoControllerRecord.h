// ExUndoControllerRecord: one undo step the host's undo controller keeps: the step's bytes
// as the undo filer closed it and its group state.
#pragma once
#include <vector>

#include "database/module/OdDbUndoController.h"

class ExUndoControllerRecord : public OdDbUndoControllerRecord
{
public:
  OdInt32 groupState() const override { return m_groupState; }

  std::vector<OdUInt8> m_bytes;
  OdInt32 m_groupState = 0;
};
