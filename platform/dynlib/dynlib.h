// Loaded shared libraries: the handle is the one dlopen gave.
#pragma once

namespace platform {

// Closes a library opened with dlopen; nothing for a null handle. 0 on success.
int closeLibrary(void* handle);

}  // namespace platform
