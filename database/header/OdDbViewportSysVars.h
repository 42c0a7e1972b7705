// The system variables kept by the active viewport: the active "*Active" record of the
// viewport table while model space is current (TILEMODE on), else the current layout's active
// viewport entity. Grid and snap, the UCS icon and follow mode, the elevation, the clipping
// offsets, the lens and the view (TARGET, VIEWCTR, VIEWDIR, VIEWMODE, VIEWSIZE, VIEWTWIST,
// PERSPECTIVE). Setters follow the protocol of the space-dependent variables.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbDatabase;
class OdRxDictionary;

// The active viewport object, open for read: an OdDbViewportTableRecord with TILEMODE on,
// else an OdDbViewport. A missing one raises the open error of its null id, an object of
// another class OdError_NotThatKindOfClass.
OdDbObjectPtr odDbActiveViewportObject(OdDbDatabase* database);

// Registers BACKZ, ELEVATION, FRONTZ, GRIDMODE, GRIDUNIT, LENSLENGTH, PERSPECTIVE, SNAPANG,
// SNAPBASE, SNAPISOPAIR, SNAPMODE, SNAPSTYL, SNAPUNIT, TARGET, UCSFOLLOW, UCSICON, UCSVP,
// VIEWCTR, VIEWDIR, VIEWMODE, VIEWSIZE and VIEWTWIST (LENSLENGTH replacing the header's entry).
void odDbRegisterViewportSysVars(OdRxDictionary* dictionary);
