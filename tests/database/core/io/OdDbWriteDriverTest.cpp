#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "database/containers/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/filers/OdDbFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace
{
std::string g_lastWriter;
OdInt32 g_versionSeen = 0;
bool g_failWrite = false;

// A writer of the test's own: writes its class name and the version it was asked for.
class TestWriter : public OdDbDatabaseFilerController
{
public:
  OdSmartPtr<OdDbFiler> filer;
  OdResult execute() override
  {
    g_lastWriter = std::string(controllerClassName().ansiChars());
    g_versionSeen = database()->currentFormatVersion();
    if (g_failWrite) return eFileWriteError;
    stream()->putBytes("WRITTEN", 7);
    return eOk;
  }
};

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
  void finishLoading() override { ++g_finished; }
};
OdDbDatabaseFilerControllerPtr makeLoader(OdDbFiler* filer)
{
  OdSmartPtr<TestLoader> loader = OdRxObjectImpl<TestLoader>::createObject();
  loader->filer = filer;
  return OdDbDatabaseFilerControllerPtr(loader.get());
}

const char* const kWriters[] = {"OdDwgR12FileWriter", "OdDwgFileWriter",    "OdDwgR18FileWriter",
                                "OdDwgR21FileWriter", "OdDwgR24FileWriter", "OdDbDxfWriter"};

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
    g_failWrite = false;
  }
  void TearDown() override
  {
    for (const char* name : kWriters) odDbRegisterControllerFactory(name, nullptr);
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(database.get()); }
  OdDbDatabasePtr database;
};
}  // namespace

TEST_F(WriteDriverTest, WriterByReleaseAndTheReleaseIsTakenBack)
{
  struct Case { OdInt32 release; const char* writer; OdInt32 maintenance; };
  const Case cases[] = {{16, "OdDwgR12FileWriter", 0}, {19, "OdDwgFileWriter", 0}, {21, "OdDwgFileWriter", 9},
                        {23, "OdDwgFileWriter", 6},    {25, "OdDwgR18FileWriter", 0}, {27, "OdDwgR21FileWriter", 25},
                        {29, "OdDwgR24FileWriter", 6}};
  for (const Case& c : cases) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    odDbWriteStream(database.get(), stream.get(), kDbSaveDwg, c.release, false, 16);
    EXPECT_EQ(c.writer, g_lastWriter) << c.release;
    EXPECT_EQ(c.release, g_versionSeen);
    OdInt32 maintenance = -1;
    EXPECT_EQ(c.release, database->lastSavedAsVersion(&maintenance));
    EXPECT_EQ(c.maintenance, maintenance);
    EXPECT_EQ(29, database->currentFormatVersion());
  }
  for (OdInt32 bad : {22, 24, 17, 28, 15, 30}) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    EXPECT_EQ(eInvalidFileVersion, codeOf([&] { odDbWriteStream(database.get(), stream.get(), kDbSaveDwg, bad, false, 16); }))
        << bad;
    EXPECT_EQ(0u, stream->length());
    EXPECT_EQ(29, database->currentFormatVersion());
  }
}

TEST_F(WriteDriverTest, BinaryDxfStartsWithTheSentinelAndReadsAsBinary)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  odDbWriteStream(database.get(), stream.get(), kDbSaveBinaryDxf, 23, false, 16);
  EXPECT_EQ("OdDbDxfWriter", g_lastWriter);
  ASSERT_EQ(29u, stream->length());
  std::string bytes(29, '\0');
  stream->rewind();
  stream->getBytes(&bytes[0], 29);
  EXPECT_EQ(std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(1, '\0') + "WRITTEN", bytes);
  EXPECT_EQ(kDbFileBinaryDxf, odDbProbeStream(stream.get()).format);
}

TEST_F(WriteDriverTest, BadRequestsWriteNothing)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbWriteStream(database.get(), nullptr, kDbSaveDwg, 23, false, 16); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbWriteStream(database.get(), stream.get(), 3, 23, false, 16); }));
  impl()->m_transactionCounter = 1;
  EXPECT_EQ(eTransactionIsActive, codeOf([&] { odDbWriteStream(database.get(), stream.get(), kDbSaveDwg, 23, false, 16); }));
  EXPECT_EQ(0, impl()->m_transactionCounter);  // the open transaction is aborted
  g_failWrite = true;
  EXPECT_EQ(eFileWriteError, codeOf([&] { odDbWriteStream(database.get(), stream.get(), kDbSaveDwg, 23, false, 16); }));
  EXPECT_EQ(0, database->lastSavedAsVersion());
  EXPECT_EQ(29, database->currentFormatVersion());
  // After a failed save the database saves again.
  g_failWrite = false;
  odDbWriteStream(database.get(), stream.get(), kDbSaveDxf, 23, false, 16);
  EXPECT_EQ(23, database->lastSavedAsVersion());
  EXPECT_EQ(7u, stream->length());
  // Without a writer the save is not supported.
  odDbRegisterControllerFactory("OdDwgFileWriter", nullptr);
  EXPECT_EQ(eUnsupportedMethod, codeOf([&] { odDbWriteStream(database.get(), stream.get(), kDbSaveDwg, 23, false, 16); }));
}

TEST_F(WriteDriverTest, ReadingAttachesFinishesAndReleasesTheLoader)
{
  const char* loaders[] = {"OdDwgFileLoader", "OdDbDxfLoader", "OdDwgR12Loader"};
  for (const char* name : loaders) odDbRegisterControllerFactory(name, makeLoader);
  struct Case { std::string start; OdInt32 fileType; };
  const Case cases[] = {{"AC1015" + std::string(30, ' '), 0}, {"  0\r\nSECTION" + std::string(30, ' '), 1},
                        {"AC1009" + std::string(30, ' '), 0}};
  for (const Case& c : cases) {
    OdDbDatabasePtr db = coreNewDatabase();
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(c.start.data(), static_cast<OdUInt32>(c.start.size()));
    stream->rewind();
    g_finished = 0;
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
      odDbWriteStream(db.get(), out.get(), kDbSaveDwg, 23, false, 16);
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
  impl()->m_namedObjectsDictionaryId = database->addObject(root.get());
  // A scale list of its own, so that the end of the read makes none.
  OdSmartPtr<OdDbDictionary> scales = OdDbDictionary::createObject();
  root->setAt(OdString(u"ACAD_SCALELIST"), scales.get());
  scales->setAt(OdString(u"1:1"), OdDbDictionary::createObject().get());
  OdSmartPtr<OdDbDictionary> recompose = OdDbDictionary::createObject();
  root->setAt(OdString(u"ACDB_RECOMPOSE_DATA"), recompose.get());
  OdSmartPtr<OdDbDictionary> kept = OdDbDictionary::createObject();
  root->setAt(OdString(u"ACAD_GROUP"), kept.get());
  ASSERT_FALSE(root->getAt(OdString(u"ACDB_RECOMPOSE_DATA")).isNull());

  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  std::string text = "  0\nSECTION\n" + std::string(30, ' ');
  stream->putBytes(text.data(), static_cast<OdUInt32>(text.size()));
  stream->rewind();
  root.release();  // closed, as a loaded drawing's dictionary is
  odDbReadStream(database.get(), stream.get(), false, nullptr, OdString(), false);
  OdDbObjectPtr reopened = impl()->m_namedObjectsDictionaryId.openObject(OdDbObject::kForRead);
  root = dynamic_cast<OdDbDictionary*>(reopened.get());
  ASSERT_FALSE(root.isNull());
  EXPECT_TRUE(root->getAt(OdString(u"ACDB_RECOMPOSE_DATA")).isNull());
  EXPECT_FALSE(root->getAt(OdString(u"ACAD_GROUP")).isNull());
  odDbRegisterControllerFactory("OdDbDxfLoader", nullptr);
}
