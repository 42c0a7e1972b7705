// "/INSERT=FILE": another drawing's model space joins the converted drawing's model space.
#pragma once

class OdDbDatabase;
class OdString;

// Inserts the drawing (already read) into the receiving drawing: as a block under a
// temporary name (its INSBASE becomes the block's origin, so its entities move by the
// negated base point), whose entities then go into the receiving model space; the emptied
// block is erased. The other blocks, layers, linetypes, styles and dictionary entries the
// entities need come along; records of the same name already in the receiving drawing stay
// and are used. Returns the number of entities added. The insert is one transaction of the
// receiving drawing: when it fails, everything it merged or made is taken back and the
// kit's error passes on.
int insert_drawing(OdDbDatabase* receiving, OdDbDatabase* inserted);
