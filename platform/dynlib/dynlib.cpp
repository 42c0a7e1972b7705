#include "platform/dynlib/dynlib.h"

#include <dlfcn.h>

namespace platform {

int closeLibrary(void* handle)
{
  return handle ? dlclose(handle) : 0;
}

}  // namespace platform
