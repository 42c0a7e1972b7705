// Saves that fail: a stream that gives out after some bytes, an object whose filing throws
// half-way, a folder that cannot be written. Each ends with a clear code, leaves no file at
// the target (an old file as it was) and leaves the database able to save again.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "database/objects/OdDbDictionary.h"
#include "platform/fs/fs.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"
#include "tests/support/TestSystemServices.h"
#include "tests/support/unprivileged.h"

namespace {
// A memory stream that fails every write once the limit is reached (a full disk).
class FullDiskStream : public OdStreamBuf
{
public:
  void setLimit(OdUInt64 limit) { m_limit = limit; }
  OdUInt64 tell() override { return m_position; }
  OdUInt64 length() override { return m_bytes.size(); }
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override
  {
    const OdInt64 base = origin == kOdSeekFromStart ? 0 : origin == kOdSeekFromCurrent ? OdInt64(m_position) : OdInt64(m_bytes.size());
    if (base + offset < 0) throw OdError(eInvalidInput);
    m_position = OdUInt64(base + offset);
    return m_position;
  }
  void putBytes(const void* buffer, OdUInt32 count) override
  {
    if (m_position + count > m_limit) throw OdError(eFileWriteError);
    if (m_bytes.size() < m_position + count) m_bytes.resize(size_t(m_position + count));
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
  }

private:
  OdUInt64 m_limit = ~OdUInt64(0);
  OdUInt64 m_position = 0;
  DwgBytes m_bytes;
};

// An object whose DWG filing writes a little and then throws.
class ThrowingThing : public OdDbObject
{
public:
  KIT_RX_DECLARE(ThrowingThing);
  void writeDwgFields(OdDbDwgFiler* filer) const override
  {
    OdDbObject::writeDwgFields(filer);
    filer->writeInt32(42);
    throw OdError(eNotImplementedYet);
  }

protected:
  explicit ThrowingThing(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  template <class, class>
  friend class OdObjectWithImpl;
};
OdRxObjectPtr newThrowingThing()
{
  return OdRxObjectPtr(new OdObjectWithImpl<ThrowingThing, OdDbObjectImpl>(), kOdRxObjAttach);
}
KIT_RX_DEFINE_CONS(ThrowingThing, OdDbObject, newThrowingThing);

// A FILE-backed stream and the services that open it, for the path form of the save.
class FileStream : public OdStreamBuf
{
public:
  // With a limit, every write past that many bytes fails (a full disk).
  explicit FileStream(FILE* file, OdUInt64 limit = ~OdUInt64(0)) : m_file(file), m_limit(limit) {}
  ~FileStream() override
  {
    if (m_file) std::fclose(m_file);
  }
  OdUInt64 tell() override { return OdUInt64(std::ftell(m_file)); }
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override
  {
    const int whence = origin == kOdSeekFromStart ? SEEK_SET : origin == kOdSeekFromCurrent ? SEEK_CUR : SEEK_END;
    if (std::fseek(m_file, long(offset), whence) != 0) throw OdError(eFileWriteError);
    return tell();
  }
  OdUInt64 length() override
  {
    const long here = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long end = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return OdUInt64(end);
  }
  void putBytes(const void* buffer, OdUInt32 count) override
  {
    if (tell() + count > m_limit) throw OdError(eFileWriteError);
    if (std::fwrite(buffer, 1, count, m_file) != count) throw OdError(eFileWriteError);
  }

private:
  FILE* m_file;
  OdUInt64 m_limit;
};

class FileServices : public TestSystemServices
{
public:
  OdStreamBufPtr openFileStream(const OdString& name, OdUInt32, OdUInt32, OdUInt32) override
  {
    std::string path;
    for (int i = 0; i < name.getLength(); ++i) path += char(name.getAt(i));
    FILE* file = std::fopen(path.c_str(), "w+b");
    if (!file) throw OdError(eCantOpenFile);
    return OdStreamBufPtr(OdRxObjectImpl<FileStream>::createObject(file, limit).get());
  }
  OdUInt64 limit = ~OdUInt64(0);
};

std::string readWhole(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// A fresh folder under the temporary folder, removed with what is left in it.
class ScratchFolder
{
public:
  ScratchFolder()
  {
    char base[512];
    fs_temp_folder(base, sizeof base);
    m_path = std::string(base) + "mc_dwg_writer_" + std::to_string(getpid());
    fs_make_folder(m_path.c_str());
  }
  ~ScratchFolder()
  {
    chmod(m_path.c_str(), 0700);
    for (const std::string& name : entries()) fs_delete_file((m_path + "/" + name).c_str());
    fs_remove_folder(m_path.c_str());
  }
  const std::string& path() const { return m_path; }
  // Exactly the named files are in it (no temporary file either).
  bool holdsOnly(std::initializer_list<const char*> names) const
  {
    std::vector<std::string> expected(names.begin(), names.end());
    std::vector<std::string> found = entries();
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    return found == expected;
  }

private:
  std::vector<std::string> entries() const
  {
    std::vector<std::string> found;
    fs_find_data entry;
    fs_find_handle walk = fs_find_first((m_path + "/*").c_str(), &entry);
    for (bool more = walk != nullptr; more; more = fs_find_next(walk, &entry) == 1) found.push_back(entry.name);
    if (walk) fs_find_close(walk);
    return found;
  }
  std::string m_path;
};

OdString wide(const std::string& text) { return OdString(text.c_str()); }

class DwgWriterFailureTest : public DwgWriterTest
{
protected:
  void SetUp() override
  {
    DwgWriterTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ThrowingThing::rxInit(0, 0, 0, OdString(u"THROWINGTHING"), OdString(u"Tests"));
  }
  void TearDown() override
  {
    if (ThrowingThing::desc()) ThrowingThing::rxUninit();
    DwgWriterTest::TearDown();
  }
  // Puts a throwing object into the named-objects dictionary.
  static void addThrowingObject(OdDbDatabase* db)
  {
    OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(root.isNull());
    OdRxObjectPtr thing = ThrowingThing::desc()->createInstance();
    root->setAt(OdString(u"THROWS"), static_cast<OdDbObject*>(thing.get()));
  }
};

TEST_F(DwgWriterFailureTest, FullDiskAnywhereGivesTheWriteErrorAndTheNextSaveWorks)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  rdb.addLayer(OdString(u"Walls"));
  const DwgWrittenFile first = dwgParse(dwgSave(db, 23));
  const size_t whole = first.bytes.size();
  const OdInt32 version = db->currentFormatVersion();
  for (OdUInt64 limit : {OdUInt64(0), OdUInt64(40), OdUInt64(300), OdUInt64(700), OdUInt64(whole / 2), OdUInt64(whole - 20),
                         OdUInt64(whole - 1)}) {
    SCOPED_TRACE(limit);
    OdStaticRxObject<FullDiskStream> stream;
    stream.setLimit(limit);
    EXPECT_EQ(eFileWriteError, dwgErrorOf([&] { db->writeStream(&stream, kDbSaveDwg, 23, false, 16); }));
    EXPECT_EQ(version, db->currentFormatVersion());
  }
  // The objects the save's conversion makes take fresh handles each time, so the size may
  // differ by a few bytes: the records written are counted instead.
  const DwgWrittenFile again = dwgParse(dwgSave(db, 23));
  EXPECT_EQ(dwgObjectMap(first, first.locators[2].seeker, first.locators[2].size).size(),
            dwgObjectMap(again, again.locators[2].seeker, again.locators[2].size).size())
      << "the same objects are written again";
}

TEST_F(DwgWriterFailureTest, AnObjectThrowingHalfWayStopsTheSaveWithItsCode)
{
  RealDb rdb;
  addThrowingObject(rdb.db());
  ASSERT_FALSE(HasFatalFailure());
  for (OdInt32 release : {19, 21, 23}) EXPECT_EQ(eNotImplementedYet, dwgErrorOf([&] { dwgSave(rdb.db(), release); }));
}

TEST_F(DwgWriterFailureTest, AFailedSaveToAPathLeavesTheOldFileAndNoTemporaryOne)
{
  // An object that throws half-way, or a disk that fills up after some bytes.
  struct Case
  {
    bool throwingObject;
    OdUInt64 limit;
    OdResult code;
  };
  const Case cases[] = {{true, ~OdUInt64(0), eNotImplementedYet}, {false, 0, eFileWriteError},
                        {false, 100, eFileWriteError},           {false, 2000, eFileWriteError}};
  for (const Case& c : cases) {
    for (OdInt32 release : {19, 21, 23}) {
      SCOPED_TRACE(std::to_string(release) + (c.throwingObject ? " throwing object" : " disk full after ") +
                   std::to_string(c.limit));
      ScratchFolder folder;
      const std::string target = folder.path() + "/old.dwg";
      {
        std::ofstream old(target, std::ios::binary);
        old << "the old drawing";
      }
      OdStaticRxObject<FileServices> services;
      services.limit = c.limit;
      RealDb rdb;
      if (c.throwingObject) addThrowingObject(rdb.db());
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(c.code,
                dwgErrorOf([&] { odDbWriteFile(rdb.db(), wide(target), {kDbSaveDwg, release, false, 16}, &services); }));
      EXPECT_EQ("the old drawing", readWhole(target));
      EXPECT_TRUE(folder.holdsOnly({"old.dwg"}));
    }
  }
}

TEST_F(DwgWriterFailureTest, ASaveToAPathReplacesTheFileWithTheDrawing)
{
  ScratchFolder folder;
  const std::string target = folder.path() + "/old.dwg";
  {
    std::ofstream old(target, std::ios::binary);
    old << "the old drawing";
  }
  OdStaticRxObject<FileServices> services;
  RealDb rdb;
  odDbWriteFile(rdb.db(), wide(target), {kDbSaveDwg, 21, false, 16}, &services);
  const std::string written = readWhole(target);
  ASSERT_GE(written.size(), 6u);
  EXPECT_EQ("AC1014", written.substr(0, 6));
  EXPECT_TRUE(folder.holdsOnly({"old.dwg"}));
  EXPECT_EQ(wide(target), rdb.db()->getFilename());
}

TEST_F(DwgWriterFailureTest, AFolderThatDoesNotExistGivesACodeAndNoFile)
{
  ScratchFolder folder;
  OdStaticRxObject<FileServices> services;
  RealDb rdb;
  const std::string missing = folder.path() + "/none/new.dwg";
  EXPECT_EQ(eCantOpenFile, dwgErrorOf([&] { odDbWriteFile(rdb.db(), wide(missing), {kDbSaveDwg, 23, false, 16}, &services); }));
  EXPECT_EQ(0, fs_is_file(missing.c_str()));
  EXPECT_TRUE(folder.holdsOnly({}));
}

TEST_F(DwgWriterFailureTest, AFolderNobodyMayWriteGivesACodeAndNoFile)
{
  // No user, the super-user included, makes files in the process folder.
  if (fs_is_folder("/proc/self") != 1) GTEST_SKIP() << "no /proc folder on this system";
  OdStaticRxObject<FileServices> services;
  RealDb rdb;
  const std::string target = "/proc/new.dwg";
  EXPECT_EQ(eCantOpenFile, dwgErrorOf([&] { odDbWriteFile(rdb.db(), wide(target), {kDbSaveDwg, 23, false, 16}, &services); }));
  EXPECT_EQ(0, fs_is_file(target.c_str()));
  const DwgWrittenFile again = dwgParse(dwgSave(rdb.db(), 23));
  EXPECT_EQ(6u, again.count) << "the drawing still saves";
}

TEST_F(DwgWriterFailureTest, AFolderWithoutWritePermissionGivesACodeAndNoFile)
{
  ScratchFolder folder;
  OdStaticRxObject<FileServices> services;
  RealDb rdb;
  // Read-only for everyone; the save runs as a user that the permissions bind (not the super-user).
  ASSERT_EQ(0, chmod(folder.path().c_str(), 0555));
  const std::string target = folder.path() + "/new.dwg";
  const McUnprivilegedRun child = mcRunUnprivileged([&] {
    return std::to_string(int(dwgErrorOf([&] { odDbWriteFile(rdb.db(), wide(target), {kDbSaveDwg, 23, false, 16}, &services); })));
  });
  if (!child.ran) GTEST_SKIP() << child.why;
  EXPECT_EQ(std::to_string(int(eCantOpenFile)), child.text);
  EXPECT_TRUE(folder.holdsOnly({}));
}

}  // namespace
