// OdDbOleFrame: run-time class and construction.
#include "database/entities/ole/OdDbOleFrame.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/ole/OdDbOleFrameImpl.h"

// Ties OdDbOleFrame to its implementation through the class macro; the constructor only passes the
// implementation's address on to OdDbFrame.
ODDB_DEFINE_MAP_CLASS(OdDbOleFrame, OdDbOleFrameImpl)

OdDbOleFrame::OdDbOleFrame(OdDbObjectImpl* impl) : OdDbFrame(impl) {}
OdDbOleFrame::~OdDbOleFrame() = default;
