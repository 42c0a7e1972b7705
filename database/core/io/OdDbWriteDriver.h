// The write driver: saves a database as DWG of a release, as text DXF or as binary DXF
// through the writer registered for that format and release.
#pragma once
#include "database/core/io/OdDbDatabaseFilerController.h"

class OdDbDatabase;
class OdRxSystemServices;

enum OdDbSaveType
{
  kDbSaveDwg = 0,
  kDbSaveDxf = 1,
  kDbSaveBinaryDxf = 2
};

// What one save writes: the format (OdDbSaveType), the release (the kit's code), whether the
// drawing's preview goes with it (kept for a DWG above R12 and a DXF above R14) and the digits
// after the point of a text DXF's reals (0 to 16). One record from the caller to the writer.
struct OdDbSaveOptions
{
  int saveType = kDbSaveDwg;
  OdInt32 release = 0;
  bool preview = false;
  int dxfPrecision = 16;
};

// The DWG writer class of a release: "OdDwgR12FileWriter" (16), "OdDwgFileWriter" (19,
// 21, 23), "OdDwgR18FileWriter" (25), "OdDwgR21FileWriter" (27), "OdDwgR24FileWriter"
// (29); null for any other release.
const char* odDbDwgWriterClassName(OdInt32 release);

// The maintenance release that the conversion to a release records: 9 for 21, 6 for 23
// and 29, 25 for 27, 0 otherwise.
OdInt32 odDbMaintenanceOfRelease(OdInt32 release);

// Converts the database in place to the release (fileKind: 0 DWG, 1 DXF, or the save type
// when saving; direction: 1 after loading, 0 before saving) through the installed format
// conversions; without them it records the release and its maintenance release as the
// current format version.
void odDbConvertToVersion(OdDbDatabase* database, OdInt32 release, int fileKind, int direction);

// Writes the database (factories are registered with odDbRegisterControllerFactory; the
// DXF writer is "OdDbDxfWriter"). Null stream: OdError eInvalidInput. A transaction open: eTransactionIsActive, the
// transaction is aborted. A DWG release outside the table: 42. Save type outside 0-2: 5.
// A writer that is not available: 13 "Unsupported method". On failure nothing is
// recorded as saved and the database's current format version is as before.
// Marks the database as one that is discarded once it is saved (a conversion run): its saves
// neither record the conversion to the target release nor take it back, so after a save the
// drawing stays in the converted form. Every caller that goes on using the drawing leaves
// this off (the default).
void odDbSetDiscardedAfterSave(OdDbDatabase* database, bool discarded);

void odDbWriteStream(OdDbDatabase* database, OdStreamBuf* stream, const OdDbSaveOptions& options);

// Saves the database to a file: a temporary file beside the target is written through
// odDbWriteStream and then renamed over the target. On any failure the temporary file is
// removed, the target (when there is one) is left as it was and the error is raised again;
// OdError_FileWriteError when the rename fails. The file is opened through the given
// system services (null: the kit's).
void odDbWriteFile(OdDbDatabase* database, const OdString& fileName, const OdDbSaveOptions& options,
                   OdRxSystemServices* services = nullptr);

// Writes a file the same way: `write` fills the stream of a fresh temporary file beside the
// target, which then replaces the target. A failure, or an exception out of `write`, removes
// the temporary file and leaves the target as it was (the exception is raised again).
void odWriteFileThroughTemporary(const OdString& fileName, OdRxSystemServices* services,
                                 void (*write)(OdStreamBuf* stream, void* context), void* context);
