// OdError_FileException: an error about a named file; its text ends with the name.
#pragma once
#include "runtime/OdError.h"

class OdError_FileException : public OdError
{
public:
  OdError_FileException(OdResult code, const OdString& fileName);
  OdString getFileName() const;
};

// "Can't open file" (code 48) for a name.
class OdError_CantOpenFile : public OdError_FileException
{
public:
  explicit OdError_CantOpenFile(const OdString& fileName) : OdError_FileException(eCantOpenFile, fileName) {}
};

// "File write error" (code 50) for a name.
class OdError_FileWriteError : public OdError_FileException
{
public:
  explicit OdError_FileWriteError(const OdString& fileName) : OdError_FileException(eFileWriteError, fileName) {}
};
