// Id buffers: the list kept as given (repeats, null and erased ids), the iterator's seek and
// removal, and the DWG and DXF filing (a file leaves erased ids out, DXF keeps every entry).
#include <gtest/gtest.h>
#include <string>
#include "database/objects/OdDbIdBuffer.h"
#include "database/objects/OdDbIdBufferImpl.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbIdBufferTestFile {

namespace
{
class IdBufferTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
    a = addObject();
    b = addObject();
    c = addObject();
  }
  void TearDown() override
  {
    drawing.reset();
    DbModuleTest::TearDown();
  }
  OdDbObjectId addObject() { return drawing->add(newPlainObject().get()); }
  static std::vector<OdDbObjectId> idsOf(const OdDbIdBuffer* buffer)
  {
    std::vector<OdDbObjectId> ids;
    for (OdDbIdBufferIteratorPtr it = buffer->newIterator(); !it->done(); it->next()) ids.push_back(it->id());
    return ids;
  }

  std::unique_ptr<TestDatabase> drawing;
  OdDbObjectId a, b, c;
};

int errorOf(void (*call)(OdDbIdBufferIterator*), OdDbIdBufferIterator* it)
{
  try {
    call(it);
  } catch (const OdError& e) {
    return e.code();
  }
  return 0;
}

TEST_F(IdBufferTest, TheIteratorSeeksAndRemovesInPlace)
{
  OdDbIdBufferPtr buffer = OdDbIdBuffer::createObject();
  drawing->add(buffer.get());
  for (const OdDbObjectId& id : {a, b, a, c}) buffer->addId(id);
  EXPECT_EQ(4u, buffer->numIds());
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b, a, c}), idsOf(buffer.get()));

  OdDbIdBufferIteratorPtr it = buffer->newIterator();
  ASSERT_TRUE(it->seek(b));
  // The removed id's position names the one after it.
  it->removeCurrentId();
  EXPECT_EQ(a, it->id());
  EXPECT_EQ((std::vector<OdDbObjectId>{a, a, c}), idsOf(buffer.get()));
  it->next();
  it->removeCurrentId();
  EXPECT_TRUE(it->done());
  EXPECT_EQ(eInvalidIndex, errorOf([](OdDbIdBufferIterator* i) { i->id(); }, it.get()));
  EXPECT_EQ(eInvalidIndex, errorOf([](OdDbIdBufferIterator* i) { i->removeCurrentId(); }, it.get()));
  // An id that is not there: false and done.
  EXPECT_FALSE(it->seek(c));
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->seek(a));
  EXPECT_FALSE(it->done());

  // The iterator holds the buffer, not its open state.
  buffer->downgradeOpen();
  EXPECT_EQ(eNotOpenedForWrite, errorOf([](OdDbIdBufferIterator* i) { i->removeCurrentId(); }, it.get()));
  EXPECT_EQ(a, it->id());
}

TEST_F(IdBufferTest, AFileLeavesErasedIdsOutAndOtherFilersKeepEveryEntry)
{
  OdDbIdBufferPtr buffer = OdDbIdBuffer::createObject();
  for (const OdDbObjectId& id : {a, b, a, OdDbObjectId(), c}) buffer->addId(id);
  implOf(buffer.get())->m_leadingByte = 7;
  b.openObject(OdDbObject::kForWrite)->erase();

  const struct
  {
    OdDbFiler::FilerType kind;
    std::vector<OdDbObjectId> expected;
  } kCases[] = {{OdDbFiler::kFileFiler, {a, a, c}}, {OdDbFiler::kCopyFiler, {a, b, a, OdDbObjectId(), c}}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(int(test.kind));
    RecordingDwgFilerPtr out = RecordingDwgFiler::create(test.kind, 21);
    buffer->writeDwgFields(out.get());
    out->rewind();
    OdDbIdBufferPtr back = OdDbIdBuffer::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(out.get()));
    EXPECT_EQ(test.expected, idsOf(back.get()));
    EXPECT_EQ(7, implOf(back.get())->m_leadingByte);
  }

  // DXF carries every entry, the erased one and the repeat too.
  TestFiling out = makeAsciiFiling(21);
  buffer->writeDxfFields(out.filer.get());
  std::string text;
  for (char ch : out.bytes())
    if (ch != '\r') text += ch;
  const size_t marker = text.find("100\nAcDbIdBuffer\n");
  ASSERT_NE(std::string::npos, marker) << text;
  int entries = 0;
  for (size_t at = text.find("330\n", marker); at != std::string::npos; at = text.find("330\n", at + 1)) ++entries;
  EXPECT_EQ(5, entries) << text;

  buffer->removeAll();
  EXPECT_EQ(0u, buffer->numIds());
  EXPECT_EQ(0, implOf(buffer.get())->m_leadingByte);
}

TEST_F(IdBufferTest, DxfReadsEveryReferenceAndSkipsOtherGroups)
{
  const OdDbObjectId x = drawing->idOf(0x2A), y = drawing->idOf(0x2B);
  TestFiling in = asciiReading("100\nAcDbIdBuffer\n330\n2A\n  5\n99\n330\n2B\n330\n2A\n  0\nENDSEC\n", 21);
  OdDbIdBufferPtr buffer = OdDbIdBuffer::createObject();
  ASSERT_EQ(eOk, buffer->readDxfFields(in.filer.get()));
  EXPECT_EQ((std::vector<OdDbObjectId>{x, y, x}), idsOf(buffer.get()));

  // Without the subclass marker nothing is read.
  TestFiling bare = asciiReading("330\n2A\n  0\nENDSEC\n", 21);
  OdDbIdBufferPtr other = OdDbIdBuffer::createObject();
  ASSERT_EQ(eOk, other->readDxfFields(bare.filer.get()));
  EXPECT_EQ(0u, other->numIds());
}

}  // namespace

}  // namespace odDbIdBufferTestFile
}  // namespace
