// The LZ scheme of compressed W2D data: a run of code bytes, each with a literal count in its
// low nibble and a copy length in its high one; a copy takes bytes already written, counted
// back from the newest. A code byte 0 ends the data.
#pragma once
#include <cstddef>
#include <string>

struct DwfW2dLzResult
{
  bool ok = false;
  std::string error;        // what was wrong, and where in the compressed bytes
  std::size_t consumed = 0; // compressed bytes read, the end code included
};

// Appends the bytes that in[0 .. size) expand to onto `out`. Copies reach back only into what
// this call wrote. More than `limit` bytes written is a fault, so a block cannot expand
// without bound; the bytes written before a fault stay in `out`.
DwfW2dLzResult dwfW2dLzDecode(const char* in, std::size_t size, std::string& out, std::size_t limit);

// The LZ scheme's bytes of in[0 .. size), the end code included: literal runs and copies of
// four bytes or more from the last 65,536 bytes, found through a hash of four bytes (a bounded
// number of earlier places tried at each, so the work grows linearly with the input).
std::string dwfW2dLzEncode(const char* in, std::size_t size);
