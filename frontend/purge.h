// The front end's purge pass: erases the unreferenced records of the drawing's tables.
#pragma once

class OdDbDatabase;

// Offers the records of the block, layer, linetype and text style tables to the database's
// purge and erases what it hands back, again and again while a pass
// erases something (an erased block frees what only its entities referred to). Layer 0 and
// Defpoints, the linetypes ByBlock, ByLayer and Continuous, the text style Standard, the
// layout blocks, external references and records depending on them are never offered.
// Dimension styles are not offered: dimensions and leaders do not file their style
// reference yet, so the purge cannot see that they use one. Returns the number erased.
int purge_drawing(OdDbDatabase* db);
