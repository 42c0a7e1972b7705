// Tests of the host's system services: file streams, file queries and message texts.
#include "frontend/ExSystemServices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "runtime/OdCodePage.h"
#include "runtime/OdError_FileException.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// The two bits combine with | for a stream that does both. kRead has the top bit set, hence the
// explicit cast where FileQueries passes it as an int.
const OdUInt32 kRead = 0x80000000u;
const OdUInt32 kWrite = 0x40000000u;

// Turns the outcome of an action into a code that a test can compare; eOk means it returned
// without raising. Only OdError is caught, so an exception of another kind still fails the test.
template <class F>
OdResult codeOf(F action)
{
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// Gives each test an empty folder of its own and fresh services, so no test sees files another one
// left.
class ExSystemServicesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/exsysXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_dir = pattern;
  }
  void TearDown() override
  {
    std::string command = "rm -rf '" + m_dir + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
  }
  OdString path(const char* name) const { return OdString((m_dir + "/" + name).c_str(), kCpAnsi1252); }

  std::string m_dir;
  OdStaticRxObject<ExSystemServices> m_services;
};

TEST_F(ExSystemServicesTest, WrittenFileReadsBack)
{
  // The i / 256 term makes neighbouring blocks of 256 bytes differ, which i * 13 alone would not:
  // byte 0 is 0 and byte 256 is 1. A block read from the wrong place therefore shows.
  std::vector<OdUInt8> data(200000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = OdUInt8(i * 13 + i / 256);
  {
    // The block ends the stream's life, so the length query and the second open below meet a
    // closed file. The four writes add up to 100 + 900 + 150000 + 49000 = 200000 bytes.
    OdStreamBufPtr out = m_services.openFileStream(path("a.dwg"), kWrite, 0x40, 2);
    out->putBytes(data.data(), 100);
    for (size_t i = 100; i < 1000; ++i) out->putByte(data[i]);
    out->putBytes(data.data() + 1000, 150000);  // larger than the write buffer
    out->putBytes(data.data() + 151000, 49000);
    // Patch bytes written earlier, as writers do with section sizes.
    out->seek(10, kOdSeekFromStart);
    out->putBytes("\x01\x02", 2);
    data[10] = 1;
    data[11] = 2;
    // The position is 12 after the patch, so the length has to come from the end of the data, not
    // from where the stream stands.
    EXPECT_EQ(200000u, out->length());
    EXPECT_EQ(0x40u, out->getShareMode());
    EXPECT_EQ(path("a.dwg"), out->fileName());
  }
  EXPECT_EQ(200000, m_services.fileLength(path("a.dwg")));
  OdStreamBufPtr in = m_services.openFileStream(path("a.dwg"), kRead, 0x40, 3);
  EXPECT_EQ(200000u, in->length());
  std::vector<OdUInt8> back(data.size());
  // Single bytes and blocks must join without a gap: 5000 + 100000 + 95000 reaches exactly the
  // end, which isEof then confirms.
  for (size_t i = 0; i < 5000; ++i) back[i] = in->getByte();
  in->getBytes(back.data() + 5000, 100000);
  in->getBytes(back.data() + 105000, 95000);
  EXPECT_EQ(data, back);
  EXPECT_TRUE(in->isEof());
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { in->getByte(); }));
  // Six back from 200000 is index 199994. One past the end is refused below.
  in->seek(-6, kOdSeekFromEnd);
  EXPECT_EQ(data[199994], in->getByte());
  EXPECT_EQ(eUnexpectedEndOfFile, codeOf([&] { in->seek(1, kOdSeekFromEnd); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { in->putByte(0); }));
  // The stream copies into a memory stream through the interface defaults.
  OdMemoryStreamPtr copy = OdMemoryStream::createNew();
  // The two numbers are a start and an end offset, not a start and a count: 300 - 100 gives the
  // 200 bytes.
  in->copyDataTo(copy.get(), 100, 300);
  EXPECT_EQ(200u, copy->length());
}

TEST_F(ExSystemServicesTest, ReadWriteStreamSeesItsOwnWrites)
{
  // The folder is new, so this open has to create the file.
  OdStreamBufPtr s = m_services.openFileStream(path("rw.bin"), kRead | kWrite, 0x40, 4);
  s->putBytes("0123456789", 10);
  s->seek(2, kOdSeekFromStart);
  char back[4];
  s->getBytes(back, 4);
  EXPECT_EQ("2345", std::string(back, 4));
  s->seek(3, kOdSeekFromStart);
  // This write follows a read on the same stream and must land at offset 3, where the seek put it,
  // not where the read stopped.
  s->putByte('X');
  s->seek(0, kOdSeekFromStart);
  s->getBytes(back, 4);
  EXPECT_EQ("012X", std::string(back, 4));
  s->seek(5, kOdSeekFromStart);
  // Truncation cuts at the current position, so 5 of the 10 bytes stay.
  s->truncate();
  EXPECT_EQ(5u, s->length());
  s.release();
  EXPECT_EQ(5, m_services.fileLength(path("rw.bin")));
}

// Writers flush the last buffered bytes through a seek before they close the stream: a write
// that fails there must reach them, not be lost in the close.
TEST_F(ExSystemServicesTest, AWriteThatFailsInTheFlushOfASeekRaises)
{
  // On Linux, writes to this device fail for lack of space; systems without it skip the test.
  if (!m_services.fileAccessible(OdString(u"/dev/full"), 2)) GTEST_SKIP() << "no writable /dev/full";
  std::vector<OdUInt8> data(70000, 7);
  // Both counts must fit in the write buffer, because putBytes stands outside codeOf and an error
  // there would end the test. The 70000 bytes further down do not fit, so there putBytes itself
  // raises.
  for (OdUInt32 count : {100u, 65535u}) {
    OdStreamBufPtr out = m_services.openFileStream(OdString(u"/dev/full"), kWrite, 0x40, 2);
    out->putBytes(data.data(), count);
    EXPECT_EQ(eFileWriteError, codeOf([&] { out->seek(0, kOdSeekFromStart); })) << count;
    // The bytes that failed are not written again when the stream closes.
    EXPECT_EQ(eOk, codeOf([&] { out->seek(0, kOdSeekFromStart); })) << count;
  }
  OdStreamBufPtr out = m_services.openFileStream(OdString(u"/dev/full"), kWrite, 0x40, 2);
  EXPECT_EQ(eFileWriteError, codeOf([&] { out->putBytes(data.data(), OdUInt32(data.size())); }));
}

// A full disk says why in the error's text, beside the file's name.
TEST_F(ExSystemServicesTest, AFailedWriteSaysWhy)
{
  if (!m_services.fileAccessible(OdString(u"/dev/full"), 2)) GTEST_SKIP() << "no writable /dev/full";
  std::vector<OdUInt8> data(70000, 7);
  // 100 bytes fail only in the seek, 70000 already in putBytes; the text must give the reason on
  // both paths.
  for (OdUInt32 count : {100u, 70000u}) {
    OdStreamBufPtr out = m_services.openFileStream(OdString(u"/dev/full"), kWrite, 0x40, 2);
    try {
      out->putBytes(data.data(), count);
      out->seek(0, kOdSeekFromStart);
      FAIL() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(eFileWriteError, e.code());
      const OdString text = e.description();
      EXPECT_GE(text.find(u"/dev/full"), 0) << count;
      EXPECT_GE(text.find(u"No space left on device"), 0) << count;
    }
  }
}

TEST_F(ExSystemServicesTest, OpeningFailures)
{
  EXPECT_EQ(eNoFilename, codeOf([&] { m_services.openFileStream(OdString(), kRead, 0x40, 3); }));
  OdString missing = path("missing.dxf");
  // codeOf would keep only the code; the file name needs the derived exception type.
  try {
    m_services.openFileStream(missing, kRead, 0x40, 3);
    FAIL() << "no error";
  } catch (const OdError_FileException& e) {
    EXPECT_EQ(eCantOpenFile, e.code());
    EXPECT_EQ(missing, e.getFileName());
  }
  // POSIX lets a folder be opened for reading, so the open call alone would not refuse it.
  OdString folder((m_dir).c_str(), kCpAnsi1252);
  EXPECT_EQ(eCantOpenFile, codeOf([&] { m_services.openFileStream(folder, kRead, 0x40, 3); }));
  EXPECT_EQ(eCantOpenFile, codeOf([&] { m_services.openFileStream(path("x"), kWrite, 0x40, 77); }));
  // A write-only stream refuses reads.
  OdStreamBufPtr out = m_services.openFileStream(path("w.bin"), kWrite, 0x40, 2);
  out->putByte(1);
  // Going back puts a written byte ahead of the position, so the error can only concern the access
  // mode, not the end of the file.
  out->rewind();
  EXPECT_EQ(eNotOpenedForRead, codeOf([&] { out->getByte(); }));
}

TEST_F(ExSystemServicesTest, FileQueries)
{
  OdString name = path("q.txt");
  EXPECT_FALSE(m_services.fileAccessible(name, 0));
  EXPECT_EQ(-1, m_services.fileLength(name));
  EXPECT_EQ(-1, m_services.fileCreationTime(name));
  EXPECT_EQ(-1, m_services.fileModificationTime(name));
  // The temporary stream pointer dies with this statement, which closes the file before the
  // queries below look at it.
  m_services.openFileStream(name, kWrite, 0x40, 2)->putBytes("abc", 3);
  EXPECT_TRUE(m_services.fileAccessible(name, 0));
  EXPECT_TRUE(m_services.fileAccessible(name, int(kRead)));
  EXPECT_TRUE(m_services.fileAccessible(name, 6));
  EXPECT_EQ(3, m_services.fileLength(name));
  // The bound, in seconds since 1970, rules out both zero and the -1 of a missing file.
  EXPECT_GT(m_services.fileModificationTime(name), 1600000000);
  EXPECT_GT(m_services.fileCreationTime(name), 1600000000);
  // A folder exists but does not count as an accessible file, even when no access is asked for.
  EXPECT_FALSE(m_services.fileAccessible(OdString(m_dir.c_str(), kCpAnsi1252), 0));
  EXPECT_FALSE(m_services.fileAccessible(OdString(), 0));
}

TEST_F(ExSystemServicesTest, MessageTexts)
{
  EXPECT_EQ(OdString(OD_T("No error")), m_services.messageText(eOk, nullptr));
  EXPECT_EQ(OdString(OD_T("Command canceled.")), m_services.messageText(OdResult(805), nullptr));
  // messageText hands back the template with its placeholder unfilled; formatMessage is what puts
  // arguments in.
  EXPECT_EQ(OdString(OD_T("Modeling operation error:\n%ls")), m_services.messageText(OdResult(826), nullptr));
  EXPECT_EQ(OdString(OD_T("Unknown message (code: 827)")), m_services.messageText(OdResult(827), nullptr));
  EXPECT_EQ(OdString(OD_T("Unknown message (code: -1)")), m_services.messageText(OdResult(-1), nullptr));
  EXPECT_EQ(OdString(OD_T("Object of class AcDbLine can't be cast to AcDbCircle.")),
            m_services.formatMessage(OdResult(794), OD_T("AcDbLine"), OD_T("AcDbCircle")));
  EXPECT_EQ(OdString(OD_T("Requires an integer between 1 and 8.")), m_services.formatMessage(OdResult(801), 1, 8));
  // The exponent has three digits, where the C library on Linux prints 1e+10, so plain printf
  // output would not match.
  EXPECT_EQ(OdString(OD_T("Requires a real between 0.5 and 1e+010.")),
            m_services.formatMessage(OdResult(802), 0.5, 1e10));
  // An unknown code yields the fallback text and the arguments go unused.
  EXPECT_EQ(OdString(OD_T("Unknown message (code: 9999)")), m_services.formatMessage(OdResult(9999), 1, 2));
}

TEST_F(ExSystemServicesTest, CodePageAndHostQueries)
{
  EXPECT_EQ(kCpAnsi1252, m_services.systemCodePage());
  OdStaticRxObject<ExSystemServices> other(kCpAnsi1251);
  EXPECT_EQ(kCpAnsi1251, other.systemCodePage());
  EXPECT_EQ(3, m_services.hostQueryA());
  EXPECT_EQ(3, m_services.hostQueryB());
}

TEST(ExSystemServicesKit, RunningKitTakesItsMessagesFromTheServices)
{
  // The kit gets a plain pointer, and this reference keeps the services alive until after
  // odRuntimeStop.
  OdRxObjectPtr services = OdRxObjectImpl<ExSystemServices, OdRxObject>::createObject();
  ASSERT_TRUE(odRuntimeStart(static_cast<ExSystemServices*>(services.get())));
  // OdError is given no services here; its text comes through the running kit.
  EXPECT_EQ(OdString(OD_T("Not implemented yet")), OdError(eNotImplementedYet).description());
  EXPECT_EQ(OdString(OD_T("Object of class A can't be cast to B.")),
            odRuntimeSystemServices()->formatMessage(OdResult(794), OD_T("A"), OD_T("B")));
  EXPECT_EQ(OdString(OD_T("Unknown message (code: 900)")), OdError(OdResult(900)).description());
  // The runtime is shared by the whole process, so it is stopped before other tests run.
  odRuntimeStop();
}

}  // namespace
