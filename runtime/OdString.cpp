// OdString: wide copy-on-write string with a cached narrow form.
#include "runtime/OdString.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdStringOps.h"
#include "runtime/OdTextCodec.h"
#include "platform/sync/OdAtomicCounter.h"
#include "platform/text/case_map.h"
#include "platform/text/collate.h"
#include "platform/text/printf_format.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

// The code keeps each string as a pointer to a data record that copies share until one of them
// writes. A record may start with only narrow text; readers pass through syncUnicode, which has
// makeUnicode add the wide text before it is used. Editing methods first obtain a private record,
// through copyBeforeWrite, allocBeforeWrite, reserve or getBuffer, and drop the cached narrow
// form, since it would no longer match. The sign of nRefs selects the path: a counted record is
// shared by adding one, while a negative count marks the static empty record or a locked buffer,
// whose text is copied instead.
static OdChar s_emptyWide[1] = {0};
// The empty record is recognised by its address and is neither counted nor freed. Its buffer
// points at a static zero, so c_str() on an empty string returns readable text without a
// conversion.
OdStringData g_odStringEmptyRecord = {-1, 0, 0, s_emptyWide, OdAnsiString()};
const OdString OdString::kEmpty;

// Counted in code units without the terminator. At the limit, (0x3FFFFFF0 + 1) * 2 is 0x7FFFFFE2
// bytes, which still fits a signed 32-bit size; the record placed in front can exceed it, so
// allocRecordBlock checks the byte total again.
static const int kMaxLength = 0x3FFFFFF0;

// Capacity excludes the terminator, so a capacity of 0 still yields a buffer of one unit.
// makeUnicode relies on that: a non-null buffer is what marks the wide text as made.
static OdChar* allocWide(int capacity)
{
  if (capacity < 0 || capacity > kMaxLength) throw OdError(eOutOfMemory);
  OdChar* buffer = static_cast<OdChar*>(odMemoryAlloc(OdInt32((capacity + 1) * 2)));
  if (!buffer) throw OdError(eOutOfMemory);
  return buffer;
}

// The ranges may overlap, because insert and deleteChars shift text within one buffer; hence
// memmove. With n of 0 the pointers are not touched, so a null source is accepted.
static void copyUnits(OdChar* to, const OdChar* from, int n)
{
  if (n > 0) std::memmove(to, from, size_t(n) * sizeof(OdChar));
}

// A record and its wide text share one block, the text right after the record. A record that
// holds only the narrow form gets a separate wide buffer when one is needed; its block is one
// code unit longer than the record, so that no other block can begin where inline text would
// and the two kinds stay apart by the buffer's address.
static OdChar* inlineText(OdStringData* d) { return reinterpret_cast<OdChar*>(d + 1); }

static void* allocRecordBlock(size_t units)
{
  const size_t bytes = sizeof(OdStringData) + units * sizeof(OdChar);
  if (bytes > size_t(0x7FFFFFFF)) throw OdError(eOutOfMemory);
  void* block = odMemoryAlloc(OdInt32(bytes));
  if (!block) throw OdError(eOutOfMemory);
  return block;
}

static OdStringData* newNarrowRecord(const OdAnsiString& narrow)
{
  void* block = allocRecordBlock(1);
  try {
    return new (block) OdStringData{1, 0, 0, nullptr, narrow};
  } catch (...) {
    // Copying the narrow string can throw before a record exists, so the raw block is freed here
    // without running a record destructor.
    odMemoryFree(block);
    throw;
  }
}

// Returns a record with one owner, whose length and capacity both equal the argument. Only the
// terminator is written, so the caller fills the units and lowers nDataLength if the text is
// shorter than the capacity. A length of 0 or less gives the shared empty record, which must not
// be written to.
OdStringData* OdString::newRecord(int length)
{
  if (length <= 0) return &g_odStringEmptyRecord;
  if (length > kMaxLength) throw OdError(eOutOfMemory);
  OdStringData* d = new (allocRecordBlock(size_t(length) + 1)) OdStringData{1, length, length, nullptr, OdAnsiString()};
  d->unicodeBuffer = inlineText(d);
  d->unicodeBuffer[length] = 0;
  return d;
}

// Gives up one reference and destroys the record when no owner is left. The caller must replace
// its own pointer, as the record may be gone afterwards.
void OdString::releaseRecord(OdStringData* d)
{
  if (d == &g_odStringEmptyRecord) return;
  if (OdAtomicCounter::decrementAndGet(&d->nRefs) <= 0) {
    // Inline text goes away with the record's block; only a buffer that makeUnicode allocated
    // beside the record needs its own free.
    if (d->unicodeBuffer != inlineText(d)) odMemoryFree(d->unicodeBuffer);
    // The record was built by placement new, so its destructor is called by hand to release the
    // narrow string before the raw block is freed.
    d->~OdStringData();
    odMemoryFree(d);
  }
}

void OdString::releaseOwn()
{
  releaseRecord(m_pData);
  m_pData = &g_odStringEmptyRecord;
}

// Wide text on demand from the narrow form.
void OdString::makeUnicode() const
{
  // The result is stored in the shared record, so one conversion serves each string that holds it.
  // This is why a const method may do it.
  OdStringData* d = m_pData;
  if (d->unicodeBuffer || d == &g_odStringEmptyRecord) return;
  std::u16string wide;
  const OdAnsiString& narrow = d->ansiString;
  // A narrow string that carries no code page (0) is read with the current ANSI one.
  int cp = narrow.codepage() ? narrow.codepage() : kOdCurrentAnsiCodePage;
  odNarrowToWide(narrow.c_str(), narrow.getLength(), cp, wide);
  int n = int(wide.size());
  OdChar* buffer = allocWide(n);
  copyUnits(buffer, wide.data(), n);
  buffer[n] = 0;
  d->unicodeBuffer = buffer;
  // Both lengths were 0 while only the narrow form was held. Code that reads nDataLength directly
  // must therefore call syncUnicode first, or test the narrow form as isEmpty does.
  d->nDataLength = n;
  d->nAllocLength = n;
}

// Printable ASCII without a backslash (which may begin a code escape) reads as the same units
// in every code page and is written back as the same bytes.
static bool plainAscii(const char* text, int length)
{
  // A byte of 0x80 or more fails whether char is signed or not: as a negative value it is below
  // 0x20, as a positive one above 0x7E. Zeros, tabs and line breaks fail too and take the narrow
  // path.
  for (int i = 0; i < length; ++i)
    if (text[i] < 0x20 || text[i] > 0x7E || text[i] == '\\') return false;
  return true;
}

// Overwrites m_pData without releasing it, so it may be called only while the string holds the
// empty record, as in the constructors.
void OdString::setNarrow(const char* text, int length, int codepage)
{
  // Such text is kept wide at once, in the record's own block; its narrow form is made when
  // asked (one form held instead of a narrow record and a wide buffer beside it).
  if (length > 0 && length <= kMaxLength && plainAscii(text, length)) {
    m_pData = newRecord(length);
    for (int i = 0; i < length; ++i) m_pData->unicodeBuffer[i] = OdChar(text[i]);
    return;
  }
  OdStringData* d = newNarrowRecord(OdAnsiString(text, length));
  // The code page travels with the narrow text, because makeUnicode needs it later to decode the
  // bytes.
  d->ansiString.setCodepage(codepage);
  m_pData = d;
}

void OdString::copyUncounted(const OdString& other)
{
  // The copy constructor has already stored the other string's record here. Without this reset the
  // assignment would find both pointers equal and return, leaving two strings on one uncounted
  // record.
  m_pData = &g_odStringEmptyRecord;
  *this = other;
}

// A new string has no record of its own to reuse or to be aliased by the text.
OdString::OdString(const OdChar* text) : OdString(text, odstr::length(text)) {}

OdString::OdString(const OdChar* text, int length) : m_pData(&g_odStringEmptyRecord)
{
  if (!text || length <= 0) return;
  m_pData = newRecord(length);
  copyUnits(m_pData->unicodeBuffer, text, length);
}

OdString::OdString(OdChar c, int count) : m_pData(&g_odStringEmptyRecord)
{
  if (count <= 0) return;
  m_pData = newRecord(count);
  for (int i = 0; i < count; ++i) m_pData->unicodeBuffer[i] = c;
}

OdString::OdString(const char* text, int codepage) : m_pData(&g_odStringEmptyRecord)
{
  if (text) setNarrow(text, odstr::length(text), codepage);
}

OdString::OdString(const char* text, int length, int codepage) : m_pData(&g_odStringEmptyRecord)
{
  if (text) setNarrow(text, length < 0 ? 0 : length, codepage);
}

OdString::OdString(const OdAnsiString& text) : m_pData(&g_odStringEmptyRecord)
{
  if (text.isEmpty()) return;
  m_pData = newNarrowRecord(text);
}


OdString& OdString::operator=(const OdString& other)
{
  if (m_pData == other.m_pData) return *this;
  // Sharing needs a countable source and a target that is not locked. A locked target takes the
  // text by copy, and keeps its buffer if that is large enough.
  if (other.m_pData->nRefs >= 0 && (isEmptyRecord() || m_pData->nRefs >= 0)) {
    OdAtomicCounter::incrementAndGet(&other.m_pData->nRefs);
    releaseRecord(m_pData);
    m_pData = other.m_pData;
    return *this;
  }
  // The empty record or a locked buffer: copy the text.
  other.syncUnicode();
  assignCopy(other.m_pData->unicodeBuffer, other.m_pData->nDataLength);
  return *this;
}

OdString& OdString::operator=(OdString&& other) noexcept
{
  if (this != &other) {
    OdStringData* old = m_pData;
    m_pData = other.m_pData;
    other.m_pData = &g_odStringEmptyRecord;
    releaseRecord(old);
  }
  return *this;
}

OdString& OdString::operator=(const OdChar* text)
{
  assignCopy(text, odstr::length(text));
  return *this;
}

OdString& OdString::operator=(OdChar c)
{
  assignCopy(&c, 1);
  return *this;
}

OdString& OdString::operator=(const char* text)
{
  // The temporary reads the text before the old record is released, so text may point into this
  // string's own narrow form, as in s = s.ansiChars().
  return *this = OdString(text, kOdCurrentAnsiCodePage);
}

OdString& OdString::operator=(const OdAnsiString& text)
{
  return *this = OdString(text);
}

void OdString::empty()
{
  if (isEmptyRecord()) return;
  if (m_pData->nRefs < 0) {
    assignCopy(nullptr, 0);
    return;
  }
  releaseOwn();
}

// Provides a writable record with room for length units but does not keep the old text; use
// reserve for that. A count of 1 or less includes a locked record, which is reused in place when
// it has the room.
void OdString::allocBeforeWrite(int length)
{
  if (!isEmptyRecord() && m_pData->nRefs <= 1 && m_pData->unicodeBuffer && m_pData->nAllocLength >= length &&
      length > 0)
    return;
  if (m_pData->nRefs < 0 && !isEmptyRecord()) {
    // A locked buffer is dropped without counting.
    OdStringData* old = m_pData;
    m_pData = &g_odStringEmptyRecord;
    old->nRefs = 1;
    releaseRecord(old);
  } else {
    releaseOwn();
  }
  m_pData = newRecord(length);
}

void OdString::assignCopy(const OdChar* text, int length)
{
  if (!text || length <= 0) {
    if (m_pData->nRefs < 0 && !isEmptyRecord()) m_pData->nRefs = 1;
    releaseOwn();
    return;
  }
  // Text lying in this string's own buffer, as in s = s.c_str() + 2, could be freed by
  // allocBeforeWrite before it is copied. It is saved first, and the second call sees a separate
  // buffer and goes straight on.
  if (m_pData->unicodeBuffer && text >= m_pData->unicodeBuffer &&
      text <= m_pData->unicodeBuffer + m_pData->nAllocLength) {
    std::u16string keep(text, size_t(length));
    assignCopy(keep.data(), length);
    return;
  }
  allocBeforeWrite(length);
  m_pData->ansiString.empty();
  copyUnits(m_pData->unicodeBuffer, text, length);
  m_pData->nDataLength = length;
  m_pData->unicodeBuffer[length] = 0;
}

// Leaves the string with wide text it alone owns, or with the empty record. Callers must not store
// units after it unless they know that the string is not empty.
void OdString::copyBeforeWrite()
{
  // Must come before the narrow form is cleared, which may be the only copy of the text.
  syncUnicode();
  if (isEmptyRecord()) return;
  m_pData->ansiString.empty();
  if (m_pData->nRefs > 1) {
    int n = m_pData->nDataLength;
    OdStringData* fresh = newRecord(n);
    copyUnits(fresh->unicodeBuffer, m_pData->unicodeBuffer, n);
    releaseRecord(m_pData);
    m_pData = fresh;
  }
}

// Capacity of a private record raised to at least capacity, text kept.
void OdString::reserve(int capacity)
{
  copyBeforeWrite();
  int n = m_pData->nDataLength;
  // The empty record is replaced even when it seems to fit, because it cannot be written to.
  if (!isEmptyRecord() && m_pData->nAllocLength >= capacity) return;
  if (capacity < n) capacity = n;
  if (capacity == 0) return;
  OdStringData* fresh = newRecord(capacity);
  copyUnits(fresh->unicodeBuffer, m_pData->unicodeBuffer, n);
  fresh->nDataLength = n;
  fresh->unicodeBuffer[n] = 0;
  if (m_pData->nRefs < 0 && !isEmptyRecord()) m_pData->nRefs = 1;
  releaseRecord(m_pData);
  m_pData = fresh;
}


bool OdString::isEmpty() const
{
  // A narrow-only record has nDataLength 0 although it holds text, so both forms are tested. This
  // also answers without a conversion.
  return m_pData->nDataLength == 0 && m_pData->ansiString.isEmpty();
}


OdChar OdString::getAt(int index) const
{
  syncUnicode();
  if (index < 0 || index >= m_pData->nDataLength) throw OdError_InvalidIndex();
  return m_pData->unicodeBuffer[index];
}

void OdString::setAt(int index, OdChar c)
{
  // getLength makes the wide text, and a valid index rules out the empty record, so the buffer can
  // be written to after copyBeforeWrite.
  if (index < 0 || index >= getLength()) throw OdError_InvalidIndex();
  copyBeforeWrite();
  m_pData->unicodeBuffer[index] = c;
}

// The pointer belongs to the record's cached narrow form, so it lasts only until that form is
// dropped by an edit or the record is released.
const char* OdString::ansiChars() const
{
  if (isEmptyRecord()) return "";
  OdStringData* d = m_pData;
  if (d->ansiString.isEmpty()) {
    if (d->nDataLength == 0) return "";
    d->ansiString = OdAnsiString(*this, kOdCurrentAnsiCodePage);
  }
  return d->ansiString.c_str();
}

int OdString::getAnsiLength() const
{
  if (isEmptyRecord()) return 0;
  // Called for its effect: it fills the cached narrow form whose length is read next.
  ansiChars();
  return m_pData->ansiString.getLength();
}

int OdString::compare(const OdChar* text) const
{
  syncUnicode();
  return odstr::compare<OdChar, OdUInt16>(m_pData->unicodeBuffer, m_pData->nDataLength, text ? text : u"",
                                          odstr::length(text));
}

int OdString::compare(const OdString& text) const
{
  syncUnicode();
  text.syncUnicode();
  return odstr::compare<OdChar, OdUInt16>(m_pData->unicodeBuffer, m_pData->nDataLength, text.m_pData->unicodeBuffer,
                                          text.m_pData->nDataLength);
}

// Both lengths are cut to count before comparing. "abcd" against "abX" with count 2 gives 0; with
// count 3, 'c' (0x63) against 'X' (0x58) gives 1. A negative count compares nothing and gives 0.
int OdString::compare(const OdChar* text, int count) const
{
  syncUnicode();
  int na = m_pData->nDataLength, nb = odstr::length(text);
  if (count < 0) count = 0;
  return odstr::compare<OdChar, OdUInt16>(m_pData->unicodeBuffer, na < count ? na : count, text ? text : u"",
                                          nb < count ? nb : count);
}

int OdString::compareNoCase(const OdChar* text) const
{
  syncUnicode();
  return platform::compareNoCase(m_pData->unicodeBuffer, m_pData->nDataLength, text ? text : u"",
                                 odstr::length(text));
}

int OdString::compareNoCase(const OdString& text) const
{
  syncUnicode();
  text.syncUnicode();
  return platform::compareNoCase(m_pData->unicodeBuffer, m_pData->nDataLength, text.m_pData->unicodeBuffer,
                                 text.m_pData->nDataLength);
}

int OdString::compareNoCase(const OdChar* text, int count) const
{
  syncUnicode();
  int na = m_pData->nDataLength, nb = odstr::length(text);
  if (count < 0) count = 0;
  return platform::compareNoCase(m_pData->unicodeBuffer, na < count ? na : count, text ? text : u"",
                                 nb < count ? nb : count);
}

int OdString::find(OdChar c) const
{
  return odstr::find(c_str(), getLength(), c, 0);
}

int OdString::find(OdChar c, int start) const
{
  return odstr::find(c_str(), getLength(), c, start);
}

int OdString::find(const OdChar* sub) const
{
  return odstr::findSub(c_str(), getLength(), sub, 0);
}

// An empty or null sub matches at start as long as start is not past the end: on "abc", start 3
// gives 3 and start 4 gives -1.
int OdString::findFrom(const OdChar* sub, int start) const
{
  return odstr::findSub(c_str(), getLength(), sub, start);
}

int OdString::reverseFind(OdChar c) const
{
  return odstr::reverseFind(c_str(), getLength(), c);
}

int OdString::findOneOf(const OdChar* set) const
{
  return odstr::findOneOf(c_str(), getLength(), set);
}

// Out-of-range arguments are clamped instead of raising an error: on "abcdef", mid(4, 10) has n -
// start = 2 and returns "ef".
OdString OdString::mid(int start, int count) const
{
  int n = getLength();
  if (start < 0) start = 0;
  if (count < 0) count = 0;
  if (start >= n || count == 0) return OdString();
  // Compared by subtraction, since start + count could overflow for a large count.
  if (count > n - start) count = n - start;
  // The whole text is returned as a copy of this string, which shares the record when it is
  // counted.
  if (start == 0 && count == n) return *this;
  return OdString(m_pData->unicodeBuffer + start, count);
}

OdString OdString::mid(int start) const
{
  return mid(start, getLength());
}

OdString OdString::left(int count) const
{
  return mid(0, count);
}

OdString OdString::right(int count) const
{
  int n = getLength();
  if (count < 0) count = 0;
  if (count >= n) return *this;
  return mid(n - count, count);
}

OdString OdString::spanIncluding(const OdChar* set) const
{
  // A null or empty set contains nothing, so this returns an empty string, while spanExcluding
  // returns the whole text.
  return left(odstr::span(c_str(), getLength(), set, true));
}

OdString OdString::spanExcluding(const OdChar* set) const
{
  return left(odstr::span(c_str(), getLength(), set, false));
}

void OdString::appendRun(const OdChar* text, int length)
{
  if (!text || length <= 0) return;
  syncUnicode();
  int n = m_pData->nDataLength;
  if (length > kMaxLength - n) throw OdError(eOutOfMemory);
  OdStringData* d = m_pData;
  // Text inside this string's own buffer takes the path with a new record, where the old one is
  // released only after both copies are done.
  bool inside = d->unicodeBuffer && text >= d->unicodeBuffer && text <= d->unicodeBuffer + d->nAllocLength;
  if (!isEmptyRecord() && d->nRefs <= 1 && d->nAllocLength >= n + length && !inside) {
    d->ansiString.empty();
    copyUnits(d->unicodeBuffer + n, text, length);
    d->nDataLength = n + length;
    d->unicodeBuffer[n + length] = 0;
    return;
  }
  // A string that grows by appending gets half as much room again as it holds, so that a
  // text built piece by piece is copied a bounded number of times per code unit.
  int capacity = n + length;
  // Appending 10 units to 100 gives 100 + max(10, 50) = 150; appending 30 to 10 gives 10 + max(30,
  // 5) = 40. The first text put into an empty string gets no spare room.
  if (n > 0) capacity = n + std::max(length, std::min(n / 2, kMaxLength - n));
  OdStringData* fresh = newRecord(capacity);
  copyUnits(fresh->unicodeBuffer, d->unicodeBuffer, n);
  copyUnits(fresh->unicodeBuffer + n, text, length);
  fresh->nDataLength = n + length;
  fresh->unicodeBuffer[n + length] = 0;
  if (d->nRefs < 0 && !isEmptyRecord()) d->nRefs = 1;
  releaseRecord(d);
  m_pData = fresh;
}

OdString& OdString::operator+=(const OdString& text)
{
  // For s += s, keep raises the count to 2, so appendRun builds a new record and the source text
  // stays readable meanwhile.
  OdString keep(text);
  appendRun(keep.c_str(), keep.getLength());
  return *this;
}

OdString& OdString::operator+=(const OdChar* text)
{
  appendRun(text, odstr::length(text));
  return *this;
}

OdString& OdString::operator+=(OdChar c)
{
  // A zero unit adds nothing; insert and operator+ treat it the same way.
  if (c) appendRun(&c, 1);
  return *this;
}

OdString& OdString::operator+=(const char* text)
{
  if (text && *text) *this += OdString(text, kOdCurrentAnsiCodePage);
  return *this;
}

int OdString::insert(int index, const OdChar* text)
{
  int m = odstr::length(text);
  int n = getLength();
  if (m == 0) return n;
  if (m > kMaxLength - n) throw OdError(eOutOfMemory);
  // Copied first because text may point into this string, whose buffer reserve can free and the
  // shift below overwrites.
  std::u16string keep(text, size_t(m));
  if (index < 0) index = 0;
  if (index > n) index = n;
  reserve(n + m);
  OdChar* b = m_pData->unicodeBuffer;
  // The tail moves before the new text is written. Inserting "cd" at 2 in "abef" moves two units
  // from 2 to 4, then fills 2 and 3, and returns the new length 6.
  copyUnits(b + index + m, b + index, n - index);
  copyUnits(b + index, keep.data(), m);
  m_pData->nDataLength = n + m;
  b[n + m] = 0;
  return n + m;
}

int OdString::insert(int index, OdChar c)
{
  OdChar text[2] = {c, 0};
  return c ? insert(index, text) : getLength();
}

int OdString::deleteChars(int index, int count)
{
  int n = getLength();
  if (index < 0) index = 0;
  if (count <= 0 || index >= n) return n;
  if (count > n - index) count = n - index;
  copyBeforeWrite();
  OdChar* b = m_pData->unicodeBuffer;
  // On "abcdef", deleteChars(1, 3) moves 6 - 1 - 3 = 2 units from 4 to 1, leaving "aef" and
  // returning 3.
  copyUnits(b + index, b + index + count, n - index - count);
  m_pData->nDataLength = n - count;
  b[n - count] = 0;
  return n - count;
}

int OdString::replace(OdChar oldChar, OdChar newChar)
{
  if (oldChar == newChar || isEmpty()) return 0;
  syncUnicode();
  // Searching before copyBeforeWrite keeps a shared record shared when nothing is to be replaced.
  if (odstr::find(m_pData->unicodeBuffer, m_pData->nDataLength, oldChar, 0) < 0) return 0;
  copyBeforeWrite();
  int count = 0;
  OdChar* b = m_pData->unicodeBuffer;
  for (int i = 0; i < m_pData->nDataLength; ++i)
    if (b[i] == oldChar) {
      b[i] = newChar;
      ++count;
    }
  return count;
}

int OdString::replace(const OdChar* oldText, const OdChar* newText)
{
  int m = odstr::length(oldText);
  if (m == 0) return 0;
  int r = odstr::length(newText);
  syncUnicode();
  const OdChar* b = m_pData->unicodeBuffer;
  int n = m_pData->nDataLength;
  int count = odstr::countSub(b, n, oldText, m);
  if (count == 0) return 0;
  // The growth is computed in 64 bits, as count * (r - m) can exceed an int. Replacing "X" by "yz"
  // in "aXbX" grows 4 by 2 * 1 to 6.
  if (r > m && OdInt64(count) * (r - m) > kMaxLength - n) throw OdError(eOutOfMemory);
  std::u16string out;
  out.reserve(size_t(n + count * (r - m)));
  // Matches are taken from left to right without overlap, as countSub counts them: "aaa" holds
  // "aa" once. The result is built apart and assigned last, so either argument may point into this
  // string.
  for (int i = 0; i < n;) {
    if (i + m <= n && std::memcmp(b + i, oldText, size_t(m) * sizeof(OdChar)) == 0) {
      out.append(newText ? newText : u"", size_t(r));
      i += m;
    } else {
      out.push_back(b[i++]);
    }
  }
  assignCopy(out.data(), int(out.size()));
  return count;
}

int OdString::remove(OdChar c)
{
  int n = getLength();
  if (odstr::find(m_pData->unicodeBuffer, n, c, 0) < 0) return 0;
  copyBeforeWrite();
  OdChar* b = m_pData->unicodeBuffer;
  int k = 0;
  // Kept units are packed to the front in place; k does not pass i, so no unread unit is
  // overwritten. Removing 'a' from "banana" leaves "bnn" and returns 3.
  for (int i = 0; i < n; ++i)
    if (b[i] != c) b[k++] = b[i];
  b[k] = 0;
  m_pData->nDataLength = k;
  return n - k;
}

OdString& OdString::makeUpper()
{
  copyBeforeWrite();
  OdChar* b = m_pData->unicodeBuffer;
  for (int i = 0; i < m_pData->nDataLength; ++i) b[i] = platform::toUpper(b[i]);
  return *this;
}

OdString& OdString::makeLower()
{
  copyBeforeWrite();
  OdChar* b = m_pData->unicodeBuffer;
  for (int i = 0; i < m_pData->nDataLength; ++i) b[i] = platform::toLower(b[i]);
  return *this;
}

OdString& OdString::makeReverse()
{
  copyBeforeWrite();
  OdChar* b = m_pData->unicodeBuffer;
  for (int i = 0, j = m_pData->nDataLength - 1; i < j; ++i, --j) {
    OdChar t = b[i];
    b[i] = b[j];
    b[j] = t;
  }
  return *this;
}

OdString& OdString::trimRight()
{
  return trimRight(OdChar(' '));
}

OdString& OdString::trimRight(OdChar c)
{
  OdChar set[2] = {c, 0};
  return trimRight(set);
}

OdString& OdString::trimRight(const OdChar* set)
{
  if (!set || !*set) return *this;
  int n = getLength();
  int keep = odstr::keepRight(m_pData->unicodeBuffer, n, [set](OdChar x) { return odstr::contains(set, x); });
  // With nothing to trim the record is left untouched, so it stays shared and keeps its narrow
  // form.
  if (keep == n) return *this;
  copyBeforeWrite();
  m_pData->unicodeBuffer[keep] = 0;
  m_pData->nDataLength = keep;
  return *this;
}

OdString& OdString::trimLeft()
{
  return trimLeft(OdChar(' '));
}

OdString& OdString::trimLeft(OdChar c)
{
  OdChar set[2] = {c, 0};
  return trimLeft(set);
}

OdString& OdString::trimLeft(const OdChar* set)
{
  if (!set || !*set) return *this;
  int n = getLength();
  int drop = odstr::dropLeft(m_pData->unicodeBuffer, n, [set](OdChar x) { return odstr::contains(set, x); });
  if (drop > 0) deleteChars(0, drop);
  return *this;
}

OdString& OdString::format(const OdChar* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  formatV(fmt, args);
  va_end(args);
  return *this;
}

OdString& OdString::formatV(const OdChar* fmt, va_list args)
{
  // The result is complete before this string changes, so its own text may be an argument, as in
  // s.format(u"%s!", s.c_str()).
  std::u16string text = platform::vformatWide(fmt ? fmt : u"", args);
  // The text ends at the first zero unit, which a formatted zero character can produce.
  size_t n = text.find(u'\0');
  if (n == std::u16string::npos) n = text.size();
  assignCopy(text.data(), int(n));
  return *this;
}

OdChar* OdString::getBuffer(int minLength)
{
  syncUnicode();
  // The empty record's static buffer is returned here; it has room for no units, so the caller
  // must not write text into it.
  if (isEmptyRecord() && minLength <= 0) return m_pData->unicodeBuffer;
  if (!isEmptyRecord()) m_pData->ansiString.empty();
  if (!isEmptyRecord() && m_pData->nRefs <= 1 && m_pData->nAllocLength >= minLength) return m_pData->unicodeBuffer;
  int n = m_pData->nDataLength;
  int cap = minLength > n ? minLength : n;
  if (cap == 0) return m_pData->unicodeBuffer;
  OdStringData* fresh = newRecord(cap);
  copyUnits(fresh->unicodeBuffer, m_pData->unicodeBuffer, n);
  // The length remains that of the old text, whatever the caller writes, until releaseBuffer sets
  // it.
  fresh->nDataLength = n;
  fresh->unicodeBuffer[n] = 0;
  releaseRecord(m_pData);
  m_pData = fresh;
  return m_pData->unicodeBuffer;
}

int OdString::releaseBuffer(int newLength)
{
  // Also drops a narrow form that was cached while the caller was still writing to the buffer.
  copyBeforeWrite();
  if (isEmptyRecord()) return 0;
  OdChar* b = m_pData->unicodeBuffer;
  if (newLength < 0) {
    newLength = 0;
    while (newLength < m_pData->nAllocLength && b[newLength]) ++newLength;
  }
  // The length is limited to the capacity, so the terminator stays inside the block: with capacity
  // 8, releaseBuffer(20) sets 8.
  if (newLength > m_pData->nAllocLength) newLength = m_pData->nAllocLength;
  m_pData->nDataLength = newLength;
  b[newLength] = 0;
  return newLength;
}

// Sets the length before the caller writes. Asking for 3 on "abcdef" cuts it to "abc"; asking for
// more than the text holds leaves the added units for the caller to fill.
OdChar* OdString::getBufferSetLength(int newLength)
{
  if (newLength < 0) newLength = 0;
  getBuffer(newLength);
  if (isEmptyRecord()) return m_pData->unicodeBuffer;
  m_pData->nDataLength = newLength;
  m_pData->unicodeBuffer[newLength] = 0;
  return m_pData->unicodeBuffer;
}

void OdString::freeExtra()
{
  copyBeforeWrite();
  if (isEmptyRecord()) return;
  if (m_pData->nAllocLength > m_pData->nDataLength) {
    int n = m_pData->nDataLength;
    OdStringData* fresh = newRecord(n);
    copyUnits(fresh->unicodeBuffer, m_pData->unicodeBuffer, n);
    if (m_pData->nRefs < 0) m_pData->nRefs = 1;
    releaseRecord(m_pData);
    m_pData = fresh;
  }
}

OdChar* OdString::lockBuffer()
{
  // getBuffer detaches shared text first, because the next step overwrites the count and would
  // lose the other owners.
  OdChar* buffer = getBuffer(0);
  if (!isEmptyRecord()) m_pData->nRefs = -1;
  return buffer;
}

// Must pair with lockBuffer on the same string, since the count becomes 1 whatever it was before.
void OdString::unlockBuffer()
{
  if (!isEmptyRecord()) m_pData->nRefs = 1;
}

// Builds the sum in one record of exactly the needed size, with no spare room. A side of length 0
// may be null.
OdString OdString::concat(const OdChar* a, int na, const OdChar* b, int nb)
{
  OdString out;
  if (na + nb == 0) return out;
  if (nb > kMaxLength - na) throw OdError(eOutOfMemory);
  out.m_pData = newRecord(na + nb);
  copyUnits(out.m_pData->unicodeBuffer, a, na);
  copyUnits(out.m_pData->unicodeBuffer + na, b, nb);
  return out;
}

OdString operator+(const OdString& a, const OdString& b)
{
  return OdString::concat(a.c_str(), a.getLength(), b.c_str(), b.getLength());
}

OdString operator+(const OdString& a, const OdChar* b)
{
  return OdString::concat(a.c_str(), a.getLength(), b, odstr::length(b));
}

OdString operator+(const OdChar* a, const OdString& b)
{
  return OdString::concat(a, odstr::length(a), b.c_str(), b.getLength());
}

OdString operator+(const OdString& a, OdChar b)
{
  return OdString::concat(a.c_str(), a.getLength(), &b, b ? 1 : 0);
}

OdString operator+(OdChar a, const OdString& b)
{
  return OdString::concat(&a, a ? 1 : 0, b.c_str(), b.getLength());
}

bool operator==(const OdString& a, const OdString& b)
{
  return a.compare(b) == 0;
}

bool operator!=(const OdString& a, const OdString& b)
{
  return a.compare(b) != 0;
}

bool operator<(const OdString& a, const OdString& b)
{
  return a.compare(b) < 0;
}

// Equality stops at the first unit that differs, without measuring the zero-ended text first.
static bool equalsText(const OdString& a, const OdChar* b)
{
  const OdChar* p = a.c_str();
  const int n = a.getLength();
  // A null pointer equals an empty string.
  if (!b) return n == 0;
  for (int i = 0; i < n; ++i)
    if (b[i] == 0 || b[i] != p[i]) return false;
  // Rejects a longer b: for "ab" against "abc" the loop passes and b[2] is 'c'. The zero test in
  // the loop stops at the end of a shorter b, so a string with a zero inside its length equals no
  // zero-ended text.
  return b[n] == 0;
}

bool operator==(const OdString& a, const OdChar* b)
{
  return equalsText(a, b);
}

bool operator!=(const OdString& a, const OdChar* b)
{
  return !equalsText(a, b);
}

bool operator==(const OdChar* a, const OdString& b)
{
  return equalsText(b, a);
}

bool operator!=(const OdChar* a, const OdString& b)
{
  return !equalsText(b, a);
}
