// The strict check of a file-dependency list section.
#include "filers/dwg/OdDwgFileDependencyCheck.h"

namespace
{
struct ListCursor
{
  ListCursor(const OdUInt8* bytes, OdUInt64 count) : data(bytes), size(count) {}
  const OdUInt8* data;
  OdUInt64 size;
  OdUInt64 at = 0;
  std::string fault;

  bool take(OdUInt64 n, const char* what)
  {
    if (!fault.empty()) return false;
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
};
}  // namespace

std::string odDwgFileDependencyListFault(const OdUInt8* data, OdUInt64 size)
{
  ListCursor c(data, size);
  const OdUInt32 features = c.rl("the feature count");
  // A name takes at least its length.
  if (!c.take(OdUInt64(features) * 4, "the feature names")) return c.fault;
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
  for (OdUInt64 i = c.at; i < size; ++i)
    if (data[i] != 0) return "bytes past the list at byte " + std::to_string(c.at) + " of " + std::to_string(size);
  return std::string();
}
