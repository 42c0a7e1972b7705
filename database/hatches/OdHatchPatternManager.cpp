// The hatch pattern manager: the cache of patterns by name, the pattern file reader and the
// built-in patterns that stand in for the predefined files when the host finds none.
#include "database/hatches/OdHatchPatternManager.h"
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace
{
const double kPi = 3.141592653589793;

// Names compared without regard to letter case.
struct NoCase
{
  bool operator()(const OdString& a, const OdString& b) const { return a.compareNoCase(b) < 0; }
};

// One line family of a built-in pattern: angle (radians), base point, offset, dashes.
struct BuiltInLine
{
  const char* pattern;
  double angle, baseX, baseY, offsetX, offsetY;
  std::vector<double> dashes;
};

// The built-in stand-ins of "acad.pat" and "acadiso.pat", in name order: the patterns whose
// line families are fixed here (a predefined pattern beyond them needs its file on the
// host's search path).
const BuiltInLine kEnglish[] = {
    {"ACAD_ISO02W100", 0.0, 0, 0, 0, 5, {12, -3}},
    {"ANSI31", kPi / 4, 0, 0, 0, 0.125, {}},
    {"ANSI37", kPi / 4, 0, 0, 0, 0.125, {}},
    {"ANSI37", 3 * kPi / 4, 0, 0, 0, 0.125, {}},
    {"BRICK", 0.0, 0, 0, 0, 0.25, {}},
    {"BRICK", kPi / 2, 0, 0, 0, 0.5, {0.25, -0.25}},
    {"BRICK", kPi / 2, 0.25, 0, 0, 0.5, {-0.25, 0.25}},
    {"DOTS", 0.0, 0, 0, 0.03125, 0.0625, {0, -0.0625}},
    {"LINE", 0.0, 0, 0, 0, 0.125, {}},
    {"NET", 0.0, 0, 0, 0, 0.125, {}},
    {"NET", kPi / 2, 0, 0, 0, 0.125, {}},
    {"SOLID", kPi / 4, 0, 0, 0, 0.125, {}},
    {"SQUARE", 0.0, 0, 0, 0, 0.125, {0.125, -0.125}},
    {"SQUARE", kPi / 2, 0, 0, 0, 0.125, {0.125, -0.125}},
};
const BuiltInLine kIso[] = {
    {"ACAD_ISO02W100", 0.0, 0, 0, 0, 5, {12, -3}},
    {"ANSI31", kPi / 4, 0, 0, 0, 3.175, {}},
    {"ANSI37", kPi / 4, 0, 0, 0, 3.175, {}},
    {"ANSI37", 3 * kPi / 4, 0, 0, 0, 3.175, {}},
    {"DOTS", 0.0, 0, 0, 0.79375, 1.5875, {0, -1.5875}},
    {"JIS_LC_20", kPi / 4, 0, 0, 0, 20, {}},
    {"JIS_LC_20", kPi / 4, 0.4, 0, 0, 20, {}},
    {"LINE", 0.0, 0, 0, 0, 3.175, {}},
    {"NET", 0.0, 0, 0, 0, 3.175, {}},
    {"NET", kPi / 2, 0, 0, 0, 3.175, {}},
    {"SOLID", kPi / 4, 0, 0, 0, 0.125, {}},
    {"SQUARE", 0.0, 0, 0, 0, 3.175, {3.175, -3.175}},
    {"SQUARE", kPi / 2, 0, 0, 0, 3.175, {3.175, -3.175}},
};

// The lines of a pattern file, the comments cut off and those that can hold no pattern data
// dropped; one line can be given back.
class HatchPatternFileReader
{
public:
  explicit HatchPatternFileReader(const std::string& text) : m_text(text) {}

  // The next kept line: the text from ";" on removed, a line without "," or "*" dropped.
  bool nextLine(std::string& line)
  {
    if (m_pushedBack) {
      m_pushedBack = false;
      line = m_line;
      return true;
    }
    while (readLine(m_line)) {
      const size_t comment = m_line.find(';');
      if (comment != std::string::npos) m_line.resize(comment);
      if (m_line.find_first_of(",*") == std::string::npos) continue;
      line = m_line;
      return true;
    }
    return false;
  }
  // The name of the next pattern ("*NAME, description"); false at the end or at a line that
  // is no header (which ends the file).
  bool readHeader(std::string& name)
  {
    std::string line;
    if (!nextLine(line)) return false;
    const size_t comma = line.find(',');
    if (comma != std::string::npos) line.resize(comma);
    if (line.empty() || line[0] != '*') return false;
    name = line.substr(1);
    return true;
  }
  // The numbers of the next definition line; false at the end or at the next header (given back).
  bool readDefinition(std::vector<double>& values)
  {
    values.clear();
    std::string line;
    if (!nextLine(line)) return false;
    if (!line.empty() && line[0] == '*') {
      m_pushedBack = true;
      return false;
    }
    size_t from = 0;
    while (from <= line.size()) {
      const size_t comma = line.find(',', from);
      const std::string field = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      double value = 0.0;
      if (std::sscanf(field.c_str(), "%lf", &value) != 1) break;
      values.push_back(value);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    return true;
  }

private:
  bool readLine(std::string& line)
  {
    if (m_at >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_at);
    if (end == std::string::npos) end = m_text.size();
    line = m_text.substr(m_at, end - m_at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_at = end + 1;
    return true;
  }
  const std::string& m_text;
  size_t m_at = 0;
  bool m_pushedBack = false;
  std::string m_line;
};

// The text of a file: UTF-8 with or without its mark, UTF-16 by its mark (the characters
// beyond 8 bits do not occur in pattern data and become "?"); other bytes as they are.
std::string fileText(OdStreamBuf* stream)
{
  const OdUInt64 length = stream->length();
  std::string bytes(size_t(length), '\0');
  if (length) stream->getBytes(&bytes[0], OdUInt32(length));
  auto utf16 = [&](bool little) {
    std::string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const unsigned c = little ? OdUInt8(bytes[i]) | OdUInt8(bytes[i + 1]) << 8 : OdUInt8(bytes[i]) << 8 | OdUInt8(bytes[i + 1]);
      text += c < 0x80 ? char(c) : '?';
    }
    return text;
  };
  if (bytes.size() >= 2 && OdUInt8(bytes[0]) == 0xFF && OdUInt8(bytes[1]) == 0xFE) return utf16(true);
  if (bytes.size() >= 2 && OdUInt8(bytes[0]) == 0xFE && OdUInt8(bytes[1]) == 0xFF) return utf16(false);
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  return bytes;
}

// Each pattern of a file's text: its name and its lines (angles in radians).
template <class Take>
void forEachPattern(const std::string& text, Take take)
{
  HatchPatternFileReader reader(text);
  std::string name;
  std::vector<double> values;
  while (reader.readHeader(name)) {
    OdArray<OdHatchPatternLine> lines;
    while (reader.readDefinition(values) && values.size() >= 5) {
      OdHatchPatternLine line;
      line.m_angle = values[0] * kPi / 180.0;
      line.m_basePoint.set(values[1], values[2]);
      line.m_offset.set(values[3], values[4]);
      for (size_t i = 5; i < values.size(); ++i) line.m_dashes.push_back(values[i]);
      lines.push_back(line);
    }
    take(OdString(name.c_str(), int(name.size()), kCpIso8859_1), lines);
  }
}

class OdHatchPatternManagerImpl : public OdHatchPatternManager
{
public:
  void setHostServices(OdDbHostAppServices* host) override { m_host = host; }

  OdResult getPattern(int patternType, const OdString& name, int measurement,
                      OdArray<OdHatchPatternLine>& pattern) override
  {
    if (patternType == 0) return eInvalidInput;
    OdString file, suffix;
    if (patternType == 1) {
      const bool english = measurement == 0;
      file = english ? OD_T("acad.pat") : OD_T("acadiso.pat");
      suffix = english ? OD_T("_eng") : OD_T("_iso");
      bool& tried = english ? m_englishTried : m_isoTried;
      // A predefined file is read once, whether or not that succeeds.
      if (!tried) loadPatternFile(file, OD_T("*"), suffix);
      tried = true;
    } else if (patternType == 2) {
      file = name + OD_T(".pat");
    }
    const OdString key = name + suffix;
    auto found = m_cache.find(key);
    if (found == m_cache.end() && patternType != 1) {
      const OdResult result = loadPatternFile(file, name, suffix);
      if (result != eOk) return result;
      found = m_cache.find(key);
    }
    if (found == m_cache.end()) return eBadNameForHatchPattern;
    pattern = found->second;
    return eOk;
  }

  void addPattern(int patternType, const OdString& name, const OdArray<OdHatchPatternLine>& pattern,
                  int measurement) override
  {
    if (patternType == 0) throw OdError(eInvalidInput);
    m_cache.insert({name + suffixOf(patternType, measurement), pattern});
  }

  OdResult listPatternNames(int patternType, int measurement, OdArray<OdString>& names) override
  {
    names.clear();
    if (patternType == 0) return eInvalidInput;
    const OdString suffix = suffixOf(patternType, measurement);
    for (const auto& entry : m_cache) {
      const OdString& key = entry.first;
      const bool eng = key.getLength() >= 4 && OdString(key.c_str() + key.getLength() - 4) == OdString(OD_T("_eng"));
      const bool iso = key.getLength() >= 4 && OdString(key.c_str() + key.getLength() - 4) == OdString(OD_T("_iso"));
      if (suffix.isEmpty() ? (eng || iso) : !(suffix == OdString(OD_T("_eng")) ? eng : iso)) continue;
      names.push_back(suffix.isEmpty() ? key : OdString(key.c_str(), key.getLength() - 4));
    }
    return eOk;
  }

private:
  static OdString suffixOf(int patternType, int measurement)
  {
    if (patternType != 1) return OdString();
    return measurement == 0 ? OdString(OD_T("_eng")) : OdString(OD_T("_iso"));
  }

  // Keeps the pattern under its key unless the key is taken: the first definition wins.
  bool keep(const OdString& name, const OdString& requested, const OdString& suffix,
            const OdArray<OdHatchPatternLine>& lines)
  {
    if (!(requested == OdString(OD_T("*"))) && !(name == requested)) return false;
    m_cache.insert({name + suffix, lines});
    return true;
  }

  OdResult loadPatternFile(const OdString& file, const OdString& requested, const OdString& suffix)
  {
    OdString path = file, found;
    if (m_host) path = m_host->findFile(found, file, nullptr, kPatternFile);
    std::string text;
    OdResult opened = path.isEmpty() ? eFileNotFound : eOk;
    if (opened == eOk) {
      try {
        OdStreamBufPtr stream = odRuntimeSystemServices()->openFileStream(path, 0x80000000u, 0x40u, 3u);
        if (stream.isNull()) opened = eFileNotFound;
        else text = fileText(stream.get());
      } catch (const OdError& error) {
        opened = error.code();
      }
    }
    if (opened != eOk) {
      // The predefined files not found or not readable: their built-in stand-ins.
      if (file == OdString(OD_T("acad.pat"))) return loadBuiltIn(kEnglish, sizeof kEnglish / sizeof *kEnglish, requested, suffix);
      if (file == OdString(OD_T("acadiso.pat"))) return loadBuiltIn(kIso, sizeof kIso / sizeof *kIso, requested, suffix);
      return opened;
    }
    OdResult result = eBadNameForHatchPattern;
    forEachPattern(text, [&](const OdString& name, const OdArray<OdHatchPatternLine>& lines) {
      if (keep(name, requested, suffix, lines)) result = eOk;
    });
    return result;
  }

  OdResult loadBuiltIn(const BuiltInLine* rows, size_t count, const OdString& requested, const OdString& suffix)
  {
    OdResult result = eBadNameForHatchPattern;
    for (size_t i = 0; i < count;) {
      OdArray<OdHatchPatternLine> lines;
      const std::string name = rows[i].pattern;
      for (; i < count && name == rows[i].pattern; ++i) {
        OdHatchPatternLine line;
        line.m_angle = rows[i].angle;
        line.m_basePoint.set(rows[i].baseX, rows[i].baseY);
        line.m_offset.set(rows[i].offsetX, rows[i].offsetY);
        for (double dash : rows[i].dashes) line.m_dashes.push_back(dash);
        lines.push_back(line);
      }
      if (keep(OdString(name.c_str(), int(name.size()), kCpIso8859_1), requested, suffix, lines)) result = eOk;
    }
    return result;
  }

  OdDbHostAppServices* m_host = nullptr;  // borrowed
  bool m_englishTried = false;
  bool m_isoTried = false;
  std::map<OdString, OdArray<OdHatchPatternLine>, NoCase> m_cache;
};

OdRxObjectPtr newPatternManager()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdHatchPatternManagerImpl>::createObject().detach(), kOdRxObjAttach);
}
}  // namespace

KIT_RX_DEFINE_CONS(OdHatchPatternManager, OdRxObject, newPatternManager)

OdHatchPatternManagerPtr odCreateHatchPatternManager()
{
  if (!OdHatchPatternManager::desc()) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = OdHatchPatternManager::desc()->createInstance();
  if (made.isNull()) throw OdError(eNotInitializedYet);
  return OdHatchPatternManagerPtr(static_cast<OdHatchPatternManager*>(made.detach()), kOdRxObjAttach);
}

int odAddHatchPatterns(OdHatchPatternManager* manager, OdStreamBuf* stream, int patternType, int measurement)
{
  int added = 0;
  forEachPattern(fileText(stream), [&](const OdString& name, const OdArray<OdHatchPatternLine>& lines) {
    manager->addPattern(patternType, name, lines, measurement);
    ++added;
  });
  return added;
}
