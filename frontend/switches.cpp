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

struct ReleaseSwitch
{
  const char* name;
  int release;
};
const ReleaseSwitch kReleaseSwitches[] = {{"/0", -1},     {"/9", 16},     {"/12", 16},    {"/13", 19},
                                          {"/14", 21},    {"/2000", 23},  {"/2004", 25},  {"/2007", 27},
                                          {"/2010", 29}};

// Switches that are accepted and kept for the parts that will read them.
const char* const kKeptSwitches[] = {"/TEST", "/LISTLAYOUTS", "/LISTSTYLES", "/EXTRACTBLOCKS", "/EXTRACTTEXT",
                                     "/INFOXREFS"};

// The DWF release switches: a version (42 and 55 one W2D stream, 60 a package) and a format
// letter (A compressed binary, B binary, C ASCII, D DWFx): "/42A" to "/42C", "/55A" to "/55C",
// "/60B" to "/60D". Another pair is no release the export writes.
bool isDwfReleaseSwitch(const std::string& name)
{
  for (const char* release : {"/42A", "/42B", "/42C", "/55A", "/55B", "/55C", "/60B", "/60C", "/60D"})
    if (name == release) return true;
  return false;
}

bool isDrawingReleaseName(const std::string& name);

struct Flag
{
  const char* name;
  bool ConversionOptions::*field;
};
const Flag kFlags[] = {{"/BINARY", &ConversionOptions::binary},
                       {"/REPLACE", &ConversionOptions::replace},
                       {"/AUDIT", &ConversionOptions::audit},
                       {"/RECOVER", &ConversionOptions::recover},
                       {"/INFO", &ConversionOptions::info},
                       {"/CV", &ConversionOptions::cv},
                       {"/TAG_MTEXT", &ConversionOptions::tagMtext},
                       {"/EXTRACTOLE", &ConversionOptions::extractOle},
                       {"/XHD", &ConversionOptions::keepHatchDots},
                       {"/E", &ConversionOptions::extents},
                       {"/MT2T", &ConversionOptions::mtextToText},
                       {"/AT", &ConversionOptions::attributesAsText},
                       {"/RGB", &ConversionOptions::rgb}};

struct IntSwitch
{
  const char* name;
  int ConversionOptions::*field;
  bool bits;  // a mask of bits: a negative value does not parse
};
const IntSwitch kInts[] = {
    {"/X", &ConversionOptions::explode, true},           {"/PURGE", &ConversionOptions::purge, false},
    {"/UNITS", &ConversionOptions::units, false},        {"/INVIS", &ConversionOptions::invisible, false},
    {"/XSR", &ConversionOptions::splineRes, false},      {"/ENTS", &ConversionOptions::includeMask, true},
    {"/XENTS", &ConversionOptions::excludeMask, true},   {"/INFOFILTER", &ConversionOptions::infoFilter, false},
    {"/NDEC", &ConversionOptions::dxfPrecision, false}};

// The accepted values of the switches whose value is a choice or a count; another value is
// refused (it would be carried out as no value the help names).
struct Range
{
  const char* name;
  int low, high;
  const char* what;
};
const Range kRanges[] = {{"/INVIS", 0, 2, "0, 1 or 2"},
                         {"/XP", 0, 2147483647, "a vertex count, 0 or more"},
                         {"/XSR", 1, 2147483647, "a count of points, 1 or more"},
                         {"/NDEC", 0, 16, "0 to 16 digits"}};

// The switches that readSwitch handles one by one.
const char* const kOtherSwitches[] = {"/INSERT", "/CVP", "/NOPURGE",  "/LOG", "/RL", "/LAYOUT",
                                      "/SCALE",  "/RG",  "/RG_FLAGS", "/XP",  "/EXTRACTOLE"};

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

// True when the value is one the switch accepts; else the command line is refused with a line.
bool inRange(const std::string& name, int n, const std::string& given, ConversionOptions& o)
{
  for (const Range& r : kRanges)
    if (name == r.name && (n < r.low || n > r.high)) {
      o.refused.push_back("Error: " + given + " is out of range (" + r.what + ")");
      return false;
    }
  return true;
}

// Reads one switch whose upper-cased name is given. Returns false when it is not known.
bool readNamedSwitch(const OdString& argument, const std::string& name, const std::string& value,
                     bool hasValue, ConversionOptions& o)
{
  for (const ReleaseSwitch& r : kReleaseSwitches)
    if (!hasValue && name == r.name) {
      if (o.releaseGiven && o.release != r.release)
        o.refused.push_back("Error: " + narrow(argument) + " names a second release: one release switch a run");
      o.release = r.release;
      o.releaseGiven = true;
      return true;
    }
  if (!hasValue && looksLikeRelease(name)) {
    o.badRelease = narrow(argument);
    return true;
  }
  if (name == "/LAYOUT") {
    if (!value.empty()) o.layouts.push_back(from_utf8(value));
    else o.refused.push_back("Error: " + narrow(argument) + " names no layout (/LAYOUT=NAME)");
    return true;
  }
  if (name == "/INSERT") {
    o.insertFile = value;
    o.insertGiven = true;
    return true;
  }
  for (const char* kept : kKeptSwitches)
    if (name == kept) {
      o.kept.push_back(argument);
      return true;
    }
  if (!hasValue && isDwfReleaseSwitch(name)) {
    o.kept.push_back(argument);
    return true;
  }

  int n = 0;
  const std::string given = narrow(argument);
  if (!hasValue) {
    for (const Flag& f : kFlags)
      if (name == f.name) {
        o.*f.field = true;
        return true;
      }
    if (name == "/CVP") return o.cv = o.cvp = true;
    if (name == "/PURGE") return o.purge = 1, true;
    if (name == "/NOPURGE") return o.purge = 0, true;
    // A switch that takes a value, given without one, would do nothing.
    for (const char* valued : {"/LOG", "/RL", "/SCALE", "/RG", "/RG_FLAGS", "/XP"})
      if (name == valued) return o.refused.push_back("Error: " + given + " needs a value (" + given + "=...)"), true;
    for (const IntSwitch& s : kInts)
      if (name == s.name) return o.refused.push_back("Error: " + given + " needs a value (" + given + "=N)"), true;
    return false;
  }
  // A switch that takes no value, given one ("/INFO=1"), is no switch the run knows.
  for (const Flag& f : kFlags)
    if (name == f.name && name != "/EXTRACTOLE")
      return o.refused.push_back("Error: " + given + ": " + name + " takes no value"), true;
  for (const char* bare : {"/CVP", "/NOPURGE"})
    if (name == bare) return o.refused.push_back("Error: " + given + ": " + name + " takes no value"), true;

  if (name == "/LOG") {
    if (value.empty()) o.refused.push_back("Error: " + given + " names no log file (/LOG=FILE)");
    return o.logFile = value, true;
  }
  if (name == "/RL") {
    // Old and new layer name, split at the first "=".
    OdString text = argument.mid(4);
    int eq = text.find(OdChar('='));
    OdString oldName = eq < 0 ? text : text.left(eq);
    OdString newName = eq < 0 ? OdString() : text.mid(eq + 1);
    o.renameLayerOld = oldName.left(255);
    o.renameLayerNew = newName.left(255);
    return true;
  }
  if (name == "/SCALE") {
    double f = 0;
    if (!readDouble(value, f) || !std::isfinite(f)) {
      o.refused.push_back("Error: " + given + " is not a number");
    } else if (f > 1e-6 || f < -1e-6) {
      o.scale = f;
      o.scaleGiven = true;
    } else {
      o.scaleGiven = false;
      o.badValues.push_back("Warning: " + given + " is 1e-6 or less in size and ignored: the drawing is not scaled");
    }
    return true;
  }
  const std::string notWhole = "Error: " + given + " is not a whole number";
  if (name == "/RG") {
    double r[4];
    if (std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf", &r[0], &r[1], &r[2], &r[3]) == 4) {
      std::memcpy(o.region, r, sizeof r);
      o.regionGiven = true;
    } else {
      o.refused.push_back("Error: " + given + " does not give four numbers x1,y1,x2,y2");
    }
    return true;
  }
  if (name == "/RG_FLAGS") {
    if (!readInt(value, n)) {
      o.refused.push_back(notWhole);
    } else if (n < 0 || n > 10) {
      o.badValues.push_back("Warning: " + given + " is out of range (0 to 10) and ignored");
    } else {
      o.regionFlags = n;
    }
    return true;
  }
  if (name == "/XP") {
    if (!readInt(value, n)) {
      o.refused.push_back(notWhole);
    } else if (inRange(name, n, given, o)) {
      o.polylineToLines = true;
      o.polylineMaxVerts = n;
    }
    return true;
  }
  if (name == "/EXTRACTOLE") {
    o.extractOle = true;
    if (readInt(value, n)) {
      o.extractOleGroup = n;
    } else {
      o.refused.push_back(notWhole);
    }
    return true;
  }
  for (const IntSwitch& s : kInts)
    if (name == s.name) {
      // A value that is not a whole number (or a negative mask of bits) refuses the run.
      if (!readInt(value, n)) {
        o.refused.push_back(notWhole);
      } else if (n < 0 && s.bits) {
        o.refused.push_back("Error: " + given + " is no mask of bits (0 or more)");
      } else if (!inRange(name, n, given, o)) {
      } else {
        o.*s.field = n;
        if (name == "/UNITS" && (n < 1 || n > 5))
          o.badValues.push_back("Warning: " + given + " is not from 1 to 5 and ignored: LUNITS is kept");
      }
      return true;
    }
  return false;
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
      return -6;
    ++options.fileArguments;
  }
  return 0;
}

namespace
{
bool isDrawingReleaseName(const std::string& name)
{
  for (const ReleaseSwitch& r : kReleaseSwitches)
    if (name == r.name) return true;
  return false;
}

// The switches of the conversion that a report (/INFO) does not run: it describes the drawing
// as read, audited or recovered.
const char* const kConversionOnly[] = {"/BINARY", "/INSERT", "/SCALE", "/UNITS", "/X", "/PURGE", "/NOPURGE",
                                       "/CV", "/CVP", "/TAG_MTEXT", "/EXTRACTOLE", "/INVIS", "/RL", "/XSR",
                                       "/XP", "/XHD", "/ENTS", "/XENTS", "/RG", "/RG_FLAGS", "/E", "/MT2T",
                                       "/AT", "/RGB", "/LAYOUT", "/NDEC"};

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
  std::vector<std::string> done;
  for (const std::string& name : o.given) {
    // Each switch once, however often given.
    if (std::find(done.begin(), done.end(), name) != done.end()) continue;
    done.push_back(name);
    if (o.info) {
      bool conversion = isDrawingReleaseName(name) || isDwfReleaseSwitch(name);
      for (const char* only : kConversionOnly) conversion = conversion || name == only;
      if (conversion) refuse(name, "is a switch of a conversion, and /INFO writes a report instead");
      continue;
    }
    if (name == "/INFOFILTER") refuse(name, "chooses the sections of the /INFO report, and no /INFO is given");
    if (isDrawingReleaseName(name) && (pdf || dwf))
      refuse(name, std::string("is a DWG or DXF release, and the output is a ") + (pdf ? "PDF" : "DWF"));
    if (name == "/BINARY" && !dxf) refuse(name, "makes a DXF output binary, and the output is no DXF");
    if (name == "/LAYOUT" && !(pdf || dwf)) refuse(name, "chooses the layouts of a PDF or DWF, and the output is neither");
    if (name == "/NDEC" && kind != kOutputDxf) refuse(name, "sets the digits of a text DXF, and the output is no text DXF");
    if (isDwfReleaseSwitch(name)) {
      // A .dwfx or .w2d output of a release it does not take is the export's refusal (-48).
      if (!dwf) refuse(name, "is a DWF release, and the output is no DWF");
      else if (endsWithNoCase(output, ".dwf") && name == "/60D")
        refuse(name, "is the DWFx release, and the output is a .dwf (a DWFx is written to .dwfx)");
    }
  }
  if (!o.info && std::find(done.begin(), done.end(), "/UNITS") != done.end() &&
      std::find(done.begin(), done.end(), "/SCALE") == done.end())
    refuse("/UNITS", "sets LUNITS of a drawing scaled by /SCALE=, and no /SCALE= is given");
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
  for (const ReleaseSwitch& r : kReleaseSwitches) names.push_back(r.name);
  for (const char* kept : kKeptSwitches) names.push_back(kept);
  names.push_back("/42A");
  for (const Flag& f : kFlags) names.push_back(f.name);
  for (const IntSwitch& s : kInts) names.push_back(s.name);
  for (const char* other : kOtherSwitches) names.push_back(other);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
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
