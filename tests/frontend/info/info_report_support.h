// Helpers of the information report tests: a report written into memory, and its lines.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "frontend/info/DbDumper.h"
#include "frontend/info/ExProtocolExtension.h"
#include "runtime/OdError.h"

namespace infoReportSupport {

// What one of the writers wrote into a memory stream.
template <class Write>
std::string writtenText(Write write)
{
  char* data = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&data, &size);
  if (!file) return std::string();
  write(file);
  std::fclose(file);
  std::string text(data, size);
  std::free(data);
  return text;
}

// The report of the sections of the flags, with the dumpers attached for the call; a kit error
// is kept in *error (the text holds the lines written before it).
inline std::string reportText(OdDbDatabase* database, int flags, OdResult* error = nullptr)
{
  if (error) *error = eOk;
  ExProtocolExtension dumpers;
  dumpers.initialize();
  return writtenText([&](FILE* file) {
    try {
      DbDumper().dump(database, flags, file);
    } catch (const OdError& e) {
      if (!error) throw;
      *error = e.code();
    }
  });
}

// One line of a report: a section line has section set and its name as key.
struct ReportLine
{
  bool section = false;
  std::string key, value;
};

// The lines of a report text; every line must end with a carriage return and a line feed
// (*wellFormed is cleared when one does not).
inline std::vector<ReportLine> reportLines(const std::string& text, bool* wellFormed = nullptr)
{
  std::vector<ReportLine> lines;
  if (wellFormed) *wellFormed = true;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      if (wellFormed) *wellFormed = false;
      end = text.size();
    }
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    ReportLine made;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']' && line.find('=') == std::string::npos) {
      made.section = true;
      made.key = line.substr(1, line.size() - 2);
    } else {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) {
        // A value that holds a line break runs on: it belongs to the line before.
        if (!lines.empty()) lines.back().value += "\n" + line;
        continue;
      }
      made.key = line.substr(0, eq);
      made.value = line.substr(eq + 1);
    }
    lines.push_back(made);
  }
  return lines;
}

// True for the header line of an entity dump: "<class>" = "[handle]".
inline bool isEntityHeader(const ReportLine& line)
{
  return !line.section && line.key.size() > 2 && line.key.front() == '<' && line.key.back() == '>' &&
         line.value.size() > 2 && line.value.front() == '[' && line.value.back() == ']';
}

}  // namespace infoReportSupport
