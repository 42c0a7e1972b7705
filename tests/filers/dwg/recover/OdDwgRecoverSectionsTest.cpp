// Recovery of a written R2000 drawing whose file-level structure is damaged: section locators,
// the object map, a file too short; each case recovers (or fails) with its reports.
#include <algorithm>
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"

namespace {
struct SectionCase
{
  const char* name;
  void (*damage)(DwgBytes&);
  OdResult code;
  const char* report;  // a part of one error line (or information line when it starts with "I:")
};

const SectionCase kSectionCases[] = {
    {"header locator zero: found by its sentinel",
     [](DwgBytes& b) {
       dwgPutLong(b, dwgLocatorAt(b, 0) + 1, 0);
       dwgResealFileHeader(b);
     },
     eOk, "Header section-locator||Skip"},
    {"object map locator zero: found by the second header",
     [](DwgBytes& b) {
       dwgPutLong(b, dwgLocatorAt(b, 2) + 1, 0);
       dwgResealFileHeader(b);
     },
     eOk, "ObjectMap section-locator||Skip"},
    {"a handle listed twice: rebuilt from the records",
     [](DwgBytes& b) {
       // The second pair repeats the first handle: a handle step of 0.
       const DwgWrittenFile file = dwgParse(b);
       size_t at = file.locators[2].seeker + 2;
       while (b[at] & 0x80) ++at;  // first handle step
       ++at;
       while (b[at] & 0x80) ++at;  // first offset step
       ++at;
       b[at] = 0;
     },
     eOk, "ObjectMap has errors||Reconstruct"},
    {"header CRC broken: reported, header read",
     [](DwgBytes& b) {
       const DwgWrittenFile file = dwgParse(b);
       b[file.locators[0].seeker + 20 + file.rl(file.locators[0].seeker + 16)] ^= 0x11;
     },
     eOk, "CRC does not match in Header||"},
    {"file shorter than its fixed header", [](DwgBytes& b) { b.resize(24); }, eInvalidInput, "I:Recovery failed."},
};
}  // namespace

TEST_F(DwgWriterTest, DamagedFileSectionsAreFoundAgainOrReported)
{
  RealDb rdb;
  rdb.addLayer(OdString(u"Walls"));
  const DwgBytes original = dwgSave(rdb.db(), 23);
  const OdUInt32 whole = dwgRecover(original, false).objects;
  for (const SectionCase& c : kSectionCases) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = original;
    c.damage(bytes);
    DwgRecordingAudit audit;
    const DwgRecoverOutcome out = dwgRecover(bytes, true, &audit);
    EXPECT_EQ(c.code, out.code);
    const std::string report = c.report;
    if (report.compare(0, 2, "I:") == 0) {
      EXPECT_TRUE(audit.hasInfo(report.substr(2)));
    } else {
      EXPECT_TRUE(audit.hasError(report));
    }
    if (c.code != eOk) continue;
    EXPECT_EQ(0, out.auditErrors);
    EXPECT_EQ(eOk, out.saveCode);
    EXPECT_EQ(eOk, out.rereadCode);
    EXPECT_GE(out.objects + 1, whole);  // the VX table is recovered only without defects
    EXPECT_NE(out.layers.end(), std::find(out.layers.begin(), out.layers.end(), "Walls"));
  }
}

// The auxiliary header gives the recovered drawing its number of saves; an auxiliary header
// locator pointing past the file is reported and skipped.
TEST_F(DwgWriterTest, TheAuxiliaryHeaderGivesTheNumberOfSaves)
{
  RealDb rdb;
  dwgSave(rdb.db(), 23);
  const DwgBytes original = dwgSave(rdb.db(), 23);  // the second save
  struct Case
  {
    const char* name;
    bool pastTheEnd;
    OdUInt32 saves;
  };
  for (const Case& c : {Case{"as written", false, 2}, Case{"locator past the end", true, 0}}) {
    SCOPED_TRACE(c.name);
    DwgBytes bytes = original;
    if (c.pastTheEnd) {
      dwgPutLong(bytes, dwgLocatorAt(bytes, 5) + 1, OdUInt32(bytes.size() + 64));
      dwgResealFileHeader(bytes);
    }
    RealDb db(false);
    DwgRecordingAudit audit;
    OdStreamBufPtr stream = dwgStreamOver(bytes);
    ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(db.db(), stream.get(), false, &audit, OdString(), false); }));
    EXPECT_EQ(c.saves, db.db()->headerWriteCount());
    EXPECT_EQ(c.pastTheEnd, audit.hasError("Unknown section address"));
  }
}
