// fuzz_shp_seed INPUT.shp OUTPUT.shx: compiles shape source into an SHX file, so that the SHX
// fuzz targets start from fonts of every kind (the project's SHP fixtures).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "glyphwright/engine/shp_compiler.h"
#include "glyphwright/engine/shx_reader.h"

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_shp_seed INPUT.shp OUTPUT.shx\n");
    return 2;
  }
  std::string text, error;
  if (read_whole_file(argv[1], &text) != 0) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> shx;
  gw_compile_info info{};
  if (compile_shp_text(text, &shx, &info, &error) != 0) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  const bool written = std::fwrite(shx.data(), 1, shx.size(), out) == shx.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
