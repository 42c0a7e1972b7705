// Block reference explode against the sample DXF files: every reference of every drawing
// that loads explodes into as many entities as its block holds (at least as many under an
// uneven scale), and its geometry explode adds one text per attribute.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace
{
std::vector<std::string> sampleDxfFiles()
{
  std::vector<std::string> files;
  for (const char* folder : {"dxf/ascii", "dxf/binary"}) {
    const std::string path = mc_data_path(folder);
    if (!std::filesystem::is_directory(path)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

int liveEntities(const OdDbBlockTableRecord* block)
{
  int count = 0;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) ++count;
  return count;
}

// The attribute definitions of the block, which its references' geometry explode leaves out.
int attributeDefinitions(const OdDbBlockTableRecord* block)
{
  int count = 0;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (!entity.isNull() && entity->isA() == OdDbAttributeDefinition::desc()) ++count;
  }
  return count;
}

// References whose block holds an entity that cannot take the block transform yet, by file
// and block, with the reason (issue 25). Such a row still explodes: it fails when its reference
// explodes as the others do, the reason being gone.
struct NotComparable
{
  const char* where;
  const char* reason;
};
const std::vector<NotComparable> kNotComparable = {};

const char* notComparable(const std::string& where)
{
  for (const auto& row : kNotComparable)
    if (where == row.where) return row.reason;
  return nullptr;
}

// What differs from a whole explode of the reference: its entities, one text per attribute in
// its geometry explode (at least as many of both under an uneven scale); empty when nothing does.
std::string explodeDifference(OdDbBlockReference* ref, int expected, int inGeometry)
{
  OdRxObjectPtrArray parts, geometry;
  std::string out;
  try {
    const OdResult result = ref->explode(parts);
    if (result != (expected == 0 ? eCanNotExplodeEntity : eOk)) out += " explode gave " + std::to_string(result);
    const OdResult inParts = ref->explodeGeometry(geometry);
    if (inParts != eOk) out += " geometry explode gave " + std::to_string(inParts);
  } catch (const OdError& error) {
    return " OdError " + std::to_string(error.code());
  }
  // Under an uneven scale an entity that cannot take it comes in its parts.
  const bool even = ref->blockTransform().isUniformlyScaledOrthogonal();
  const int got = int(parts.size()), gotInGeometry = int(geometry.size());
  if (even ? got != expected : got < expected)
    out += " " + std::to_string(got) + " entities for " + std::to_string(expected);
  if (even ? gotInGeometry != inGeometry : gotInGeometry < inGeometry)
    out += " " + std::to_string(gotInGeometry) + " in the geometry explode for " + std::to_string(inGeometry);
  return out;
}

using BlockReferenceExplodeRealFiles = DxfLoadTest;

TEST_F(BlockReferenceExplodeRealFiles, EveryReferenceExplodesIntoItsBlocksEntities)
{
  MC_REQUIRE_DATA();
  int references = 0, drawings = 0;
  std::set<std::string> met;
  for (const std::string& path : sampleDxfFiles()) {
    const int read = load(dxfFileBytes(path));
    if (!MC_LOADED_OR_REFUSED(path, read == 0, "code " + std::to_string(read))) continue;
    ++drawings;
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
    ASSERT_FALSE(blocks.isNull());
    for (OdDbSymbolTableIteratorPtr b = blocks->newIterator(); !b->done(); b->step()) {
      OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(b->getRecordId().openObject().get());
      if (owner.isNull()) continue;
      for (OdDbObjectIteratorPtr e = owner->createEntityIterator(); !e->done(); e->step()) {
        OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(e->objectId().openObject().get());
        if (ref.isNull() || ref->isA() != OdDbBlockReference::desc()) continue;
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(ref->blockTableRecord().openObject().get());
        if (block.isNull() || !block->explodable()) continue;
        ++references;
        int attributes = 0;
        for (OdDbObjectIteratorPtr a = ref->attributeIterator(); !a->done(); a->step()) ++attributes;
        const int expected = liveEntities(block.get());
        const int inGeometry = expected - attributeDefinitions(block.get()) + attributes;
        const std::string where = path.substr(mc_data_path("dxf").size() + 1) + " " + block->getName().ansiChars();
        SCOPED_TRACE(where);
        const std::string difference = explodeDifference(ref.get(), expected, inGeometry);
        if (const char* reason = notComparable(where)) {
          met.insert(where);
          EXPECT_NE("", difference) << "the reference explodes whole: \"" << reason << "\" no longer holds";
          continue;
        }
        EXPECT_EQ("", difference);
      }
    }
  }
  EXPECT_LT(0, drawings);
  EXPECT_LT(0, references);
  EXPECT_EQ(kNotComparable.size(), met.size());
}

}  // namespace
