// A zlib stream inflated (the compressed parts of W2D and W3D streams), within a budget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Appends what in[0 .. size) inflates to onto `out`, up to the end of the zlib stream; `used`
// is the compressed bytes it took. False, with `why`, when the data are damaged or cut off, or
// would make `out` grow by more than `limit` bytes.
bool dwfInflate(const char* in, std::size_t size, std::string& out, std::uint64_t limit, std::size_t& used,
                std::string& why);
