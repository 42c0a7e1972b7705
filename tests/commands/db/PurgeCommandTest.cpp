// -PURGE through the command stack with the scripted host: names, kinds, the question for
// each record, and the result on every sample drawing against the front end's purge.
#include <gtest/gtest.h>
#include <set>
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "frontend/purge.h"
#include "frontend/text_utf8.h"
#include "tests/commands/db/DbCommandsTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
TEST_F(DbCommandsTest, PurgeByNamesWithAndWithoutTheQuestion)
{
  layer(u"A");
  layer(u"B");
  layer(u"C");
  line(layer(u"Used"));
  EXPECT_EQ(std::vector<std::string>({"Deleting layer \"A\".", "Deleting layer \"C\"."}),
            run("-PURGE", {"LAyers", " A, Used ,C", "No"}));
  // Verified: an empty answer keeps the record (the default is No), Yes erases it.
  EXPECT_TRUE(run("-PURGE", {"la", "B", "Yes", ""}).empty());
  EXPECT_EQ("Purge layer \"B\"? <N>", host->io.prompts.back());
  run("-PURGE", {"la", "B", "", "Yes"});
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject().get());
  EXPECT_FALSE(layers->has(OdString(u"B")));
  EXPECT_TRUE(layers->has(OdString(u"Used")));
  // A pattern is a literal name; a kind without a table purges nothing.
  EXPECT_TRUE(run("-PURGE", {"LA", "U*", "No"}).empty());
  EXPECT_TRUE(run("-PURGE", {"SHapes", "*", "No"}).empty());
}

// The records left in the five tables both purges handle, as "table/name".
std::set<std::string> recordsLeft(OdDbDatabase* db)
{
  std::set<std::string> left;
  const OdDbObjectId tables[] = {db->getBlockTableId(), db->getLayerTableId(), db->getLinetypeTableId(),
                                 db->getTextStyleTableId(), db->getDimStyleTableId()};
  int t = 0;
  for (const OdDbObjectId& id : tables) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(id.openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      left.insert(std::to_string(t) + "/" + to_utf8(it->getRecord()->getName()));
    ++t;
  }
  return left;
}

class PurgeSamples : public DbCommandsTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(PurgeSamples, PurgeLeavesWhatTheFrontEndsPurgeLeaves)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string path = mc_data_path(GetParam());
  OdDbDatabasePtr byCommand, byFrontEnd;
  std::string error;
  try {
    byCommand = kit()->host().readFile(from_utf8(path.c_str()));
    byFrontEnd = kit()->host().readFile(from_utf8(path.c_str()));
  } catch (const OdError& e) {
    error = to_utf8(e.description());
  }
  MC_REQUIRE_LOADED(path, !byCommand.isNull() && !byFrontEnd.isNull(), error);
  purge_drawing(byFrontEnd.get());
  useDatabase(byCommand);
  // Each kind the front end purges, again while a pass deletes something.
  for (int pass = 0; pass < 100; ++pass) {
    size_t deleted = 0;
    for (const char* kind : {"Blocks", "LAyers", "LTypes", "textSTyles", "Dimstyles"}) deleted += run("-PURGE", {kind, "*", "No"}).size();
    if (deleted == 0) break;
  }
  // The same records go, except that the front end never offers some records by their name
  // (layer Defpoints, the Standard styles, Continuous, the dimension kinds' styles), which the
  // command purges like any other when nothing refers to them.
  const std::set<std::string> frontEndLeft = recordsLeft(byFrontEnd.get());
  const std::set<std::string> commandLeft = recordsLeft(byCommand.get());
  for (const std::string& kept : commandLeft) EXPECT_EQ(1u, frontEndLeft.count(kept)) << "the command kept " << kept;
  for (const std::string& kept : frontEndLeft) {
    if (commandLeft.count(kept)) continue;
    const bool byName = kept == "1/Defpoints" || kept == "2/Continuous" || kept == "3/Standard" ||
                        kept == "4/Standard" ||
                        (kept.rfind("4/", 0) == 0 && kept.size() > 4 && kept[kept.size() - 2] == '$');
    EXPECT_TRUE(byName) << "the command purged " << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, PurgeSamples, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());
}  // namespace
