// fuzz_drawing_seed INPUT FOLDER: reads a drawing and writes it into the folder as DWG of every
// release the writer has (R12, R13, R14, 2000, 2004, 2007, 2010), as text DXF of its own
// release and as binary DXF, so that the drawing targets start from small files of their own
// format (the sample DWG files are tens to hundreds of KB). A save that fails is left out.
#include <cstdio>
#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "fuzz/fuzz_kit.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"

namespace
{
bool save(const std::string& input, const std::string& path, int type, OdInt32 release)
{
  try {
    OdDbDatabasePtr db = fuzzKit().host().readFile(from_utf8(input));
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeStream(out.get(), type, release < 0 ? db->originalFileVersion() : release);
    const OdUInt64 size = out->length();
    std::string bytes(size_t(size), '\0');
    out->seek(0, kOdSeekFromStart);
    out->getBytes(&bytes[0], OdUInt32(size));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
  } catch (const OdError&) {
    return false;
  }
}
}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_drawing_seed INPUT FOLDER\n");
    return 2;
  }
  const std::string input = argv[1];
  std::string base = input.substr(input.find_last_of('/') + 1);
  base = std::string(argv[2]) + "/" + base.substr(0, base.rfind('.'));
  const struct
  {
    const char* suffix;
    int type;
    OdInt32 release;
  } outputs[] = {{"-r12.dwg", 0, 16},  {"-r13.dwg", 0, 19},  {"-r14.dwg", 0, 21},   {"-r2000.dwg", 0, 23},
                 {"-r2004.dwg", 0, 25}, {"-r2007.dwg", 0, 27}, {"-r2010.dwg", 0, 29}, {"-text.dxf", 1, -1},
                 {"-binary.dxf", 2, -1}};
  int written = 0;
  for (const auto& o : outputs) written += save(input, base + o.suffix, o.type, o.release);
  std::printf("%s: %d seeds\n", input.c_str(), written);
  return written > 0 ? 0 : 1;
}
