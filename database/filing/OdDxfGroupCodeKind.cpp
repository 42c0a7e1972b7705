// The group-code kind table: three ranges of codes, built once from their runs.
#include "database/filing/OdDxfGroupCodeKind.h"

namespace {
struct Run { int first; int last; OdUInt8 kind; };

// Codes -6 to 479.
const Run kLowRuns[] = {
  {-6, -5, 0}, {-4, -4, 2}, {-3, -3, 0}, {-2, -2, 15}, {-1, -1, 14}, {0, 4, 2}, {5, 5, 12},
  {6, 8, 1}, {9, 9, 2}, {10, 19, 9}, {20, 49, 7}, {50, 59, 8}, {60, 79, 5}, {80, 89, 0},
  {90, 99, 6}, {100, 102, 2}, {103, 104, 0}, {105, 105, 12}, {106, 109, 0}, {110, 119, 9},
  {120, 149, 7}, {150, 159, 0}, {160, 169, 18}, {170, 179, 5}, {180, 209, 0}, {210, 219, 9},
  {220, 220, 7}, {221, 223, 9}, {224, 229, 0}, {230, 230, 7}, {231, 233, 9}, {234, 269, 0},
  {270, 279, 5}, {280, 289, 4}, {290, 299, 3}, {300, 309, 2}, {310, 319, 10}, {320, 329, 13},
  {330, 339, 14}, {340, 349, 15}, {350, 359, 16}, {360, 369, 17}, {370, 389, 5}, {390, 399, 13},
  {400, 409, 5}, {410, 419, 2}, {420, 429, 6}, {430, 439, 2}, {440, 459, 6}, {460, 469, 7},
  {470, 479, 2},
};
// Codes 1000 to 1071.
const Run kXdataRuns[] = {
  {1000, 1002, 2}, {1003, 1003, 11}, {1004, 1004, 10}, {1005, 1005, 12}, {1006, 1009, 0},
  {1010, 1013, 9}, {1014, 1019, 0}, {1020, 1059, 7}, {1060, 1070, 5}, {1071, 1071, 6},
};
// Codes 5000 to 5020.
const Run kResultRuns[] = {
  {5000, 5000, 0}, {5001, 5001, 7}, {5002, 5002, 9}, {5003, 5003, 5}, {5004, 5004, 8},
  {5005, 5005, 2}, {5006, 5006, 15}, {5007, 5007, 0}, {5008, 5008, 8}, {5009, 5009, 9},
  {5010, 5010, 6}, {5011, 5019, 0}, {5020, 5020, 2},
};

struct KindTables
{
  OdUInt8 low[486];
  OdUInt8 xdata[72];
  OdUInt8 result[21];
  template <size_t N>
  static void fill(OdUInt8* table, int base, const Run (&runs)[N])
  {
    for (const Run& r : runs)
      for (int c = r.first; c <= r.last; ++c) table[c - base] = r.kind;
  }
  KindTables()
  {
    fill(low, -6, kLowRuns);
    fill(xdata, 1000, kXdataRuns);
    fill(result, 5000, kResultRuns);
  }
};
const KindTables kTables;
}  // namespace

OdDxfCodeKind odDxfGroupCodeKind(int groupCode)
{
  if (groupCode >= -6 && groupCode <= 479) return OdDxfCodeKind(kTables.low[groupCode + 6]);
  if (groupCode >= 1000 && groupCode <= 1071) return OdDxfCodeKind(kTables.xdata[groupCode - 1000]);
  if (groupCode >= 5000 && groupCode <= 5020) return OdDxfCodeKind(kTables.result[groupCode - 5000]);
  return kDxfNone;
}
