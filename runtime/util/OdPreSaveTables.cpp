// Look-ups in the pre-save pass's text-style table and the growth and release of its lists.
#include "runtime/util/OdPreSaveTables.h"

#include <cstdlib>
#include <cstring>

#include "runtime/OdCodePage.h"
#include "runtime/path/OdPathText.h"

OdPreSaveTables g_preSaveTables;

namespace {
OdString narrowText(const char* text, size_t capacity)
{
  return OdString(text, int(strnlen(text, capacity)), kCpCnt);
}

const OdPsTextStyle* foundStyle(const OdString& styleName, OdDbStub* styleId)
{
  const int index = findTextStyle(styleName, styleId);
  if (g_preSaveTables.styles == nullptr || index >= g_preSaveTables.styleCount) return nullptr;
  return &g_preSaveTables.styles[index];
}

OdString upperBase(const char* path)
{
  OdString base = odPathFileBase(narrowText(path, kOdPsFontNameSize));
  base.makeUpper();
  return base;
}
}  // namespace

int findTextStyle(const OdString& styleName, OdDbStub* styleId)
{
  const OdPreSaveTables& t = g_preSaveTables;
  int found = 0;
  bool matched = false;
  if (styleId != nullptr) {
    const int ids = t.styleCount < kOdPsMaxTextStyles ? t.styleCount : kOdPsMaxTextStyles;
    for (int i = 0; i < ids && !matched; ++i)
      if (t.styleIds[i] == styleId) found = i, matched = true;
  }
  for (int i = 0; !matched && t.styles != nullptr && i < t.styleCount; ++i)
    if (narrowText(t.styles[i].name, kOdPsFontNameSize).compareNoCase(styleName) == 0) found = i, matched = true;
  g_preSaveTables.currentStyle = found;
  return found;
}

void getTextStyleFontFiles(const OdString& styleName, OdPsTextStyleFontFiles& files, OdDbStub* styleId)
{
  files = OdPsTextStyleFontFiles();
  const OdPsTextStyle* style = foundStyle(styleName, styleId);
  if (style == nullptr) return;
  const OdPsFontEntry& entry = style->fonts[style->useBigFont ? 1 : 0];
  files.fontName = narrowText(entry.name, kOdPsFontNameSize);
  files.fileName = odPathFileName(narrowText(entry.path, kOdPsFontNameSize));
  files.fileBase = upperBase(entry.path);
  if (style->useBigFont) files.bigFontBase = upperBase(style->fonts[0].path);
  files.styleName = narrowText(style->name, kOdPsFontNameSize);
}

bool getTextStyleFontIds(const OdString& styleName, bool& useBigFont, OdInt32& bigFontIndex,
                         OdInt32& primaryIndex, OdDbStub* styleId)
{
  const OdPsTextStyle* style = foundStyle(styleName, styleId);
  if (style == nullptr || style->fonts[style->useBigFont ? 1 : 0].index == -1) return false;
  useBigFont = style->useBigFont;
  bigFontIndex = style->bigFontIndex;
  primaryIndex = style->primaryIndex;
  return true;
}

bool growRecordList(OdPsRecordList& list)
{
  if (list.recordSize < sizeof(void*)) list.recordSize = sizeof(void*);
  if (list.records != nullptr && list.count < list.capacity) return true;
  const int capacity = list.records == nullptr ? kOdPsRecordListStep : list.capacity + kOdPsRecordListStep;
  void* grown = std::realloc(list.records, size_t(capacity) * list.recordSize);
  if (grown == nullptr) return false;
  unsigned char* bytes = static_cast<unsigned char*>(grown);
  const int kept = list.records == nullptr ? 0 : list.capacity;
  std::memset(bytes + size_t(kept) * list.recordSize, 0, size_t(capacity - kept) * list.recordSize);
  list.records = bytes;
  list.capacity = capacity;
  return true;
}

void freeRecordList(OdPsRecordList& list)
{
  for (int i = 0; list.records != nullptr && i < list.count; ++i) {
    void* owned = nullptr;
    std::memcpy(&owned, list.records + size_t(i) * list.recordSize, sizeof owned);
    std::free(owned);
  }
  std::free(list.records);
  list.records = nullptr;
  list.count = list.capacity = 0;
}

bool appendToSlotList(int slot, int position, int stylePosition)
{
  if (slot < 0 || slot >= kOdPsSlotCount || position < 0 || stylePosition < 0 ||
      stylePosition >= kOdPsMaxTextStyles)
    return false;
  OdPsSlotList& list = g_preSaveTables.slots[slot];
  if (position >= list.count) {
    void* grown = std::realloc(list.entries, size_t(position + 1) * sizeof(OdDbStub*));
    if (grown == nullptr) return false;
    list.entries = static_cast<OdDbStub**>(grown);
    for (int i = list.count; i <= position; ++i) list.entries[i] = nullptr;
    list.count = position + 1;
  }
  list.entries[position] = g_preSaveTables.styleIds[stylePosition];
  return true;
}

void freeSlotLists(int count)
{
  for (int i = 0; i < count && i < kOdPsSlotCount; ++i) {
    std::free(g_preSaveTables.slots[i].entries);
    g_preSaveTables.slots[i] = OdPsSlotList();
  }
}

int openFontArchive()
{
  const OdAnsiString fileName = g_preSaveTables.fontFolder + "stdfonts.csz";
  if (g_preSaveTables.archiveReader == nullptr) return -1;
  return g_preSaveTables.archiveReader(nullptr, fileName.c_str());
}
