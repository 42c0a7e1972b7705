// The polyline tests' view of DXF text: its groups as "code=value " items in one string.
#pragma once
#include <string>

// The groups of DXF text as "code=value " items, blanks trimmed.
inline std::string groupList(const std::string& text)
{
  std::string out, code, value;
  size_t at = 0;
  auto line = [&](std::string& into) {
    const size_t end = text.find('\n', at);
    into = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    while (!into.empty() && (into.back() == '\r' || into.back() == ' ')) into.pop_back();
    into.erase(0, into.find_first_not_of(' ') == std::string::npos ? 0 : into.find_first_not_of(' '));
  };
  while (at < text.size()) {
    line(code);
    line(value);
    out += code + "=" + value + " ";
  }
  return out;
}
