#include "tests/import/dwf/DwfImportTestSupport.h"

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace dwftest {
OdInt32 importInto(OdDbDatabase* db, const std::string& bytes, const std::string& name)
{
  const std::string path = tempPath(name);
  writeFile(path, bytes);
  OdDwfImportPtr importer = odDwfCreateImporter();
  OdRxVariantPtr value = OdRxObjectImpl<OdRxVariant>::createObject();
  *value = OdVariant(from_utf8(path));
  importer->properties()->insertOrReplace(u"DwfPath", value.get());
  importer->properties()->insertOrReplace(u"Database", db);
  return importer->import();
}

namespace {
void collect(const OdDbObjectId& blockId, std::vector<OdDbObjectId>& out, int depth)
{
  OdDbBlockTableRecordPtr block = blockId.openObject();
  if (block.isNull()) return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->objectId().openObject().get());
    if (!reference.isNull() && depth < 2) {
      OdDbBlockTableRecordPtr inner = reference->blockTableRecord().openObject();
      if (!inner.isNull() && to_utf8(inner->getName()).compare(0, 8, "Viewport") == 0) {
        collect(inner->objectId(), out, depth + 1);
        continue;
      }
    }
    out.push_back(it->objectId());
  }
}
}  // namespace

std::vector<OdDbObjectId> importedEntities(const OdDbObjectId& block)
{
  std::vector<OdDbObjectId> out;
  collect(block, out, 0);
  return out;
}
}  // namespace dwftest
