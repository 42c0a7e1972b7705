// The exports of libmillcore.so.
#include "frontend/sheetmill.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/conversion.h"
#include "frontend/settings.h"
#include "frontend/text_utf8.h"

namespace
{
// The refusal of a narrow command line that is not UTF-8: its first word of other bytes (each
// byte past ASCII as \xNN), which would be read as another name; "" for a UTF-8 line.
std::string refusalOfNonUtf8(const std::string& line)
{
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    // A UTF-8 word comes back the same from its wide form; other bytes come back as U+FFFD.
    if (to_utf8(from_utf8(word)) != word) {
      std::string shown;
      for (unsigned char c : word) {
        if (c == '"') continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
        shown += c < 0x80 ? std::string(1, char(c)) : std::string(hex);
      }
      return "Error: " + shown + " is not UTF-8: names are read as UTF-8, and another name would be opened in its place";
    }
    start = end + 1;
  }
  return std::string();
}
}  // namespace

extern "C" int exec_sheetmill(const char* commandLine, int)
{
  std::string copy = commandLine ? commandLine : "";
  return sheetmill_run(from_utf8(copy), refusalOfNonUtf8(copy));
}

extern "C" int exec_sheetmillw(const wchar_t* commandLine, int)
{
  std::u16string wide;
  for (const wchar_t* p = commandLine; p && *p; ++p) {
    std::uint32_t c = std::uint32_t(*p);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
      c -= 0x10000;
      wide += char16_t(0xD800 + (c >> 10));
      wide += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      wide += char16_t(c);
    }
  }
  return sheetmill_run(OdString(wide.data(), int(wide.size())));
}

extern "C" int init_sheetmill(int mode, const char* folder)
{
  std::string copy = folder ? folder : "";
  if (mode == 0) return set_settings_folder(copy.c_str());
  if (mode == 1) return set_second_folder(copy.c_str());
  return -1;
}

extern "C" void vers_sheetmill(char* buffer)
{
  if (!buffer) return;
  std::string text = millcore_version_text();
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

extern "C" char* vers_sheetmill_vb()
{
  std::string text = millcore_version_text();
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

CMillcore::CMillcore() = default;

CMillcore& CMillcore::operator=(const CMillcore&)
{
  return *this;
}
