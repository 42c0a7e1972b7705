// Speed of the page codes of the 2004 and 2007 formats and of the 2007 Reed-Solomon coding,
// over one page of drawing-like data (text with repeats, numbers, runs of zeros).
#include <cstring>
#include <random>
#include <vector>
#include <benchmark/benchmark.h>
#include "filers/dwg/paged2004/OdDwgR18Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"

static std::vector<OdUInt8> samplePage(size_t size)
{
  std::mt19937 gen(1);
  const char* words[] = {"AcDbEntity", "AcDbLine", "ByLayer", "Standard", "CONTINUOUS", "0"};
  std::vector<OdUInt8> page;
  while (page.size() < size) {
    const char* w = words[gen() % 6];
    page.insert(page.end(), w, w + std::strlen(w));
    for (int i = 0; i < 8; ++i) page.push_back(OdUInt8(gen() % 7 == 0 ? gen() : 0));
  }
  page.resize(size);
  return page;
}

// One page of each format's usual size through a page codec.
template <class Codec, size_t PageSize>
static void BM_Compress(benchmark::State& state)
{
  const std::vector<OdUInt8> page = samplePage(PageSize);
  Codec codec;
  OdBinaryData out;
  for (auto _ : state) {
    codec.compress(page.data(), OdUInt32(page.size()), out);
    benchmark::DoNotOptimize(out.getPtr());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}

template <class Codec, size_t PageSize>
static void BM_Decompress(benchmark::State& state)
{
  const std::vector<OdUInt8> page = samplePage(PageSize);
  Codec codec;
  OdBinaryData coded;
  codec.compress(page.data(), OdUInt32(page.size()), coded);
  std::vector<OdUInt8> out(page.size());
  for (auto _ : state) {
    codec.decompress(coded.getPtr(), coded.length(), out.data(), OdUInt32(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}

BENCHMARK_TEMPLATE(BM_Compress, OdDwgR18Compressor, 0x7400);
BENCHMARK_TEMPLATE(BM_Decompress, OdDwgR18Compressor, 0x7400);
BENCHMARK_TEMPLATE(BM_Compress, OdDwgR21Compressor, 0xF800);
BENCHMARK_TEMPLATE(BM_Decompress, OdDwgR21Compressor, 0xF800);

// Decoding a clean interleaved data page (syndromes only) and one with an error per codeword.
static void BM_R21ReedSolomonDecode(benchmark::State& state)
{
  const OdDwgR21ReedSolomonCoder& coder = OdDwgR21ReedSolomonCoder::dataCode();
  const std::vector<OdUInt8> page = samplePage(0xF800);
  const OdUInt32 blocks = OdUInt32((page.size() + 250) / 251);
  std::vector<OdUInt8> pad(512, 0), coded(blocks * 255), out(page.size());
  encodeInterleaved(coded.data(), page.data(), OdUInt32(page.size()), coder, pad.data());
  if (state.range(0)) for (OdUInt32 j = 0; j < blocks; ++j) coded[j] ^= 0x5A;
  for (auto _ : state) {
    std::vector<OdUInt8> damaged = coded;
    decodeInterleaved(out.data(), damaged.data(), OdUInt32(out.size()), blocks, coder);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_R21ReedSolomonDecode)->Arg(0)->Arg(1);

// A 2007-format file of one section of twenty pages of drawing-like data, written through the
// file controller; and the same file read back, section data decoded and checked.
static std::vector<OdUInt8> writeR21File(const std::vector<OdUInt8>& data)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(0x10000);
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  OdDwgR21FileSection* section = file.addSection(OdString(u"AcDb:AcDbObjects"), 0x674C05A9, 0xF800, 0, 4, true);
  file.beginFile();
  section->putBytes(data.data(), OdUInt32(data.size()));
  section->truncate();
  file.finishFile();
  std::vector<OdUInt8> bytes(static_cast<size_t>(stream->length()));
  stream->rewind();
  stream->getBytes(bytes.data(), OdUInt32(bytes.size()));
  return bytes;
}

static void BM_R21WriteFile(benchmark::State& state)
{
  const std::vector<OdUInt8> data = samplePage(20 * 0xF800);
  for (auto _ : state) benchmark::DoNotOptimize(writeR21File(data).data());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_R21WriteFile);

static void BM_R21ReadFile(benchmark::State& state)
{
  const std::vector<OdUInt8> data = samplePage(20 * 0xF800);
  std::vector<OdUInt8> bytes = writeR21File(data), out(data.size());
  for (auto _ : state) {
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    file.readStructure();
    file.section(0)->getBytes(out.data(), OdUInt32(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  // Measured against the file's size, as a load is.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_R21ReadFile);

BENCHMARK_MAIN();
