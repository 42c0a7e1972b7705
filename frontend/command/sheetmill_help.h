// The sheetmill command's help: one line per switch and the exit statuses.
#pragma once

struct SheetmillSwitchHelp
{
  const char* name;  // the switch as the parser knows it, without "=" ("/X")
  const char* form;  // as the user writes it ("/X=N")
  const char* text;  // what it does, one line
};

// The rows, ended by a row whose name is null.
const SheetmillSwitchHelp* sheetmill_switch_help();

// The whole help text: usage, examples, the switches and the exit statuses.
const char* sheetmill_help_head();
const char* sheetmill_help_tail();

// Exit statuses of the command.
const int kSheetmillExitConverted = 0;
const int kSheetmillExitFailed = 1;    // the code is printed
const int kSheetmillExitUsage = 2;     // nothing was converted: the command line is refused
const int kSheetmillExitRepaired = 3;  // converted, but a drawing needed recovery or lost entities

// The library's positive results: a drawing loaded only through recovery, or one whose
// conversion left something out (entities that could not be read, layouts or data the release
// cannot hold, entities or glyphs a PDF page could not draw); both exit with
// kSheetmillExitRepaired.
const int kSheetmillResultRecovered = 1;
const int kSheetmillResultRecordsLeftOut = 2;

// The library's code for a command line it refuses whole, a switch whose value does not parse
// ("/SCALE=abc", "/ENTS=-1", "/LOG=", two releases): the command exits with kSheetmillExitUsage.
const int kSheetmillSwitchRefused = -46;

// The library's code for a DWF, DWFx or W2D input the DWF import refused (its reason is printed).
const int kSheetmillDwfImportFailed = -47;
