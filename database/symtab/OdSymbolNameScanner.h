// Symbol name scanning: OdSymbolNameScanner reads the wide text of one symbol name in place
// (character by character, copies of parts, searches, the upper-cased name and the name in the
// restricted character set of older formats), and OdScopedLocale switches the C run-time locale
// for its lifetime under one process-wide re-entrant lock.
#pragma once
#include "runtime/OdCodePage.h"
#include "runtime/OdString.h"

class OdSymbolNameScanner
{
public:
  // OdError eInvalidInput for a name of 65535 characters or more. The name must stay alive and
  // unchanged while the scanner reads it.
  OdSymbolNameScanner(const OdString& name, OdCodePageId codePage);
  void init(const OdString& name, OdCodePageId codePage);
  void rewind();
  OdInt16 length() const { return OdInt16(m_length); }
  // The current character, fetching the first one when none has been fetched; 0 at the end.
  OdChar current();
  OdChar next();
  // Like next; representable tells whether the character has a code in the code page (left
  // untouched at the end).
  OdChar nextRepresentable(bool& representable);
  // A letter or digit, or one of "$-_|".
  static bool isValidNameChar(OdChar c);
  // Over the whole name, wherever the scanner stands; -1 when absent.
  OdInt16 find(OdChar c) const;
  OdInt16 findOneOf(const OdString& set) const;
  // A negative count counts as 0; one at or past the length gives the whole name.
  OdString left(int count) const;
  OdString right(int count) const;
  OdString replaced(OdChar from, OdChar to) const;
  OdString appended(const OdString& suffix) const;
  // The name shortened so that it and the suffix keep the name's length; the suffix alone
  // when that leaves nothing.
  OdString truncatedWithSuffix(const OdString& suffix) const;
  OdString upperCased() const;
  // Upper case; a leading "*" kept; every character that is not valid in a name or that the
  // code page cannot represent becomes "_".
  OdString restrictedName();

private:
  OdString whole() const { return OdString(m_start, m_length); }
  bool fetch(OdChar& c) const;
  // Fetches into current and moves on; false (current 0) at the end.
  bool advance(OdChar& c);

  const OdChar* m_start = nullptr;
  const OdChar* m_position = nullptr;
  OdInt32 m_length = 0;
  OdCodePageId m_codePage = OdCodePageId(0);
  OdChar m_current = 0;
  bool m_fetched = false;
};

class OdScopedLocale
{
public:
  // Enters the lock; with a Windows code page number other than 0 switches to the locale
  // ".<number>".
  OdScopedLocale(int category, OdInt32 windowsCodePage);
  // Enters the lock and switches to the locale name unchanged (empty: the user's default).
  OdScopedLocale(int category, const OdString& localeName);
  ~OdScopedLocale();
  OdScopedLocale(const OdScopedLocale&) = delete;
  OdScopedLocale& operator=(const OdScopedLocale&) = delete;

  // Switches the category unless it already is the locale (ignoring case); keeps the previous
  // name for restore only when the run time accepts the new one.
  void apply(int category, const OdString& localeName);
  void restore();

private:
  OdString m_savedLocale;
  int m_category = 0;
};
