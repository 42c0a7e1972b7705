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
                                     "/INFOXREFS", "/NDEC"};

// The DWF release switches "/42A" to "/60B": a version number and a format letter.
bool isDwfReleaseSwitch(const std::string& name)
{
  if (name.size() != 4 || name[0] != '/') return false;
  int version = (name[1] - '0') * 10 + (name[2] - '0');
  if (name[1] < '0' || name[1] > '9' || name[2] < '0' || name[2] > '9') return false;
  return version >= 42 && version <= 60 && name[3] >= 'A' && name[3] <= 'D';
}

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
    {"/XENTS", &ConversionOptions::excludeMask, true},   {"/INFOFILTER", &ConversionOptions::infoFilter, false}};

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
  if (!hasValue) {
    for (const Flag& f : kFlags)
      if (name == f.name) {
        o.*f.field = true;
        return true;
      }
    if (name == "/CVP") return o.cv = o.cvp = true;
    if (name == "/PURGE") return o.purge = 1, true;
    if (name == "/NOPURGE") return o.purge = 0, true;
    return false;
  }

  const std::string given = narrow(argument);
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
    if (readInt(value, n)) {
      o.polylineToLines = true;
      o.polylineMaxVerts = n;
    } else {
      o.refused.push_back(notWhole);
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
      } else {
        o.*s.field = n;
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
