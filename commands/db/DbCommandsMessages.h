// The message catalog of the editor commands: the numbered prompts, keyword lists and
// messages through which every command of the module talks to the user.
#pragma once
#include "runtime/OdString.h"

// Message ids the commands use by name.
enum DbCommandsMessageId
{
  kMsgYesNo = 0,
  kMsgSetVarName = 1,
  kMsgSetVarList = 2,
  kMsgNewValue = 3,
  kMsgNewValueOrWord = 4,
  kMsgNewValueOrNone = 5,
  kMsgIntegerBetween = 22,
  kMsgZeroOrOne = 23,
  kMsgUnknownVariable = 29,
  kMsgReadOnly = 30,
  kMsgWorld = 31,
  kMsgDefault = 32,
  kMsgNotExploded = 33,
  kMsgFieldsFound = 34,
  kMsgFieldsUpdated = 35,
  kMsgUndoKeywords = 36,
  kMsgUndoCount = 38,
  kMsgUndoAuto = 40,
  kMsgUndoControl = 41,
  kMsgUndoCombine = 42,
  kMsgNothingToUndo = 44,
  kMsgNothingToRedo = 45,
  kMsgAllUndone = 46,
  kMsgAllRedone = 47,
  kMsgOnOff = 48,
  kMsgControlKeywords = 49,
  kMsgUndoEverything = 51,
  kMsgOn = 52,
  kMsgOnLockedLayer = 56,
  kMsgCount = 57,
};

// The entry's text as it stands (the singular form of the counted entries); an id outside
// the catalog gives "Unknown message (id: N)".
OdString odDbCommandsText(int id);
// The entry formatted printf-style with the values (%ls wide texts, %d integers). For the
// counted entries (33 and 56) the first value is the count: above 1 the plural form takes
// it, else the singular form (which has no placeholder) stands.
OdString odDbCommandsMessage(int id, ...);
