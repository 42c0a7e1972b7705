// OdRxSystemServices: the host's services to the kit: files, file queries, message
// texts of result codes, the code page, identifiers and module lookup.
#pragma once
#include <cstdarg>
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdStreamBuf;
class OdRxModule;
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;

class OdRxSystemServices : public OdRxObject
{
public:
  // Host: a stream over the file.
  virtual OdStreamBufPtr openFileStream(const OdString& fileName, OdUInt32 access, OdUInt32 shareMode,
                                        OdUInt32 creationDisposition) = 0;
  virtual bool fileAccessible(const OdString& fileName, int accessMode) = 0;
  // Host: -1 when the file is missing.
  virtual OdInt64 fileCreationTime(const OdString& fileName) = 0;
  virtual OdInt64 fileModificationTime(const OdString& fileName) = 0;
  virtual OdInt64 fileLength(const OdString& fileName) = 0;
  // Host: the message of a code; without arguments (null) as it stands, with them
  // formatted. Never throws for an unknown code.
  virtual OdString messageText(OdResult code, va_list* args) = 0;
  // Gathers the arguments and calls messageText.
  virtual OdString formatMessage(OdResult code, ...);
  // Host: the code page the services were created with.
  virtual int systemCodePage() const = 0;
  // A new identifier in registry text form with braces: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
  virtual OdString newGuidText();
  // The module of the static module table that the name resolves to, or null when
  // silent; else OdError_FileNotFound with the name.
  virtual OdRxModule* loadStaticModule(const OdString& moduleFileName, bool silent);
  // Calls the module's deleteModuleObject.
  virtual void unloadModuleLibrary(OdRxModule* module);
  // The name without leading and trailing blanks, with ".tx" appended.
  virtual OdString moduleNameOfApplication(const OdString& applicationName);
  // Does nothing.
  virtual void reportWarning(const OdString& text);
  // Two host queries whose roles the kit does not use; the host answers 3.
  virtual int hostQueryA() const = 0;
  virtual int hostQueryB() const = 0;
};
typedef OdSmartPtr<OdRxSystemServices> OdRxSystemServicesPtr;
