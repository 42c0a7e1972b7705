// Pieces of the multiline-style library files ("MLSTYLE" sections of DXF fields): the controller
// that gives their filer (filers/dxf) a database, and the text encoding of such a file.
#pragma once
#include "database/filing/OdDbFilerController.h"

class OdDbDatabase;
class OdDbDxfFiler;

// A controller that only gives the filer a database to work against (file version 29).
class LStyleFilerController : public OdDbFilerController
{
public:
  // The filer's controller becomes the new controller (the filer keeps a plain pointer).
  static OdDbFilerControllerPtr create(OdDbDxfFiler* filer, OdDbDatabase* database);

protected:
  LStyleFilerController(OdDbDxfFiler* filer, OdDbDatabase* database);
};

// The stream to read a library file from: after a UTF-8 byte-order mark; a UTF-16 or UTF-32
// file (either byte order, with its mark) as a new memory stream of the same text in UTF-8;
// anything else from its first byte.
OdStreamBufPtr odDbMlineStyleTextStream(OdStreamBuf* stream);

// Writes every style of the database's multiline-style dictionary (made when missing), in
// insertion order, as "MLSTYLE", the style's DXF fields and "0". An entry that is not a
// multiline style raises OdError_NotThatKindOfClass.
void odDbSaveMlineStyleFile(OdDbDatabase* database, OdStreamBuf* stream);

// What loading does with a style whose name the dictionary holds already.
enum OdDbMlineStyleDuplicates
{
  kOdDbMlineStyleRefuse = 0,   // OdError_DuplicateRecordName with the existing style's id
  kOdDbMlineStyleKeep = 1,     // the existing style stays as it is
  kOdDbMlineStyleReplace = 2,  // the existing style (same id) takes the read values
};
// Reads every style of the file and stores those whose names match the pattern (see
// odDbMatchWildcard) in the database's multiline-style dictionary (made when missing). A file
// that ends inside a style keeps what was read of it; other read errors stop the loading
// with the styles stored so far.
void odDbLoadMlineStyleFile(OdDbDatabase* database, const OdString& pattern, OdStreamBuf* stream, int duplicates);

