// The front end's release probes.
#include "frontend/version_probe.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Used when a file does not open and when a DXF header names no version;
// release_code_of_version_string turns it into 8.
const char* const kDefaultVersion = "AC1018";

// A null name becomes an empty path, so fopen fails and the callers take their branch for a file
// that does not open.
std::string slashedPath(const char* name)
{
  std::string path = name ? name : "";
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// One line of a text DXF without its line end and the blanks around it.
bool readLine(std::FILE* file, std::string& line)
{
  char buffer[512];
  if (!std::fgets(buffer, sizeof buffer, file)) return false;
  line = buffer;
  // A longer line is read to its end and cut.
  while (!line.empty() && line.back() != '\n') {
    // The first read keeps at most 511 characters; later pieces overwrite only the buffer and are
    // dropped. Reading on to the line end keeps the next call at the start of a line, so group
    // codes and values stay paired.
    if (!std::fgets(buffer, sizeof buffer, file)) break;
    if (std::strchr(buffer, '\n')) break;
  }
  size_t end = line.find_last_not_of(" \t\r\n");
  size_t start = line.find_first_not_of(" \t");
  // A blank line has no end and gives an empty string, yet still counts as a line read. "  9\r\n"
  // has start and end at 2 and gives "9".
  line = end == std::string::npos ? std::string() : line.substr(start, end - start + 1);
  return true;
}
}  // namespace

int release_code_of_version_string(const char* version)
{
  static const struct
  {
    const char* text;
    int code;
  } kCodes[] = {{"AC1002", 0}, {"AC1003", 1}, {"AC1004", 2}, {"AC1006", 3}, {"AC1009", 4}, {"AC1012", 5},
                {"AC1014", 6}, {"AC1015", 7}, {"AC1016", 7}, {"AC1017", 7}, {"AC1018", 8}, {"AC1021", 9},
                {"AC1024", 10}};
  // The whole string must match, so a trailing blank or carriage return would give 4; readLine has
  // trimmed DXF values by then.
  for (const auto& entry : kCodes)
    if (version && std::strcmp(version, entry.text) == 0) return entry.code;
  return 4;
}

int get_dwg_version(const char* fileName)
{
  char version[7] = {};
  std::FILE* file = std::fopen(slashedPath(fileName).c_str(), "rb");
  if (!file) {
    std::printf("Error: Could not get DWG version:\nCould not open szpath==%s\n", fileName ? fileName : "");
    return release_code_of_version_string(kDefaultVersion);
  }
  size_t n = std::fread(version, 1, 6, file);
  std::fclose(file);
  // n is at most 6, so the terminator fits; a shorter file leaves a short string that matches no
  // entry and gives 4.
  version[n] = '\0';
  return release_code_of_version_string(version);
}

int get_dxf_version(const char* fileName)
{
  std::FILE* file = std::fopen(slashedPath(fileName).c_str(), "rb");
  if (!file) {
    std::printf("Error: Could not get DXF version:\nCould not open szpath==%s\n", fileName ? fileName : "");
    return release_code_of_version_string(kDefaultVersion);
  }
  char head[14] = {};
  size_t n = std::fread(head, 1, sizeof head, file);
  if (n >= 2 && head[0] == 'A' && head[1] == 'C') {
    std::fclose(file);
    return -1;
  }
  if (n == sizeof head && std::memcmp(head, "AutoCAD Binary", sizeof head) == 0) {
    std::fclose(file);
    return 8;
  }
  // The 14 bytes read for the format test belong to the first lines, and pairing has to start at
  // line one.
  std::rewind(file);
  // Group and value pairs up to "$ACADVER"; the header ends at its ENDSEC.
  std::string version = kDefaultVersion;
  std::string code, value;
  bool inHeader = false;
  while (readLine(file, code) && readLine(file, value)) {
    if (code == "2" && value == "HEADER") inHeader = true;
    if (code == "0" && (value == "ENDSEC" || value == "EOF") && inHeader) break;
    if (inHeader && code == "9" && value == "$ACADVER") {
      // The value stands in the pair after the name, such as "1" then "AC1015", giving 7. If that
      // pair is cut off, the default stays.
      if (readLine(file, code) && readLine(file, value)) version = value;
      break;
    }
  }
  std::fclose(file);
  return release_code_of_version_string(version.c_str());
}

void release_text_of_version(int code, char* out)
{
  static const char* const kTexts[] = {"2.5", "2.6", "9", "10", "12", "13", "14", "2000", "2004", "2007", "2010"};
  std::strcpy(out, code >= 0 && code <= 10 ? kTexts[code] : "2000");
}

int get_version_string(const char* fileName, char* out)
{
  out[0] = '\0';
  std::FILE* file = std::fopen(slashedPath(fileName).c_str(), "rb");
  if (!file) return -1;
  char head[4096];
  const size_t n = std::fread(head, 1, sizeof head, file);
  std::string text(head, n);
  std::string version;
  if (n >= 6 && head[0] == 'A' && head[1] == 'C') {
    version = text.substr(0, 6);
  } else if (text.compare(0, 18, "AutoCAD Binary DXF") == 0) {
    // The name's value follows its group code: the text starting "AC" within a few bytes.
    const size_t name = text.find("$ACADVER");
    const size_t value = name == std::string::npos ? name : text.find("AC", name + 8);
    // With the name at 40, the value may start from 48 to 56; one at 50 needs at least 56 bytes
    // read.
    if (value != std::string::npos && value <= name + 16 && value + 6 <= n) version = text.substr(value, 6);
  } else {
    std::rewind(file);
    std::string code, value;
    for (int pairs = 0; pairs < 2000 && readLine(file, code) && readLine(file, value); ++pairs) {
      if (code == "0" && (value == "ENDSEC" || value == "EOF")) break;
      if (code == "9" && value == "$ACADVER") {
        // Cutting to six characters keeps the copy below within the seven bytes out must hold.
        if (readLine(file, code) && readLine(file, value)) version = value.substr(0, 6);
        break;
      }
    }
  }
  std::fclose(file);
  if (version.empty()) return -1;
  std::memcpy(out, version.c_str(), version.size() + 1);
  return 0;
}
