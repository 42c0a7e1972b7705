// Text-style look-ups, record and slot lists and the font archive name of the pre-save tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/util/OdPreSaveTables.h"

namespace {
OdDbStub* fakeId(int n)
{
  return reinterpret_cast<OdDbStub*>(std::uintptr_t(0x1000 + 16 * n));
}

void fillEntry(OdPsFontEntry& e, int index, const char* name, const char* path)
{
  e.index = index;
  std::strcpy(e.name, name);
  std::strcpy(e.path, path);
}

class PreSaveTables : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::strcpy(m_styles[0].name, "Standard");
    fillEntry(m_styles[0].fonts[0], 0, "txt", "C:\\fonts\\txt.shx");
    m_styles[0].primaryIndex = 0;
    std::strcpy(m_styles[1].name, "Asian");
    fillEntry(m_styles[1].fonts[0], 1, "romans", "/usr/fonts/romans.shx");
    fillEntry(m_styles[1].fonts[1], 2, "big", "fonts/bigfont.v2.shx");
    m_styles[1].primaryIndex = 1;
    m_styles[1].bigFontIndex = 2;
    m_styles[1].useBigFont = true;
    std::strcpy(m_styles[2].name, "Empty");
    m_styles[2].useBigFont = true;  // its big-font entry is unused
    g_preSaveTables.styles = m_styles;
    g_preSaveTables.styleCount = 3;
    for (int i = 0; i < 3; ++i) g_preSaveTables.styleIds[i] = fakeId(i);
  }
  void TearDown() override
  {
    freeRecordList();
    freeSlotLists(kOdPsSlotCount);
    g_preSaveTables = OdPreSaveTables();
  }
  OdPsTextStyle m_styles[3];
};

int g_readerCalls = 0;
std::string g_readerFile;
int fakeReader(void*, const char* fileName)
{
  ++g_readerCalls;
  g_readerFile = fileName;
  return 0;
}

TEST_F(PreSaveTables, FindTextStyleByIdThenByNameElseZero)
{
  EXPECT_EQ(2, findTextStyle(OdString(u"Standard"), fakeId(2)));  // the id wins over the name
  EXPECT_EQ(2, g_preSaveTables.currentStyle);
  EXPECT_EQ(1, findTextStyle(OdString(u"aSiAn"), fakeId(77)));    // no id: name, any case
  EXPECT_EQ(1, findTextStyle(OdString(u"ASIAN"), nullptr));
  EXPECT_EQ(0, findTextStyle(OdString(u"Missing"), fakeId(77)));
  EXPECT_EQ(0, g_preSaveTables.currentStyle);
  g_preSaveTables.styleCount = 0;
  EXPECT_EQ(0, findTextStyle(OdString(u"Asian"), nullptr));
}

TEST_F(PreSaveTables, FontFilesAndIds)
{
  OdPsTextStyleFontFiles files;
  getTextStyleFontFiles(OdString(u"Standard"), files, nullptr);
  EXPECT_EQ(OdString(u"txt"), files.fontName);
  EXPECT_EQ(OdString(u"txt.shx"), files.fileName);
  EXPECT_EQ(OdString(u"TXT"), files.fileBase);
  EXPECT_TRUE(files.bigFontBase.isEmpty());
  EXPECT_EQ(OdString(u"Standard"), files.styleName);

  getTextStyleFontFiles(OdString(), files, fakeId(1));  // big font: the second entry is used
  EXPECT_EQ(OdString(u"big"), files.fontName);
  EXPECT_EQ(OdString(u"bigfont.v2.shx"), files.fileName);
  EXPECT_EQ(OdString(u"BIGFONT.V2"), files.fileBase);
  EXPECT_EQ(OdString(u"ROMANS"), files.bigFontBase);

  bool big = false;
  OdInt32 bigIndex = 0, primary = 0;
  EXPECT_TRUE(getTextStyleFontIds(OdString(u"Asian"), big, bigIndex, primary, nullptr));
  EXPECT_TRUE(big);
  EXPECT_EQ(2, bigIndex);
  EXPECT_EQ(1, primary);
  bigIndex = primary = 99;
  EXPECT_FALSE(getTextStyleFontIds(OdString(u"Empty"), big, bigIndex, primary, nullptr));
  EXPECT_EQ(99, bigIndex);  // outputs untouched
}

TEST_F(PreSaveTables, RecordListGrowsByTenAndKeepsItsRecords)
{
  struct Record
  {
    char* owned;
    int value;
  };
  OdPsRecordList& list = g_preSaveTables.records;
  list.recordSize = sizeof(Record);
  for (int i = 0; i < 25; ++i) {
    ASSERT_TRUE(growRecordList());
    EXPECT_EQ(i < 10 ? 10 : i < 20 ? 20 : 30, list.capacity);
    Record* r = reinterpret_cast<Record*>(list.records) + list.count;
    EXPECT_EQ(nullptr, r->owned);  // new room is zeroed
    r->owned = static_cast<char*>(std::malloc(8));
    r->value = i * 3;
    ++list.count;
  }
  const Record* records = reinterpret_cast<const Record*>(list.records);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(i * 3, records[i].value);
  freeRecordList();  // the leak checker sees every owned block go
  EXPECT_EQ(nullptr, list.records);
  EXPECT_EQ(0, list.count);
  EXPECT_EQ(0, list.capacity);
}

TEST_F(PreSaveTables, SlotListsTakeTheStyleIds)
{
  EXPECT_TRUE(appendToSlotList(3, 0, 1));
  EXPECT_TRUE(appendToSlotList(3, 2, 2));
  const OdPsSlotList& slot = g_preSaveTables.slots[3];
  ASSERT_EQ(3, slot.count);
  EXPECT_EQ(fakeId(1), slot.entries[0]);
  EXPECT_EQ(nullptr, slot.entries[1]);
  EXPECT_EQ(fakeId(2), slot.entries[2]);
  EXPECT_TRUE(appendToSlotList(3, 1, 0));  // inside the list: no growth
  EXPECT_EQ(3, slot.count);
  EXPECT_FALSE(appendToSlotList(kOdPsSlotCount, 0, 0));
  EXPECT_FALSE(appendToSlotList(0, -1, 0));
  EXPECT_FALSE(appendToSlotList(0, 0, kOdPsMaxTextStyles));
  freeSlotLists(4);
  EXPECT_EQ(0, slot.count);
  EXPECT_EQ(nullptr, slot.entries);
}

TEST_F(PreSaveTables, FontArchiveNameFollowsTheFolder)
{
  EXPECT_EQ(-1, openFontArchive());  // no reader installed
  g_preSaveTables.archiveReader = fakeReader;
  g_preSaveTables.fontFolder = "/opt/fonts/";
  g_readerCalls = 0;
  EXPECT_EQ(0, openFontArchive());
  EXPECT_EQ(1, g_readerCalls);
  EXPECT_EQ("/opt/fonts/stdfonts.csz", g_readerFile);
}

}  // namespace
