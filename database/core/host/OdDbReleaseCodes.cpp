// Release codes and version strings.
#include "database/core/host/OdDbReleaseCodes.h"
#include <cstring>

namespace
{
struct VersionEntry
{
  const char* text;
  OdInt32 code;
};

// Reading order: the first match wins ("AC402b" reads as 2004).
const VersionEntry kReadTable[] = {
    {"AC1009", 16}, {"AC1010", 17}, {"AC1011", 18}, {"AC1012", 19}, {"AC1013", 20}, {"AC1014", 21},
    {"AC1015", 23}, {"AC1500", 22}, {"AC402b", 25}, {"AC1018", 25}, {"AC701a", 26}, {"AC1021", 27},
    {"AC1024", 29}, {"AC1.2", 0},   {"AC1.40", 0},  {"AC1.50", 0},  {"AC2.10", 5},  {"AC2.21", 6},
    {"AC2.22", 7},  {"AC1001", 8},  {"AC1002", 9},  {"AC1003", 10}, {"AC1004", 11}, {"AC1005", 12},
    {"AC1006", 13}, {"AC1007", 14}, {"AC1008", 15},
};

// The strings that are written for a code.
const VersionEntry kWriteTable[] = {
    {"AC1002", 9},  {"AC1003", 10}, {"AC1004", 11}, {"AC1006", 13}, {"AC1009", 16},
    {"AC1012", 19}, {"AC1013", 20}, {"AC1014", 21}, {"AC1500", 22}, {"AC1015", 23},
    {"AC1018", 24}, {"AC1018", 25}, {"AC701a", 26}, {"AC1021", 27}, {"AC1024", 29},
};
}  // namespace

const char* odDbReleaseName(OdInt32 release)
{
  for (const VersionEntry& entry : kWriteTable)
    if (entry.code == release) return entry.text;
  return "";
}

OdInt32 odDbReleaseCode(const char* versionString)
{
  if (!versionString) return kDbReleaseUnknown;
  for (const VersionEntry& entry : kReadTable)
    if (std::strcmp(entry.text, versionString) == 0) return entry.code;
  return kDbReleaseUnknown;
}
