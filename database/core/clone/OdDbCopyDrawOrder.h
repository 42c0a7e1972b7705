// The draw order of copied blocks: a copy of a block's entities is drawn in the order its
// source block draws them. The clone filers carry a sort-entities table's block only, so the
// copy operations set the order once the copies exist and their ids are translated.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbIdMapping;

// When the source block has a draw order that departs from the order of its entities, the
// copies of the entities from the first departure on (those the map holds) take that order
// among themselves in the copy block (its sort-entities table made when missing).
void odDbCopyDrawOrder(OdDbIdMapping& map, const OdDbObjectId& sourceBlockId, const OdDbObjectId& copyBlockId);
// Every block of the map's source that the map holds as copied, but for the one passed over.
void odDbCopyDrawOrders(OdDbIdMapping& map, const OdDbObjectId& passOver = OdDbObjectId());
