// OdFontTable: the process-wide store of loaded fonts. Every font the font services load is
// kept under a key made from the style's font description with the path it came from; three
// built-in fonts stand in when no font file can be found; the table's re-entrant lock
// serialises all font loading of the process.
#pragma once
#include "platform/sync/OdMutex.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include "runtime/font/OdFont.h"

class OdTrueTypeFontDescriptor;

class OdFontTable : public OdRxObject
{
public:
  // "%ls%ls%ls%03d%03d" of the typeface (or the file name when it is empty), the bold and
  // italic bits as "1" or "0", the character set and the pitch and family: txt00000000.
  static OdString fontKey(const OdTrueTypeFontDescriptor& description);

  // The entry's font (a new reference) and its path; null with path untouched when the key
  // is absent.
  OdFontPtr find(const OdString& key, OdString& path) const;
  // Inserts {path, font} unless the key is present (the first entry stays).
  void add(const OdString& key, OdFont* font, const OdString& path);
  // By extension: ".SHX" (any case) loads an SHX file, anything else asks the TrueType engine.
  OdFontPtr loadFont(const OdString& path);
  // The default font when the file cannot be opened or fails to load; null for a file of no
  // SHX kind.
  OdFontPtr loadShxFont(const OdString& path);
  // Through the engine registered as "TT_FONT_ENGINE"; null when there is none.
  OdFontPtr loadTrueTypeFont(const OdTrueTypeFontDescriptor& description, const OdString& path);

  OdFontPtr defaultFont() const;
  OdFontPtr symbolFont() const;
  OdFontPtr emptyShapeFont() const;
  void setDefaultFont(OdFont* font);
  void setSymbolFont(OdFont* font);

  // Entries in key order (plain comparison of the 16-bit units, case counts). These two take
  // no lock: callers that use them while fonts load hold lock() themselves.
  OdUInt32 numEntries() const;
  OdFontPtr fontAt(OdUInt32 index) const;
  void removeAt(OdUInt32 index);
  void clear();

  OdMutex& lock() const { return m_lock; }

  // A count of the changes to what loading a style's fonts could give, never 0: raised by every
  // change of the table (an entry added or removed, another default or symbol font, the table
  // made or released) and, through noteLookup, by the font services whenever they search for a
  // font afresh or change what a loaded font was told (its companion, its request name). Fonts
  // loaded at one count may be kept for the same description while the count is the same.
  static OdUInt64 changeCount();
  static void noteLookup();

  // The process-wide table: created by createFontTable (module start), released by
  // releaseFontTable (module stop); null in between.
  static OdFontTable* instance();
  static void createFontTable();
  static void releaseFontTable();

protected:
  OdFontTable();
  ~OdFontTable() override;

private:
  struct Entries;
  mutable OdMutex m_lock;
  OdFontPtr m_defaultFont;
  // The built-in symbol and empty shape fonts are made on first need (few drawings ask for them).
  mutable OdFontPtr m_symbolFont;
  mutable OdFontPtr m_emptyShapeFont;
  mutable bool m_symbolFontMade = false;
  mutable bool m_emptyShapeFontMade = false;
  Entries* m_entries;
};
