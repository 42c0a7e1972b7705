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
// and block, with the reason (issue 25).
const struct
{
  const char* where;
  const char* reason;
} kNotComparable[] = {
    {"ascii/r12/sample_AC1009_ascii.dxf _ARCHTICK", "a 2D polyline neither transforms nor explodes yet"},
    {"ascii/r12/sample_AC1009_ascii.dxf MY_BLOCK_V2", "a 2D polyline neither transforms nor explodes yet"},
    {"ascii/r2000/images.dxf image_line_new", "an image of a nested block cannot take the uneven scale"},
};

bool notComparable(const std::string& where, std::set<std::string>& met)
{
  for (const auto& row : kNotComparable)
    if (where == row.where) {
      met.insert(where);
      return true;
    }
  return false;
}

using BlockReferenceExplodeRealFiles = DxfLoadTest;

TEST_F(BlockReferenceExplodeRealFiles, EveryReferenceExplodesIntoItsBlocksEntities)
{
  MC_REQUIRE_DATA();
  int references = 0, drawings = 0;
  std::set<std::string> met;
  for (const std::string& path : sampleDxfFiles()) {
    if (load(dxfFileBytes(path)) != 0) continue;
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
        if (notComparable(where, met)) continue;
        OdRxObjectPtrArray parts, geometry;
        try {
          const OdResult result = ref->explode(parts);
          EXPECT_EQ(expected == 0 ? eCanNotExplodeEntity : eOk, result);
          EXPECT_EQ(eOk, ref->explodeGeometry(geometry));
        } catch (const OdError& error) {
          ADD_FAILURE() << "OdError " << error.code();
          continue;
        }
        // Under an uneven scale an entity that cannot take it comes in its parts.
        if (ref->blockTransform().isUniformlyScaledOrthogonal()) {
          EXPECT_EQ(expected, int(parts.size()));
          EXPECT_EQ(inGeometry, int(geometry.size()));
        } else {
          EXPECT_LE(expected, int(parts.size()));
          EXPECT_LE(inGeometry, int(geometry.size()));
        }
      }
    }
  }
  EXPECT_LT(0, drawings);
  EXPECT_LT(0, references);
  EXPECT_EQ(std::size(kNotComparable), met.size());
}

}  // namespace
