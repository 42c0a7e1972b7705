// The settings file "shtmill.ini": where it is, and the values of its section "Settings"
// that the conversion uses. The file is read at every call, before the switches, so that
// a switch always wins over the file.
#pragma once
#include <string>
#include <vector>

#include "runtime/OdString.h"

struct ConversionOptions;

const char* const kSettingsFileName = "shtmill.ini";

// The section "PDF": the page of every exported layout (millimetres), or each layout's own
// plot settings with LayoutPaper=1; Monochrome=1 draws every colour black (true colours and gradients too);
// EmbedFonts=1 writes texts as PDF text in embedded fonts (else as geometry); Layers=1 writes
// the layers as optional content (PDF 1.5), Layers=2 with the off and frozen layers hidden.
struct PdfSettings
{
  double paperWidth = 210, paperHeight = 297;
  double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
  int layoutPaper = 0;
  int monochrome = 0;
  int embedFonts = 0;
  int layers = 0;
  // HiddenLine=0 draws hidden-line viewports flat; by default they lose what their faces cover.
  int hiddenLine = 1;
  // What one page may draw: primitives and nested references (a block's entities inside a
  // reference, a grid's cells); a page beyond either is refused. 0 or less: the export's own
  // (20,000,000 and 2,000,000).
  long long maxPrimitives = 0;
  long long maxReferences = 0;
  // The section's values that do not parse as their kind, "Key=value" each: their defaults
  // are kept and the run says so.
  std::vector<std::string> unparsed;
};

// The section "DWF": InitialViewToExtents=1 makes the "INITIAL" view of a model layout cover
// the drawing's extents.
struct DwfSettings
{
  int initialViewToExtents = 0;
};

// Values read from the file that no switch replaces. Defaults as a missing file gives.
struct FrontEndSettings
{
  int ellipseRes = 90;
  int ignoreExplodeShx = 0;
  int recalcDxfTextAlignment = 1;
  double elevTol = 0.0001;
  long long fileLengthPagingDwg = 160000000;
  int penMap[256];  // "MapPens": keys 1 to 255, default the key itself
  PdfSettings pdf;
  DwfSettings dwf;
  FrontEndSettings();
};

// The settings folder set by init_sheetmill (mode 0), or empty for the library's own
// folder; the second folder (mode 1) is kept for the callers that ask for it.
// Each returns 0, or -9 when the folder does not exist (the setting is then unchanged).
// A null or empty folder goes back to the default.
int set_settings_folder(const char* folder);
int set_second_folder(const char* folder);
const std::string& second_folder();

// The folder of the library (or program) that holds this code, ending in "/".
std::string library_folder();

// Finds the settings folder: the one set, else the library's folder. Fills settings_folder
// and settings_file. Returns 0, or -9 when the folder does not exist. A missing file in
// an existing folder is no error: every value keeps its default.
int locate_settings();
// The folder of "shtmill.ini" (ending in "/") and the file's full path.
const std::string& settings_folder();
const std::string& settings_file();

// Reads the section "Settings" of the file into the options' defaults and the settings.
void read_settings(const std::string& file, ConversionOptions& options, FrontEndSettings& settings);

// The settings of the current call.
FrontEndSettings& frontend_settings();

// The file of a TrueType face from the section "TTFFonts": the number of characters put
// into out (256 wide characters with the terminator), 0 when the key is absent.
int find_truetype_file_in_settings(const OdString& faceName, OdChar* out);

// A process-wide status word that later parts of the conversion set (-53, -54).
extern int frontend_status_code;
