// The front end's purge pass: erases the unreferenced records of the drawing's tables.
#pragma once

class OdDbDatabase;

// Offers the records of the block, layer, linetype, text style and dimension style tables to
// the database's purge and erases what it hands back, again and again while a pass
// erases something (an erased block frees what only its entities referred to). Layer 0 and
// Defpoints, the linetypes ByBlock, ByLayer and Continuous, the text and dimension styles
// Standard, the dimension kinds' styles ("NAME$0" to "NAME$7", used by their parent's name),
// the layout blocks, external references and records depending on them are never offered.
// Returns the number erased.
int purge_drawing(OdDbDatabase* db);
