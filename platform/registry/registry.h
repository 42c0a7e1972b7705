// A read-only stand-in for the system registry. The only key it knows is the list of installed
// fonts under the local-machine root, whose "<face> (TrueType)" values it answers from the
// system's font configuration; every other key is absent. Result codes are the Windows ones so
// that callers can pass them on unchanged.
#pragma once
#include <cstdint>

namespace platform {

// Root keys (the Windows handle values).
enum RegistryRoot : std::uint32_t {
  kRegClassesRoot = 0x80000000u,
  kRegCurrentUser = 0x80000001u,
  kRegLocalMachine = 0x80000002u,
  kRegUsers = 0x80000003u,
};
// Result codes and value types.
enum : long { kRegSuccess = 0, kRegFileNotFound = 2, kRegInvalidParameter = 87, kRegMoreData = 234 };
enum : std::uint32_t { kRegNone = 0, kRegSz = 1 };

struct RegistryKey;

// The sub-key's path is compared without regard to ASCII case; "\\" separates its parts.
long registryOpenKey(std::uint32_t root, const char16_t* subKey, RegistryKey** key);
void registryCloseKey(RegistryKey* key);
// Copies the value into data as UTF-16 with its terminating zero. `size` is the buffer size in
// bytes on entry and the bytes needed (or written) on return; a buffer too small gives
// kRegMoreData and leaves data untouched. A null data pointer just asks for the size.
long registryQueryValue(RegistryKey* key, const char16_t* name, std::uint32_t* type, void* data,
                        std::uint32_t* size);

}  // namespace platform
