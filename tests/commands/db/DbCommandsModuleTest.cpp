// The editor command module: its message catalog, what its start registers and its stop
// removes, and EXPLMODE.
#include <gtest/gtest.h>
#include "commands/db/DbCommandsMessages.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "tests/commands/db/DbCommandsTestSupport.h"

// Checks the module's message texts, the registrations made by its start and removed by its stop,
// and the range and reach of EXPLMODE. The message test only calls the catalog functions; the
// other two use the fixture, which starts the module and opens a new drawing before each test and
// unloads the module afterwards. A test that stops the module itself must therefore start it again
// before it ends.
TEST(DbCommandsMessages, CountedFormsAndPlaceholders)
{
  struct Case { const char* name; OdString text; const char* expected; };
  const Case cases[] = {
      {"33 of one", odDbCommandsMessage(kMsgNotExploded, 1), "1 was not able to be exploded."},
      {"33 of two", odDbCommandsMessage(kMsgNotExploded, 2), "2 were not able to be exploded."},
      {"33 of none", odDbCommandsMessage(kMsgNotExploded, 0), "1 was not able to be exploded."},
      {"56 of three", odDbCommandsMessage(kMsgOnLockedLayer, 3), "3 were on a locked layer."},
      {"past the end", odDbCommandsMessage(57), "Unknown message (id: 57)"},
      {"name and value", odDbCommandsMessage(kMsgNewValue, u"ELEVATION", u"0.0000"), "Enter new value for ELEVATION <0.0000>:"},
      {"integers", odDbCommandsMessage(kMsgIntegerBetween, 1, 5), "Requires an integer between 1 and 5."},
      {"blanks kept", odDbCommandsText(28), "View name                        Space"},
      {"plain text", odDbCommandsText(kMsgUndoKeywords), "Auto Control BEgin End Mark Back"},
  };
  // The trace names the row in a failure report, since all rows share one expectation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, scriptedText(c.text));
  }
}

// Walks the module's own command list before and after the unload, so a command added to that list
// is covered without a change here.
TEST_F(DbCommandsTest, StartRegistersTheCommandsAndStopRemovesThem)
{
  OdEdCommandStackPtr stack = odedCommandStack();
  for (int i = 0; i < odDbCommandsCount(); ++i) {
    SCOPED_TRACE(scriptedText(odDbCommandsName(i)));
    OdEdCommandPtr command = stack->lookupCommand(OdString(odDbCommandsName(i)), OdEdCommandStack::kGlobalNames,
                                                  OdString(kOdDbCommandsGroup));
    // Asserted rather than expected, because the flags are read through this pointer below.
    ASSERT_FALSE(command.isNull());
    // UNDO and REDO are the two names expected to carry a flag; the other commands must have none.
    const bool undoPair = OdString(odDbCommandsName(i)) == OdString(u"UNDO") || OdString(odDbCommandsName(i)) == OdString(u"REDO");
    EXPECT_EQ(undoPair ? 0x01000000 : 0, command->flags());
  }
  // The lower-case spelling also shows that the lookup ignores case.
  EXPECT_FALSE(odDbSysVarInfo(OdString(u"explmode")).isNull());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"DbCommands")));
  for (int i = 0; i < odDbCommandsCount(); ++i)
    EXPECT_TRUE(stack->lookupCommand(OdString(odDbCommandsName(i))).isNull());
  EXPECT_TRUE(odDbSysVarInfo(OdString(u"EXPLMODE")).isNull());
  // The display registry is emptied but stays registered.
  OdRxDictionaryPtr display = OdRxDictionary::castFrom(odRuntimeRegistry()->valueByKey(OdString(u"ODDB_SETVARDICT")).get());
  ASSERT_FALSE(display.isNull());
  EXPECT_EQ(0u, display->entryCount());
  // Started again for the tear-down.
  ASSERT_NE(nullptr, odRuntimeLinker()->registerModule(odDbCommandsModuleEntry(OdString(u"DbCommands"))));
}

// Sets the variable through one drawing and reads it through another, which shows that the value
// is shared and not kept per drawing.
TEST_F(DbCommandsTest, ExplModeIsOneOfTwoValuesForEveryDrawing)
{
  EXPECT_EQ(1, odDbGetSysVarByName(db.get(), OdString(u"EXPLMODE"))->getInt16());
  OdResBufPtr zero = OdResBuf::newRb(5003);
  zero->setInt16(0);
  odDbSetSysVarByName(db.get(), OdString(u"EXPLMODE"), zero.get());
  OdDbDatabasePtr other = kit()->host().createDatabase(true);
  EXPECT_EQ(0, odDbGetSysVarByName(other.get(), OdString(u"EXPLMODE"))->getInt16());
  // The values just outside 0 and 1 on either side.
  for (OdInt16 bad : {OdInt16(2), OdInt16(-1)}) {
    OdResBufPtr value = OdResBuf::newRb(5003);
    value->setInt16(bad);
    EXPECT_THROW(odDbSetSysVarByName(db.get(), OdString(u"EXPLMODE"), value.get()), OdError_InvalidSysvarValue);
  }
  // A refused value must leave the earlier 0 in place.
  EXPECT_EQ(0, odDbGetSysVarByName(db.get(), OdString(u"EXPLMODE"))->getInt16());
  // Puts back the 1 that this test expects at its start.
  OdResBufPtr one = OdResBuf::newRb(5003);
  one->setInt16(1);
  odDbSetSysVarByName(db.get(), OdString(u"EXPLMODE"), one.get());
}
