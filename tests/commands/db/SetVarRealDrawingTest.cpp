// SETVAR of every registered variable on a real drawing: each is asked for and written back
// through its setter, a few take new values, and the drawing saved and read back holds them.
#include <gtest/gtest.h>
#include <map>
#include "commands/db/OdSetVarInfo.h"
#include "commands/db/SetVarCommand.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "frontend/text_utf8.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "tests/commands/db/DbCommandsTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// Every variable's value text, as SETVAR shows it, by name.
std::map<std::string, std::string> valueTexts(OdDbDatabase* db)
{
  std::map<std::string, std::string> texts;
  for (OdRxDictionaryIteratorPtr it = odDbSysVarDictionary()->createIterator(); !it->atEnd(); it->advance()) {
    OdRxObjectPtr object = it->currentObject();
    const OdSysVarInfo* info = dynamic_cast<const OdSysVarInfo*>(object.get());
    if (!info || !info->m_getter) continue;
    OdResBufPtr value;
    info->m_getter(value, db);
    if (info->m_converter) info->m_converter(db, value, 0);
    std::string text;
    for (const OdResBuf* rb = value.get(); rb; rb = rb->next().get())
      text += scriptedText(odDbFormatSysVarValue(db, rb, odDbSetVarInfo(it->currentKey()).get())) + ";";
    texts[scriptedText(it->currentKey())] = text;
  }
  return texts;
}

// Variables the clock changes between two reads of one file, and those of the process or
// the host rather than of the drawing, and the names of the file it was read from.
bool notOfTheFile(const std::string& name)
{
  return name.rfind("TD", 0) == 0 || name == "DATE" || name == "CDATE" || name == "MILLISECS" || name == "EXPLMODE" ||
         name == "DWGNAME" || name == "DWGPREFIX";
}

OdDbDatabasePtr savedAndRead(FrontEndKit& kit, OdDbDatabase* db)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  db->writeStream(stream.get(), kDbSaveDwg, 23);
  stream->rewind();
  OdDbDatabasePtr back = kit.host().createDatabase(false);
  back->readStream(stream.get());
  return back;
}

TEST_F(DbCommandsTest, EveryVariableOfARealDrawingIsWrittenBackAndSaved)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dwg/r2000/example_2000.dwg");
  OdDbDatabasePtr sample, reference;
  std::string error;
  try {
    sample = kit()->host().readFile(from_utf8(path.c_str()));
    reference = kit()->host().readFile(from_utf8(path.c_str()));
  } catch (const OdError& e) {
    error = to_utf8(e.description());
  }
  MC_REQUIRE_LOADED(path, !sample.isNull() && !reference.isNull(), error);
  useDatabase(sample);

  int written = 0;
  for (OdRxDictionaryIteratorPtr it = odDbSysVarDictionary()->createIterator(); !it->atEnd(); it->advance()) {
    OdRxObjectPtr object = it->currentObject();
    const OdSysVarInfo* info = dynamic_cast<const OdSysVarInfo*>(object.get());
    if (!info || !info->m_setter) continue;
    const std::string name = scriptedText(it->currentKey());
    SCOPED_TRACE(name);
    try {
      run(name.c_str(), {""});  // the empty answer keeps the value, which is written back
      ++written;
    } catch (const OdError& e) {
      ADD_FAILURE() << scriptedText(e.description());
    }
  }
  EXPECT_GT(written, 200);
  run("ELEVATION", {"3.25"});
  run("SETVAR", {"luprec", "6"});
  run("PROJECTNAME", {"Mill"});
  run("DIMALT", {"1"});

  const std::map<std::string, std::string> expected = valueTexts(sample.get());
  EXPECT_EQ("3.250000;", expected.at("ELEVATION"));
  EXPECT_EQ("\"Mill\";", expected.at("PROJECTNAME"));
  EXPECT_EQ("ON;", expected.at("DIMALT"));
  OdDbDatabasePtr back = savedAndRead(*kit(), sample.get());
  OdDbDatabasePtr referenceBack = savedAndRead(*kit(), reference.get());
  const std::map<std::string, std::string> got = valueTexts(back.get());
  const std::map<std::string, std::string> untouched = valueTexts(referenceBack.get());
  for (const auto& entry : expected) {
    if (notOfTheFile(entry.first)) continue;
    SCOPED_TRACE(entry.first);
    // What the file cannot hold comes back alike whether SETVAR ran or not.
    const std::string& reread = got.at(entry.first);
    if (reread != entry.second) {
      EXPECT_EQ(untouched.at(entry.first), reread);
    }
  }
  EXPECT_EQ("3.250000;", got.at("ELEVATION"));
  EXPECT_EQ("\"Mill\";", got.at("PROJECTNAME"));
  EXPECT_EQ("ON;", got.at("DIMALT"));
  EXPECT_EQ("6;", got.at("LUPREC"));
  useDatabase(kit()->host().createDatabase(true));
}
}  // namespace
