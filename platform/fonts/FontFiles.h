// Installed TrueType fonts by face name, from the system's font configuration (fontconfig, loaded
// when present). Stands in for the registry's list of installed fonts.
#pragma once
#include <string>

namespace platform {

// Full path of the installed TrueType or OpenType file whose family is `faceName` (compared without
// regard to ASCII case). False, with `file` empty, when no such font is installed or fontconfig
// is not available.
bool findTrueTypeFontFile(const char16_t* faceName, std::u16string& file);

}  // namespace platform
