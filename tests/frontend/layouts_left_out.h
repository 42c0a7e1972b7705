// A conversion to R12, R13 or R14 of a drawing with more paper space layouts than the release
// holds names each layout it leaves out (R12 DXF an empty one's block, R13 and R14 DXF every
// layout object too), and its result says something was left out: such a result stands for a
// conversion that went as it should when nothing else was left out.
#pragma once
#include <string>
#include "frontend/command/sheetmill_help.h"

inline bool onlyLayoutsLeftOut(int result, const std::string& printed)
{
  // Every record named as left out is a layout or a layout's block.
  for (size_t at = printed.find(" record(s) left out: "); at != std::string::npos;
       at = printed.find(" record(s) left out: ", at + 1)) {
    const size_t line = printed.rfind('\n', at);
    const std::string named = printed.substr(line == std::string::npos ? 0 : line + 1, at - (line == std::string::npos ? 0 : line + 1));
    const std::string why = printed.substr(at + 21, 32);
    if (!((named.size() > 7 && named.compare(named.size() - 7, 7, " LAYOUT") == 0 && why.rfind("R13 and R14 DXF hold no layouts", 0) == 0) ||
          (named.size() > 6 && named.compare(named.size() - 6, 6, " BLOCK") == 0 && why.rfind("R12 holds one paper space", 0) == 0)))
      return false;
  }
  return result == kSheetmillResultRecordsLeftOut &&
         (printed.find(" layouts left out with their entities") != std::string::npos ||
          printed.find(" LAYOUT record(s) left out: R13 and R14 DXF hold no layouts") != std::string::npos ||
          printed.find(" BLOCK record(s) left out: R12 holds one paper space") != std::string::npos) &&
         printed.find(" entities could not be read and are left out") == std::string::npos &&
         printed.find(" written without their ACIS data") == std::string::npos;
}

// A conversion whose save left out records the release has no place for (a light, a sun: each
// class named with its count; an R12 solid without a wire form: each named), cut a string to
// its field (an R12 font file name: each named) or whose load gave a record a new handle for
// one an earlier record held (each named), and whose result says something was left out.
inline bool recordsLeftOut(int result, const std::string& printed)
{
  return result == kSheetmillResultRecordsLeftOut &&
         (printed.find(" record(s) left out: ") != std::string::npos ||
          printed.find(" left out of the save: ") != std::string::npos ||
          printed.find("String too long: ") != std::string::npos ||
          printed.find(" Handle in use - Set to (") != std::string::npos) &&
         printed.find(" entities could not be read and are left out") == std::string::npos &&
         printed.find(" written without their ACIS data") == std::string::npos;
}
