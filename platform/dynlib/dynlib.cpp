#include "platform/dynlib/dynlib.h"

#include <dlfcn.h>

namespace platform {

void* openLibrary(const char* path)
{
  return path && *path ? dlopen(path, RTLD_NOW | RTLD_LOCAL) : nullptr;
}

void* librarySymbol(void* handle, const char* name)
{
  return handle && name ? dlsym(handle, name) : nullptr;
}

int closeLibrary(void* handle)
{
  return handle ? dlclose(handle) : 0;
}

}  // namespace platform
