// OdAnsiString: reference-counted, copy-on-write narrow string that records the code
// page of its bytes.
#pragma once
#include <cstdarg>
#include "platform/PlatformTypes.h"

class OdString;

// Header before the characters of a narrow string, in the same block.
struct OdAnsiStringData
{
  OdInt32 nRefs;         // sharers; negative = not counted (empty record, locked buffer)
  OdInt32 nDataLength;   // bytes of text without the terminator
  OdInt32 nAllocLength;  // capacity in bytes without the terminator
  OdInt32 codepage;      // code page id of the text; 0 = not set
  char* data() { return reinterpret_cast<char*>(this + 1); }
};

// The shared empty narrow record: never counted, written or freed.
struct OdAnsiStringEmptyRecord
{
  OdAnsiStringData header;
  char text[16];
};
extern OdAnsiStringEmptyRecord g_odAnsiEmptyRecord;

class OdAnsiString
{
public:
  constexpr OdAnsiString() noexcept : m_pchData(g_odAnsiEmptyRecord.text) {}
  OdAnsiString(const OdAnsiString& other);
  OdAnsiString(const char* text);                     // null or "" give the empty record
  OdAnsiString(const char* text, int length);         // a counted run, zeros kept
  OdAnsiString(char c, int count);                    // count <= 0 gives the empty record
  // Narrow text of a wide string in a code page: shares the string's cached narrow
  // form when its code page matches or either code page is 0, else converts.
  OdAnsiString(const OdString& text, int codepage);
  ~OdAnsiString();

  OdAnsiString& operator=(const OdAnsiString& other);
  OdAnsiString& operator=(const char* text);
  OdAnsiString& operator=(char c);

  int getLength() const { return data()->nDataLength; }
  bool isEmpty() const { return data()->nDataLength == 0; }
  void empty();
  const char* c_str() const { return m_pchData; }
  operator const char*() const { return m_pchData; }
  // Requires an index below the length.
  char getAt(int index) const { return m_pchData[index]; }
  char operator[](int index) const { return m_pchData[index]; }
  void setAt(int index, char c);

  int codepage() const { return data()->codepage; }
  // An empty string first gets a private record so that it can carry the code page.
  void setCodepage(int codepage);

  // Ordinal by unsigned bytes: -1, 0 or 1.
  int compare(const char* text) const;
  // Case-insensitive through the C library's narrow case mapping (C locale).
  int compareNoCase(const char* text) const;
  bool operator==(const char* text) const { return compare(text) == 0; }
  bool operator!=(const char* text) const { return compare(text) != 0; }
  bool operator<(const char* text) const { return compare(text) < 0; }

  int find(char c) const;
  int find(char c, int start) const;
  int find(const char* sub) const;
  int findFrom(const char* sub, int start) const;
  int reverseFind(char c) const;
  int findOneOf(const char* set) const;
  OdAnsiString mid(int start, int count) const;
  OdAnsiString mid(int start) const;
  OdAnsiString left(int count) const;
  OdAnsiString right(int count) const;
  OdAnsiString spanIncluding(const char* set) const;
  OdAnsiString spanExcluding(const char* set) const;

  OdAnsiString& operator+=(const OdAnsiString& text);
  OdAnsiString& operator+=(const char* text);
  OdAnsiString& operator+=(char c);
  int insert(int index, char c);
  int insert(int index, const char* text);
  int deleteChars(int index, int count = 1);
  int replace(char oldChar, char newChar);
  int replace(const char* oldText, const char* newText);
  int remove(char c);
  OdAnsiString& makeUpper();
  OdAnsiString& makeLower();
  OdAnsiString& makeReverse();
  OdAnsiString& trimRight();
  OdAnsiString& trimRight(char c);
  OdAnsiString& trimRight(const char* set);
  OdAnsiString& trimLeft();
  OdAnsiString& trimLeft(char c);
  OdAnsiString& trimLeft(const char* set);

  // printf-style formatting with the kit's narrow rules.
  OdAnsiString& format(const char* fmt, ...);
  OdAnsiString& formatV(const char* fmt, va_list args);

  // A private buffer of at least minLength bytes keeping text, length and code page.
  char* getBuffer(int minLength);
  // Sets the length (-1 = measure up to the first zero) and writes the terminator.
  void releaseBuffer(int newLength = -1);
  // getBuffer, then length = n (the code page is cleared).
  char* getBufferSetLength(int newLength);
  void freeExtra();
  // While locked, copies copy the bytes instead of sharing the record.
  char* lockBuffer();
  void unlockBuffer();

  // Reference count of the record (for tests of sharing).
  int refCount() const { return data()->nRefs; }

  friend OdAnsiString operator+(const OdAnsiString& a, const OdAnsiString& b);
  friend OdAnsiString operator+(const OdAnsiString& a, const char* b);
  friend OdAnsiString operator+(const char* a, const OdAnsiString& b);
  friend OdAnsiString operator+(const OdAnsiString& a, char b);
  friend OdAnsiString operator+(char a, const OdAnsiString& b);

private:
  OdAnsiStringData* data() const { return reinterpret_cast<OdAnsiStringData*>(m_pchData) - 1; }
  bool isEmptyRecord() const { return m_pchData == g_odAnsiEmptyRecord.text; }
  static char* allocRecord(int length);
  static void releaseRecord(char* text);
  void releaseOwn();
  void copyBeforeWrite();
  void allocBeforeWrite(int length);
  void assignCopy(const char* text, int length);
  void appendRun(const char* text, int length);
  static OdAnsiString concat(const char* a, int na, const char* b, int nb);

  char* m_pchData;
};

bool operator==(const OdAnsiString& a, const OdAnsiString& b);
bool operator!=(const OdAnsiString& a, const OdAnsiString& b);
bool operator<(const OdAnsiString& a, const OdAnsiString& b);
