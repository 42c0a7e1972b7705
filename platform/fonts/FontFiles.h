// Installed TrueType fonts by face name, from the system's font configuration (fontconfig, loaded
// when present). Stands in for the registry's list of installed fonts.
#pragma once
#include <functional>
#include <string>

struct _FcConfig;  // fontconfig's configuration

namespace platform {

// Full path of the installed TrueType or OpenType file whose family is `faceName` (compared without
// regard to ASCII case). False, with `file` empty, when no such font is installed or fontconfig
// is not available. Each face's answer is kept for the process: fonts installed meanwhile are not seen.
bool findTrueTypeFontFile(const char16_t* faceName, std::u16string& file);

// Runs `use` with the process's one fontconfig configuration (null when fontconfig is not
// available), under the lock of the face lookups. The configuration is read on the first call
// of this or of findTrueTypeFontFile and given back at exit: reading it costs more than most
// conversions, so every font lookup of the process shares it.
void withFontConfig(const std::function<void(_FcConfig*)>& use);

}  // namespace platform
