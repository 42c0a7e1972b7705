// The implementation of a long transaction: its blocks, the edited reference and the work set.
// Internal to database/.
#pragma once
#include <map>
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbObjectId.h"
#include "database/core/clone/OdDbIdMapping.h"

class OdDbLongTransactionImpl : public OdDbObjectImpl
{
public:
  // Work-set flags of one entry.
  enum { kPrimary = 0x01, kRemoved = 0x02, kFromOrigin = 0x04, kAddedLater = 0x08, kTempMark = 0x10,
         kWasInvisible = 0x20 };

  OdInt32 m_type = 0;  // 0 same database, 1 an external reference of it, 2 other
  OdDbObjectId m_originBlockId;
  OdDbObjectId m_destinationBlockId;
  OdDbObjectId m_editedReferenceId;
  OdDbObjectId m_previousLayerId;
  // The block the edited reference inserted before it was given a temporary one, and that one.
  OdDbObjectId m_editedReferenceBlockId;
  OdDbObjectId m_temporaryBlockId;
  // The host's external-reference block of the origin drawing while its link is released.
  OdDbObjectId m_releasedHostBlockId;
  std::map<OdDbObjectId, OdUInt8> m_workSet;  // ordered by id
  OdDbIdMappingPtr m_pIdMap;

  // The sources of the work set's members (pairs of the id map whose clone has 0x01), each
  // with the member's flags.
  template <class Each>
  void forEachMemberSource(const Each& each) const
  {
    if (m_pIdMap.isNull()) return;
    for (OdDbIdMappingIterPtr it = m_pIdMap->newIterator(); !it->done(); it->next()) {
      OdDbIdMapEntry pair;
      it->getMap(pair);
      auto found = m_workSet.find(pair.value());
      if (found != m_workSet.end() && (found->second & kPrimary)) each(pair.key(), found->second);
    }
  }
  // The source entity shown (0) or hidden (1) with its sub-entities; nothing for another object.
  static void setSourceVisibility(const OdDbObjectId& id, int visibility);

  // Opcodes of the transaction's own undo records.
  enum UndoOp : OdInt16 { kUndoEnd = 0, kUndoEndTakenBack = 1, kUndoCheckOut = 2, kUndoCheckOutTakenBack = 3 };
  // The check-out is recorded (opcode 2): the transaction write-enabled without automatic
  // undo, recorded even when it is already at this undo depth. otherStep: the check-out
  // begins an undo step in the origin block's drawing, which a replay takes back with it.
  static void recordCheckOut(OdDbLongTransaction* transaction, bool otherStep);
  // The transaction's state is recorded (opcode 0, with the id map) before its id map is
  // replaced or its objects go; otherStep as above.
  static void recordStateForUndo(OdDbLongTransaction* transaction, bool otherStep);
};
ODDB_IMPL_OF(OdDbLongTransaction, OdDbLongTransactionImpl);
