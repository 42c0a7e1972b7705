// The sections of our 2004, 2007 and 2010 saves set beside those of the original program's
// files of the data folder: every section such a file holds (of those our writer makes) is in
// our save, in the same order, with its data in pages the section map lists; the template
// and the preview of a drawing without one have the layout of the original release.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"

namespace
{
// A section of a file as its map lists it: name, data and whether every page holding data is
// in the file.
struct MapSection
{
  std::string name;
  DwgBytes data;
  bool pagesStored = true;
};

// The sections of a 2004-format (2004, 2010) or 2007-format file in map order; empty on a
// failure, which fails the test.
std::vector<MapSection> mapSections(DwgBytes bytes)
{
  std::vector<MapSection> out;
  if (bytes.size() < 6) {
    ADD_FAILURE() << "not a drawing";
    return out;
  }
  if (std::memcmp(bytes.data(), "AC1021", 6) == 0) {
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    const OdResult r = dwgErrorOf([&] {
      file.readStructure();
      for (OdUInt32 i = 0; i < file.sectionCount(); ++i) {
        OdDwgR21FileSection* s = file.section(i);
        MapSection m;
        m.name = r18Narrow(s->name());
        m.data.resize(size_t(s->length()));
        s->rewind();
        if (!m.data.empty()) s->getBytes(m.data.data(), OdUInt32(m.data.size()));
        for (OdUInt32 p = 0; p < s->pageCount(); ++p)
          if (s->page(p).gap && p == 0) m.pagesStored = false;
        out.push_back(m);
      }
    });
    EXPECT_EQ(eOk, r);
    return out;
  }
  R18ReadFile file(bytes);
  EXPECT_EQ(eOk, file.readAll());
  for (OdUInt32 i = 0; i < file.controller.sectionCount() && i < file.sections.size(); ++i) {
    const OdDwgR18PagedStream* s = file.controller.section(i);
    MapSection m;
    m.name = r18Narrow(s->name());
    m.data = file.sections[i];
    // A reader finds a section by the pages its map lists: the first one at least.
    m.pagesStored = s->pageRecordCount() > 0 && s->pageRecord(0).number != 0;
    out.push_back(m);
  }
  return out;
}

const MapSection* findSection(const std::vector<MapSection>& sections, const std::string& name)
{
  for (const MapSection& s : sections)
    if (s.name == name) return &s;
  return nullptr;
}

// The sections our writer makes (the application history of later programs it does not).
bool writtenByUs(const std::string& name) { return !name.empty() && name != "AcDb:AppInfoHistory"; }

struct Release
{
  const char* folder;
  OdInt32 release;
};
const Release kPagedReleases[] = {{"dwg/r2004", 25}, {"dwg/r2007", 27}, {"dwg/r2010", 29}};

class PagedSectionLayout : public DwgWriterTest
{
};

// Each drawing of the release read and saved as that release: the sections of the original
// file are ours, in its order, each with data stored in the pages its map lists, and the
// template section is the original's byte for byte.
TEST_F(PagedSectionLayout, SavesHoldTheOriginalsSectionsInTheirOrder)
{
  MC_REQUIRE_DATA();
  for (const Release& release : kPagedReleases) {
    const std::vector<std::string> files = r18SampleFiles(release.folder);
    ASSERT_FALSE(files.empty()) << release.folder;
    for (const std::string& path : files) {
      SCOPED_TRACE(path);
      DwgBytes original = dwgFileBytes(path);
      const std::vector<MapSection> theirs = mapSections(original);
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgReadInto(loaded.db(), original));
      const std::vector<MapSection> ours = mapSections(dwgSave(loaded.db(), release.release));
      ASSERT_FALSE(ours.empty());
      size_t last = 0;
      for (const MapSection& section : theirs) {
        if (!writtenByUs(section.name)) continue;
        const auto at = std::find_if(ours.begin(), ours.end(), [&](const MapSection& s) { return s.name == section.name; });
        ASSERT_NE(ours.end(), at) << section.name << " not saved";
        const size_t index = size_t(at - ours.begin());
        EXPECT_GE(index, last) << section.name << " out of the original's order";
        last = index;
      }
      for (const MapSection& section : ours) {
        SCOPED_TRACE(section.name);
        EXPECT_TRUE(section.data.empty() || section.pagesStored) << "data in no page of the file";
      }
      const MapSection* theirTemplate = findSection(theirs, "AcDb:Template");
      const MapSection* ourTemplate = findSection(ours, "AcDb:Template");
      ASSERT_NE(nullptr, theirTemplate);
      ASSERT_NE(nullptr, ourTemplate);
      EXPECT_EQ(theirTemplate->data, ourTemplate->data);
    }
  }
}

// The preview section's entries: code, start and size of each.
struct PreviewEntry
{
  OdUInt8 code;
  OdUInt32 start;
  OdUInt32 size;
};
// The entries of a preview section, checked for its framing: start sentinel, overall size
// counting the bytes up to the end sentinel and, when the section's address in the file is
// given, entries whose data lies inside the section.
std::vector<PreviewEntry> previewEntries(const DwgBytes& section, const OdUInt32* sectionAddress = nullptr)
{
  std::vector<PreviewEntry> entries;
  EXPECT_GE(section.size(), 37u);
  if (section.size() < 37) return entries;
  EXPECT_EQ(0, std::memcmp(section.data(), kDwgPreviewSentinel, 16));
  const OdUInt32 overall = odLe32(&section[16]);
  EXPECT_EQ(section.size() - 36, overall) << "overall size";
  const OdUInt8 count = section[20];
  size_t at = 21;
  for (OdUInt8 i = 0; i < count && at + 9 <= section.size(); ++i, at += 9) {
    PreviewEntry e{section[at], odLe32(&section[at + 1]), odLe32(&section[at + 5])};
    if (sectionAddress) {
      EXPECT_GE(e.start, *sectionAddress + at + 9) << "entry " << int(i);
      EXPECT_LE(OdUInt64(e.start) + e.size, OdUInt64(*sectionAddress) + section.size() - 16) << "entry " << int(i);
    }
    entries.push_back(e);
  }
  return entries;
}

// A drawing without a preview saved as 2007 or 2010 gets a preview section whose first entry
// is the header part of 80 bytes that every original file of the release begins with.
TEST_F(PagedSectionLayout, ADrawingWithoutAPreviewGetsTheHeaderPartOfTheRelease)
{
  MC_REQUIRE_DATA();
  for (const Release& release : kPagedReleases) {
    if (release.release < 27) continue;
    SCOPED_TRACE(release.folder);
    for (const std::string& path : r18SampleFiles(release.folder)) {
      const std::vector<MapSection> theirs = mapSections(dwgFileBytes(path));
      const MapSection* preview = findSection(theirs, "AcDb:Preview");
      ASSERT_NE(nullptr, preview) << path;
      const std::vector<PreviewEntry> entries = previewEntries(preview->data);
      ASSERT_FALSE(entries.empty()) << path;
      EXPECT_EQ(1, entries[0].code) << path;
      EXPECT_EQ(80u, entries[0].size) << path;
    }
    RealDb drawing;
    const DwgBytes saved = dwgSave(drawing.db(), release.release);
    const std::vector<MapSection> ours = mapSections(saved);
    const MapSection* preview = findSection(ours, "AcDb:Preview");
    ASSERT_NE(nullptr, preview);
    // The fixed header's preview address is where the section's data starts in the file.
    const OdUInt32 address = odLe32(&saved[0x0D]);
    ASSERT_LE(size_t(address) + preview->data.size(), saved.size());
    EXPECT_TRUE(std::equal(preview->data.begin(), preview->data.end(), saved.begin() + address));
    const std::vector<PreviewEntry> entries = previewEntries(preview->data, &address);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(1, entries[0].code);
    EXPECT_EQ(80u, entries[0].size);
    EXPECT_TRUE(std::all_of(saved.begin() + entries[0].start, saved.begin() + entries[0].start + 80,
                            [](OdUInt8 b) { return b == 0; }));
  }
}
}  // namespace
