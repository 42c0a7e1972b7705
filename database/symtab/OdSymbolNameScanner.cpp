// Symbol name scanning and the scoped C run-time locale.
#include "database/symtab/OdSymbolNameScanner.h"
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <mutex>
#include <string>
#include <vector>
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"

namespace
{
// The process-wide locale lock, re-entrant so that a guard holder may create another guard.
std::recursive_mutex& localeLock()
{
  // A function-local static is built on first use, so a guard created during another file's static
  // initialisation still finds a constructed lock.
  static std::recursive_mutex lock;
  return lock;
}

// The wide classes of the UTF-8 C locale, or null where the run time has none. The code-page
// locales of Windows (".1252") do not exist here, so a guard cannot make the drawing's letters
// count as letters; these classes stand in for them.
locale_t unicodeClasses()
{
  // Created once and kept for the life of the process, so a failed newlocale is remembered as null
  // too and callers must test for it. The object is passed to iswalnum_l and leaves the process
  // locale as it is.
  static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
  return classes;
}

// Keeps the low seven bits of each character, which is exact for ASCII locale names; U+00E9 would
// come out as 0x69, "i".
std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text.c_str()[i] & 0x7F);
  return out;
}

// A null pointer gives an empty string, which covers a setlocale that returns null. The cast
// through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
OdString wide(const char* text)
{
  OdString out;
  for (; text && *text; ++text) out += OdChar(static_cast<unsigned char>(*text));
  return out;
}
}  // namespace

// ---- OdSymbolNameScanner ---------------------------------------------------------------------

OdSymbolNameScanner::OdSymbolNameScanner(const OdString& name, OdCodePageId codePage) { init(name, codePage); }

void OdSymbolNameScanner::init(const OdString& name, OdCodePageId codePage)
{
  m_codePage = codePage;
  m_current = 0;
  m_fetched = false;
  const OdChar* text = name.c_str();  // the wide form, converted from a narrow one when needed
  // The longest accepted name has 65534 characters.
  if (name.getLength() >= 65535) throw OdError(eInvalidInput);
  m_length = name.getLength();
  // The scanner keeps pointers into the name's own buffer and copies nothing here.
  m_start = text;
  m_position = text;
}

void OdSymbolNameScanner::rewind()
{
  m_position = m_start;
  m_current = 0;
  // With the flag cleared, current() fetches the first character again instead of returning the
  // stale one.
  m_fetched = false;
}

bool OdSymbolNameScanner::fetch(OdChar& c) const
{
  // Three things end the scan: no text, the counted length, or a zero character inside the name.
  // In the last case length() still counts what follows the zero.
  if (!m_position || m_position >= m_start + m_length || *m_position == 0) return false;
  c = *m_position;
  return true;
}

bool OdSymbolNameScanner::advance(OdChar& c)
{
  // Cleared before the fetch so that current() gives 0 once the end has been passed.
  m_current = 0;
  if (!fetch(c)) return false;
  ++m_position;
  m_current = c;
  return true;
}

OdChar OdSymbolNameScanner::next()
{
  OdChar c = 0;
  if (!advance(c)) return 0;
  m_fetched = true;
  return c;
}

OdChar OdSymbolNameScanner::current() { return m_fetched ? m_current : next(); }

OdChar OdSymbolNameScanner::nextRepresentable(bool& representable)
{
  OdChar c = 0;
  if (!advance(c)) return 0;
  OdUInt16 code = 0;
  // Characters below 128 count as representable without asking the mapper. For the others just the
  // mapper's result matters; the code it yields is dropped.
  representable = c < 128 || OdCodePageMapper::toMultiByteChar(c, m_codePage, code) == eOk;
  return c;
}

bool OdSymbolNameScanner::isValidNameChar(OdChar c)
{
  // iswalnum follows the current C locale, so the answer can change with the OdScopedLocale in
  // force; the second test does not depend on it.
  if (std::iswalnum(wint_t(c))) return true;
  if (locale_t classes = unicodeClasses())
    if (iswalnum_l(wint_t(c), classes)) return true;
  return c == u'$' || c == u'-' || c == u'_' || c == u'|';
}

OdInt16 OdSymbolNameScanner::find(OdChar c) const { return OdInt16(whole().find(c)); }

OdInt16 OdSymbolNameScanner::findOneOf(const OdString& set) const { return OdInt16(whole().findOneOf(set.c_str())); }

OdString OdSymbolNameScanner::left(int count) const
{
  if (count < 0) count = 0;
  return count >= m_length ? whole() : whole().left(count);
}

OdString OdSymbolNameScanner::right(int count) const
{
  if (count < 0) count = 0;
  return count >= m_length ? whole() : whole().right(count);
}

OdString OdSymbolNameScanner::replaced(OdChar from, OdChar to) const
{
  OdString copy = whole();
  copy.replace(from, to);
  return copy;
}

OdString OdSymbolNameScanner::appended(const OdString& suffix) const
{
  OdString copy = whole();
  copy += suffix;
  return copy;
}

OdString OdSymbolNameScanner::truncatedWithSuffix(const OdString& suffix) const
{
  // The name gives up as many characters as the suffix needs: "ABCDEFGH" with "$0$" has d = 8 - 3
  // = 5 and gives "ABCDE$0$". With a suffix of 8 or more characters d is 0 or less and the suffix
  // stands alone.
  const int d = int(length()) - suffix.getLength();
  if (d <= 0) return suffix;
  OdString out = left(d);
  out += suffix;
  return out;
}

OdString OdSymbolNameScanner::upperCased() const
{
  OdScopedLocale guard(LC_ALL, OdCodePageMapper::windowsCodePageOf(m_codePage));
  OdString copy = whole();
  copy.makeUpper();
  return copy;
}

OdString OdSymbolNameScanner::restrictedName()
{
  OdScopedLocale guard(LC_ALL, OdCodePageMapper::windowsCodePageOf(m_codePage));
  // Starts from the first character wherever the scanner stood, and leaves the scanner at the end
  // of the name.
  rewind();
  std::vector<OdChar> out;
  out.reserve(size_t(m_length > 0 ? m_length : 0) + 2);
  bool representable = false;
  OdChar c = nextRepresentable(representable);
  // Just the first character may stay a "*"; a later one fails isValidNameChar. So "*a b*" is
  // collected as "*a_b_" and returned as "*A_B_".
  if (c == u'*') {
    out.push_back(c);
    c = nextRepresentable(representable);
  }
  while (c != 0) {
    out.push_back(representable && isValidNameChar(c) ? c : OdChar(u'_'));
    c = nextRepresentable(representable);
  }
  // The string is built from a bare pointer and needs this terminator; an empty name leaves it as
  // the sole element and gives an empty result.
  out.push_back(0);
  OdString result(out.data());
  result.makeUpper();
  return result;
}

// ---- OdScopedLocale --------------------------------------------------------------------------

OdScopedLocale::OdScopedLocale(int category, OdInt32 windowsCodePage)
{
  // setlocale changes the whole process, so the lock comes before any query or switch. It is taken
  // for code page 0 too, because the destructor unlocks unconditionally.
  localeLock().lock();
  if (windowsCodePage != 0) apply(category, wide(("." + std::to_string(windowsCodePage)).c_str()));
}

OdScopedLocale::OdScopedLocale(int category, const OdString& localeName)
{
  localeLock().lock();
  apply(category, localeName);
}

OdScopedLocale::~OdScopedLocale()
{
  // The old locale is put back while the lock is still held; unlocking first would let another
  // thread's guard save this guard's locale as its own previous one.
  restore();
  m_savedLocale = OdString();
  localeLock().unlock();
}

void OdScopedLocale::apply(int category, const OdString& localeName)
{
  m_category = category;
  // The queried name is copied at once, since a later setlocale may overwrite the buffer it
  // returns.
  const OdString before = wide(std::setlocale(category, nullptr));
  if (before.compareNoCase(localeName) == 0) return;
  // A rejected name returns null and leaves the locale as it was; the saved name then stays empty
  // and restore() has nothing to undo.
  if (std::setlocale(category, narrow(localeName).c_str())) m_savedLocale = before;
}

void OdScopedLocale::restore()
{
  if (m_savedLocale.isEmpty()) return;
  std::setlocale(m_category, narrow(m_savedLocale).c_str());
  m_savedLocale = OdString();
}
