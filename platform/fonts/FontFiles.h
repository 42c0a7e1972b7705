// Installed TrueType fonts by face name, from the system's font configuration (fontconfig, loaded
// when present). Stands in for the registry's list of installed fonts.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct _FcConfig;  // fontconfig's configuration

namespace platform {

// Full path of the installed TrueType or OpenType file whose family is `faceName` (compared without
// regard to ASCII case). False, with `file` empty, when no such font is installed or fontconfig
// is not available. Each face's answer is kept for the process: fonts installed meanwhile are not seen.
bool findTrueTypeFontFile(const char16_t* faceName, std::u16string& file);

// The installed family that the system's font configuration puts in the place of `faceName`
// by its alias rules ("Arial": "Liberation Sans", a face of the same metrics), the first one
// installed; false when the rules name none before the generic families ("sans-serif"), so
// that a face is never answered by a mere default.
bool findSubstituteFontFamily(const char16_t* faceName, std::u16string& family);

// Full path of the installed TrueType or OpenType file the system's font configuration gives for
// a generic family ("sans-serif", "serif", "monospace") and, with a language ("zh-cn", "ja",
// "ko", "zh-tw"; empty: any), one that covers that language; false when none is installed or
// fontconfig is not available. Each answer is kept for the process.
bool findGenericFontFile(const char* generic, const char* language, std::u16string& file);

// Full path of an installed font file whose name (without folder) is `fileName`, compared
// without regard to ASCII case ("dejavusans.ttf"); false when none is installed.
bool findInstalledFontFileNamed(const char16_t* fileName, std::u16string& file);

// Runs `use` with the process's one whole fontconfig configuration (null when fontconfig is not
// available), under the lock of the face lookups. The configuration is read on the first call
// of this or of findTrueTypeFontFile and given back at exit: reading it costs more than most
// conversions, so every match of the process shares it.
void withFontConfig(const std::function<void(_FcConfig*)>& use);

// As withFontConfig, with a configuration for listing the installed fonts: the system's one cut
// down to its font folders, selections and scan rules (createFontListingConfig), which lists the
// same fonts at a small part of the cost; the whole configuration when it cannot be cut.
void withFontListing(const std::function<void(_FcConfig*)>& use);

// One font of the installed-font listing, as fontconfig gives it.
struct ListedFont
{
  std::string file;                   // empty when fontconfig gives none
  std::vector<std::string> families;  // in fontconfig's order
  std::string format;                 // "TrueType", "CFF" and so on; empty when not given
  int index = 0;                      // the face's index in its file (0 when not given)
  int weight = 80;                    // fontconfig's weight (regular when not given as a number)
  int slant = 0;                      // fontconfig's slant (roman when not given)
};

// Runs `use` with every installed font, listed through the listing configuration once for the
// process (by the first call) under the lock of the face lookups: the one listing answers the
// look-ups by file name, by family and of the installed faces. `fonts` is null when fontconfig
// or its listing calls are not available or the listing failed.
void withInstalledFonts(const std::function<void(const std::vector<ListedFont>* fonts)>& use);

// False when no installed font can have the family `family` (UTF-8; compared as the listing does,
// without regard to case and blanks), as fontconfig's caches of the font folders tell without a
// listing; true when one may, or when the caches cannot tell (a folder without a current cache).
bool fontFamilyMayBeInstalled(const char* family);

// Whether the installed fonts have been listed already (withInstalledFonts then lists nothing).
bool installedFontsListed();

// A new cut configuration of the system's one as it stands now (its files and environment), its
// fonts built; null when fontconfig is not available or the configuration cannot be cut. The
// caller destroys it.
_FcConfig* createFontListingConfig();

}  // namespace platform
