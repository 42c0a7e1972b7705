// Every DWG and DXF sample inserted ("/INSERT=") into a small real drawing, as the front end
// does it: the insert succeeds and brings every model-space entity of the sample along, each once.
// Objects owned through a reference of their owner's own (a reference's attributes, an image's
// reactor, a field's child fields) used to fail the whole insert with 187 "Invalid owner Object";
// an xrecord's reference to a handle its drawing lacks (a solid's lost history) used to copy the
// receiving drawing's object of that handle a second time.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "frontend/insert.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "tests/support/test_data.h"

namespace
{
size_t modelSpaceEntities(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  size_t count = 0;
  if (!model.isNull())
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) ++count;
  return count;
}

// Samples whose insert is refused for a reason of its own, by the start of the kit's message.
const std::map<std::string, std::string> kRefusedInserts = {};

class InsertRealFile : public ::testing::TestWithParam<std::string>
{
};

TEST_P(InsertRealFile, TheInsertBringsEveryModelSpaceEntity)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string relative = GetParam();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr inserted;
  std::string detail;
  try {
    inserted = kit.host().readFile(from_utf8(mc_data_path(relative)));
  } catch (const OdError& e) {
    detail = to_utf8(e.description());
  }
  MC_REQUIRE_LOADED(relative, !inserted.isNull(), detail);
  OdDbDatabasePtr receiving = kit.host().readFile(from_utf8(mc_data_path("dwg/r2000/Line.dwg")));
  const size_t before = modelSpaceEntities(receiving.get());
  const size_t wanted = modelSpaceEntities(inserted.get());
  const auto refused = kRefusedInserts.find(relative);
  try {
    const int added = insert_drawing(receiving.get(), inserted.get());
    EXPECT_TRUE(refused == kRefusedInserts.end()) << relative << ": the known refusal no longer happens; remove its row";
    EXPECT_EQ(wanted, size_t(added));
    EXPECT_EQ(before + wanted, modelSpaceEntities(receiving.get()));
  } catch (const OdError& e) {
    const std::string message = to_utf8(e.description());
    if (refused != kRefusedInserts.end() && message.compare(0, refused->second.size(), refused->second) == 0) {
      EXPECT_EQ(before, modelSpaceEntities(receiving.get())) << "a refused insert leaves nothing";
      return;
    }
    ADD_FAILURE() << relative << ": the insert failed with " << int(e.code()) << " " << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, InsertRealFile, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());
}  // namespace
