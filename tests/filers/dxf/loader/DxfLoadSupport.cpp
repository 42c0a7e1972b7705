// Reading DXF bytes into a real database through the read driver.
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include <cstring>
#include <fstream>
#include <sstream>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "filers/dwg/r12/OdDwgR12FileLoader.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"

// Fixture code that feeds DXF bytes held in memory to the read driver and hands the outcome back
// as error codes, counts and text. Each load replaces the drawing, and saves, entity counts and
// warnings then work on that drawing, so a load has to come first. Reads go through a stream that
// refuses writes and tallies them in a counter shared by every load of a test. Errors thrown by
// the drivers are caught here and turned into codes.
void DxfLoadTest::SetUp()
{
  DbModuleTest::SetUp();
  // The readers and the writer of R12 and older DWG files (of the DWG filers, which the
  // module here does not start).
  odDwgRegisterR12Loaders();
}

void DxfLoadTest::TearDown()
{
  // The drawing goes first, while the R12 loaders and the module it was read with are still up.
  drawing.reset();
  odDwgUnregisterR12Loaders();
  DbModuleTest::TearDown();
}

namespace
{
// The bytes of a file opened for reading only: every attempt to write counts and fails.
class ReadOnlyBytes : public OdStreamBuf
{
public:
  void open(const std::string& bytes, int* writes)
  {
    m_bytes = bytes;
    m_writes = writes;
  }
  OdString fileName() override { return OdString(OD_T("read-only.dxf")); }
  OdUInt64 length() override { return m_bytes.size(); }
  OdUInt64 tell() override { return m_position; }
  bool isEof() override { return m_position >= m_bytes.size(); }
  // Moves within 0 to the length, both included. With 100 bytes, -10 from the end gives 90, while
  // +1 from the end gives 101 and throws, leaving the position as it was. The sum is signed so
  // that a target before the start shows as negative instead of wrapping.
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override
  {
    OdInt64 base = origin == kOdSeekFromStart ? 0 : origin == kOdSeekFromCurrent ? OdInt64(m_position)
                                                                                  : OdInt64(m_bytes.size());
    const OdInt64 target = base + offset;
    if (target < 0 || target > OdInt64(m_bytes.size())) throw OdError(eUnexpectedEndOfFile);
    m_position = OdUInt64(target);
    return m_position;
  }
  OdUInt8 getByte() override
  {
    if (m_position >= m_bytes.size()) throw OdError(eUnexpectedEndOfFile);
    return OdUInt8(m_bytes[m_position++]);
  }
  void getBytes(void* buffer, OdUInt32 count) override
  {
    // The position never passes the size, so this unsigned subtraction cannot wrap; a read that is
    // too long throws before a byte is copied or the position moves.
    if (count > m_bytes.size() - m_position) throw OdError(eUnexpectedEndOfFile);
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
  }
  void putByte(OdUInt8) override { refuse(); }
  void putBytes(const void*, OdUInt32) override { refuse(); }
  void truncate() override { refuse(); }

private:
  void refuse()
  {
    // Counted before the throw, so an attempt still shows in the test when the reader swallows the
    // error.
    if (m_writes) ++*m_writes;
    throw OdError(eNotApplicable);
  }
  std::string m_bytes;
  OdUInt64 m_position = 0;
  int* m_writes = nullptr;
};

OdMemoryStreamPtr streamOf(const std::string& bytes)
{
  OdMemoryStreamPtr memory = OdMemoryStream::createNew();
  if (!bytes.empty()) memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
  // Writing leaves the position at the end; without the rewind a reader would find nothing.
  memory->seek(0, kOdSeekFromStart);
  return memory;
}
}  // namespace

int DxfLoadTest::readPreviewOf(const std::string& bytes, OdBinaryData& preview)
{
  OdMemoryStreamPtr memory = streamOf(bytes);
  try {
    odDbReadPreview(memory.get(), &preview);
  } catch (const OdError& e) {
    return e.code();
  }
  return 0;
}

int DxfLoadTest::load(const std::string& bytes, bool audit, bool keepPreview)
{
  drawing.reset(new RealDb(false));
  // Set before the read, which is when old 2D polylines are converted or kept.
  drawing->host()->setPLINETYPE(plinetype);
  if (keepPreview) drawing->db()->setRetainOriginalPreview(true);
  OdSmartPtr<ReadOnlyBytes> file = OdRxObjectImpl<ReadOnlyBytes>::createObject();
  file->open(bytes, &writes);
  try {
    drawing->db()->readStream(file.get(), false, audit ? drawing->restartAudit(true) : nullptr);
  } catch (const OdError& e) {
    return e.code();
  }
  // After a failure the drawing stays in place, so its warnings can still be printed.
  return 0;
}

std::string DxfLoadTest::saved(int type, int version, int& code) const
{
  code = 0;
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  try {
    odDbWriteStream(drawing->db(), out.get(), {type, version, false, 16});
  } catch (const OdError& e) {
    code = e.code();
    // Whatever was written before the failure is dropped.
    return std::string();
  }
  std::string bytes(size_t(out->length()), '\0');
  out->seek(0, kOdSeekFromStart);
  if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
  return bytes;
}

std::map<std::string, int> DxfLoadTest::entityCounts() const
{
  std::map<std::string, int> counts;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
  if (blocks.isNull()) return counts;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbObjectPtr entity = e->objectId().openObject();
      // Counted by the object's own class, so a proxy goes under the proxy's class name.
      if (!entity.isNull()) ++counts[std::string(entity->isA()->getClassName().ansiChars())];
    }
  }
  return counts;
}

std::string DxfLoadTest::warnings() const
{
  std::string all;
  for (const std::string& w : drawing->warnings) all += w + "\n";
  return all;
}

std::string dxfFileBytes(const std::string& path)
{
  // Binary mode keeps line ends and control bytes as stored. A file that does not open adds
  // nothing to the output, hence the empty string on which tests skip.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
