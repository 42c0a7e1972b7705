// The execute functions of the editor commands and the module's system variable EXPLMODE.
#pragma once
#include "database/filing/OdResBuf.h"

class OdDbDatabase;
class OdEdCommandContext;

void dbCommandSetVar(OdEdCommandContext* context);
void dbCommandErase(OdEdCommandContext* context);
void dbCommandUndo(OdEdCommandContext* context);
void dbCommandRedo(OdEdCommandContext* context);
void dbCommandPurge(OdEdCommandContext* context);
void dbCommandExplode(OdEdCommandContext* context);
void dbCommandDimStyle(OdEdCommandContext* context);
void dbCommandImageQuality(OdEdCommandContext* context);
void dbCommandUpdateField(OdEdCommandContext* context);
void dbCommandFileProduct(OdEdCommandContext* context);
void dbCommandView(OdEdCommandContext* context);

// EXPLMODE: process-wide, 0 or 1, initially 1; whether EXPLODE takes non-uniformly scaled
// block references. Its getter gives a 16-bit buffer; its setter raises
// OdError_InvalidSysvarValue (limits 0 and 1) for other values and keeps the old one.
OdInt16 odDbExplMode();
OdResBufPtr odDbExplModeGetter(OdResBufPtr& out, OdDbDatabase* database);
OdResult odDbExplModeSetter(OdDbDatabase* database, const OdResBuf* value);
