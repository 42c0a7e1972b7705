// SETVAR and variable names typed as commands, through the command stack with the scripted
// host: prompts, values written through the descriptors, listings and refusals.
#include <gtest/gtest.h>
#include <cctype>
#include "commands/db/OdSetVarInfo.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/edit/OdEdException.h"
#include "tests/commands/db/DbCommandsTestSupport.h"

namespace
{
double realVar(OdDbDatabase* db, const char16_t* name) { return odDbGetSysVarByName(db, OdString(name))->getDouble(); }
OdInt16 int16Var(OdDbDatabase* db, const char16_t* name) { return odDbGetSysVarByName(db, OdString(name))->getInt16(); }

// The first registered variable (in the dictionary's order) the test wants.
OdString firstVariable(bool (*wanted)(const OdSysVarInfo* info, OdDbDatabase* db), OdDbDatabase* db)
{
  for (OdRxDictionaryIteratorPtr it = odDbSysVarDictionary()->createIterator(); !it->atEnd(); it->advance()) {
    OdRxObjectPtr object = it->currentObject();
    const OdSysVarInfo* info = dynamic_cast<const OdSysVarInfo*>(object.get());
    if (info && wanted(info, db)) return it->currentKey();
  }
  return OdString();
}

OdResBufPtr valueOf(const OdSysVarInfo* info, OdDbDatabase* db)
{
  OdResBufPtr value;
  info->m_getter(value, db);
  return value;
}

TEST_F(DbCommandsTest, ANameAtThePromptOrAsACommandAsksForItsValue)
{
  host->io.prompts.clear();
  run("SETVAR", {"elevation", "2.5"});
  EXPECT_EQ(std::vector<std::string>({"Enter variable name or [?]:", "Enter new value for ELEVATION <0.0000>:"}),
            host->io.prompts);
  EXPECT_EQ(2.5, realVar(db.get(), u"ELEVATION"));

  run("luprec", {"6"});
  EXPECT_EQ(6, int16Var(db.get(), u"LUPREC"));
  host->io.prompts.clear();
  run("ELEVATION", {""});  // an empty answer keeps the value
  EXPECT_EQ(std::vector<std::string>({"Enter new value for ELEVATION <2.500000>:"}), host->io.prompts);
  EXPECT_EQ(2.5, realVar(db.get(), u"ELEVATION"));
}

TEST_F(DbCommandsTest, UnknownNamesAndEmptyAnswers)
{
  EXPECT_EQ(std::vector<std::string>({"Unknown variable name.  Type SETVAR ? for a list of variables."}),
            run("SETVAR", {"NOSUCHVARIABLE"}));
  // The default "?" lists; a pattern no name has lists nothing.
  host->io.prompts.clear();
  EXPECT_TRUE(run("SETVAR", {"", "NOSUCH*"}).empty());
  EXPECT_EQ(2u, host->io.prompts.size());
  EXPECT_THROW(run("SETVAR", {"<cancel>"}), OdEdCancel);
  // Typed as a command, a name that is no variable runs nothing.
  host->io.prompts.clear();
  EXPECT_TRUE(run("NOSUCHVARIABLE").empty());
  EXPECT_TRUE(host->io.prompts.empty());
}

TEST_F(DbCommandsTest, ListingsFollowThePatternWithItsCase)
{
  const std::vector<std::string> dims = run("SETVAR", {"?", "DIM*"});
  ASSERT_FALSE(dims.empty());
  for (const std::string& line : dims) EXPECT_EQ("DIM", line.substr(0, 3)) << line;
  EXPECT_TRUE(run("SETVAR", {"?", "dim*"}).empty());
  const std::vector<std::string> every = run("SETVAR", {"?", ""});
  EXPECT_EQ(odDbSysVarDictionary()->entryCount(), every.size());
  // Alphabetical without regard to case.
  auto key = [](const std::string& line) {
    std::string name = line.substr(0, 18);
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return name;
  };
  for (size_t i = 1; i < every.size(); ++i) EXPECT_LE(key(every[i - 1]), key(every[i]));
}

TEST_F(DbCommandsTest, ReadOnlyVariablesAreShownNotAsked)
{
  const OdString name = firstVariable([](const OdSysVarInfo* info, OdDbDatabase*) { return info->m_getter && !info->m_setter; }, db.get());
  ASSERT_FALSE(name.isEmpty()) << "no read-only variable registered";
  const std::vector<std::string> shown = run("SETVAR", {scriptedText(name).c_str()});
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ(scriptedText(name) + " = ", shown[0].substr(0, name.getLength() + 3));
  EXPECT_EQ(" (read only)", shown[0].substr(shown[0].size() - 12));
  // In the listing its value text is padded to 36 characters.
  const std::vector<std::string> listed = run("SETVAR", {"?", scriptedText(name).c_str()});
  ASSERT_EQ(1u, listed.size());
  EXPECT_EQ(18u + 36u + 12u, listed[0].size()) << listed[0];
}

TEST_F(DbCommandsTest, TextsAreQuotedAndBooleansAskedAsZeroOrOne)
{
  host->io.prompts.clear();
  run("PROJECTNAME", {"Mill"});
  ASSERT_FALSE(host->io.prompts.empty()) << ::testing::PrintToString(host->io.printed);
  EXPECT_EQ("Enter new value for PROJECTNAME <\"\">:", host->io.prompts.at(0));
  EXPECT_EQ(OdString(u"Mill"), odDbGetSysVarByName(db.get(), OdString(u"PROJECTNAME"))->getString());

  // A boolean shown through its adapter as 0 or 1: 5 passes the integer request and is then
  // refused by the adapter, the value staying.
  const OdString adapted = firstVariable(
      [](const OdSysVarInfo* info, OdDbDatabase* d) {
        return info->m_setter && info->m_converter == nullptr ? false
               : info->m_setter && valueOf(info, d)->restype() == 290;
      },
      db.get());
  ASSERT_FALSE(adapted.isEmpty());
  const bool before = odDbGetSysVarByName(db.get(), adapted)->getBool();
  try {
    run(scriptedText(adapted).c_str(), {"5"});
    FAIL() << "5 accepted";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
    EXPECT_EQ("Requires 0 or 1 only.", scriptedText(e.description()));
  }
  EXPECT_EQ(before, odDbGetSysVarByName(db.get(), adapted)->getBool());
  run(scriptedText(adapted).c_str(), {before ? "0" : "1"});
  EXPECT_EQ(!before, odDbGetSysVarByName(db.get(), adapted)->getBool());
}

TEST_F(DbCommandsTest, TheDisplayRegistryShowsItsOwnForms)
{
  OdRxDictionaryPtr display = OdRxDictionary::castFrom(odRuntimeRegistry()->valueByKey(OdString(u"ODDB_SETVARDICT")).get());
  ASSERT_FALSE(display.isNull());
  EXPECT_EQ(86u, display->entryCount());
  EXPECT_TRUE(odDbSetVarInfo(OdString(u"CLAYER")).isNull());
  OdSetVarInfoPtr lens = odDbSetVarInfo(OdString(u"LENSLENGTH"));
  ASSERT_FALSE(lens.isNull());
  EXPECT_TRUE(lens->m_formatter && lens->m_prompt);

  host->io.prompts.clear();
  run("DIMALT", {""});
  ASSERT_FALSE(host->io.prompts.empty()) << ::testing::PrintToString(host->io.printed);
  EXPECT_EQ("Enter new value for DIMALT <OFF>:", host->io.prompts.at(0));
  host->io.prompts.clear();
  run("DIMBLK", {"\"\""});  // the quotes go: the setter sees the empty name
  EXPECT_EQ("Enter new value for DIMBLK, or . for default <\"\">:", host->io.prompts.at(0));
  EXPECT_TRUE(host->io.answers.empty());  // taken, and accepted by the setter without its quotes
}
}  // namespace
