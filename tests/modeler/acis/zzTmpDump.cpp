/*
 * Prints records of four kinds from the ACIS bodies in two sample drawings, as tokens tagged with
 * their kind number, for reading by eye. The assertions cover just loading and parsing, and the
 * first failure ends the whole test.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisSamples.h"
TEST(ZzDump, Records)
{
  for (const char* path : {"dxf/ascii/r2010/3dsolids.dxf", "dwg/r2007/ATMOS-DC22S.dwg"}) {
    std::vector<AcisSample> samples; int skipped = 0; std::string reason;
    ASSERT_TRUE(acisSamplesOf(path, samples, skipped, reason));
    // Counts span all samples of one drawing and restart with the next path.
    std::map<std::string, int> shown;
    for (auto& s : samples) {
      ACIS::File f; ASSERT_TRUE(f.read(s.bytes.data(), s.bytes.size()));
      for (size_t i = 0; i < f.entityCount(); ++i) {
        auto* e = f.entityAt(i);
        if (e->kind != ACIS::RecordKind::kAttrib && e->kind != ACIS::RecordKind::kOther && e->kind != ACIS::RecordKind::kUnknown && e->kind != ACIS::RecordKind::kIntcurve) continue;
        // Post-increment lets counts 0 and 1 through, so a keyword's third record is dropped.
        if (shown[e->keyword]++ >= 2) continue;
        std::string t;
        // Cuts long records at 40 tokens. In binary files the numeric value starts one byte into
        // the token.
        for (auto k = e->tokenBegin; k < e->tokenEnd && k < e->tokenBegin + 40; ++k) { auto& tok = f.tokens()[k]; t += "[" + std::to_string(tok.kind) + "]"; std::string b = f.tokenBytes(tok); if (tok.kind >= 100 || !f.isBinary()) t += b; else if (tok.kind==4) t += std::to_string(*(int*)(b.data()+1)); else if (tok.kind==6) t+= std::to_string(*(double*)(b.data()+1)); else if (tok.kind==12) t += "$" + std::to_string(f.refIndex(tok)); else if (tok.kind==7) t += b.substr(2); t += " "; }
        std::printf("%s v%d %s: %s\n", path, f.version(), e->keyword.c_str(), t.c_str());
      }
    }
  }
}
