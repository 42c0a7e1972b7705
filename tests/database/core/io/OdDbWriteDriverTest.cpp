/*
 * Runs odDbWriteStream and odDbReadStream with small writers, loaders and conversion functions
 * that mostly record what reached them, so the tests check the drivers' choices, order and cleanup
 * rather than drawing content. The records travel through globals, which have to be reset between
 * cases. Factories and conversion hooks are shared by the whole program, so the fixtures hold a
 * DriverHooks member that saves them before SetUp and puts them back after TearDown. The later
 * fixtures add a log of conversions and a listener for the save and open notices.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/filing/OdDbFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/database/core/database/CoreModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbWriteDriverTestFile {

namespace
{
// Written by TestWriter::execute(). A save refused before its writer runs leaves the first two at
// their earlier values.
std::string g_lastWriter;
OdInt32 g_versionSeen = 0;
// Makes the next writers fail. A test that sets it clears it again before it expects a save to
// succeed.
bool g_failWrite = false;

// A writer of the test's own: writes its class name and the version it was asked for.
class TestWriter : public OdDbDatabaseFilerController
{
public:
  OdSmartPtr<OdDbFiler> filer;
  // Name and version are recorded before the failure switch is looked at, so a failing save is
  // recorded too. The version has to be taken here, during the save, because the driver puts the
  // old one back afterwards.
  OdResult execute() override
  {
    g_lastWriter = std::string(controllerClassName().ansiChars());
    g_versionSeen = database()->currentFormatVersion();
    // Returned, not thrown: odDbWriteStream turns the code into an OdError, which the tests catch.
    if (g_failWrite) return eFileWriteError;
    stream()->putBytes("WRITTEN", 7);
    return eOk;
  }
};

// One factory serves all the writer names. It receives only the filer, so the class name that
// execute() reads is not set here.
OdDbDatabaseFilerControllerPtr makeWriter(OdDbFiler* filer)
{
  OdSmartPtr<TestWriter> writer = OdRxObjectImpl<TestWriter>::createObject();
  writer->filer = filer;
  return OdDbDatabaseFilerControllerPtr(writer.get());
}

// A loader that reads nothing and records that it was finished.
int g_finished = 0;
class TestLoader : public OdDbDatabaseFilerController
{
public:
  OdSmartPtr<OdDbFiler> filer;
  bool isDwg() const override { return filer.isNull(); }
  // Counts the call and does nothing else, so a test can tell a loader that was finished from one
  // that is still held by the database.
  void finishLoading() override { ++g_finished; }
};
OdDbDatabaseFilerControllerPtr makeLoader(OdDbFiler* filer)
{
  OdSmartPtr<TestLoader> loader = OdRxObjectImpl<TestLoader>::createObject();
  loader->filer = filer;
  return OdDbDatabaseFilerControllerPtr(loader.get());
}

// DriverHooks saves and restores by position in this list and the next, so a name added here is
// covered without further change. A factory registered under a name in neither list would not be
// put back.
const char* const kWriters[] = {"OdDwgR12FileWriter", "OdDwgFileWriter",    "OdDwgR18FileWriter",
                                "OdDwgR21FileWriter", "OdDwgR24FileWriter", "OdDbDxfWriter"};

const char* const kLoaders[] = {"OdDwgFileLoader", "OdDwgR18FileLoader", "OdDbDxfLoader", "OdDwgR12Loader"};

// The drivers' hooks as a fixture found them, put back when it ends: the test's own writers,
// loaders and conversions must not stay installed, nor leave the rest of the program without
// the ones installed before.
class DriverHooks
{
public:
  // The factories go into one vector, writers first and loaders after them. A name without a
  // factory stores null, and registering that null later restores the same state.
  DriverHooks() : m_conversions(odDbFormatConversions()), m_blockTableUpdate(odDbBlockTableUpdate())
  {
    for (const char* name : kWriters) m_factories.push_back(odDbControllerFactory(name));
    for (const char* name : kLoaders) m_factories.push_back(odDbControllerFactory(name));
  }
  ~DriverHooks()
  {
    odDbSetFormatConversions(&m_conversions);
    odDbSetBlockTableUpdate(m_blockTableUpdate);
    // One index runs through both loops, so they must visit the names in the constructor's order;
    // swapping them would put loader factories under writer names.
    size_t i = 0;
    for (const char* name : kWriters) odDbRegisterControllerFactory(name, m_factories[i++]);
    for (const char* name : kLoaders) odDbRegisterControllerFactory(name, m_factories[i++]);
  }

private:
  OdDbFormatConversions m_conversions;
  OdDbBlockTableUpdate m_blockTableUpdate;
  std::vector<OdDbControllerFactory> m_factories;
};

// Returns 0 when the action raises nothing, so an expected error code also fails the check if the
// call simply succeeds.
int codeOf(const std::function<void()>& action)
{
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return 0;
}

class WriteDriverTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    database = coreNewDatabase();
    for (const char* name : kWriters) odDbRegisterControllerFactory(name, makeWriter);
    // A global outlives the test that set it, so a test that ended early could otherwise leave the
    // writers failing here.
    g_failWrite = false;
  }
  void TearDown() override
  {
    for (const char* name : kWriters) odDbRegisterControllerFactory(name, nullptr);
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(database.get()); }
  // Built before SetUp installs the test's writers and destroyed after TearDown has set them to
  // null, so those nulls do not outlast the fixture. Being declared before database, it is also
  // destroyed after it.
  DriverHooks hooks;
  OdDbDatabasePtr database;
};
}  // namespace

TEST_F(WriteDriverTest, WriterByReleaseAndTheReleaseIsTakenBack)
{
  // The release picks the writer: 19, 21 and 23 share OdDwgFileWriter, the others listed have one
  // each. The maintenance number depends on the release, not on the writer, as 0, 9 and 6 for
  // those three show.
  struct Case { OdInt32 release; const char* writer; OdInt32 maintenance; };
  const Case cases[] = {{16, "OdDwgR12FileWriter", 0}, {19, "OdDwgFileWriter", 0}, {21, "OdDwgFileWriter", 9},
                        {23, "OdDwgFileWriter", 6},    {25, "OdDwgR18FileWriter", 0}, {27, "OdDwgR21FileWriter", 25},
                        {29, "OdDwgR24FileWriter", 6}};
  for (const Case& c : cases) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, c.release, false, 16});
    EXPECT_EQ(c.writer, g_lastWriter) << c.release;
    EXPECT_EQ(c.release, g_versionSeen);
    // Starts at -1 because 0 is a valid answer in this table; a call that left the variable alone
    // would otherwise pass for release 16.
    OdInt32 maintenance = -1;
    EXPECT_EQ(c.release, database->lastSavedAsVersion(&maintenance));
    EXPECT_EQ(c.maintenance, maintenance);
    // The version was c.release while the writer ran and is 29 again once the save returns.
    EXPECT_EQ(29, database->currentFormatVersion());
  }
  // 17, 22, 24 and 28 lie between accepted releases, 15 and 30 just outside them. A range check
  // from 16 to 29 would therefore not be enough.
  for (OdInt32 bad : {22, 24, 17, 28, 15, 30}) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    EXPECT_EQ(eInvalidFileVersion, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, bad, false, 16}); }))
        << bad;
    EXPECT_EQ(0u, stream->length());
    EXPECT_EQ(29, database->currentFormatVersion());
  }
}

TEST_F(WriteDriverTest, BinaryDxfStartsWithTheSentinelAndReadsAsBinary)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  odDbWriteStream(database.get(), stream.get(), {kDbSaveBinaryDxf, 23, false, 16});
  EXPECT_EQ("OdDbDxfWriter", g_lastWriter);
  // 22 bytes of sentinel and the 7 of WRITTEN make 29. The check stops the test on another length,
  // since the read below asks for exactly 29 bytes.
  ASSERT_EQ(29u, stream->length());
  std::string bytes(29, '\0');
  stream->rewind();
  stream->getBytes(&bytes[0], 29);
  EXPECT_EQ(std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(1, '\0') + "WRITTEN", bytes);
  // The read above left the stream at its end, so this also shows that the probe looks at the
  // start whatever the position.
  EXPECT_EQ(kDbFileBinaryDxf, odDbProbeStream(stream.get()).format);
}

TEST_F(WriteDriverTest, BadRequestsWriteNothing)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbWriteStream(database.get(), nullptr, {kDbSaveDwg, 23, false, 16}); }));
  // 3 is not an accepted save type, and it is refused even though the stream and the release are
  // good.
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {3, 23, false, 16}); }));
  // Sets the counter directly to stand for an open transaction, without starting one.
  impl()->m_transactionCounter = 1;
  EXPECT_EQ(eTransactionIsActive, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, 23, false, 16}); }));
  EXPECT_EQ(0, impl()->m_transactionCounter);  // the open transaction is aborted
  g_failWrite = true;
  EXPECT_EQ(eFileWriteError, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, 23, false, 16}); }));
  // Still 0 after four failed calls: the saved version is recorded only for a save that succeeds.
  EXPECT_EQ(0, database->lastSavedAsVersion());
  EXPECT_EQ(29, database->currentFormatVersion());
  // After a failed save the database saves again.
  g_failWrite = false;
  odDbWriteStream(database.get(), stream.get(), {kDbSaveDxf, 23, false, 16});
  EXPECT_EQ(23, database->lastSavedAsVersion());
  // The same stream went through the failed calls, so 7 bytes mean they left nothing in it. Text
  // DXF also gets no sentinel, unlike binary DXF.
  EXPECT_EQ(7u, stream->length());
  // Without a writer the save is not supported.
  odDbRegisterControllerFactory("OdDwgFileWriter", nullptr);
  EXPECT_EQ(eUnsupportedMethod, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, 23, false, 16}); }));
}

TEST_F(WriteDriverTest, ReadingAttachesFinishesAndReleasesTheLoader)
{
  const char* loaders[] = {"OdDwgFileLoader", "OdDbDxfLoader", "OdDwgR12Loader"};
  for (const char* name : loaders) odDbRegisterControllerFactory(name, makeLoader);
  // fileType is the value expected in m_originalFileType: 0 for the two DWG starts, 1 for DXF.
  struct Case { std::string start; OdInt32 fileType; };
  const Case cases[] = {{"AC1015" + std::string(30, ' '), 0}, {"  0\r\nSECTION" + std::string(30, ' '), 1},
                        {"AC1009" + std::string(30, ' '), 0}};
  for (const Case& c : cases) {
    OdDbDatabasePtr db = coreNewDatabase();
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(c.start.data(), static_cast<OdUInt32>(c.start.size()));
    stream->rewind();
    // Reset for each case, because the counts below are for one database.
    g_finished = 0;
    // The third argument allows a partial load, and the loader decides what comes of it: the
    // AC1015 one stays attached, the DXF one is finished within this call.
    odDbReadStream(db.get(), stream.get(), true, nullptr, OdString(), false);
    OdDbDatabaseImpl* readImpl = OdDbDatabaseImpl::getImpl(db.get());
    EXPECT_EQ(c.fileType, readImpl->m_originalFileType);
    EXPECT_EQ(29, db->currentFormatVersion());
    if (c.fileType == 1) {
      // DXF loads fully even when a partial load is allowed.
      EXPECT_EQ(1, g_finished);
      EXPECT_TRUE(readImpl->m_pFileController.isNull());
    } else if (c.start.compare(0, 6, "AC1015") == 0) {
      // A partial DWG load keeps its loader until the database is written.
      EXPECT_EQ(0, g_finished);
      EXPECT_FALSE(readImpl->m_pFileController.isNull());
      OdMemoryStreamPtr out = OdMemoryStream::createNew();
      // The save must finish the held loader first, so that what was not yet loaded is not lost
      // from the output. The count goes from 0 to 1 and the database lets go of the loader.
      odDbWriteStream(db.get(), out.get(), {kDbSaveDwg, 23, false, 16});
      EXPECT_EQ(1, g_finished);
      EXPECT_TRUE(readImpl->m_pFileController.isNull());
    }
  }
  for (const char* name : loaders) odDbRegisterControllerFactory(name, nullptr);
}

TEST_F(WriteDriverTest, ReadingRemovesRecomposeData)
{
  odDbRegisterControllerFactory("OdDbDxfLoader", makeLoader);
  OdSmartPtr<OdDbDictionary> root = OdDbDictionary::createObject();
  // Makes root the database's named objects dictionary; the read looks there for the entry to
  // remove.
  impl()->m_namedObjectsDictionaryId = database->addObject(root.get());
  // A scale list of its own, so that the end of the read makes none.
  OdSmartPtr<OdDbDictionary> scales = OdDbDictionary::createObject();
  root->setAt(OdString(u"ACAD_SCALELIST"), scales.get());
  scales->setAt(OdString(u"1:1"), OdDbDictionary::createObject().get());
  OdSmartPtr<OdDbDictionary> recompose = OdDbDictionary::createObject();
  root->setAt(OdString(u"ACDB_RECOMPOSE_DATA"), recompose.get());
  // Taken while the pointer is still set; after the release the id is the one way left to ask
  // about the object.
  const OdDbObjectId recomposeId = recompose->objectId();
  recompose.release();
  OdSmartPtr<OdDbDictionary> kept = OdDbDictionary::createObject();
  root->setAt(OdString(u"ACAD_GROUP"), kept.get());
  // Without this check the test could pass because the entry had never been stored.
  ASSERT_FALSE(root->getAt(OdString(u"ACDB_RECOMPOSE_DATA")).isNull());

  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  std::string text = "  0\nSECTION\n" + std::string(30, ' ');
  stream->putBytes(text.data(), static_cast<OdUInt32>(text.size()));
  stream->rewind();
  root.release();  // closed, as a loaded drawing's dictionary is
  odDbReadStream(database.get(), stream.get(), false, nullptr, OdString(), false);
  OdDbObjectPtr reopened = impl()->m_namedObjectsDictionaryId.openObject(OdDbObject::kForRead);
  // The cast gives null if the object did not open or is of another type, and the next check stops
  // the test before root is used.
  root = dynamic_cast<OdDbDictionary*>(reopened.get());
  ASSERT_FALSE(root.isNull());
  EXPECT_TRUE(root->getAt(OdString(u"ACDB_RECOMPOSE_DATA")).isNull());
  // The list itself goes too, not only its entry.
  EXPECT_TRUE(recomposeId.isErased());
  // The neighbouring entry survives, so the read removes the one entry and does not empty the
  // dictionary.
  EXPECT_FALSE(root->getAt(OdString(u"ACAD_GROUP")).isNull());
  odDbRegisterControllerFactory("OdDbDxfLoader", nullptr);
}

namespace
{
// The hooks append to one string, so a comparison covers which of them ran, in what order and with
// which arguments. Each entry ends in a blank, which the expected strings must have too.
std::string g_conversions;
void logR14(OdDbDatabase*) { g_conversions += "R14 "; }
void logR2000(OdDbDatabase*, int mode) { g_conversions += "R2000/" + std::to_string(mode) + " "; }
void log2004(OdDbDatabase*) { g_conversions += "2004 "; }
void logBefore2007(OdDbDatabase*) { g_conversions += "pre2007 "; }
// Logs release, kind and direction: "to29/0/1 " is a DWG being read to release 29, "to23/0/0 " a
// DWG being saved as 23. Kind 1 is text DXF and 2 binary DXF.
void logToVersion(OdDbDatabase* db, OdInt32 release, int kind, int direction)
{
  g_conversions += "to" + std::to_string(release) + "/" + std::to_string(kind) + "/" + std::to_string(direction) + " ";
  // Changes the database's release as part of the conversion, which lets the save test check that
  // the driver brings it back to 29.
  OdDbDatabaseImpl::getImpl(db)->m_currentVersion = release;
}
void logPrepare(OdDbDatabase*) { g_conversions += "prepare "; }
void logBlockUpdate(OdDbDatabase*, bool fromNewDwg) { g_conversions += fromNewDwg ? "blocks/1 " : "blocks/0 "; }

class ConversionsTest : public WriteDriverTest
{
protected:
  void SetUp() override
  {
    // The base goes first because it makes the database and installs the writers; the loaders and
    // conversions are then added on top.
    WriteDriverTest::SetUp();
    const OdDbFormatConversions table = {logR14, logR2000, log2004, logBefore2007, logToVersion, logPrepare, nullptr};
    odDbSetFormatConversions(&table);
    odDbSetBlockTableUpdate(logBlockUpdate);
    for (const char* name : kLoaders) odDbRegisterControllerFactory(name, makeLoader);
    // Comes last, so that nothing logged by an earlier test or during the set-up remains.
    g_conversions.clear();
  }
  void TearDown() override
  {
    // These nulls are temporary: the DriverHooks member of the base fixture puts the earlier hooks
    // back when the fixture is destroyed.
    odDbSetFormatConversions(nullptr);
    odDbSetBlockTableUpdate(nullptr);
    for (const char* name : kLoaders) odDbRegisterControllerFactory(name, nullptr);
    WriteDriverTest::TearDown();
  }
  // Reads a new database from the given start and returns the hooks' log for that one read. Thirty
  // blanks make even a six-character start 36 bytes long, enough for the probe.
  static std::string read(const std::string& start)
  {
    g_conversions.clear();
    OdDbDatabasePtr db = coreNewDatabase();
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    const std::string bytes = start + std::string(30, ' ');
    stream->putBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
    stream->rewind();
    odDbReadStream(db.get(), stream.get(), false, nullptr, OdString(), false);
    EXPECT_EQ(29, db->currentFormatVersion()) << start;
    return g_conversions;
  }
};
}  // namespace

// What each release lacks is converted after reading; drawings not read by a DWG file loader
// are brought to the in-memory release; the block records are updated after a full load.
namespace
{
// These two do nothing when called; the test below compares their addresses to see whether the
// hooks were put back.
void markerBlockUpdate(OdDbDatabase*, bool) {}
void markerToVersion(OdDbDatabase*, OdInt32, int, int) {}
}  // namespace

// A fixture that installs hooks of its own puts back the ones it found (it set them to null,
// so the rest of the program ran without the loaders' block-table update).
TEST(WriteDriverHooks, AFixtureLeavesTheHooksItFound)
{
  // Deriving from the fixture gives access to its protected SetUp and TearDown. TestBody is pure
  // virtual in the base and needs a body before a Scope can be made.
  struct Scope : ConversionsTest
  {
    void TestBody() override {}
    void run()
    {
      SetUp();
      TearDown();
    }
  };
  const DriverHooks outer;  // the program's own, put back at the end
  // Starts from a copy of the present table and changes one entry, so the other conversions keep
  // their values.
  OdDbFormatConversions marked = odDbFormatConversions();
  marked.toVersion = markerToVersion;
  odDbSetFormatConversions(&marked);
  odDbSetBlockTableUpdate(markerBlockUpdate);
  // The factories are crossed on purpose: a writer's under a loader name and a loader's under a
  // writer name. The fixture installs them the other way round, so leftovers of its own could not
  // be mistaken for the restored ones.
  odDbRegisterControllerFactory("OdDbDxfLoader", makeWriter);
  odDbRegisterControllerFactory("OdDwgR12FileWriter", makeLoader);
  // The temporary saves the marked hooks when it is built and restores them when it is destroyed
  // at the end of this statement, so the checks below see the state after the whole life of the
  // fixture.
  Scope().run();
  EXPECT_EQ(&markerBlockUpdate, odDbBlockTableUpdate());
  EXPECT_EQ(&markerToVersion, odDbFormatConversions().toVersion);
  EXPECT_EQ(&makeWriter, odDbControllerFactory("OdDbDxfLoader"));
  EXPECT_EQ(&makeLoader, odDbControllerFactory("OdDwgR12FileWriter"));
}

TEST_F(ConversionsTest, ReadingConvertsByRelease)
{
  // Release 23 skips the R14 and 2004 steps, and release 25 below skips R2000 but needs 2004.
  // Neither calls the conversion to 29; the R12 file goes through it last, after its blocks are
  // updated.
  EXPECT_EQ("R2000/0 pre2007 blocks/1 ", read("AC1015"));
  EXPECT_EQ("2004 pre2007 blocks/1 ", read("AC1018"));
  EXPECT_EQ("R14 R2000/0 pre2007 blocks/0 to29/0/1 ", read("AC1009"));
  // The DXF loader keeps the controller's release (2010) here: the 2004 conversion runs first.
  EXPECT_EQ("blocks/0 2004 to29/1/1 ", read("  0\nSECTION\n"));
}

// Saving converts to the written release (and prepares releases above 2000); the current
// format version is as before afterwards, also when the conversion fails.
TEST_F(ConversionsTest, SavingConvertsToTheWrittenRelease)
{
  // The expected log shows the limit for the prepare step: 21 and 23 do without it, 25 and 29 have
  // it after the conversion.
  struct Case { int saveType; OdInt32 release; const char* log; };
  const Case cases[] = {{kDbSaveDwg, 23, "to23/0/0 "}, {kDbSaveDwg, 25, "to25/0/0 prepare "},
                        {kDbSaveDxf, 21, "to21/1/0 "}, {kDbSaveBinaryDxf, 29, "to29/2/0 prepare "}};
  for (const Case& c : cases) {
    g_conversions.clear();
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    odDbWriteStream(database.get(), stream.get(), {c.saveType, c.release, false, 16});
    EXPECT_EQ(c.log, g_conversions) << c.release;
    EXPECT_EQ(c.release, g_versionSeen);
    EXPECT_EQ(29, database->currentFormatVersion());
  }
  const OdDbFormatConversions failing = {nullptr, nullptr, nullptr, nullptr,
                                         [](OdDbDatabase* db, OdInt32, int, int) {
                                           // Changes the release before throwing, so the check for
                                           // 29 below passes only if the driver restores it on the
                                           // error path as well.
                                           OdDbDatabaseImpl::getImpl(db)->m_currentVersion = 16;
                                           throw OdError(eNotImplementedYet);
                                         },
                                         nullptr, nullptr};
  odDbSetFormatConversions(&failing);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, 23, false, 16}); }));
  // The conversion runs before the writer, so its failure leaves the stream empty.
  EXPECT_EQ(0u, stream->length());
  EXPECT_EQ(29, database->currentFormatVersion());
}

// A DXF drawing read with audit information is audited once it is converted, after the
// message that the database was recovered.
TEST_F(ConversionsTest, RecoveredDxfIsAudited)
{
  // Joins the messages into one string with a bar after each, so that their order can be checked
  // by position.
  struct Lines : OdDbAuditInfo
  {
    void printInfo(const OdString& text) override { lines += std::string(text.ansiChars()) + "|"; }
    std::string lines;
  } audit;
  OdDbDatabasePtr db = coreNewDatabase();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  const std::string bytes = "  0\nSECTION\n" + std::string(30, ' ');
  stream->putBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  stream->rewind();
  odDbReadStream(db.get(), stream.get(), false, &audit, OdString(), false);
  EXPECT_EQ(0u, audit.lines.find("Audit recovered Database.|")) << audit.lines;
  // The first message has 25 characters and its bar stands at index 25, so the next text begins at
  // 26. A bar found from 27 on therefore closes a later message that is not empty.
  EXPECT_NE(std::string::npos, audit.lines.find("|", 27)) << "the audit pass prints its counts: " << audit.lines;
}

namespace
{
// Records the save notices it hears.
class SaveListener : public OdRxEventReactor
{
public:
  void beginSave(OdDbDatabase*, const OdString&) override { log += "begin;"; }
  void saveComplete(OdDbDatabase*, const OdString&) override { log += "complete;"; }
  void abortSave(OdDbDatabase*) override { log += "abort;"; }
  void partialOpenNotice(OdDbDatabase*) override { log += "partial;"; }
  void initialDwgFileOpenComplete(OdDbDatabase*) override { log += "read;"; }
  std::string log;
};
}  // namespace

// The save notices need the running kit and its event service.
class SaveNoticeTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or skip in the base does not by itself leave this function. Returning here
    // keeps m_started false, so TearDown will not stop a service that this fixture never started.
    if (HasFatalFailure() || IsSkipped()) return;
    // Remembers whether the event service was missing, so TearDown stops it only when this fixture
    // started it and leaves one that was already running.
    m_started = odRxEvent().isNull();
    if (m_started) odRxEventInit();
    for (const char* name : kWriters) odDbRegisterControllerFactory(name, makeWriter);
    g_failWrite = false;
  }
  void TearDown() override
  {
    for (const char* name : kWriters) odDbRegisterControllerFactory(name, nullptr);
    // The event service goes down before the base fixture's own TearDown, the reverse of the order
    // in SetUp.
    if (m_started) odRxEventUninit();
    CoreModuleTest::TearDown();
  }
  DriverHooks m_hooks;
  bool m_started = false;
};

TEST_F(SaveNoticeTest, SaveNoticesBracketEverySaveThatStarts)
{
  OdDbDatabasePtr database = coreNewDatabase();
  OdRxEventPtr service = odRxEvent();
  ASSERT_FALSE(service.isNull());
  // Lives on the stack, while the service keeps knowing it until removeReactor; it must be removed
  // before this function ends.
  OdStaticRxObject<SaveListener> listener;
  service->addReactor(&listener);

  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, 23, false, 16});
  EXPECT_EQ("begin;complete;", listener.log);

  listener.log.clear();
  // The writer fails after the save has begun, so the listener must hear abort in place of
  // complete.
  g_failWrite = true;
  EXPECT_EQ(eFileWriteError, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {kDbSaveDwg, 23, false, 16}); }));
  EXPECT_EQ("begin;abort;", listener.log);
  g_failWrite = false;

  // A refused save type is aborted too; a null stream is refused before the save begins.
  listener.log.clear();
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbWriteStream(database.get(), stream.get(), {3, 23, false, 16}); }));
  EXPECT_EQ("begin;abort;", listener.log);
  listener.log.clear();
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbWriteStream(database.get(), nullptr, {kDbSaveDwg, 23, false, 16}); }));
  // Nothing at all is heard: a begin without its complete or abort would leave listeners waiting
  // for the end of a save.
  EXPECT_EQ("", listener.log);

  service->removeReactor(&listener);
}

TEST_F(SaveNoticeTest, ReadingTellsOfAPartialOpenAndOfTheEndOfTheRead)
{
  const char* loaders[] = {"OdDwgFileLoader", "OdDbDxfLoader"};
  for (const char* name : loaders) odDbRegisterControllerFactory(name, makeLoader);
  OdStaticRxObject<SaveListener> listener;
  odRxEvent()->addReactor(&listener);
  // heard is the full log for one read, so it fixes both the notices and their order.
  struct Case { std::string start; const char* heard; };
  // DXF cannot load partially, so only the end of the read is told.
  const Case cases[] = {{"AC1015" + std::string(30, ' '), "partial;read;"},
                        {"  0\r\nSECTION" + std::string(30, ' '), "read;"}};
  for (const Case& c : cases) {
    listener.log.clear();
    OdDbDatabasePtr db = coreNewDatabase();
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(c.start.data(), static_cast<OdUInt32>(c.start.size()));
    stream->rewind();
    // Partial loading is allowed in both cases. The AC1015 read announces the partial open first
    // and the end of the read second.
    odDbReadStream(db.get(), stream.get(), true, nullptr, OdString(), false);
    EXPECT_EQ(c.heard, listener.log) << c.start;
  }
  // Has to come before the listener goes out of scope, or the service would be left with a pointer
  // to a dead object.
  odRxEvent()->removeReactor(&listener);
  for (const char* name : loaders) odDbRegisterControllerFactory(name, nullptr);
}

}  // namespace odDbWriteDriverTestFile
}  // namespace
