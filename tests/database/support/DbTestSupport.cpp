// Helpers of the database tests, and the class registration they share.
#include "tests/database/support/DbTestSupport.h"

#include <gtest/gtest.h>

#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbStub.h"

#include <map>
#include <memory>
#include "runtime/OdMemoryStream.h"

namespace {
// Registers the classes the tests use once for the whole test program.
class DbClassesEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    // Parents first; classes that another fixture registered stay its own.
    add(OdResBuf::desc, OdResBuf::rxInit, OdResBuf::rxUninit);
    add(OdDbFilerController::desc, OdDbFilerController::rxInit, OdDbFilerController::rxUninit);
    add(OdDbFiler::desc, OdDbFiler::rxInit, OdDbFiler::rxUninit);
    add(OdDbDxfFiler::desc, OdDbDxfFiler::rxInit, OdDbDxfFiler::rxUninit);
    add(OdDbDwgFiler::desc, OdDbDwgFiler::rxInit, OdDbDwgFiler::rxUninit);
    add(OdDbObject::desc, OdDbObject::rxInit, OdDbObject::rxUninit);
    add(OdDbCommonDxfFilerImpl::desc, OdDbCommonDxfFilerImpl::rxInit, OdDbCommonDxfFilerImpl::rxUninit);
    add(OdDbAsciiDxfFilerImpl::desc, OdDbAsciiDxfFilerImpl::rxInit, OdDbAsciiDxfFilerImpl::rxUninit);
    add(OdDbBinaryDxfFilerImpl::desc, OdDbBinaryDxfFilerImpl::rxInit, OdDbBinaryDxfFilerImpl::rxUninit);
  }
  void TearDown() override
  {
    for (size_t i = m_count; i-- > 0;) m_uninit[i]();
    m_count = 0;
  }

private:
  typedef OdRxClass* (*DescFunc)();
  typedef void (*InitFunc)();
  void add(DescFunc desc, InitFunc init, InitFunc uninit)
  {
    if (desc()) return;
    init();
    m_uninit[m_count++] = uninit;
  }
  InitFunc m_uninit[16] = {};
  size_t m_count = 0;
};
const ::testing::Environment* const s_env = ::testing::AddGlobalTestEnvironment(new DbClassesEnvironment);
}  // namespace

namespace {
struct TestDatabaseState
{
  std::map<OdUInt64, std::unique_ptr<OdDbStub>> stubs;
  OdResBufPtr object;  // the object every stub holds
  int users = 0;
};
TestDatabaseState s_db;
OdDbDatabase* const s_fakeDatabase = reinterpret_cast<OdDbDatabase*>(&s_db);

OdDbObjectId resolve(OdDbDatabase* database, OdUInt64 handle, bool create)
{
  auto found = s_db.stubs.find(handle);
  if (found != s_db.stubs.end()) return OdDbObjectId(found->second.get());
  if (!create) return OdDbObjectId();
  std::unique_ptr<OdDbStub> stub(new OdDbStub(database, OdDbHandle(handle)));
  stub->setObjectPointer(s_db.object.get());
  OdDbObjectId id(stub.get());
  s_db.stubs[handle] = std::move(stub);
  return id;
}
}  // namespace

TestDatabase::TestDatabase()
{
  if (s_db.users++ == 0) {
    s_db.object = OdResBuf::newRb();
    odDbSetHandleResolver(resolve);
  }
}

TestDatabase::~TestDatabase()
{
  if (--s_db.users == 0) {
    odDbSetHandleResolver(nullptr);
    s_db.stubs.clear();
    s_db.object.release();
  }
}

OdDbDatabase* TestDatabase::database() const { return s_fakeDatabase; }

std::string TestFiling::bytes() const
{
  OdUInt64 position = stream->tell();
  OdUInt64 length = stream->length();
  std::string out(size_t(length), '\0');
  stream->seek(0, kOdSeekFromStart);
  if (length) stream->getBytes(&out[0], OdUInt32(length));
  stream->seek(OdInt64(position), kOdSeekFromStart);
  return out;
}

void TestFiling::rewind() { filer->seek(0, kOdSeekFromStart); }

static TestFiling makeFiling(OdDbDxfFiler* filer, int version, const std::string& bytes)
{
  TestFiling f;
  f.controller = OdDbFilerController::createObject();
  OdMemoryStreamPtr memory = OdMemoryStream::createNew();
  if (!bytes.empty()) {
    memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
    memory->seek(0, kOdSeekFromStart);
  }
  f.stream = OdStreamBufPtr(memory.get());
  f.controller->setStream(f.stream.get());
  f.controller->setDwgVersion(version, 0);
  if (s_db.users) f.controller->setDatabase(s_fakeDatabase);
  f.filer = OdDbDxfFilerPtr(filer);
  f.filer->setController(f.controller.get());
  return f;
}

TestFiling makeAsciiFiling(int version) { return makeFiling(OdDbAsciiDxfFilerImpl::createObject().get(), version, ""); }
TestFiling makeBinaryFiling(int version) { return makeFiling(OdDbBinaryDxfFilerImpl::createObject().get(), version, ""); }

TestFiling asciiReading(const std::string& bytes, int version)
{
  return makeFiling(OdDbAsciiDxfFilerImpl::createObject().get(), version, bytes);
}

TestFiling binaryReading(const std::string& bytes, int version, int codeWidth)
{
  TestFiling f = makeFiling(OdDbBinaryDxfFilerImpl::createObject().get(), version, bytes);
  asBinary(f)->setCodeWidth(codeWidth);
  return f;
}

OdDbAsciiDxfFilerImpl* asAscii(const TestFiling& f) { return static_cast<OdDbAsciiDxfFilerImpl*>(f.filer.get()); }
OdDbBinaryDxfFilerImpl* asBinary(const TestFiling& f) { return static_cast<OdDbBinaryDxfFilerImpl*>(f.filer.get()); }
