// Loaded shared libraries: the handle is the one dlopen gave.
#pragma once
#include <string>

namespace platform {

// Opens the shared library at the path with every symbol bound now and kept local to it;
// null when it cannot be opened, and then error, when given, holds the loader's reason
// ("... invalid ELF header", "cannot allocate memory in static TLS block").
void* openLibrary(const char* path, std::string* error = nullptr);
// The address of an exported symbol of an open library; null when it has none by that name.
void* librarySymbol(void* handle, const char* name);
// Closes a library opened with dlopen; nothing for a null handle. 0 on success.
int closeLibrary(void* handle);

// Sets the function pointer to the library's symbol of that name; false (and null) without it.
template <class F>
bool bindLibrarySymbol(void* handle, F& function, const char* name)
{
  function = reinterpret_cast<F>(librarySymbol(handle, name));
  return function != nullptr;
}

}  // namespace platform
