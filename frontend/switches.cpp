// Splitting the command line and reading the switches.
#include "frontend/switches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "commands/presave/presave_pass.h"
#include "frontend/text_utf8.h"
#include "runtime/util/OdFrontUtil.h"

namespace
{
std::string narrow(const OdString& text)
{
  return to_utf8(text);
}

bool isBlank(OdChar c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The upper-cased switch name up to "=", and the value after it ("" when none).
void splitSwitch(const std::string& text, std::string& name, std::string& value, bool& hasValue)
{
  size_t eq = text.find('=');
  hasValue = eq != std::string::npos;
  name = text.substr(0, hasValue ? eq : text.size());
  value = hasValue ? text.substr(eq + 1) : std::string();
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
}

// A whole decimal int; false for anything else.
bool readInt(const std::string& text, int& out)
{
  if (text.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 0);
  if (*end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return false;
  out = int(value);
  return true;
}

bool readDouble(const std::string& text, double& out)
{
  if (text.empty()) return false;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (*end != '\0') return false;
  out = value;
  return true;
}

// The DWF release switches: a version (42 and 55 one W2D stream, 60 a package) and a format
// letter (A compressed binary, B binary, C ASCII, D DWFx): "/42A" to "/42C", "/55A" to "/55C",
// "/60B" to "/60D". Another pair is no release the export writes. One row of the table stands
// for them all.
bool isDwfReleaseSwitch(const std::string& name)
{
  for (const char* release : {"/42A", "/42B", "/42C", "/55A", "/55B", "/55C", "/60B", "/60C", "/60D"})
    if (name == release) return true;
  return false;
}

// The rows of the table, with the field each sets as the pointer its kind uses (a bool of a Flag
// or Ole switch, an int of the kinds of a whole number).
#define MC_FLAG_OF_Flag(f) &ConversionOptions::f
#define MC_FLAG_OF_Ole(f) &ConversionOptions::f
#define MC_COUNT_OF_Fixed(f) &ConversionOptions::f
#define MC_COUNT_OF_Count(f) &ConversionOptions::f
#define MC_COUNT_OF_Mask(f) &ConversionOptions::f
#define MC_COUNT_OF_Choice(f) &ConversionOptions::f
#define MC_COUNT_OF_Lines(f) &ConversionOptions::f
#define MC_FLAG_OF(kind, f) MC_FLAG_OF_##kind(f)
#define MC_COUNT_OF(kind, f) MC_COUNT_OF_##kind(f)
#define MC_FLAG_OF_Fixed(f) nullptr
#define MC_FLAG_OF_Count(f) nullptr
#define MC_FLAG_OF_Mask(f) nullptr
#define MC_FLAG_OF_Choice(f) nullptr
#define MC_FLAG_OF_Lines(f) nullptr
#define MC_NO_FIELD(f) nullptr
#define MC_FLAG_OF_Real MC_NO_FIELD
#define MC_FLAG_OF_File MC_NO_FIELD
#define MC_FLAG_OF_Insert MC_NO_FIELD
#define MC_FLAG_OF_Names MC_NO_FIELD
#define MC_FLAG_OF_Region MC_NO_FIELD
#define MC_FLAG_OF_Rename MC_NO_FIELD
#define MC_FLAG_OF_Release MC_NO_FIELD
#define MC_FLAG_OF_Dwf MC_NO_FIELD
#define MC_FLAG_OF_NotBuilt MC_NO_FIELD
#define MC_COUNT_OF_Flag MC_NO_FIELD
#define MC_COUNT_OF_Ole MC_NO_FIELD
#define MC_COUNT_OF_Real MC_NO_FIELD
#define MC_COUNT_OF_File MC_NO_FIELD
#define MC_COUNT_OF_Insert MC_NO_FIELD
#define MC_COUNT_OF_Names MC_NO_FIELD
#define MC_COUNT_OF_Region MC_NO_FIELD
#define MC_COUNT_OF_Rename MC_NO_FIELD
#define MC_COUNT_OF_Release MC_NO_FIELD
#define MC_COUNT_OF_Dwf MC_NO_FIELD
#define MC_COUNT_OF_NotBuilt MC_NO_FIELD

// Every row names a field ConversionOptions has.
#define MC_SWITCH(NAME, FORM, KIND, LOW, HIGH, BARE, RANGE, FOR, WHY, CONVERSION, SECTION, KEY, FIELD, HELP) \
  static_assert(sizeof(&ConversionOptions::FIELD) > 0, NAME);
#define MC_SETTING(SECTION, KEY, FIELD) static_assert(sizeof(&ConversionOptions::FIELD) > 0, KEY);
#include "frontend/switches.def"
#undef MC_SWITCH
#undef MC_SETTING

const SwitchRow kRows[] = {
#define MC_SWITCH(NAME, FORM, KIND, LOW, HIGH, BARE, RANGE, FOR, WHY, CONVERSION, SECTION, KEY, FIELD, HELP) \
  {NAME,    FORM, kSwitch##KIND, LOW, HIGH, BARE, RANGE, kFor##FOR, WHY, CONVERSION != 0, SECTION, KEY, HELP,     \
   MC_FLAG_OF(KIND, FIELD), MC_COUNT_OF(KIND, FIELD)},
#define MC_SETTING(SECTION, KEY, FIELD)
#include "frontend/switches.def"
#undef MC_SWITCH
#undef MC_SETTING
};

// The row of a switch name (upper case, without "="): the DWF releases all have the one of "/42A".
const SwitchRow* findRow(const std::string& name)
{
  const std::string key = isDwfReleaseSwitch(name) ? std::string("/42A") : name;
  for (const SwitchRow& row : kRows)
    if (key == row.name) return &row;
  return nullptr;
}

bool wholeNumberKind(SwitchKind kind)
{
  return kind == kSwitchCount || kind == kSwitchMask || kind == kSwitchChoice || kind == kSwitchLines ||
         kind == kSwitchOle;
}

// A switch (or a setting) given again replaces what was noted of it before.
void forgetNotApplied(ConversionOptions& o, const std::string& key)
{
  std::vector<ConversionOptions::NotApplied> kept;
  for (const ConversionOptions::NotApplied& entry : o.notApplied)
    if (entry.key != key) kept.push_back(entry);
  o.notApplied.swap(kept);
}

// Notes a switch just read when the pass would apply it and this build does not.
void notePassSwitch(ConversionOptions& o, const std::string& name, const std::string& argument)
{
  if (name == "/X") {
    forgetNotApplied(o, name);
    const std::string bits = explode_bits_not_applied(o.explode);
    if (!bits.empty()) o.notApplied.push_back({name, "Switch " + argument + " for " + bits});
  }
}

// A switch of digits only: a release, known or not.
bool looksLikeRelease(const std::string& name)
{
  if (name.size() < 2 || name[0] != '/') return false;
  for (size_t i = 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// A finite number of the whole text.
bool readFinite(const std::string& text, double& out)
{
  return readDouble(text, out) && std::isfinite(out);
}

// Four finite numbers separated by commas, nothing before, between or after them.
bool readRegion(const std::string& text, double (&region)[4])
{
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = i < 3 ? text.find(',', at) : text.size();
    if (comma == std::string::npos || !readFinite(text.substr(at, comma - at), region[i])) return false;
    at = comma + 1;
  }
  return true;
}

// Reads a whole-number value of its row into the options, or refuses it with a line.
void readWholeNumber(const SwitchRow& row, const std::string& given, const std::string& value, bool hasValue,
                     ConversionOptions& o)
{
  int n = row.bare;
  if (hasValue && !readInt(value, n)) return o.refused.push_back("Error: " + given + " is not a whole number");
  const std::string range = std::string(" is out of range (") + row.range + ")";
  if (row.kind == kSwitchMask && n < 0)
    return o.refused.push_back("Error: " + given + " is no mask of bits (0 or more)");
  if (row.kind == kSwitchChoice && (n < row.low || n > row.high))
    return o.badValues.push_back("Warning: " + given + range + " and ignored");
  if ((row.kind == kSwitchCount || row.kind == kSwitchLines || row.kind == kSwitchOle) && (n < row.low || n > row.high))
    return o.refused.push_back("Error: " + given + range);
  if (row.kind == kSwitchOle) {
    o.extractOle = true;
    o.extractOleGroup = n;
    return;
  }
  if (row.kind == kSwitchLines) o.polylineToLines = true;
  o.*row.count = n;
}

// Reads one switch whose upper-cased name is given. Returns false when it is not known.
bool readNamedSwitch(const OdString& argument, const std::string& name, const std::string& value,
                     bool hasValue, ConversionOptions& o)
{
  const std::string given = narrow(argument);
  const SwitchRow* found = findRow(name);
  if (!found) {
    // A release switch of no release ("/11", "/2013") refuses the command line.
    if (hasValue || !looksLikeRelease(name)) return false;
    o.refused.push_back("Error: " + given +
                        " is no release; the releases are /0 (the input's own), /9, /12, /13, /14, /2000, /2004, "
                        "/2007 and /2010");
    return true;
  }
  const SwitchRow& row = *found;
  if (row.kind == kSwitchNotBuilt) return o.kept.push_back(argument), true;
  const bool valueless = row.kind == kSwitchFlag || row.kind == kSwitchFixed || row.kind == kSwitchRelease ||
                         row.kind == kSwitchDwf;
  // A switch that takes no value, given one ("/INFO=1"), is no switch the run knows.
  if (valueless && hasValue) return o.refused.push_back("Error: " + given + ": " + name + " takes no value"), true;
  // A switch that takes a value, given without one, would do nothing.
  if (!hasValue && row.bare == kSwitchNeedsValue && row.kind != kSwitchNames && row.kind != kSwitchInsert)
    return o.refused.push_back("Error: " + given + " needs a value (" + given + (wholeNumberKind(row.kind) ? "=N)" : "=...)")),
           true;
  // A switch of one use a run, given again, would leave its first use not carried out.
  if ((row.kind == kSwitchFlag || row.kind == kSwitchFile) &&
      std::find(o.given.begin(), o.given.end(), name) != o.given.end())
    return o.refused.push_back("Error: " + given + ": " + name + " is given a second time (once a run)"), true;
  switch (row.kind) {
    case kSwitchFlag: o.*row.flag = true; break;
    case kSwitchFixed: o.*row.count = row.low; break;
    case kSwitchRelease:
      if (o.releaseGiven && o.release != row.low)
        o.refused.push_back("Error: " + given + " names a second release: one release switch a run");
      o.release = row.low;
      o.releaseGiven = true;
      break;
    case kSwitchDwf: o.kept.push_back(argument); break;
    case kSwitchCount: case kSwitchMask: case kSwitchChoice: case kSwitchLines: case kSwitchOle:
      readWholeNumber(row, given, value, hasValue, o);
      break;
    case kSwitchReal: {
      double f = 0;
      if (!readFinite(value, f)) {
        o.refused.push_back("Error: " + given + " is not a number");
      } else if (f > 1e-6 || f < -1e-6) {
        o.scale = f;
        o.scaleGiven = true;
      } else {
        o.scaleGiven = false;
        o.badValues.push_back("Warning: " + given + " is 1e-6 or less in size and ignored: the drawing is not scaled");
      }
      break;
    }
    case kSwitchFile:
      if (value.empty()) o.refused.push_back("Error: " + given + " names no log file (/LOG=FILE)");
      o.logFile = value;
      break;
    case kSwitchInsert:
      if (value.empty()) o.refused.push_back("Error: " + given + " names no drawing (/INSERT=FILE)");
      o.insertFile = value;
      o.insertGiven = true;
      break;
    case kSwitchNames:
      if (!value.empty()) o.layouts.push_back(from_utf8(value));
      else o.refused.push_back("Error: " + given + " names no layout (/LAYOUT=NAME)");
      break;
    case kSwitchRegion: {
      double r[4];
      if (readRegion(value, r)) {
        std::memcpy(o.region, r, sizeof r);
        o.regionGiven = true;
      } else {
        o.refused.push_back("Error: " + given + " does not give four numbers x1,y1,x2,y2");
      }
      break;
    }
    case kSwitchRename: {
      // Old and new layer name, split at the first "=", neither empty.
      const OdString text = argument.mid(int(name.size()) + 1);
      const int eq = text.find(OdChar('='));
      if (eq <= 0 || eq + 1 >= text.getLength()) {
        o.refused.push_back("Error: " + given + " does not name a layer and its new name (/RL=OLD=NEW)");
        break;
      }
      o.renameLayerOld = text.left(eq).left(255);
      o.renameLayerNew = text.mid(eq + 1).left(255);
      break;
    }
    case kSwitchNotBuilt: break;
  }
  return true;
}

// Reads one switch. Returns false when it is not known.
bool readSwitch(const OdString& argument, ConversionOptions& o)
{
  std::string name, value;
  bool hasValue = false;
  const std::string text = narrow(argument);
  splitSwitch(text, name, value, hasValue);
  if (!readNamedSwitch(argument, name, value, hasValue, o)) return false;
  o.given.push_back(name);
  notePassSwitch(o, name, text);
  return true;
}

std::string extensionOf(const std::string& name)
{
  size_t slash = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  std::string ext = name.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return ext;
}
}  // namespace

int split_command_line(const OdString& commandLine, std::vector<OdString>& out, std::vector<bool>* quotedOut)
{
  out.clear();
  if (quotedOut) quotedOut->assign(1, false);
  out.push_back(from_utf8(kProductWord));
  const OdChar* p = commandLine.c_str();
  const OdChar* end = p + commandLine.getLength();
  std::u16string argument;  // grows by amortised appends; the OdString is made once
  while (p < end) {
    while (p < end && isBlank(*p)) ++p;
    if (p >= end) break;
    argument.clear();
    bool quoted = false, anyQuote = false;
    while (p < end && (quoted || !isBlank(*p))) {
      if (*p == '"') {
        quoted = !quoted;
        anyQuote = true;
      } else {
        argument += char16_t(*p);
      }
      ++p;
    }
    if (int(out.size()) == kMaxArguments) return -6;
    out.push_back(OdString(argument.data(), int(argument.size())));
    if (quotedOut) quotedOut->push_back(anyQuote);
  }
  return int(out.size());
}

int parse_arguments(const std::vector<OdString>& argv, ConversionOptions& options, const std::vector<bool>* quoted)
{
  for (size_t i = 1; i < argv.size(); ++i) {
    const OdString& argument = argv[i];
    if (argument.isEmpty()) continue;
    if (argument.getLength() > 1 && argument[0] == '/') {
      if (readSwitch(argument, options)) continue;
      // An argument that starts with "/" and is no switch is an absolute path when it is
      // in double quotes or holds a further "/", and a file name is still to come.
      const bool inQuotes = quoted && i < quoted->size() && (*quoted)[i];
      if (options.fileArguments >= 2 || (!inQuotes && argument.find(OdChar('/'), 1) < 0)) {
        options.unknown.push_back(argument);
        continue;
      }
    }
    if (options.fileArguments == 0)
      options.input = narrow(argument);
    else if (options.fileArguments == 1)
      options.output = narrow(argument);
    else
      options.refused.push_back("Error: " + narrow(argument) +
                                " is a third file name: a run takes one input and one output");
    ++options.fileArguments;
  }
  return 0;
}

namespace
{
bool endsWithNoCase(const std::string& text, const char* tail)
{
  const size_t n = std::strlen(tail);
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}
}  // namespace

void check_switches_for_output(ConversionOptions& o, OutputKind kind, const std::string& output)
{
  for (const OdString& unknown : o.unknown)
    o.refused.push_back("Error: unknown switch " + narrow(unknown) + " (sheetmill --help lists the switches)");
  const auto refuse = [&](const std::string& name, const std::string& why) {
    o.refused.push_back("Error: " + name + " " + why + ": the run would not carry it out");
  };
  const bool dwf = kind == kOutputDwf, pdf = kind == kOutputPdf;
  const bool dxf = kind == kOutputDxf || kind == kOutputDxb;
  const auto given = [&](const char* name) { return std::find(o.given.begin(), o.given.end(), name) != o.given.end(); };
  std::vector<std::string> done;
  for (const std::string& name : o.given) {
    // Each switch once, however often given.
    if (std::find(done.begin(), done.end(), name) != done.end()) continue;
    done.push_back(name);
    const SwitchRow* row = findRow(name);
    if (!row) continue;
    // The report describes the drawing as read, audited or recovered: no switch of a
    // conversion runs with it.
    if (o.info) {
      if (row->conversion) refuse(name, "is a switch of a conversion, and /INFO writes a report instead");
      continue;
    }
    bool takes = true;
    switch (row->outputs) {
      case kForAny: break;
      case kForDrawing: takes = !(pdf || dwf); break;
      case kForDxf: takes = dxf; break;
      case kForTextDxf: takes = kind == kOutputDxf; break;
      case kForPages: takes = pdf || dwf; break;
      case kForDwf: takes = dwf; break;
      case kForWithInfo: takes = false; break;
      case kForWithScale: takes = given("/SCALE"); break;
    }
    if (!takes) {
      refuse(name, std::string(row->why) + (row->outputs == kForDrawing ? (pdf ? "PDF" : "DWF") : ""));
      continue;
    }
    // A .dwfx or .w2d output of a release it does not take is the export's refusal (-48).
    if (row->kind == kSwitchDwf && endsWithNoCase(output, ".dwf") && name == "/60D")
      refuse(name, "is the DWFx release, and the output is a .dwf (a DWFx is written to .dwfx)");
  }
}

std::string explode_bits_not_applied(int explode)
{
  const unsigned missing = unsigned(explode) & ~unsigned(kPresaveExplodeBitsBuilt);
  std::string text;
  for (unsigned bit = 1; bit != 0; bit <<= 1) {
    if (!(missing & bit)) continue;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", bit);
    text += (text.empty() ? std::string("bit(s) ") : std::string(", ")) + hex;
  }
  return text;
}

void note_setting_not_applied(ConversionOptions& o, const char* key, const char* name, long long value)
{
  o.notApplied.push_back({key, std::string("Setting ") + name + "=" + std::to_string(value)});
}

std::vector<std::string> known_switch_names()
{
  std::vector<std::string> names;
  for (const SwitchRow& row : kRows) names.push_back(row.name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

const SwitchRow* switch_rows(int& count)
{
  count = int(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

OutputKind output_kind_of(const std::string& name, bool binary)
{
  std::string ext = extensionOf(name);
  if (ext == ".dwg") return kOutputDwg;
  if (ext == ".dxf") return binary ? kOutputDxb : kOutputDxf;
  if (ext == ".dxb") return kOutputDxb;
  if (ext == ".pdf") return kOutputPdf;
  if (ext == ".dwf" || ext == ".dwfx" || ext == ".w2d") return kOutputDwf;
  return kOutputUnknown;
}

bool is_hpgl_name(const std::string& name)
{
  return isHpglFileName(from_utf8(name));
}

bool is_admitted_input(const std::string& name)
{
  std::string ext = extensionOf(name);
  for (const char* e : {".dxf", ".dxb", ".dwg", ".dwf", ".dwfx", ".w2d", ".gl", ".hp", ".hpg", ".hpgl", ".hgl", ".plt"})
    if (ext == e) return true;
  return false;
}

const char* release_text(int release)
{
  switch (release) {
    case 5: return "2.10";
    case 6: return "2.21";
    case 7: return "2.22";
    case 9: return "2.5";
    case 10: return "2.6";
    case 11: return "9";
    case 13: return "10";
    case 14: case 15: case 16: return "12";
    case 19: return "13";
    case 21: return "14";
    case 22: case 23: return "2000";
    case 24: case 25: return "2004";
    case 27: return "2007";
    case 29: return "2010";
    default: return "?";
  }
}
