// One call of the front end: the settings, the command line, the checks of the names, the
// kit's start and stop, and the loop over the input files with its log lines and result.
#pragma once
#include <string>
#include <vector>

#include "runtime/OdString.h"

class OdDbDatabase;
struct ConversionOptions;

// What the pre-save pass reads of the file in hand, set before each file is loaded.
struct FrontEndState
{
  int ignoreExplodeShx = 0;
  int ellipseRes = 90;
  int recalcDxfTextAlignment = 1;
  bool cv = false;        // "/CV" or "/CVP"
  long long inputSize = 0;
  bool tagMtext = false;  // "/TAG_MTEXT"
  int extractOleGroup = 0;
};
const FrontEndState& frontend_state();
// The switches and settings of the call in hand.
const ConversionOptions& frontend_options();

// Pages the database's objects out when the input is longer than FileLengthPagingDwg.
void page_objects_if_large(OdDbDatabase* database);

// Millcore's version and revision ("%s %s"), under 100 bytes.
const char* const kMillcoreVersion = "Millcore 1.00";
const char* const kMillcoreRevision = "rev. 1";
std::string millcore_version_text();

// Runs one command line (the text behind the product word). Returns 0, or the negative
// code of the failure. A refusal given (a line whose bytes are no UTF-8) refuses the command
// line with that line.
int sheetmill_run(const OdString& commandLine, const std::string& refusal = std::string());

// The same over arguments already split (argv[0] the product word); tooMany says that the
// line held more than fit; quoted, when given, which arguments were in double quotes.
int sheetmill_main(const std::vector<OdString>& argv, bool tooMany, const std::vector<bool>* quoted = nullptr,
                   const std::string& refusal = std::string());
