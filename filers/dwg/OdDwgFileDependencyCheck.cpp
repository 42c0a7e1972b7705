// The file-dependency list section: its strict check and its read.
#include "filers/dwg/OdDwgFileDependencyCheck.h"
#include "database/utilities/OdFileDependencyManager.h"

namespace
{
// Walks a file-dependency list with bounds checks and remembers the first fault. After a fault the
// number readers return 0, the texts come back empty and nothing moves on, so callers may read
// several fields in a row and test fault once afterwards. The strict check and the read below both
// go through it in the same field order; a change to the layout must be made in both. The data is
// not owned and must outlive the cursor.
struct ListCursor
{
  ListCursor(const OdUInt8* bytes, OdUInt64 count) : data(bytes), size(count) {}
  const OdUInt8* data;
  OdUInt64 size;
  OdUInt64 at = 0;
  std::string fault;

  // Only checks that n bytes are left; the caller moves at itself. That lets the list functions
  // test a whole table's least size before reading its first item.
  bool take(OdUInt64 n, const char* what)
  {
    if (!fault.empty()) return false;
    // at never passes size, so the subtraction cannot wrap, whereas at + n could for a huge n.
    if (n <= size - at) return true;
    fault = std::string(what) + " at byte " + std::to_string(at) + " needs " + std::to_string(n) + " bytes of the " +
            std::to_string(size - at) + " left";
    at = size;
    return false;
  }
  OdUInt32 rl(const char* what)
  {
    if (!take(4, what)) return 0;
    const OdUInt32 v = OdUInt32(data[at]) | OdUInt32(data[at + 1]) << 8 | OdUInt32(data[at + 2]) << 16 |
                       OdUInt32(data[at + 3]) << 24;
    at += 4;
    return v;
  }
  OdUInt16 rs(const char* what)
  {
    if (!take(2, what)) return 0;
    const OdUInt16 v = OdUInt16(data[at] | data[at + 1] << 8);
    at += 2;
    return v;
  }
  void text(const char* what)
  {
    const OdUInt32 n = rl(what);
    if (take(n, what)) at += n;
  }
  // A counted text: 8-bit characters of the code page, or UTF-16 units.
  OdString text(const char* what, bool wide, int codePage)
  {
    const OdUInt32 n = rl(what);
    if (!take(n, what) || n == 0) return OdString();
    const OdUInt8* from = data + at;
    at += n;
    if (!wide) return OdString(reinterpret_cast<const char*>(from), int(n), codePage);
    std::u16string units;
    units.reserve(n / 2);
    for (OdUInt32 i = 0; i + 1 < n; i += 2) units.push_back(char16_t(from[i] | from[i + 1] << 8));
    // Some writers (the original program for the Mac) give each character 32 bits: every
    // second unit is zero.
    bool wideUnits = n % 4 == 0;
    // Looks at units 1, 3, 5 and so on. "A" with a 16-bit terminator (41 00 00 00) passes too,
    // harmlessly: halving leaves "A", just as stripping the zero would.
    for (size_t i = 1; wideUnits && i < units.size(); i += 2) wideUnits = units[i] == 0;
    if (wideUnits) {
      // Can run in place because the unit read, 2 * i, is never behind the one written: A 0 B 0
      // becomes A B.
      for (size_t i = 0; 2 * i < units.size(); ++i) units[i] = units[2 * i];
      units.resize(units.size() / 2);
    }
    while (!units.empty() && units.back() == 0) units.pop_back();
    return OdString(units.c_str(), int(units.size()));
  }
};
}  // namespace

// Returns the first fault as text, or an empty string for a list that is well formed to its last
// byte.
std::string odDwgFileDependencyListFault(const OdUInt8* data, OdUInt64 size)
{
  ListCursor c(data, size);
  const OdUInt32 features = c.rl("the feature count");
  // A name takes at least its length.
  if (!c.take(OdUInt64(features) * 4, "the feature names")) return c.fault;
  // Stops at the first fault, so a damaged list does not run through the rest of a large count.
  for (OdUInt32 i = 0; i < features && c.fault.empty(); ++i) c.text("a feature name");
  const OdUInt32 entries = c.rl("the entry count");
  // An entry takes at least four lengths, three values, a flag and its count.
  if (!c.take(OdUInt64(entries) * 34, "the entries")) return c.fault;
  for (OdUInt32 i = 0; i < entries && c.fault.empty(); ++i) {
    for (const char* what : {"a full file name", "a found path", "a fingerprint", "a version"}) c.text(what);
    const OdUInt32 feature = c.rl("a feature index");
    if (c.fault.empty() && feature >= features)
      c.fault = "entry " + std::to_string(i) + " names feature " + std::to_string(feature) + " of " + std::to_string(features);
    c.rl("a time stamp");
    c.rl("a file size");
    // Other writers store more than 0 and 1 here (AutoCAD 2017 for Mac gives 0x5000 to an
    // image): only its place is checked.
    c.rs("an affects-graphics flag");
    c.rl("a reference count");
  }
  if (!c.fault.empty()) return c.fault;
  // Zero bytes after the list are accepted as padding; any other value there is a fault.
  for (OdUInt64 i = c.at; i < size; ++i)
    if (data[i] != 0) return "bytes past the list at byte " + std::to_string(c.at) + " of " + std::to_string(size);
  return std::string();
}

bool odDwgReadFileDependencyList(const OdUInt8* data, OdUInt64 size, bool wide, int codePage,
                                 OdFileDependenciesAsRead& list)
{
  // Emptied first and filled only at the very end, so a failed read leaves an empty list, never a
  // partial one.
  list = OdFileDependenciesAsRead();
  ListCursor c(data, size);
  const OdUInt32 features = c.rl("the feature count");
  // Multiplied in 64 bits: a count of 0x40000000 would wrap to 0 in 32 bits and pass.
  if (!c.take(OdUInt64(features) * 4, "the feature names")) return false;
  OdFileDependenciesAsRead read;
  for (OdUInt32 i = 0; i < features && c.fault.empty(); ++i) read.features.push_back(c.text("a feature name", wide, codePage));
  const OdUInt32 entries = c.rl("the entry count");
  // 34 is four text lengths (16), feature index, time stamp and file size (12), the flag (2) and
  // the reference count (4).
  if (!c.take(OdUInt64(entries) * 34, "the entries")) return false;
  for (OdUInt32 i = 0; i < entries && c.fault.empty(); ++i) {
    OdFileDependencyAsRead entry;
    entry.fullFileName = c.text("a full file name", wide, codePage);
    entry.foundPath = c.text("a found path", wide, codePage);
    entry.fingerprintGuid = c.text("a fingerprint", wide, codePage);
    entry.versionGuid = c.text("a version", wide, codePage);
    const OdUInt32 feature = c.rl("a feature index");
    entry.timeStamp = c.rl("a time stamp");
    entry.fileSize = c.rl("a file size");
    // Any nonzero value counts as set, so 0x5000 reads as true.
    entry.affectsGraphics = c.rs("an affects-graphics flag") != 0;
    entry.referenceCount = c.rl("a reference count");
    // Must come before the lookup below: without a fault read.features holds exactly features
    // names, so a smaller index is valid.
    if (!c.fault.empty() || feature >= features) return false;
    entry.feature = read.features[feature];
    read.entries.push_back(entry);
  }
  if (!c.fault.empty()) return false;
  list = std::move(read);
  return true;
}
