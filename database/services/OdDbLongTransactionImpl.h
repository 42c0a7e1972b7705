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
};
ODDB_IMPL_OF(OdDbLongTransaction, OdDbLongTransactionImpl);
