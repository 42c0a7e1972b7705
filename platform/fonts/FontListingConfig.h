// A small fontconfig configuration for listing the installed fonts, cut from the system's one.
// Reading the whole configuration parses every pattern and alias rule (most of its text, and most
// of a short conversion's time); a listing reads none of them.
#pragma once
#include <functional>
#include <string>

namespace platform {

// Gives the file or folder an included name stands for, as fontconfig finds it (its home, search
// path and system root); empty when there is none.
typedef std::function<std::string(const std::string& name)> FontConfigResolver;

// Writes into `document` a configuration that lists the same fonts as the configuration file
// `mainFile` with all it includes: its font and cache folders, folder remappings, font selections
// and scan rules, in their order, without the rules that only matching reads. False when the
// files hold anything that could not be carried over as it stands: the caller then reads the
// whole configuration. `familyRules`, when given, tells whether a rule on matched fonts (left out)
// edits their family: without one, a match can only answer a font of a listed family.
bool reduceFontConfigForListing(const std::string& mainFile, const FontConfigResolver& resolve, std::string& document,
                                bool* familyRules = nullptr);

}  // namespace platform
