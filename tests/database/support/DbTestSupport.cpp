// Helpers of the database tests, and the class registration they share.
#include "tests/database/support/DbTestSupport.h"

#include <gtest/gtest.h>

#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/support/RealDbFixture.h"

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
    odDxfFilersAttach();
  }
  void TearDown() override
  {
    // Runs in reverse so that derived classes are unregistered before their parents. The index
    // drops inside the test, which keeps the unsigned loop right: a count of 3 visits 2, 1, 0, and
    // a count of 0 visits nothing.
    for (size_t i = m_count; i-- > 0;) m_uninit[i]();
    m_count = 0;
  }

private:
  typedef OdRxClass* (*DescFunc)();
  typedef void (*InitFunc)();
  void add(DescFunc desc, InitFunc init, InitFunc uninit)
  {
    // A class that is already registered gets no entry in m_uninit, so TearDown leaves it to
    // whoever registered it.
    if (desc()) return;
    init();
    m_uninit[m_count++] = uninit;
  }
  // Room for sixteen entries, of which SetUp fills at most nine. add does not check the bound, so
  // the array has to grow with the list.
  InitFunc m_uninit[16] = {};
  size_t m_count = 0;
};
// The variable exists for its initializer, which hands the environment to gtest before main runs.
// gtest owns and deletes it.
const ::testing::Environment* const s_env = ::testing::AddGlobalTestEnvironment(new DbClassesEnvironment);

// The newest test database alive; the filings made meanwhile hold its database.
TestDatabase* s_newest = nullptr;
}  // namespace

// Links this object in front of the one that was newest; no database is made yet. With A and then
// B alive, B is newest, and A is again once B is gone. This holds only when they are destroyed in
// reverse order.
TestDatabase::TestDatabase(bool defaults) : m_defaults(defaults), m_previous(s_newest) { s_newest = this; }

TestDatabase::~TestDatabase()
{
  reset();
  s_newest = m_previous;
}

RealDb& TestDatabase::real()
{
  // After reset the next call makes a fresh database, so ids taken from the earlier one must not
  // be used with it.
  if (!m_real) m_real.reset(new RealDb(m_defaults));
  return *m_real;
}

OdDbDatabase* TestDatabase::database() { return real().db(); }

void TestDatabase::reset() { m_real.reset(); }

TestDatabase* TestDatabase::newest() { return s_newest; }

OdDbObjectId TestDatabase::add(OdDbObject* object, const OdDbObjectId& owner) { return real().add(object, owner); }

OdDbObjectId TestDatabase::find(OdUInt64 handle) { return real().stubOf(handle, false); }

OdDbObjectId TestDatabase::addEmpty() { return real().stubOf(OdUInt64(database()->handseed()), true); }

// Handle 0 finds no id and reaches add, where 0 means the next handle, so the object gets a new
// handle.
OdDbObjectId TestDatabase::idOf(OdUInt64 handle)
{
  OdDbObjectId id = real().stubOf(handle, false);
  if (id.isNull()) return real().add(newPlainObject().get(), OdDbObjectId(), handle);
  // The handle has an entry without an object, as addEmpty leaves it. Filling that entry keeps ids
  // already handed out for it valid.
  if (!id.stub()->object()) id.stub()->setObject(newPlainObject().get());
  return id;
}

void TestDatabase::loadObjects()
{
  OdDbDatabaseImpl::getImpl(database())->m_pHandleMap->forEach([](OdDbStub* stub) {
    if (!stub->object()) stub->setObject(newPlainObject().get());
  });
}

OdDbObjectPtr newPlainObject()
{
  return OdDbObjectPtr(new OdObjectWithImpl<OdDbObject, OdDbObjectImpl>(), kOdRxObjAttach);
}

std::string TestFiling::bytes() const
{
  OdUInt64 position = stream->tell();
  OdUInt64 length = stream->length();
  std::string out(size_t(length), '\0');
  stream->seek(0, kOdSeekFromStart);
  if (length) stream->getBytes(&out[0], OdUInt32(length));
  // Puts the position back so that a test can look at the bytes between two writes.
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
    // putBytes leaves the position behind the bytes, where a reader would find nothing.
    memory->seek(0, kOdSeekFromStart);
  }
  f.stream = OdStreamBufPtr(memory.get());
  f.controller->setStream(f.stream.get());
  f.controller->setDwgVersion(version, 0);
  // This call may be the one that creates the database, since TestDatabase makes it on first use.
  if (s_newest) f.controller->setDatabase(s_newest->database());
  // Callers pass a raw pointer from a temporary smart pointer that lives until their full
  // expression ends; the filing takes its own reference here, before that.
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
  // Set here because makeFiling knows only the base filer class, and before the first group is
  // read.
  asBinary(f)->setCodeWidth(codeWidth);
  return f;
}

std::string dxfFieldsFrom(const OdDbObject* object, const char* marker, int version)
{
  TestFiling out = makeAsciiFiling(version);
  object->writeDxfFields(out.filer.get());
  std::string text;
  for (char c : out.bytes())
    if (c != '\r') text += c;
  // The newline behind the marker makes the whole line match: "AcDbLine" does not stop at
  // "AcDbLinetype". Carriage returns had to go first for this to work.
  const size_t at = text.find(std::string("100\n") + marker + "\n");
  return at == std::string::npos ? text : text.substr(at);
}

OdResult readDxfFieldsText(OdDbObject* object, const std::string& text, int version)
{
  // The ending is appended directly, so the text must close its last line itself.
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
  return object->readDxfFields(in.filer.get());
}

// The casts are unchecked: asAscii is for filings of the text makers, asBinary for those of the
// binary ones.
OdDbAsciiDxfFilerImpl* asAscii(const TestFiling& f) { return static_cast<OdDbAsciiDxfFilerImpl*>(f.filer.get()); }
OdDbBinaryDxfFilerImpl* asBinary(const TestFiling& f) { return static_cast<OdDbBinaryDxfFilerImpl*>(f.filer.get()); }
