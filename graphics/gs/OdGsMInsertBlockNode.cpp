// OdGsMInsertBlockNode: the run-time class of the multiple-insert node.
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGsMInsertBlockNode, OdGsBlockReferenceNode);
