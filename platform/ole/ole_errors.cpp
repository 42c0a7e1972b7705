// Message texts of OLE result codes.
#include "platform/ole/ole_errors.h"

std::string ole_system_message(std::uint32_t result)
{
  switch (result) {
    case kOleErrorPointer:
      return "Invalid pointer";
    case kOleErrorNoInterface:
      return "No such interface supported";
    case kOleErrorFail:
      return "Unspecified error";
    case kOleErrorInvalidHeader:
      return "The compound file is not valid.";
    case kOleErrorFileNotFound:
      return "The file could not be found.";
    default:
      return std::string();
  }
}
