// Reading DXF bytes into a real database through the read driver.
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include <fstream>
#include <sstream>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/core/io/OdDbReadDriver.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"

void DxfLoadTest::TearDown()
{
  drawing.reset();
  DbModuleTest::TearDown();
}

namespace
{
OdMemoryStreamPtr streamOf(const std::string& bytes)
{
  OdMemoryStreamPtr memory = OdMemoryStream::createNew();
  if (!bytes.empty()) memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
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
  if (keepPreview) drawing->db()->setRetainOriginalPreview(true);
  OdMemoryStreamPtr memory = streamOf(bytes);
  try {
    drawing->db()->readStream(memory.get(), false, audit ? drawing->restartAudit(true) : nullptr);
  } catch (const OdError& e) {
    return e.code();
  }
  return 0;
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
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
