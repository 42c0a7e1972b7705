// OdAnsiString: narrow copy-on-write string with its code page.
#include "runtime/OdAnsiString.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdString.h"
#include "runtime/OdStringOps.h"
#include "runtime/OdTextCodec.h"
#include "platform/sync/OdAtomicCounter.h"
#include "platform/text/printf_format.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

OdAnsiStringEmptyRecord g_odAnsiEmptyRecord = {{-1, 0, 0, 0}, {0}};

char* OdAnsiString::allocRecord(int length)
{
  if (length <= 0) return g_odAnsiEmptyRecord.text;
  if (length > 0x7FFFFFFF - int(sizeof(OdAnsiStringData)) - 1) throw OdError(eOutOfMemory);
  OdAnsiStringData* d =
      static_cast<OdAnsiStringData*>(odMemoryAlloc(OdInt32(sizeof(OdAnsiStringData)) + length + 1));
  if (!d) throw OdError(eOutOfMemory);
  d->nRefs = 1;
  d->nDataLength = length;
  d->nAllocLength = length;
  d->codepage = 0;
  d->data()[length] = 0;
  return d->data();
}

void OdAnsiString::releaseRecord(char* text)
{
  if (text == g_odAnsiEmptyRecord.text) return;
  OdAnsiStringData* d = reinterpret_cast<OdAnsiStringData*>(text) - 1;
  if (OdAtomicCounter::decrementAndGet(&d->nRefs) <= 0) odMemoryFree(d);
}

void OdAnsiString::releaseOwn()
{
  releaseRecord(m_pchData);
  m_pchData = g_odAnsiEmptyRecord.text;
}

OdAnsiString::OdAnsiString(const OdAnsiString& other) : m_pchData(g_odAnsiEmptyRecord.text)
{
  *this = other;
}

OdAnsiString::OdAnsiString(const char* text) : m_pchData(g_odAnsiEmptyRecord.text)
{
  assignCopy(text, odstr::length(text));
}

OdAnsiString::OdAnsiString(const char* text, int length) : m_pchData(g_odAnsiEmptyRecord.text)
{
  if (text && length > 0) assignCopy(text, length);
}

OdAnsiString::OdAnsiString(char c, int count) : m_pchData(g_odAnsiEmptyRecord.text)
{
  if (count > 0) {
    m_pchData = allocRecord(count);
    std::memset(m_pchData, c, size_t(count));
  }
}

OdAnsiString::OdAnsiString(const OdString& text, int codepage) : m_pchData(g_odAnsiEmptyRecord.text)
{
  const OdAnsiString& cached = text.cachedAnsi();
  if (!cached.isEmpty() && (cached.codepage() == codepage || cached.codepage() == 0 || codepage == 0)) {
    *this = cached;
    return;
  }
  if (text.isEmpty()) return;
  std::string bytes;
  odWideToNarrow(text.c_str(), text.getLength(), codepage, bytes);
  assignCopy(bytes.data(), int(bytes.size()));
  if (!isEmptyRecord()) data()->codepage = codepage;
}

OdAnsiString::~OdAnsiString()
{
  releaseRecord(m_pchData);
}

OdAnsiString& OdAnsiString::operator=(const OdAnsiString& other)
{
  if (m_pchData == other.m_pchData) return *this;
  OdAnsiStringData* od = other.data();
  if (od->nRefs >= 0 || other.isEmptyRecord()) {
    if (!other.isEmptyRecord()) OdAtomicCounter::incrementAndGet(&od->nRefs);
    releaseRecord(m_pchData);
    m_pchData = other.m_pchData;
  } else {
    // A locked buffer is copied, not shared.
    assignCopy(other.m_pchData, od->nDataLength);
    if (!isEmptyRecord()) data()->codepage = od->codepage;
  }
  return *this;
}

OdAnsiString& OdAnsiString::operator=(const char* text)
{
  if (text == m_pchData) return *this;
  assignCopy(text, odstr::length(text));
  return *this;
}

OdAnsiString& OdAnsiString::operator=(char c)
{
  assignCopy(&c, 1);
  return *this;
}

void OdAnsiString::empty()
{
  releaseOwn();
}

void OdAnsiString::allocBeforeWrite(int length)
{
  OdAnsiStringData* d = data();
  if (!isEmptyRecord() && d->nRefs <= 1 && d->nAllocLength >= length && length > 0) return;
  releaseOwn();
  m_pchData = allocRecord(length);
}

void OdAnsiString::assignCopy(const char* text, int length)
{
  if (length <= 0 || !text) {
    releaseOwn();
    return;
  }
  if (text >= m_pchData && text <= m_pchData + getLength()) {
    // The source lies in our own buffer: copy it out first.
    std::string keep(text, size_t(length));
    assignCopy(keep.data(), length);
    return;
  }
  int cp = isEmptyRecord() ? 0 : data()->codepage;
  allocBeforeWrite(length);
  std::memcpy(m_pchData, text, size_t(length));
  data()->nDataLength = length;
  data()->codepage = cp;
  m_pchData[length] = 0;
}

void OdAnsiString::copyBeforeWrite()
{
  if (isEmptyRecord()) return;
  OdAnsiStringData* d = data();
  if (d->nRefs > 1) {
    char* fresh = allocRecord(d->nDataLength);
    std::memcpy(fresh, m_pchData, size_t(d->nDataLength) + 1);
    (reinterpret_cast<OdAnsiStringData*>(fresh) - 1)->codepage = d->codepage;
    releaseRecord(m_pchData);
    m_pchData = fresh;
  }
}

void OdAnsiString::setAt(int index, char c)
{
  if (index < 0 || index >= getLength()) throw OdError_InvalidIndex();
  copyBeforeWrite();
  m_pchData[index] = c;
}

void OdAnsiString::setCodepage(int codepage)
{
  if (isEmptyRecord()) {
    OdAnsiStringData* d = static_cast<OdAnsiStringData*>(odMemoryAlloc(OdInt32(sizeof(OdAnsiStringData)) + 2));
    if (!d) throw OdError(eOutOfMemory);
    d->nRefs = 1;
    d->nDataLength = 0;
    d->nAllocLength = 1;
    d->data()[0] = 0;
    m_pchData = d->data();
  } else {
    copyBeforeWrite();
  }
  data()->codepage = codepage;
}

int OdAnsiString::compare(const char* text) const
{
  return odstr::compare<char, unsigned char>(m_pchData, getLength(), text ? text : "", odstr::length(text));
}

int OdAnsiString::compareNoCase(const char* text) const
{
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_pchData);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
  for (;; ++a, ++b) {
    int x = std::tolower(*a), y = std::tolower(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

int OdAnsiString::find(char c) const
{
  return odstr::find(m_pchData, getLength(), c, 0);
}

int OdAnsiString::find(char c, int start) const
{
  return odstr::find(m_pchData, getLength(), c, start);
}

int OdAnsiString::find(const char* sub) const
{
  return odstr::findSub(m_pchData, getLength(), sub, 0);
}

int OdAnsiString::findFrom(const char* sub, int start) const
{
  return odstr::findSub(m_pchData, getLength(), sub, start);
}

int OdAnsiString::reverseFind(char c) const
{
  return odstr::reverseFind(m_pchData, getLength(), c);
}

int OdAnsiString::findOneOf(const char* set) const
{
  return odstr::findOneOf(m_pchData, getLength(), set);
}

OdAnsiString OdAnsiString::mid(int start, int count) const
{
  int n = getLength();
  if (start < 0) start = 0;
  if (count < 0) count = 0;
  if (start >= n || count == 0) return OdAnsiString();
  if (count > n - start) count = n - start;
  if (start == 0 && count == n) return *this;
  OdAnsiString part(m_pchData + start, count);
  return part;
}

OdAnsiString OdAnsiString::mid(int start) const
{
  return mid(start, getLength());
}

OdAnsiString OdAnsiString::left(int count) const
{
  return mid(0, count);
}

OdAnsiString OdAnsiString::right(int count) const
{
  int n = getLength();
  if (count < 0) count = 0;
  if (count >= n) return *this;
  return mid(n - count, count);
}

OdAnsiString OdAnsiString::spanIncluding(const char* set) const
{
  return left(odstr::span(m_pchData, getLength(), set, true));
}

OdAnsiString OdAnsiString::spanExcluding(const char* set) const
{
  return left(odstr::span(m_pchData, getLength(), set, false));
}

void OdAnsiString::appendRun(const char* text, int length)
{
  if (!text || length <= 0) return;
  int n = getLength();
  if (length > 0x7FFFFFFF - 64 - n) throw OdError(eOutOfMemory);
  OdAnsiStringData* d = data();
  bool inside = text >= m_pchData && text <= m_pchData + n;
  if (!isEmptyRecord() && d->nRefs <= 1 && d->nAllocLength >= n + length && !inside) {
    std::memcpy(m_pchData + n, text, size_t(length));
    d->nDataLength = n + length;
    m_pchData[n + length] = 0;
    return;
  }
  int cp = isEmptyRecord() ? 0 : d->codepage;
  // Half as much room again as the string holds, so that appending piece by piece copies
  // each byte a bounded number of times.
  const int limit = 0x7FFFFFFF - 64;
  int capacity = n + length;
  if (n > 0) capacity = n + std::max(length, std::min(n / 2, limit - n));
  char* fresh = allocRecord(capacity);
  std::memcpy(fresh, m_pchData, size_t(n));
  std::memcpy(fresh + n, text, size_t(length));
  OdAnsiStringData* record = reinterpret_cast<OdAnsiStringData*>(fresh) - 1;
  record->nDataLength = n + length;
  fresh[n + length] = 0;
  record->codepage = cp;
  releaseRecord(m_pchData);
  m_pchData = fresh;
}

OdAnsiString& OdAnsiString::operator+=(const OdAnsiString& text)
{
  OdAnsiString keep(text);
  appendRun(keep.m_pchData, keep.getLength());
  return *this;
}

OdAnsiString& OdAnsiString::operator+=(const char* text)
{
  appendRun(text, odstr::length(text));
  return *this;
}

OdAnsiString& OdAnsiString::operator+=(char c)
{
  if (c) appendRun(&c, 1);
  return *this;
}

int OdAnsiString::insert(int index, const char* text)
{
  int m = odstr::length(text);
  int n = getLength();
  if (m == 0) return n;
  std::string keep(text, size_t(m));
  if (index < 0) index = 0;
  if (index > n) index = n;
  if (m > 0x7FFFFFFF - 64 - n) throw OdError(eOutOfMemory);
  copyBeforeWrite();
  OdAnsiStringData* d = data();
  if (isEmptyRecord() || d->nAllocLength < n + m) {
    int cp = isEmptyRecord() ? 0 : d->codepage;
    char* fresh = allocRecord(n + m);
    std::memcpy(fresh, m_pchData, size_t(n));
    (reinterpret_cast<OdAnsiStringData*>(fresh) - 1)->codepage = cp;
    (reinterpret_cast<OdAnsiStringData*>(fresh) - 1)->nDataLength = n;
    releaseRecord(m_pchData);
    m_pchData = fresh;
  }
  std::memmove(m_pchData + index + m, m_pchData + index, size_t(n - index));
  std::memcpy(m_pchData + index, keep.data(), size_t(m));
  data()->nDataLength = n + m;
  m_pchData[n + m] = 0;
  return n + m;
}

int OdAnsiString::insert(int index, char c)
{
  char text[2] = {c, 0};
  return c ? insert(index, text) : getLength();
}

int OdAnsiString::deleteChars(int index, int count)
{
  int n = getLength();
  if (index < 0) index = 0;
  if (count <= 0 || index >= n) return n;
  if (count > n - index) count = n - index;
  copyBeforeWrite();
  std::memmove(m_pchData + index, m_pchData + index + count, size_t(n - index - count) + 1);
  data()->nDataLength = n - count;
  return n - count;
}

int OdAnsiString::replace(char oldChar, char newChar)
{
  if (oldChar == newChar || isEmpty()) return 0;
  if (odstr::find(m_pchData, getLength(), oldChar, 0) < 0) return 0;
  copyBeforeWrite();
  int count = 0;
  for (int i = 0; i < getLength(); ++i)
    if (m_pchData[i] == oldChar) {
      m_pchData[i] = newChar;
      ++count;
    }
  return count;
}

int OdAnsiString::replace(const char* oldText, const char* newText)
{
  int m = odstr::length(oldText);
  if (m == 0) return 0;
  int r = odstr::length(newText);
  int n = getLength();
  int count = odstr::countSub(m_pchData, n, oldText, m);
  if (count == 0) return 0;
  std::string out;
  out.reserve(size_t(n));
  for (int i = 0; i < n;) {
    if (i + m <= n && std::memcmp(m_pchData + i, oldText, size_t(m)) == 0) {
      out.append(newText ? newText : "", size_t(r));
      i += m;
    } else {
      out.push_back(m_pchData[i++]);
    }
  }
  int cp = data()->codepage;
  assignCopy(out.data(), int(out.size()));
  if (!isEmptyRecord()) data()->codepage = cp;
  return count;
}

int OdAnsiString::remove(char c)
{
  int n = getLength();
  if (odstr::find(m_pchData, n, c, 0) < 0) return 0;
  copyBeforeWrite();
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (m_pchData[i] != c) m_pchData[k++] = m_pchData[i];
  m_pchData[k] = 0;
  data()->nDataLength = k;
  return n - k;
}

OdAnsiString& OdAnsiString::makeUpper()
{
  copyBeforeWrite();
  for (int i = 0; i < getLength(); ++i) m_pchData[i] = char(std::toupper(static_cast<unsigned char>(m_pchData[i])));
  return *this;
}

OdAnsiString& OdAnsiString::makeLower()
{
  copyBeforeWrite();
  for (int i = 0; i < getLength(); ++i) m_pchData[i] = char(std::tolower(static_cast<unsigned char>(m_pchData[i])));
  return *this;
}

OdAnsiString& OdAnsiString::makeReverse()
{
  copyBeforeWrite();
  for (int i = 0, j = getLength() - 1; i < j; ++i, --j) {
    char t = m_pchData[i];
    m_pchData[i] = m_pchData[j];
    m_pchData[j] = t;
  }
  return *this;
}

OdAnsiString& OdAnsiString::trimRight()
{
  return trimRight(' ');
}

OdAnsiString& OdAnsiString::trimRight(char c)
{
  char set[2] = {c, 0};
  return trimRight(set);
}

OdAnsiString& OdAnsiString::trimRight(const char* set)
{
  if (!set || !*set) return *this;
  int n = getLength();
  int keep = odstr::keepRight(m_pchData, n, [set](char x) { return odstr::contains(set, x); });
  if (keep == n) return *this;
  copyBeforeWrite();
  m_pchData[keep] = 0;
  data()->nDataLength = keep;
  return *this;
}

OdAnsiString& OdAnsiString::trimLeft()
{
  return trimLeft(' ');
}

OdAnsiString& OdAnsiString::trimLeft(char c)
{
  char set[2] = {c, 0};
  return trimLeft(set);
}

OdAnsiString& OdAnsiString::trimLeft(const char* set)
{
  if (!set || !*set) return *this;
  int n = getLength();
  int drop = odstr::dropLeft(m_pchData, n, [set](char x) { return odstr::contains(set, x); });
  if (drop == 0) return *this;
  deleteChars(0, drop);
  return *this;
}

OdAnsiString& OdAnsiString::format(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  formatV(fmt, args);
  va_end(args);
  return *this;
}

OdAnsiString& OdAnsiString::formatV(const char* fmt, va_list args)
{
  std::string text = platform::vformatNarrow(fmt ? fmt : "", args);
  size_t n = text.find('\0');
  if (n == std::string::npos) n = text.size();
  int cp = isEmptyRecord() ? 0 : data()->codepage;
  assignCopy(text.data(), int(n));
  if (!isEmptyRecord()) data()->codepage = cp;
  return *this;
}

char* OdAnsiString::getBuffer(int minLength)
{
  OdAnsiStringData* d = data();
  if (!isEmptyRecord() && d->nRefs <= 1 && d->nAllocLength >= minLength) return m_pchData;
  int n = getLength();
  int cap = minLength > n ? minLength : n;
  if (cap == 0) return m_pchData;
  char* fresh = allocRecord(cap);
  OdAnsiStringData* fd = reinterpret_cast<OdAnsiStringData*>(fresh) - 1;
  std::memcpy(fresh, m_pchData, size_t(n) + 1);
  fd->nDataLength = n;
  fd->codepage = isEmptyRecord() ? 0 : d->codepage;
  releaseRecord(m_pchData);
  m_pchData = fresh;
  return m_pchData;
}

void OdAnsiString::releaseBuffer(int newLength)
{
  copyBeforeWrite();
  if (isEmptyRecord()) return;
  OdAnsiStringData* d = data();
  if (newLength < 0) {
    newLength = 0;
    while (newLength < d->nAllocLength && m_pchData[newLength]) ++newLength;
  }
  if (newLength > d->nAllocLength) newLength = d->nAllocLength;
  d->nDataLength = newLength;
  m_pchData[newLength] = 0;
}

char* OdAnsiString::getBufferSetLength(int newLength)
{
  if (newLength < 0) newLength = 0;
  getBuffer(newLength);
  if (isEmptyRecord()) return m_pchData;
  data()->nDataLength = newLength;
  data()->codepage = 0;
  m_pchData[newLength] = 0;
  return m_pchData;
}

void OdAnsiString::freeExtra()
{
  copyBeforeWrite();
  if (isEmptyRecord()) return;
  OdAnsiStringData* d = data();
  if (d->nAllocLength > d->nDataLength) {
    int cp = d->codepage;
    char* fresh = allocRecord(d->nDataLength);
    std::memcpy(fresh, m_pchData, size_t(d->nDataLength));
    (reinterpret_cast<OdAnsiStringData*>(fresh) - 1)->codepage = cp;
    releaseRecord(m_pchData);
    m_pchData = fresh;
  }
}

char* OdAnsiString::lockBuffer()
{
  getBuffer(0);
  if (!isEmptyRecord()) data()->nRefs = -1;
  return m_pchData;
}

void OdAnsiString::unlockBuffer()
{
  if (!isEmptyRecord()) data()->nRefs = 1;
}

OdAnsiString OdAnsiString::concat(const char* a, int na, const char* b, int nb)
{
  OdAnsiString out;
  if (na + nb == 0) return out;
  if (nb > 0x7FFFFFFF - 64 - na) throw OdError(eOutOfMemory);
  out.m_pchData = allocRecord(na + nb);
  std::memcpy(out.m_pchData, a, size_t(na));
  std::memcpy(out.m_pchData + na, b, size_t(nb));
  return out;
}

OdAnsiString operator+(const OdAnsiString& a, const OdAnsiString& b)
{
  return OdAnsiString::concat(a.c_str(), a.getLength(), b.c_str(), b.getLength());
}

OdAnsiString operator+(const OdAnsiString& a, const char* b)
{
  return OdAnsiString::concat(a.c_str(), a.getLength(), b ? b : "", odstr::length(b));
}

OdAnsiString operator+(const char* a, const OdAnsiString& b)
{
  return OdAnsiString::concat(a ? a : "", odstr::length(a), b.c_str(), b.getLength());
}

OdAnsiString operator+(const OdAnsiString& a, char b)
{
  return OdAnsiString::concat(a.c_str(), a.getLength(), &b, b ? 1 : 0);
}

OdAnsiString operator+(char a, const OdAnsiString& b)
{
  return OdAnsiString::concat(&a, a ? 1 : 0, b.c_str(), b.getLength());
}

bool operator==(const OdAnsiString& a, const OdAnsiString& b)
{
  return odstr::compare<char, unsigned char>(a.c_str(), a.getLength(), b.c_str(), b.getLength()) == 0;
}

bool operator!=(const OdAnsiString& a, const OdAnsiString& b)
{
  return !(a == b);
}

bool operator<(const OdAnsiString& a, const OdAnsiString& b)
{
  return odstr::compare<char, unsigned char>(a.c_str(), a.getLength(), b.c_str(), b.getLength()) < 0;
}
