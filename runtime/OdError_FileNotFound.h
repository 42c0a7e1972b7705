// OdError_FileNotFound: "File not found" (code 57) for a name.
#pragma once
#include "runtime/OdError_FileException.h"

class OdError_FileNotFound : public OdError_FileException
{
public:
  explicit OdError_FileNotFound(const OdString& fileName) : OdError_FileException(eFileNotFound, fileName) {}
};
