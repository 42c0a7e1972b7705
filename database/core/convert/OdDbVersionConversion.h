// Version conversion of a whole drawing: the drawing in memory always has the newest form;
// before a save to an older release the tables and the named-objects dictionary prepare
// themselves for it (dictionaries the release cannot hold are erased or kept as round-trip
// data, by the host's SAVEROUNDTRIP), and after a load from one they complete their own
// conversion. A save's conversion is taken back once the file is written.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbDatabase;

// Converts the drawing to the release (loading: the file type is the from-DXF flag, 0 or 1;
// saving: 0 DWG, 1 DXF, 2 binary DXF), registers the classes the release needs and records
// the release with its maintenance release. Every error propagates; the recorded release
// then stays as it was.
void odDbConvertDatabase(OdDbDatabase* database, OdInt32 version, int fileType, bool loading);
// The load side, with the release of the file read.
void odDbConvertFromOlderRelease(OdDbDatabase* database, bool fromDxf, OdInt32 fileVersion);
// The save side, for the file type and the target release.
void odDbConvertToOlderRelease(OdDbDatabase* database, int fileType, OdInt32 target);

// Starts recording the changes a save's conversion makes (through a temporary undo filer,
// or after the host's own records); odDbTakeBackSaveConversion undoes them and removes the
// objects the conversion made. Nothing happens for a drawing without a recording begun.
void odDbBeginSaveConversion(OdDbDatabase* database);
void odDbTakeBackSaveConversion(OdDbDatabase* database);

// Installs the conversion as the read and write drivers' format conversion (the removal
// puts the drivers' fallbacks back).
void odDbInstallVersionConversion();
void odDbRemoveVersionConversion();
