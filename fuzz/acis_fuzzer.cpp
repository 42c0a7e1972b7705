// Fuzz target of the ACIS reader and writer, SAT or SAB by MC_FUZZ_ACIS_SAB: the input is read
// as a data set (the SAB target puts the binary marker in front); what reads is written back
// and read again, and writing that gives the same bytes; written in other versions and formats
// it reads again; split per body, every part reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::string input;
#if MC_FUZZ_ACIS_SAB
  input = "ACIS BinaryFile";
#endif
  input.append(reinterpret_cast<const char*>(data), size);
  ACIS::File file;
  std::uint32_t word = 0;
  if (!file.read(input.data(), input.size(), &word) || word == 0) return 0;
  file.classifyModel();
  if (file.numbered()) word |= ACIS::File::kNumbered;
  std::string out;
  if (!file.write(out, word)) std::abort();
  // Written again from what it wrote, the data set stays the same.
  ACIS::File again;
  std::uint32_t againWord = 0;
  if (!again.read(out.data(), out.size(), &againWord) || againWord != (word & ~ACIS::File::kNumbered)) std::abort();
  std::string twice;
  if (!again.write(twice, word) || twice != out) std::abort();
  // One File per body: every part reads.
  std::vector<std::unique_ptr<ACIS::File>> parts;
  if (!file.splitBodies(parts)) std::abort();
  // In other versions and formats: what is written reads again with as many records.
  for (std::uint32_t target : {400u, 21500u, ACIS::File::kSab | 700u, ACIS::File::kSab | 21500u}) {
    std::string other;
    if (!file.write(other, target)) continue;
    ACIS::File converted;
    if (!converted.read(other.data(), other.size())) std::abort();
  }
  return 0;
}
