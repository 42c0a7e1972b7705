// OdFontMapper: font names mapped to substitutes from a font-map file, one process-wide mapper.
// The file's lines are "name;substitute" ending in a line feed or a carriage return; bytes are
// taken as character codes, names are stored upper-cased and the first line of a name wins.
#pragma once
#include "platform/sync/OdMutex.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdStreamBuf;

class OdFontMapper : public OdRxObject, public OdMutex
{
public:
  OdFontMapper();
  ~OdFontMapper() override;

  // Adds the stream's lines to the map and marks the mapper loaded.
  void loadFromStream(OdStreamBuf* stream);
  bool isLoaded() const { return m_loaded; }
  // The substitute of the upper-cased name; empty when not loaded or not mapped.
  OdString lookup(const OdString& name) const;
  // As lookup, then refined: names without an extension are tried as .SHX files, a mapped
  // .SHX substitute is followed once more, a path is tried by its file name, and a name is
  // tried by its base without trailing underscores. Chains that come back to a name already
  // visited stop there.
  OdString substitute(const OdString& name) const;

private:
  OdString substituteOnce(const OdString& name, int depth) const;
  struct Entries;
  Entries* m_entries;
  bool m_loaded = false;
};
typedef OdSmartPtr<OdFontMapper> OdFontMapperPtr;

// Creates the process-wide mapper when there is none and loads the stream into it.
void odLoadFontMapper(OdStreamBuf* stream);
bool odIsFontMapperLoaded();
// Releases the process-wide mapper.
void odReleaseFontMapper();
// substitute(name) when useRules, else lookup(name); empty when no mapper is loaded.
OdString odFontMapperSubstitute(const OdString& name, bool useRules);
// What a host answers for the substitute of a font name of a font type: empty for type 3;
// otherwise the process mapper's substitute, after loading the host's font-map file (opened
// through the system services) when no mapper is loaded yet and the file is readable. An
// empty file name, or a file that can't be read, leaves every answer empty.
OdString odHostMappedFontName(const OdString& fontMapFileName, const OdString& fontName, int fontType);
