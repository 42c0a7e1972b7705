// OdDbObjectIteratorImpl: the walk over the paged id list of an entity container, by page and
// index; the list is not copied unless asked (the container outlives the walk and must not
// change while it is walked) or it changes during a walk made by createWalking. Erased entries
// are null ids, ids whose stub holds no object and erased ids.
#pragma once
#include "database/blocks/OdDbIdListWalk.h"

class OdDbObjectIteratorImpl : public OdDbIdListWalk<OdDbObjectIteratorImpl>
{
public:
  // Whether the entry counts as erased.
  static bool skipped(const OdDbObjectId& id);
  // The whole list from its start: on the match, erased or not, else at the end; true when
  // the position holds the id.
  bool seek(const OdDbObjectId& id) override;
  bool seek(const OdDbEntity* entity) override;
};
