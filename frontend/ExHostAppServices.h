// ExHostAppServices: the host application services of a conversion run. It prints the
// progress of long tasks, keeps the warnings of the file at work for its report, and hands the database a page store when the
// input file is large.
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "database/core/host/OdDbHostAppServices.h"

// The progress meter embedded in the services: on a terminal, one line on standard error
// that a new percentage ("%sProgress: %2.2lf%%") overwrites in place when it has grown by
// more than 0.7 since the last one shown, cleared at the stop. Nothing goes to a pipe, a
// file or the log.
class ExProgressMeter : public OdDbHostAppProgressMeter
{
public:
  ExProgressMeter();
  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;
  // Nothing is shown while quiet.
  void setQuiet(bool quiet) { m_quiet = quiet; }
  // Where the line goes (borrowed) and whether that is a terminal; by default standard
  // error, shown only when it is a terminal.
  void setOutput(std::FILE* out, bool terminal);

private:
  void show(const char* format, ...);
  std::string m_prefix;  // UTF-8
  int m_limit = 0;
  int m_count = 0;
  double m_lastShown = -1.0;
  bool m_quiet = false;
  std::FILE* m_out = nullptr;
  bool m_terminal = false;
  bool m_shown = false;  // the line holds a percentage to clear at the stop
};

class ExHostAppServices : public OdDbHostAppServices2
{
public:
  ExHostAppServices();
  ~ExHostAppServices() override;

  OdDbHostAppProgressMeter* newProgressMeter() override;
  void releaseProgressMeter(OdDbHostAppProgressMeter* meter) override;  // nothing
  // Kept for the file's report: each distinct first line once, with the times it came.
  void warningText(const OdString& message) override;
  // The warnings kept since the last call, in the order they first came; the list is emptied.
  std::vector<std::pair<OdString, int>> takeWarnings();
  // The answer of the password prompt, upper-cased; true when it is not empty. The prompt is
  // the installed prompter's (platform/ui/ui_prompt.h, the tests' seam), else the terminal's
  // without echo; without a terminal it is false at once. At most kPasswordAnswers answers a
  // file (setInputLength starts the count again): then the load says the password is wrong; after
  // no answer, the same file is not asked again.
  bool getPassword(const OdString& fileName, bool isXref, OdString& password) override;
  // The file of a TrueType face (style bit 0x1 bold, 0x2 italic) from the system's font
  // list: "FontSubstitutes" may name another face, whose "<face>[ Bold][ Italic]
  // (TrueType)" entry under "Fonts" gives the file, else the plain face's entry.
  bool ttfFileNameByDescriptor(const OdString& faceName, int style, OdString& fileName) override;
  // A page store in a temporary file while the input is longer than the paging limit.
  OdRxObject* pageController() override;
  // A new off-screen bitmap device of the module "WinBitmap.txv" (one reference), null when the
  // module is not there; OdError_NotThatKindOfClass for a module that is not a graphics module.
  OdRxObjectPtr gsBitmapDevice() override;

  // Set before each file is read: its length and the paging limit in bytes.
  void setInputLength(long long length, long long pagingLimit);
  ExProgressMeter& meter() { return m_meter; }

private:
  ExProgressMeter m_meter;
  OdRxObjectPtr m_pageController;
  static const int kPasswordAnswers = 3;
  int m_passwordAnswers = 0;
  bool m_passwordRefused = false;  // no answer came for this file: it is not asked again
  long long m_inputLength = 0;
  long long m_pagingLimit = 160000000;
  std::vector<std::pair<OdString, int>> m_warnings;
};
