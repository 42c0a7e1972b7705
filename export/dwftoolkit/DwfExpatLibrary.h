// DwfExpatLibrary: the calls of expat that the package layer makes, bound at run time on the
// first document read. All null, and `ready` false, when the library or a call is missing.
#pragma once
#include <expat.h>

struct DwfExpatLibrary
{
#define DWF_EXPAT_CALLS(X)                                                                                   \
  X(XML_ParserCreate) X(XML_ParserFree) X(XML_SetUserData) X(XML_SetElementHandler)                          \
  X(XML_SetCharacterDataHandler) X(XML_Parse) X(XML_StopParser) X(XML_GetErrorCode) X(XML_ErrorString)       \
  X(XML_GetCurrentLineNumber)
#define DWF_EXPAT_CALL(name) decltype(&::name) name = nullptr;
  DWF_EXPAT_CALLS(DWF_EXPAT_CALL)
#undef DWF_EXPAT_CALL
  bool ready = false;

  static const DwfExpatLibrary& get();

private:
  DwfExpatLibrary();
};
