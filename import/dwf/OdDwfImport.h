// OdDwfImport: the DWF importer's interface. A caller fills the property dictionary (the target
// "Database", the "DwfPath" or a "Stream", and the switches) and calls import, which reads a
// DWF 6 package, a DWFx package or a bare W2D stream into the database.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

// The results of OdDwfImport::import.
enum OdDwfImportResult
{
  kDwfImportOk = 0,             // also when nothing was selected or a package has no sections
  kDwfImportFailed = 1,         // the package cannot be read; a sheet number beyond the sheets
  kDwfImportBadPassword = 2,    // the package is protected and the password does not open it
  kDwfImportCannotRead = 3,     // no stream, an unknown file type, an input/output failure
  kDwfImportNoDatabase = 4,     // "Database" is not set
  kDwfImportUnreadableForm = 5, // a graphics resource in a form that is not read
  kDwfImportTooMuchWork = 6     // a package of more sections than a package may hold
};

class OdDwfImport : public OdRxObject
{
public:
  // One of OdDwfImportResult.
  virtual OdInt32 import() = 0;
  // The importer's own property dictionary (a new reference).
  virtual OdRxDictionaryPtr properties() = 0;
  // What the last import could not bring into the drawing, one line each (a resource that could
  // not be read, opcodes left out, a damaged stream's fault); empty when it took everything.
  virtual const OdArray<OdString>& problems() const = 0;
};
typedef OdSmartPtr<OdDwfImport> OdDwfImportPtr;
