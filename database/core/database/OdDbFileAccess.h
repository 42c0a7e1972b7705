// What the DWG file readers and writers ask of a database beyond its public interface: the
// controller a drawing is read through, its preview parts, the header write count of its
// file, the bytes of a VBA project. Answered by the database implementation, so that the
// filers need none of its Impl headers.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbFilerController;
class OdDbObject;
class OdDbVbaProject;

// The controller the drawing is being read through (borrowed); null when none.
OdDbFilerController* odDbFileController(const OdDbDatabase* database);
// Lets go of that controller.
void odDbReleaseFileController(OdDbDatabase* database);
// The count of header writes a 2004 and later file keeps.
void odDbSetHeaderWriteCount(OdDbDatabase* database, OdUInt32 count);
// The bytes of the three preview parts (header, bitmap, metafile) together.
OdUInt64 odDbPreviewBytes(const OdDbDatabase* database);
// True when the drawing keeps the preview of its file (the retain-preview state).
bool odDbRetainsFilePreview(const OdDbDatabase* database);
// Takes the preview parts read from the file.
void odDbSetFilePreview(OdDbDatabase* database, const OdBinaryData& header, const OdBinaryData& bitmap,
                        const OdBinaryData& other);
// The three preview parts as the drawing keeps them (borrowed).
void odDbFilePreview(const OdDbDatabase* database, const OdBinaryData*& header, const OdBinaryData*& bitmap,
                     const OdBinaryData*& other);
// The release and maintenance version of the program that last wrote the file, and the four
// version bytes of its saved-by mark (lowest first; 0: none).
void odDbSetFileWriterVersion(OdDbDatabase* database, OdInt32 version, OdInt32 maintenance);
void odDbSetSavedByVersion(OdDbDatabase* database, OdUInt32 version);
// The id of the VX table.
OdDbObjectId odDbVxTableId(const OdDbDatabase* database);
// Leaves an object just loaded on its first open closed: neither read- nor write-enabled.
void odDbMarkLoadedClosed(OdDbObject* object);
// The project's bytes (empty for a new project); borrowed from the object.
const OdBinaryData& odDbVbaProjectData(const OdDbVbaProject* project);
