// The keywords of the mesh refinement record.
#include "modeler/acis/AcisRefinement.h"
#include <cstddef>

namespace ACIS {

namespace {

// Maps refinement fields to their written keywords and recognises keywords on reading. The table
// is indexed by the Field enum, so both must keep the same order.
const char* const kKeywords[Refinement::kFieldCount] = {"grid ", "tri",     "surf", "adj",  "grad",   "postcheck", "stol",  "ntol",
                                                        "dsil",  "flatness", "pixarea", "hmax", "gridar", "mgrid",     "ugrid", "vgrid"};

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

const char* Refinement::keyword(int field) { return kKeywords[field]; }

// The range test holds because the real-valued fields sit together in the enum.
bool Refinement::isReal(int field) { return field >= kStol && field <= kGridar; }

int Refinement::fieldOf(const char* word, std::size_t length)
{
  // The second and third letters are read next, so shorter words must leave here.
  if (length < 3) return -1;
  const char second = lower(word[1]), third = lower(word[2]);
  switch (lower(word[0])) {
    case 'a': return kAdj;
    case 'c': return -3;
    case 'd': return kDsil;
    case 'e': return -2;
    case 'f': return kFlatness;
    // Length decides first: "gridar" has 6 characters, while "grid " has 5 and falls to its third
    // letter, giving kGrid.
    case 'g': return length >= 6 ? kGridar : third == 'a' ? kGrad : kGrid;
    case 'h': return kHmax;
    case 'm': return kMgrid;
    case 'n': return kNtol;
    case 'p': return second == 'o' ? kPostcheck : kPixarea;
    case 's': return second == 'u' ? kSurf : kStol;
    case 't': return kTri;
    case 'u': return kUgrid;
    case 'v': return kVgrid;
    default: return -1;
  }
}

}  // namespace ACIS
