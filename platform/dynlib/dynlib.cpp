#include "platform/dynlib/dynlib.h"

#include <dlfcn.h>

namespace platform {

void* openLibrary(const char* path, std::string* error)
{
  void* handle = path && *path ? dlopen(path, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!handle && error) {
    const char* reason = path && *path ? dlerror() : "no library named";
    *error = reason ? reason : "the loader gave no reason";
  }
  return handle;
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
