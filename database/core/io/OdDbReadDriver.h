// The read driver: the first 24 bytes of a stream decide between DWG of a release, binary
// DXF and text DXF; the matching loader (a database filer controller made by the DWG or
// DXF readers, registered here by class name) is attached to the database and reads it.
#pragma once
#include "database/core/io/OdDbDatabaseFilerController.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdDbFiler;

enum OdDbFileFormat
{
  kDbFileDwg = 0,
  kDbFileBinaryDxf = 1,
  kDbFileTextDxf = 2
};

// What the first bytes of a stream say.
struct OdDbFileSignature
{
  OdDbFileFormat format = kDbFileTextDxf;
  OdInt32 release = 0;    // DWG only: the release code of the version string
  char version[7] = {};   // DWG only: the six characters after which the version is cut
  int dxfCodeWidth = 0;   // binary DXF only: 2 when bytes 22 and 23 are zero, else 1
};

// Reads 24 bytes at position 0 and goes back to 0. A shorter stream raises the stream's
// end-of-file error; "AC" followed by a version that is not known raises OdError eInvalidFileVersion.
OdDbFileSignature odDbProbeStream(OdStreamBuf* stream);

// The loader class for a signature: "OdDwgR24FileLoader", "OdDwgR21FileLoader",
// "OdDwgR18FileLoader", "OdDwgFileLoader" or "OdDwgRecover", "OdDwgR12Loader" or
// "OdDwgR12Recover", "OdDbDxfLoader".
const char* odDbLoaderClassName(const OdDbFileSignature& signature, bool recover);

// Makes a loader or writer; dxfFiler is the DXF filer it works over (null for DWG), which
// the controller keeps with a reference (the filer borrows the controller).
typedef OdDbDatabaseFilerControllerPtr (*OdDbControllerFactory)(OdDbFiler* dxfFiler);
// Registers the factory of a class name; null removes it.
void odDbRegisterControllerFactory(const char* className, OdDbControllerFactory factory);
OdDbControllerFactory odDbControllerFactory(const char* className);

// The loader for the stream, holding the stream (and, for DXF, its filer). OdError eInvalidFileVersion for
// an unknown DWG version, 58 "Unknown file type" when no loader of the needed class is
// available.
OdDbDatabaseFilerControllerPtr odDbCreateLoader(OdStreamBuf* stream, bool recover);

// Fills the database from the stream (audit information selects the recover loaders).
void odDbReadStream(OdDbDatabase* database, OdStreamBuf* stream, bool allowPartial, OdDbAuditInfo* audit,
                    const OdString& password, bool further);
// Reads as odDbReadStream does (no partial load, no audit) but leaves out the defaults every
// read drawing gets (default materials, visual styles, a current table style): the drawing
// holds what the file holds, so that tests can compare a rewrite with the file.
void odDbReadStreamAsFiled(OdDbDatabase* database, OdStreamBuf* stream);
// Opens the file for reading through the system services (access 0x80000000, the share
// mode, open existing) and reads the stream.
void odDbReadFile(OdDbDatabase* database, const OdString& fileName, bool allowPartial, OdUInt32 shareMode,
                  const OdString& password, bool further);
// The stream's file name; empty for a stream that has none.
OdString odDbStreamFileName(OdStreamBuf* stream);
// Reads the drawing's preview image into out through a loader made for the stream.
void odDbReadPreview(OdStreamBuf* stream, void* out);
// Releases the database's file controller after letting it finish loading; after a
// partial load the recompose data of the named-objects dictionary is removed.
void odDbCloseFileController(OdDbDatabase* database);
