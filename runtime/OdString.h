// OdString: reference-counted, copy-on-write string of UTF-16 code units that can
// carry a cached narrow form.
#pragma once
#include <cstdarg>
#include "platform/PlatformTypes.h"
#include "runtime/OdAnsiString.h"

// Data record of a wide string; shared by copies until one of them writes.
struct OdStringData
{
  OdInt32 nRefs;          // sharers; negative = not counted (empty record, locked buffer)
  OdInt32 nDataLength;    // characters without the terminator
  OdInt32 nAllocLength;   // capacity without the terminator
  OdChar* unicodeBuffer;  // text and a zero; null while only the narrow form is held
  OdAnsiString ansiString;  // cached narrow form; empty when absent
};
extern OdStringData g_odStringEmptyRecord;

class OdString
{
public:
  constexpr OdString() noexcept : m_pData(&g_odStringEmptyRecord) {}
  // A counted record is shared; a locked buffer's text is copied.
  OdString(const OdString& other) : m_pData(other.m_pData)
  {
    if (m_pData->nRefs >= 0)
      __atomic_add_fetch(&m_pData->nRefs, 1, __ATOMIC_SEQ_CST);
    else if (m_pData != &g_odStringEmptyRecord)
      copyUncounted(other);
  }
  OdString(OdString&& other) noexcept : m_pData(other.m_pData) { other.m_pData = &g_odStringEmptyRecord; }
  OdString(const OdChar* text);                 // null or "" give the empty record
  OdString(const OdChar* text, int length);     // a counted run, zeros kept
  OdString(OdChar c, int count);                // count <= 0 gives the empty record
  // Narrow text in a code page; the wide text is made when first needed.
  OdString(const char* text, int codepage);
  OdString(const char* text, int length, int codepage);
  OdString(const OdAnsiString& text);
  ~OdString()
  {
    if (m_pData != &g_odStringEmptyRecord) releaseRecord(m_pData);
  }

  OdString& operator=(const OdString& other);
  OdString& operator=(OdString&& other) noexcept;
  OdString& operator=(const OdChar* text);
  OdString& operator=(OdChar c);
  // Narrow text is read with the current ANSI code page (id 45).
  OdString& operator=(const char* text);
  OdString& operator=(const OdAnsiString& text);
  void empty();

  int getLength() const
  {
    syncUnicode();
    return m_pData->nDataLength;
  }
  bool isEmpty() const;
  const OdChar* c_str() const
  {
    syncUnicode();
    return m_pData->unicodeBuffer;
  }
  const OdChar* wideChars() const { return c_str(); }
  operator const OdChar*() const { return c_str(); }
  // An index at or past the length throws OdError_InvalidIndex.
  OdChar getAt(int index) const;
  OdChar charAt(int index) const { return getAt(index); }
  OdChar operator[](int index) const { return getAt(index); }
  void setAt(int index, OdChar c);
  // The narrow text in the current ANSI code page, cached in the record.
  const char* ansiChars() const;
  int getAnsiLength() const;

  // Ordinal by unsigned 16-bit units: -1, 0 or 1; case matters.
  int compare(const OdChar* text) const;
  int compare(const OdString& text) const;
  // Case-insensitive collation (the platform's word sort): -1, 0 or 1.
  int compareNoCase(const OdChar* text) const;
  int compareNoCase(const OdString& text) const;
  // Prefix comparisons of at most count characters.
  int compare(const OdChar* text, int count) const;
  int compareNoCase(const OdChar* text, int count) const;

  int find(OdChar c) const;
  int find(OdChar c, int start) const;
  int find(const OdChar* sub) const;
  int findFrom(const OdChar* sub, int start) const;
  int reverseFind(OdChar c) const;
  int findOneOf(const OdChar* set) const;
  OdString mid(int start, int count) const;
  OdString mid(int start) const;
  OdString left(int count) const;
  OdString right(int count) const;
  OdString spanIncluding(const OdChar* set) const;
  OdString spanExcluding(const OdChar* set) const;

  OdString& operator+=(const OdString& text);
  OdString& operator+=(const OdChar* text);
  OdString& operator+=(OdChar c);
  OdString& operator+=(const char* text);
  int insert(int index, OdChar c);
  int insert(int index, const OdChar* text);
  int deleteChars(int index, int count = 1);
  int replace(OdChar oldChar, OdChar newChar);
  int replace(const OdChar* oldText, const OdChar* newText);
  int remove(OdChar c);
  OdString& makeUpper();
  OdString& makeLower();
  OdString& makeReverse();
  // Without argument only U+0020 blanks are removed.
  OdString& trimRight();
  OdString& trimRight(OdChar c);
  OdString& trimRight(const OdChar* set);
  OdString& trimLeft();
  OdString& trimLeft(OdChar c);
  OdString& trimLeft(const OdChar* set);

  // printf-style formatting with the kit's wide rules: %s and %ls take wide text,
  // %S and %hs narrow text, %c a wide character, %I64d a 64-bit integer.
  OdString& format(const OdChar* fmt, ...);
  OdString& formatV(const OdChar* fmt, va_list args);

  // A private buffer of capacity >= minLength holding the text.
  OdChar* getBuffer(int minLength);
  // Sets the length (-1 = measure up to the first zero) and writes the terminator.
  int releaseBuffer(int newLength = -1);
  OdChar* writableBuffer(int minLength) { return getBuffer(minLength); }
  int commitBuffer(int newLength = -1) { return releaseBuffer(newLength); }
  OdChar* getBufferSetLength(int newLength);
  void freeExtra();
  // While locked, copies copy the text instead of sharing the record.
  OdChar* lockBuffer();
  void unlockBuffer();

  // Reference count of the record (for tests of sharing).
  int refCount() const { return m_pData->nRefs; }
  bool isSharedEmpty() const { return m_pData == &g_odStringEmptyRecord; }

  friend OdString operator+(const OdString& a, const OdString& b);
  friend OdString operator+(const OdString& a, const OdChar* b);
  friend OdString operator+(const OdChar* a, const OdString& b);
  friend OdString operator+(const OdString& a, OdChar b);
  friend OdString operator+(OdChar a, const OdString& b);

  static const OdString kEmpty;

private:
  friend class OdAnsiString;
  const OdAnsiString& cachedAnsi() const { return m_pData->ansiString; }
  bool isEmptyRecord() const { return m_pData == &g_odStringEmptyRecord; }
  static OdStringData* newRecord(int length);
  static void releaseRecord(OdStringData* record);
  void releaseOwn();
  // The wide text made from the narrow form when only that is held (the empty record has its
  // wide text).
  void syncUnicode() const
  {
    if (!m_pData->unicodeBuffer) makeUnicode();
  }
  void makeUnicode() const;
  void copyUncounted(const OdString& other);
  void copyBeforeWrite();
  void allocBeforeWrite(int length);
  void assignCopy(const OdChar* text, int length);
  void appendRun(const OdChar* text, int length);
  void setNarrow(const char* text, int length, int codepage);
  void reserve(int capacity);
  static OdString concat(const OdChar* a, int na, const OdChar* b, int nb);

  mutable OdStringData* m_pData;
};

bool operator==(const OdString& a, const OdString& b);
bool operator!=(const OdString& a, const OdString& b);
bool operator<(const OdString& a, const OdString& b);
bool operator==(const OdString& a, const OdChar* b);
bool operator!=(const OdString& a, const OdChar* b);
bool operator==(const OdChar* a, const OdString& b);
bool operator!=(const OdChar* a, const OdString& b);
