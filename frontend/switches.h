// The command line of a conversion: splitting it into argument strings and reading the
// file names and switches out of them. The switches start from the settings at every call.
#pragma once
#include <string>
#include <vector>

#include "runtime/OdString.h"

// Arguments of one call: argv[0] is the product word, at most this many in all.
const int kMaxArguments = 64;
const char* const kProductWord = "sheetmill.dll";

// Output kinds, from the output name's extension or "/BINARY".
enum OutputKind
{
  kOutputUnknown = 0,
  kOutputDwg,
  kOutputDxf,
  kOutputDxb,
  kOutputPdf,
  kOutputDwf
};

// Everything the switches and the settings set. The field names follow the switches.
struct ConversionOptions
{
  std::string input;   // UTF-8 names, as given (quotes removed)
  std::string output;
  int fileArguments = 0;  // file names given; a third one is refused

  int release = -1;        // kit release code, -1 the input's own ("/0")
  bool releaseGiven = false;
  bool binary = false;     // "/BINARY"
  bool replace = false;    // "/REPLACE"
  bool audit = false;      // "/AUDIT"
  bool recover = false;    // "/RECOVER"
  int explode = 0;         // "/X=", setting Explode
  int purge = 0;           // "/PURGE=", "/PURGE", "/NOPURGE", setting Purge
  std::string logFile;     // "/LOG="
  double scale = 0.0;      // "/SCALE=", used when |scale| > 1e-6
  bool scaleGiven = false;
  int units = -1;          // "/UNITS="
  std::string insertFile;  // "/INSERT=FILE": a drawing whose model space joins the output's
  bool insertGiven = false;  // "/INSERT" or "/INSERT=" seen (a bare one names no file)
  std::vector<OdString> layouts;  // "/LAYOUT=NAME", once per layout to export, in order
  bool info = false;       // "/INFO"
  int infoFilter = 1;      // "/INFOFILTER="
  int dxfPrecision = 16;   // "/NDEC=", digits after the point of a DXF's reals (0 to 16)

  // Read by the pre-save pass.
  bool cv = false;         // "/CV" or "/CVP"
  bool tagMtext = false;   // "/TAG_MTEXT"
  bool extractOle = false; // "/EXTRACTOLE", "/EXTRACTOLE=", setting ExtractOLE
  int extractOleGroup = 0; // "/EXTRACTOLE="
  int invisible = 0;       // "/INVIS=", setting DontTransInvis
  OdString renameLayerOld; // "/RL=old=new", at most 255 characters each
  OdString renameLayerNew;
  int splineRes = 10;      // "/XSR=", setting SplineRes
  bool polylineToLines = false;  // "/XP=", setting ExplodePolylineToLines
  int polylineMaxVerts = 2;      // "/XP=", setting PolylineToLinesMaxVerts
  bool keepHatchDots = false;    // "/XHD"
  int includeMask = 0;     // "/ENTS="
  int excludeMask = 0;     // "/XENTS="
  double region[4] = {0, 0, 0, 0};  // "/RG=x1,y1,x2,y2"
  bool regionGiven = false;
  int regionFlags = 0;     // "/RG_FLAGS=", 0 to 10
  bool extents = false;    // "/E", setting Extents
  bool mtextToText = false;  // "/MT2T", setting Mtext2Text
  bool attributesAsText = false;  // "/AT"
  bool rgb = false;        // "/RGB"
  bool mapPens = false;    // setting MapPens

  // What of the above only the pre-save pass would apply, which this build does not have:
  // the switches as given ("/X=16") and the settings that differ from their defaults
  // ("Explode=64"). key is the switch (a setting's entry goes when its switch is given).
  struct NotApplied
  {
    std::string key;
    std::string text;  // "Switch /X=16", "Setting Explode=64"
  };
  std::vector<NotApplied> notApplied;

  // Named switches without a behaviour of their own here; kept as given.
  std::vector<OdString> kept;
  // The upper-cased name of every switch read ("/BINARY", "/X", "/12"), in order: what the
  // output kind does not carry out is refused (check_switches_for_output).
  std::vector<std::string> given;
  // Switches nobody knows; reported and otherwise ignored.
  std::vector<OdString> unknown;
  // Switch values that the conversion ignores on purpose ("/RG_FLAGS=11", "/SCALE=0",
  // "/UNITS=9"): a line each, the switch ignored.
  std::vector<std::string> badValues;
  // Switch values that do not parse ("/SCALE=abc", "/ENTS=-1", an empty "/LOG=", a second
  // release, a release switch of no release, a third file name): a line each naming the
  // switch, and the command line is refused.
  std::vector<std::string> refused;
};

// The kinds of a switch's value (the rows of frontend/switches.def say what each does).
enum SwitchKind
{
  kSwitchFlag,
  kSwitchFixed,
  kSwitchCount,
  kSwitchMask,
  kSwitchChoice,
  kSwitchLines,
  kSwitchOle,
  kSwitchReal,
  kSwitchFile,
  kSwitchInsert,
  kSwitchNames,
  kSwitchRegion,
  kSwitchRename,
  kSwitchRelease,
  kSwitchDwf,
  kSwitchNotBuilt
};

// The outputs that carry a switch out.
enum SwitchOutputs
{
  kForAny,
  kForDrawing,   // a DWG or DXF
  kForDxf,       // a text or binary DXF
  kForTextDxf,
  kForPages,     // a PDF or DWF
  kForDwf,
  kForWithInfo,  // only with /INFO
  kForWithScale  // only with /SCALE=
};

// The BARE of a switch that needs its value.
const int kSwitchNeedsValue = -2147483647 - 1;

// One row of frontend/switches.def.
struct SwitchRow
{
  const char* name;  // "/X"
  const char* form;  // "/X=N"
  SwitchKind kind;
  int low, high;
  int bare;
  const char* range;
  SwitchOutputs outputs;
  const char* why;
  bool conversion;
  const char* section;
  const char* key;
  const char* help;
  bool ConversionOptions::*flag;  // the field of a Flag or Ole switch
  int ConversionOptions::*count;  // the field of a whole-number switch
};

// The rows of the table, in its order; count is set to their number.
const SwitchRow* switch_rows(int& count);

// Splits a command line into arguments: blanks and tabs separate them, double quotes group
// blanks into one argument and are removed. argv[0] is the product word. Returns the
// count, or -6 when there would be more than kMaxArguments (out then holds the first ones).
// quoted, when given, says of each argument whether it held a double quote. The work is
// linear in the line's length: each argument is made in one piece.
int split_command_line(const OdString& commandLine, std::vector<OdString>& out, std::vector<bool>* quoted = nullptr);

// Reads argv[1..] into the options (which hold the settings already): the first two
// arguments that are not switches are the input and output names; a third one is refused
// (options.refused). Returns 0. An argument in double quotes (quoted, when given) that is no switch is a
// name even when it starts with "/".
int parse_arguments(const std::vector<OdString>& argv, ConversionOptions& options,
                    const std::vector<bool>* quoted = nullptr);

// Records a setting of the file that only the pre-save pass would apply (read_settings
// calls it for a value that is not the default): its name and value, and as key the switch
// that replaces it.
void note_setting_not_applied(ConversionOptions& options, const char* key, const char* name, long long value);

// The explode bits of the word whose converters this build lacks ("bit(s) 0x1, 0x40"), or
// "" when every bit given is applied.
std::string explode_bits_not_applied(int explode);

// The name of every switch the parser knows ("/AUDIT", "/X"; the DWF release switches as
// "/42A"), without "=".
std::vector<std::string> known_switch_names();

// Refuses (a line each in options.refused) the switches the run would not carry out: unknown
// ones, a switch without the value it needs, and switches of another output kind than the
// output's (a DWG or DXF release with a PDF or DWF, "/BINARY" with a DWG, a DWF release with
// another kind or a DWF release the output's extension does not take, "/LAYOUT=" with a DWG or
// DXF, "/NDEC=" with another kind than a text DXF, "/INFOFILTER=" without "/INFO", and with
// "/INFO" everything of the conversion that the report does not run).
void check_switches_for_output(ConversionOptions& options, OutputKind kind, const std::string& output);

// The output kind of a name (with "/BINARY" turning a DXF into binary DXF).
OutputKind output_kind_of(const std::string& name, bool binary);

// True when the extension is one the input admits: DXF, DXB, DWG, DWF, GL, HP, HPG, HPGL,
// HGL, PLT (any case).
bool is_admitted_input(const std::string& name);
bool is_hpgl_name(const std::string& name);

// The release text of a kit release code ("12", "2000"; "2.5" for R2.5), "?" for others.
const char* release_text(int release);
