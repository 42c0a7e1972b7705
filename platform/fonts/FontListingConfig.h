// A small fontconfig configuration for listing the installed fonts, cut from the system's one.
// Reading the whole configuration parses every pattern and alias rule (most of its text, and most
// of a short conversion's time); a listing reads none of them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The parts of a fontconfig configuration that the look-ups of faces read, in their order: those
// of the listing, the rules on patterns and on matched fonts, and the aliases with the families
// they test and add. Most of a configuration is aliases, and a face meets few of them: a
// configuration of the parts with only those aliases substitutes and matches that face exactly as
// the whole one, at a small part of its cost.
// A family name as FontConfigParts compares it: a plain name without its blanks in small letters,
// "\x01" for a name with letters beyond ASCII (equal to any such name), "\x02" for one that may be
// equal to any name.
std::string comparedFamilyName(const std::string& name);

class FontConfigParts
{
public:
  FontConfigParts();
  ~FontConfigParts();
  FontConfigParts(const FontConfigParts&) = delete;
  FontConfigParts& operator=(const FontConfigParts&) = delete;

  // Reads the configuration file `mainFile` with all it includes; false as
  // reduceFontConfigForListing is.
  bool read(const std::string& mainFile, const FontConfigResolver& resolve);
  // As reduceFontConfigForListing gives them, after a successful read.
  const std::string& listingDocument() const;
  bool familyRules() const;
  // The aliases (by their place among the aliases, ascending) that can apply to a pattern of one
  // of the faces: an alias applies when the pattern holds one of its families, and a pattern
  // holds no family that neither it started with nor a rule or alias before could add. Family
  // names are compared without regard to ASCII case and blanks; a name with other letters may be
  // equal to any name with such letters, and a name with a letter whose case folding is plain
  // ASCII ("ß", "ﬁ") or with an entity to any name at all. With `withSubstitutes`, the families
  // that the aliases and rules a face meets add bound strongly count as faces too, so that the
  // configuration serves the look-ups of the face's substitutes as well.
  std::vector<size_t> aliasesFor(const std::vector<std::string>& faces, bool withSubstitutes = false);
  // A configuration of the listing's parts, every rule on patterns and on matched fonts and the
  // given aliases (as aliasesFor gives them), in their order.
  std::string document(const std::vector<size_t>& aliases) const;
  // A configuration of the listing's font and cache folders and their remappings alone: what
  // finds the caches of the font folders.
  std::string foldersDocument() const;

private:
  struct Data;
  std::unique_ptr<Data> m_data;
};

}  // namespace platform
