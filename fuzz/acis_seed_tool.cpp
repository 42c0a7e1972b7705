// The seed tool of the ACIS targets' corpus: writes the seed corpus (acisSeedCorpus.h) into the
// SAT and SAB folders.
#include <cstdio>
#include <string>
#include "tests/modeler/acis/acisSeedCorpus.h"

namespace {

bool save(const std::string& path, const std::string& bytes)
{
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_acis_seed SAT_FOLDER SAB_FOLDER\n");
    return 2;
  }
  const AcisSeedCorpus corpus = acisSeedCorpus();
  bool ok = corpus.complete;
  for (const auto& file : corpus.sat) ok = save(std::string(argv[1]) + "/" + file.first, file.second) && ok;
  for (const auto& file : corpus.sab) ok = save(std::string(argv[2]) + "/" + file.first, file.second) && ok;
  return ok ? 0 : 1;
}
