// Every sample DWG of R13 to 2010 loads with every object, saves as DWG of its own release
// and of R2000 into a folder of the run, and reads back from there with the same objects:
// per handle the same class and the same data, the data taken by filing each object into a
// file-kind memory filer of one release (ids as handles), so that two objects compare equal
// when they file the same fields, references and extended data in that release. Against the
// R2000 copy the objects are filed as R2000, which compares what that release keeps; ogrinfo
// (GDAL's CAD driver) opens the R2000 copy as well.
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdRxClass.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/sweep/GdalCheck.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgSampleRoundTripTestFile {

namespace {

const char* const kRoundTripSamples[] = {
    "r13/example_r13.dwg",      "r14/Leader.dwg",           "r14/example_r14.dwg",
    "r14/sample_AC1014.dwg",    "r14/v.dwg",                "r2000/Arc.dwg",
    "r2000/Constraints.dwg",    "r2000/Ellipse.dwg",        "r2000/Leader.dwg",
    "r2000/Line.dwg",           "r2000/Multiline.dwg",      "r2000/PolyLine2D.dwg",
    "r2000/PolyLine3D.dwg",     "r2000/Polyline.dwg",       "r2000/Spline.dwg",
    "r2000/TS1.dwg",            "r2000/Text.dwg",           "r2000/circle.dwg",
    "r2000/entities-2d.dwg",    "r2000/entities-3d.dwg",    "r2000/example_2000.dwg",
    "r2000/sample_2000.dwg",    "r2000/sample_AC1015.dwg",  "r2004/Arc.dwg",
    "r2004/Constraints.dwg",    "r2004/Ellipse.dwg",        "r2004/HatchG.dwg",
    "r2004/Leader.dwg",         "r2004/Line.dwg",           "r2004/Multiline.dwg",
    "r2004/PolyLine3D.dwg",     "r2004/Polyline.dwg",       "r2004/Spline.dwg",
    "r2004/Surface.dwg",        "r2004/Text.dwg",           "r2004/Underlay.dwg",
    "r2004/circle.dwg",         "r2004/example_2004.dwg",   "r2004/material.dwg",
    "r2007/ATMOS-DC22S.dwg",    "r2007/Arc.dwg",            "r2007/Constraints.dwg",
    "r2007/Ellipse.dwg",        "r2007/Leader.dwg",         "r2007/Line.dwg",
    "r2007/Multiline.dwg",      "r2007/PolyLine3D.dwg",     "r2007/Polyline.dwg",
    "r2007/Spline.dwg",         "r2007/Text.dwg",           "r2007/circle.dwg",
    "r2007/example_2007.dwg",   "r2007/sample_AC1021.dwg",  "r2010/Arc.dwg",
    "r2010/Constraints.dwg",    "r2010/Ellipse.dwg",        "r2010/Leader.dwg",
    "r2010/Line.dwg",           "r2010/Multiline.dwg",      "r2010/PolyLine3D.dwg",
    "r2010/Polyline.dwg",       "r2010/Spline.dwg",         "r2010/Text.dwg",
    "r2010/circle.dwg",         "r2010/example_2010.dwg",   "r2010/gh209_1.dwg",
};

const OdInt32 kR2000 = 23;

// Differences known and not mended yet. A row names the samples, the save (as the file's own
// release 0, as R2000 23, or either -1; an R2000 file's own release is R2000), the objects by
// handle (hex, space-separated), their class, the kind of difference ('m' missing after the
// read, 'a' added by the save, 'd' filed data differs), the parts of their filed data that
// differ and why. A difference of an object not listed fails the test, and so does a listed
// object that differs in a part the row does not name (a field that differs besides the known
// one widens the part), and a listed object whose difference no longer happens: the row (or its
// handle) goes when the cause is mended.
struct KnownDifference
{
  const char* files;  // space-separated
  OdInt32 target;
  const char* handles;
  const char* cls;
  char kind;
  const char* field;
  const char* reason;
};
#include "tests/filers/dwg/loader/OdDwgSampleRoundTripKnown.inc"

// Whether the row names the sample.
bool rowFile(const KnownDifference& row, const std::string& file)
{
  return (std::string(" ") + row.files + " ").find(" " + file + " ") != std::string::npos;
}

// Whether the row is about the save.
bool rowTargets(const KnownDifference& row, OdInt32 target)
{
  return row.target == -1 || (row.target == kR2000) == (target == kR2000);
}

// Whether the handle is one of the row's.
bool rowHandles(const KnownDifference& row, OdUInt64 handle)
{
  char text[24];
  std::snprintf(text, sizeof text, " %llX ", static_cast<unsigned long long>(handle));
  return (std::string(" ") + row.handles + " ").find(text) != std::string::npos;
}

// Whether the part that differs is one the row names: its field text lists the parts of its
// objects that differ ("data [36, 44), refs [4, 6)"), separated by "; ". A listed object that
// differs in another part too differs in another range, which no row names.
bool rowPart(const KnownDifference& row, const std::string& part)
{
  const std::string field = row.field;
  for (size_t at = 0; at <= field.size();) {
    size_t end = field.find("; ", at);
    if (end == std::string::npos) end = field.size();
    if (field.compare(at, end - at, part) == 0) return true;
    at = end + 2;
  }
  return false;
}

// The row that knows the difference, or null. A difference of data names its part (PART).
const KnownDifference* knownDifference(const std::string& file, OdInt32 target, OdUInt64 handle,
                                       const std::string& cls, char kind, const std::string& part)
{
  for (const KnownDifference& row : kKnownDifferences) {
    // A class whose filing failed counts as its class, a proxy as the proxy class.
    if (row.kind != kind || !rowFile(row, file) || cls.substr(0, cls.find_first_of(" /")) != row.cls) continue;
    if (kind == 'd' && !rowPart(row, part)) continue;
    if (rowTargets(row, target) && rowHandles(row, handle)) return &row;
  }
  return nullptr;
}

// A file-kind memory filer that keeps the handles of ids and handles in a list of its own.
class HandleRecordingFiler : public OdDbDwgMemoryFiler
{
public:
  std::vector<OdUInt64> handles;
  void writeHandle(OdUInt64 value) override { handles.push_back(value); }
  void writeSoftOwnershipId(const OdDbObjectId& id) override { keep(id, 1); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { keep(id, 2); }
  void writeSoftPointerId(const OdDbObjectId& id) override { keep(id, 3); }
  void writeHardPointerId(const OdDbObjectId& id) override { keep(id, 4); }

private:
  void keep(const OdDbObjectId& id, OdUInt64 kind)
  {
    handles.push_back(kind);
    handles.push_back(id.isNull() ? 0 : OdUInt64(id.getHandle()));
  }
};

// What one object files as: its class name, its data and its references.
struct FiledObject
{
  std::string cls;
  std::vector<OdUInt8> data;
  std::vector<OdUInt64> handles;
  bool operator==(const FiledObject& other) const
  {
    return cls == other.cls && data == other.data && handles == other.handles;
  }
};

FiledObject fileObject(OdDbDatabase* db, OdDbObject* object, OdInt32 release)
{
  FiledObject filed;
  filed.cls = dwgNarrow(object->isA()->getClassName());
  OdSmartPtr<HandleRecordingFiler> filer = OdRxObjectImpl<HandleRecordingFiler>::createObject();
  filer->setFilerKind(OdDbFiler::kFileFiler);
  filer->setDatabase(db);
  filer->setVersion(release, release == kR2000 ? 0 : 6);
  // A proxy files only into the DWG bit streams: its stored record stands for its data (of
  // the version word the release only: a proxy read as its class takes the maintenance of
  // the file it is read from, which the writer's own).
  if (const OdProxyStuff* proxy = OdDbObjectImpl::getImpl(object)->proxyStuff()) {
    filed.cls += "/" + (proxy->m_pOriginalClass.isNull() ? std::string("?")
                                                          : dwgNarrow(proxy->m_pOriginalClass->getClassName()));
    // Only the valid bits count: the bits after them in the last byte are padding.
    const auto appendBits = [&](const OdBinaryData& bytes, OdUInt32 bits) {
      for (OdUInt32 i = 0; i < bytes.length() && i * 8 < bits; ++i)
        filed.data.push_back(bits - i * 8 >= 8 ? bytes[i] : OdUInt8(bytes[i] & (0xFF00 >> (bits - i * 8))));
    };
    appendBits(proxy->m_data, proxy->m_dataBits);
    appendBits(proxy->m_strings, proxy->m_stringBits);
    filed.handles = {proxy->m_dataBits, proxy->m_stringBits, proxy->m_versionWord & 0xFFFF, OdUInt64(proxy->m_bDataIsDxf),
                     OdUInt64(object->ownerId().getHandle())};
    for (const OdProxyReference& ref : proxy->m_references) {
      filed.handles.push_back(OdUInt64(ref.kind));
      filed.handles.push_back(ref.id.isNull() ? 0 : OdUInt64(ref.id.getHandle()));
    }
    return filed;
  }
  try {
    object->writeDwg(filer.get());
  } catch (const OdError& e) {
    filed.cls += " (filing failed with " + std::to_string(int(e.code())) + ")";
  }
  filed.data = filer->bytes();
  filed.handles = filer->handles;
  return filed;
}

// Every live object of the database filed at the release, by handle.
std::map<OdUInt64, FiledObject> fileEveryObject(OdDbDatabase* db, OdInt32 release)
{
  // Every object is opened once before the ids are taken: a lazily loaded object completes
  // its load when first opened, and a material's load erases the round-trip xrecords it takes
  // back, so those are not filed.
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) { ids.push_back(OdDbObjectId(stub)); });
  for (const OdDbObjectId& id : ids)
    if (!id.isErased()) id.openObject(OdDbObject::kForRead);
  ids.erase(std::remove_if(ids.begin(), ids.end(), [](const OdDbObjectId& id) { return id.isErased(); }), ids.end());
  std::map<OdUInt64, FiledObject> filed;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (!object.isNull()) filed[OdUInt64(id.getHandle())] = fileObject(db, object.get(), release);
  }
  return filed;
}

// A folder of the run's own for the saved files, removed with what is in it.
struct RunFolder
{
  std::filesystem::path path;
  RunFolder()
  {
    path = std::filesystem::temp_directory_path() / ("mc_dwgroundtrip_" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
  }
  ~RunFolder()
  {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The objects of the drawing compared, whose classes the difference texts name.
const std::map<OdUInt64, FiledObject>* g_classes = nullptr;
// Where two filed objects part: the first data byte and the first reference that differ.
std::string firstDifference(const FiledObject& a, const FiledObject& b)
{
  std::string text;
  const auto data = std::mismatch(a.data.begin(), a.data.end(), b.data.begin(), b.data.end());
  if (data.first != a.data.end() || data.second != b.data.end())
    text += "; data from byte " + std::to_string(data.first - a.data.begin());
  const auto refs = std::mismatch(a.handles.begin(), a.handles.end(), b.handles.begin(), b.handles.end());
  if (refs.first != a.handles.end() || refs.second != b.handles.end()) {
    const auto hex = [&](const std::vector<OdUInt64>& list, size_t from) {
      std::string out;
      char buffer[24];
      for (size_t i = from & ~size_t(1); i < list.size() && i < (from & ~size_t(1)) + 6; ++i) {
        snprintf(buffer, sizeof buffer, " %llx", static_cast<unsigned long long>(list[i]));
        out += buffer;
        if ((i & 1) && g_classes && g_classes->count(list[i])) out += "(" + g_classes->at(list[i]).cls + ")";
      }
      return out;
    };
    const size_t at = size_t(refs.first - a.handles.begin());
    text += "; refs from " + std::to_string(at) + ":" + hex(a.handles, at) + " /" + hex(b.handles, at);
  }
  return text;
}

// The range of two lists from the first to the last item that differ, as "[first, end)" of the
// first list (and " / [first, end)" of the second when the lengths differ); empty when equal.
template <class T>
std::string differingRange(const std::vector<T>& a, const std::vector<T>& b)
{
  const size_t shorter = std::min(a.size(), b.size());
  size_t first = 0;
  while (first < shorter && a[first] == b[first]) ++first;
  if (first == a.size() && first == b.size()) return std::string();
  size_t same = 0;
  while (same < shorter - first && a[a.size() - 1 - same] == b[b.size() - 1 - same]) ++same;
  std::string text = "[" + std::to_string(first) + ", " + std::to_string(a.size() - same) + ")";
  if (a.size() != b.size()) text += " / [" + std::to_string(first) + ", " + std::to_string(b.size() - same) + ")";
  return text;
}

// The part of two filed objects that differs: the range of their data bytes and that of their
// references ("data [36, 44), refs [4, 6)").
std::string differingPart(const FiledObject& a, const FiledObject& b)
{
  const std::string data = differingRange(a.data, b.data), refs = differingRange(a.handles, b.handles);
  std::string text = data.empty() ? std::string() : "data " + data;
  if (!refs.empty()) text += (text.empty() ? "refs " : ", refs ") + refs;
  if (a.cls != b.cls) text += (text.empty() ? "class " : ", class ") + b.cls;
  return text;
}

// The objects of the first drawing come back in the second: same handles, classes and data.
// Differences the table knows are printed with their reasons; the others fail the test (the
// first few in full) and their number is returned.
size_t reportDifferences(const std::map<OdUInt64, FiledObject>& first, const std::map<OdUInt64, FiledObject>& second,
                         const std::string& file, OdInt32 target,
                         std::set<std::pair<const KnownDifference*, OdUInt64>>& seen)
{
  size_t differences = 0;
  EXPECT_FALSE(first.empty());
  g_classes = &first;
  const bool list = std::getenv("MC_ROUNDTRIP_LIST") != nullptr;
  const auto report = [&](OdUInt64 handle, const FiledObject& object, char kind, const std::string& text,
                          const std::string& part) {
    if (list)
      std::printf("DIFF %s %d %llX %s %c |%s| %s\n", file.c_str(), int(target), static_cast<unsigned long long>(handle),
                  object.cls.c_str(), kind, part.c_str(), text.c_str());
    if (const KnownDifference* row = knownDifference(file, target, handle, object.cls, kind, part)) {
      seen.insert({row, handle});
      return;
    }
    if (++differences <= 8) ADD_FAILURE() << text;
  };
  for (const auto& entry : first) {
    std::ostringstream head;
    head << std::hex << entry.first << " " << entry.second.cls;
    auto found = second.find(entry.first);
    if (found == second.end()) {
      report(entry.first, entry.second, 'm', head.str() + " missing after the read", std::string());
      continue;
    }
    // An object that cannot be filed is a difference even when its copy fails alike.
    if (entry.second.cls.find(" (filing failed") != std::string::npos) {
      report(entry.first, entry.second, 'd', head.str(), "filing fails");
      continue;
    }
    if (entry.second == found->second) continue;
    head << " differs" << (entry.second.cls != found->second.cls ? " (now " + found->second.cls + ")" : std::string())
         << std::dec << ": data " << entry.second.data.size() << " / " << found->second.data.size() << " bytes, refs "
         << entry.second.handles.size() << " / " << found->second.handles.size()
         << firstDifference(entry.second, found->second);
    const std::string part = differingPart(entry.second, found->second);
    report(entry.first, entry.second, 'd', head.str() + "; differs in " + part, part);
  }
  for (const auto& entry : second) {
    if (first.count(entry.first)) continue;
    std::ostringstream head;
    head << std::hex << entry.first << " " << entry.second.cls << " added by the save";
    report(entry.first, entry.second, 'a', head.str(), std::string());
  }
  return differences;
}

class DwgSampleRoundTrip : public DwgWriterTest, public ::testing::WithParamInterface<const char*>
{
};

}  // namespace

TEST_P(DwgSampleRoundTrip, SavesAsItsReleaseAndR2000AndReadsBackTheSameObjects)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path(std::string("dwg/") + GetParam());
  DwgBytes bytes = dwgFileBytes(path);
  if (bytes.empty()) GTEST_SKIP() << path << " absent";
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  const OdInt32 release = loaded.db()->originalFileVersion();
  RunFolder folder;
  std::set<std::pair<const KnownDifference*, OdUInt64>> seen;
  for (const OdInt32 target : {release, kR2000}) {
    SCOPED_TRACE(target);
    DwgBytes saved;
    ASSERT_NO_THROW(saved = dwgSave(loaded.db(), target));
    const std::filesystem::path file = folder.path / ("saved_" + std::to_string(target) + ".dwg");
    {
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
      ASSERT_TRUE(out.good());
    }
    DwgBytes again = dwgFileBytes(file.string());
    ASSERT_EQ(saved.size(), again.size());
    // GDAL's CAD driver, an independent reader, opens the R2000 save too.
    if (target == kR2000 && gdalAvailable()) expectGdalReadsR2000(std::string("dwg/") + GetParam(), bytes, saved);
    RealDb reread(false);
    ASSERT_EQ(eOk, dwgReadInto(reread.db(), again));
    EXPECT_EQ(target, reread.db()->originalFileVersion());
    const OdInt32 filedAs = target == kR2000 ? kR2000 : release;
    EXPECT_EQ(0u, reportDifferences(fileEveryObject(loaded.db(), filedAs), fileEveryObject(reread.db(), filedAs),
                                    GetParam(), target, seen));
  }
  // Every known difference of the sample still happens, each printed with its reason.
  for (const KnownDifference& row : kKnownDifferences) {
    if (!rowFile(row, GetParam())) continue;
    std::istringstream handles(row.handles);
    std::string text;
    while (handles >> text) {
      const OdUInt64 handle = std::stoull(text, nullptr, 16);
      if (seen.count({&row, handle}))
        std::printf("KNOWN %s as %d: %s %s '%c' %s: %s\n", GetParam(), int(row.target), text.c_str(), row.cls, row.kind,
                    row.field, row.reason);
      else
        ADD_FAILURE() << "no longer happens: " << GetParam() << " as " << row.target << ": " << text << " " << row.cls
                      << " '" << row.kind << "' " << row.field << " (" << row.reason << "); remove it from the row";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, DwgSampleRoundTrip, ::testing::ValuesIn(kRoundTripSamples),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace odDwgSampleRoundTripTestFile
}  // namespace
