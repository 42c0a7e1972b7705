// The hatches of the sample drawings: each is read as a hatch (never kept as a record of its
// class or a proxy), and keeps its pattern, loops, edges per loop and seed points through a
// DWG and a DXF save of its own release and of 2000, read back by the kit and, for DXF, by
// ezdxf (a black box).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGePolyline2d.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {

// Two of these maps are compared whole, so a missing hatch, an extra one or a changed field each
// makes them unequal.
typedef std::map<std::string, std::string> Summaries;  // by handle (upper-case hexadecimal)

// The suffix is matched in any letter case and only at the end: "ANSI31,_o" gives "ANSI31". A name
// shorter than three characters is returned as it is.
std::string patternNameOf(const OdString& name)
{
  std::string text = dwgNarrow(name);
  if (text.size() >= 3) {
    std::string tail = text.substr(text.size() - 3);
    for (char& c : tail) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (tail == ",_O" || tail == ",_I") text.resize(text.size() - 3);
  }
  return text;
}

// As ezdxf_hatches.py prints it: pattern name (without a style suffix), solid flag, pattern
// lines, each loop's type word with its edge or vertex count, seed points.
std::string summaryOf(const OdDbHatchImpl& h)
{
  std::ostringstream out;
  // A solid fill is written as SOLID with 0 pattern lines whatever the hatch stores for them. One
  // seed point and a single polyline loop of type word 2 with four vertices then give
  // "SOLID|1|0|2:p4|1".
  out << patternNameOf(h.m_solidFill ? OdString(OD_T("SOLID")) : h.m_patternName) << "|" << (h.m_solidFill ? 1 : 0)
      << "|" << (h.m_solidFill ? 0u : h.m_patternLines.size()) << "|";
  for (unsigned i = 0; i < h.m_loops.size(); ++i) {
    const OdDbHatchImpl::Loop& loop = h.m_loops[i];
    if (i) out << ",";
    out << loop.m_loopType << ":";
    // A polyline loop without a polyline counts as p0, so it shows as a difference and is not
    // dereferenced.
    if (loop.isPolyline()) out << "p" << (loop.polyline() ? loop.polyline()->vertices().size() : 0u);
    else out << "e" << loop.edges().size();
  }
  out << "|" << h.m_seedPoints.size();
  return out.str();
}

struct KitHatches
{
  Summaries summaries;
  int kept = 0;  // hatch records kept as proxies
};

// Walks the handle map instead of one block's entities, so hatches in paper space and in block
// definitions are found too. Erased objects are passed over.
KitHatches kitHatches(OdDbDatabase* db)
{
  KitHatches found;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (stub->isErased()) return;
    OdDbObject* object = dynamic_cast<OdDbObject*>(stub->object());
    if (!object) return;
    const OdProxyStuff* proxy = OdDbObjectImpl::getImpl(object)->proxyStuff();
    // A proxy fails the cast to OdDbHatch below, so it is recognised here by the class it was read
    // as. Without this count a kept record would only show up as a missing summary.
    if (proxy && proxy->m_pOriginalClass.get() && proxy->m_pOriginalClass->isDerivedFrom(OdDbHatch::desc())) ++found.kept;
    OdDbHatch* hatch = dynamic_cast<OdDbHatch*>(object);
    if (!hatch) return;
    char handle[32];
    // Upper case without leading zeros, as in "2AF". The keys must be spelled as the script prints
    // them, or equal hatches would not match.
    std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(OdUInt64(stub->handle())));
    found.summaries[handle] = summaryOf(*static_cast<const OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch)));
  });
  return found;
}

bool ezdxfReadsHatches()
{
  return mc_ezdxf_available();
}

// ezdxf's hatches of the DXF bytes and its audit errors (-1: not read).
Summaries ezdxfHatches(const DwgBytes& dxf, const std::string& name, int& auditErrors)
{
  // The process id keeps test processes running at the same time from sharing a file.
  const std::string path = testing::TempDir() + "hatches_" + std::to_string(getpid()) + "_" + name + ".dxf";
  {
    // The inner scope closes the stream, so all the bytes are in the file before Python opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(dxf.data()), std::streamsize(dxf.size()));
  }
  const std::string report = path + ".txt";
  const std::string script = mc_source_dir() + "/tests/filers/dwg/loader/ezdxf_hatches.py";
  const int status = mc_python(script, {path}, report);
  // A failed script is recorded but does not end the function: the report is still parsed and both
  // files are still removed.
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << " " << path;
  Summaries summaries;
  auditErrors = -1;
  std::ifstream in(report);
  std::string word;
  while (in >> word) {
    // The whole rest of the line is taken first, so a line with too few or too many fields cannot
    // shift the reading of the next one.
    std::string rest;
    std::getline(in, rest);
    std::istringstream fields(rest);
    if (word == "FILE") {
      std::string file, audit;
      fields >> file >> audit >> auditErrors;
    } else if (word == "HATCH") {
      std::string handle, summary;
      fields >> handle >> summary;
      summaries[handle] = summary;
    } else {
      // A line of another kind fails the test with its text instead of being dropped.
      ADD_FAILURE() << word << rest;
    }
  }
  std::remove(path.c_str());
  std::remove(report.c_str());
  return summaries;
}

// A failed save is recorded here and whatever the stream holds is returned, so the caller has to
// check the size before reading it back.
DwgBytes savedDrawing(OdDbDatabase* db, int type, OdInt32 release)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  EXPECT_EQ(eOk, dwgErrorOf([&] { db->writeStream(stream.get(), type, release, false, 16); }))
      << "save as " << type << " " << release;
  return dwgStreamBytes(stream.get());
}

// The samples that hold hatches, with their number (every block's included).
const struct HatchSample
{
  const char* path;
  int hatches;
} kHatchSamples[] = {
    {"dwg/r14/example_r14.dwg", 1},
    {"dwg/r14/sample_AC1014.dwg", 8},
    {"dwg/r2000/TS1.dwg", 2},
    {"dwg/r2000/sample_AC1015.dwg", 8},
    {"dwg/r2000/example_2000.dwg", 1},
    {"dwg/r2004/HatchG.dwg", 2},
    {"dwg/r2004/example_2004.dwg", 1},
    {"dwg/r2007/example_2007.dwg", 1},
    {"dwg/r2007/sample_AC1021.dwg", 8},
    {"dwg/r2010/example_2010.dwg", 1},
    {"dxf/ascii/r14/example_r14.dxf", 1},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", 8},
    {"dxf/ascii/r2000/TS1.dxf", 2},
    {"dxf/ascii/r2007/example_2007.dxf", 1},
    {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", 8},
    {"dxf/binary/sample_AC1018_binary.dxf", 8},
    {"dxf/binary/sample_AC1024_binary.dxf", 8},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HatchSample. Without it a failure would print the row as raw bytes.
void PrintTo(const HatchSample& sample, std::ostream* out) { *out << sample.path; }

// Test names may hold only letters, digits and underscores, and must differ within the suite:
// "dwg/r2000/TS1.dwg" becomes "dwg_r2000_TS1_dwg".
std::string hatchSampleName(const ::testing::TestParamInfo<HatchSample>& info)
{
  std::string name;
  for (const char* c = info.param.path; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

class HatchSamples : public DwgWriterTest, public ::testing::WithParamInterface<HatchSample>
{
};

TEST_P(HatchSamples, KeepTheirPatternLoopsEdgesAndSeedsThroughDwgAndDxf)
{
  MC_REQUIRE_DATA();
  const HatchSample& sample = GetParam();
  const bool dwg = std::string(sample.path).compare(0, 4, "dwg/") == 0;
  DwgBytes bytes = dwgFileBytes(mc_data_path(sample.path));
  ASSERT_FALSE(bytes.empty());
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  const KitHatches input = kitHatches(loaded.db());
  EXPECT_EQ(0, input.kept);
  // The summaries are keyed by handle, so this counts distinct hatches.
  EXPECT_EQ(size_t(sample.hatches), input.summaries.size());
  const OdInt32 own = loaded.db()->originalFileVersion();
  const bool haveEzdxf = ezdxfReadsHatches();
  // Only a DXF input can be given to ezdxf. The audit errors of the input are not tested, those of
  // the kit's own saves are.
  if (!dwg && haveEzdxf) {
    // The input as ezdxf reads it.
    int errors = -1;
    EXPECT_EQ(input.summaries, ezdxfHatches(bytes, "input", errors));
  }
  const struct
  {
    int type;
    OdInt32 release;
  } saves[] = {{int(kDbSaveDwg), own}, {int(kDbSaveDwg), 23}, {int(kDbSaveDxf), own}, {int(kDbSaveDxf), 23}};
  // All four saves are made from the one loaded database, and each is compared with the summaries
  // taken before the first. A save that altered the hatches in memory would therefore show in the
  // next one.
  for (const auto& s : saves) {
    SCOPED_TRACE("saved as type " + std::to_string(s.type) + " release " + std::to_string(s.release));
    DwgBytes out = savedDrawing(loaded.db(), s.type, s.release);
    // Stops at an empty or stunted save, before the reader is given its bytes.
    ASSERT_GT(out.size(), 1000u);
    RealDb again(false);
    ASSERT_EQ(eOk, dwgReadInto(again.db(), out));
    const KitHatches back = kitHatches(again.db());
    EXPECT_EQ(0, back.kept);
    EXPECT_EQ(input.summaries, back.summaries);
    if (s.type != int(kDbSaveDxf) || !haveEzdxf) continue;
    int errors = -1;
    const Summaries read = ezdxfHatches(out, std::to_string(s.release) + (dwg ? "dwg" : "dxf"), errors);
    EXPECT_EQ(0, errors);
    EXPECT_EQ(input.summaries, read);
  }
  // The skip comes last, so the kit's own comparisons have already run and their failures still
  // count.
  if (!haveEzdxf) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed: the DXF saves were read by the kit alone";
}

INSTANTIATE_TEST_SUITE_P(Samples, HatchSamples, ::testing::ValuesIn(kHatchSamples), hatchSampleName);

}  // namespace
