// The pre-save pass's shared tables and the routines that look styles up in them and grow and free
// their lists: the text-style table with its parallel array of style ids, a growable record list
// and per-slot lists of style ids. The pass fills the tables; these routines only read or resize
// them. Also the name of the standard font archive and the hook that opens it.
#pragma once
#include <cstddef>

#include "runtime/OdString.h"

class OdDbStub;

enum {
  kOdPsMaxTextStyles = 128,   // styles the id array can hold
  kOdPsFontNameSize = 260,    // bytes of a font entry's name and path
  kOdPsRecordListStep = 10,   // records added each time the record list grows
  kOdPsSlotCount = 128,       // per-slot lists
};

// One font of a text style. `index` -1 marks the entry unused.
struct OdPsFontEntry
{
  OdInt32 index = -1;
  char name[kOdPsFontNameSize] = {};
  char path[kOdPsFontNameSize] = {};
};

// One text style: its name, the primary font entry (first) and the big-font entry (second).
struct OdPsTextStyle
{
  char name[kOdPsFontNameSize] = {};
  OdPsFontEntry fonts[2];
  OdInt32 primaryIndex = -1;
  OdInt32 bigFontIndex = -1;
  bool useBigFont = false;
};

// Records of fixed size whose first member is a pointer the list owns (allocated with malloc).
struct OdPsRecordList
{
  unsigned char* records = nullptr;
  int count = 0;
  int capacity = 0;
  size_t recordSize = sizeof(void*);  // at least one pointer
};

// A list of style ids; entries are pointer-sized so that an id fits whole.
struct OdPsSlotList
{
  OdDbStub** entries = nullptr;
  int count = 0;
};

// Opens the standard font archive (its narrow file name) and makes its fonts available: 0 on
// success, -1 on failure. Installed by the pre-save pass.
typedef int (*OdPsFontArchiveReader)(void* unused, const char* fileName);

struct OdPreSaveTables
{
  OdPsTextStyle* styles = nullptr;   // the pass's table, `styleCount` entries
  int styleCount = 0;
  OdDbStub* styleIds[kOdPsMaxTextStyles] = {};  // parallel to `styles`
  int currentStyle = 0;              // index of the style found last
  OdPsRecordList records;
  OdPsSlotList slots[kOdPsSlotCount];
  OdAnsiString fontFolder;           // prefixed as is to the archive's name
  OdPsFontArchiveReader archiveReader = nullptr;
};
extern OdPreSaveTables g_preSaveTables;

// The style with the given id; failing that, the one with the given name (any case); else 0.
// The found index also becomes the current style. A null id matches no style.
int findTextStyle(const OdString& styleName, OdDbStub* styleId);

// The texts of a style's font entry (the big-font entry when the style uses a big font).
struct OdPsTextStyleFontFiles
{
  OdString fontName;        // the entry's name
  OdString fileName;        // file name with extension of the entry's path
  OdString fileBase;        // file name without extension, upper case
  OdString bigFontBase;     // the primary entry's file name without extension, upper case, for a
                            // big-font style; empty otherwise
  OdString styleName;       // the style's own name, or empty
};
void getTextStyleFontFiles(const OdString& styleName, OdPsTextStyleFontFiles& files, OdDbStub* styleId);
// False when the entry the style uses is unused; otherwise the flag and both indexes.
bool getTextStyleFontIds(const OdString& styleName, bool& useBigFont, OdInt32& bigFontIndex,
                         OdInt32& primaryIndex, OdDbStub* styleId);

// Makes room for one more record (first 10, then 10 more each time the list is full); the new
// room is zeroed. False, with the list unchanged, when memory runs out.
bool growRecordList(OdPsRecordList& list = g_preSaveTables.records);
// Frees every record's pointer, then the records; count and capacity become 0.
void freeRecordList(OdPsRecordList& list = g_preSaveTables.records);
// Grows the slot's list to position + 1 entries and stores there the id at stylePosition of the
// style id array. False for a slot, position or style position out of range or out of memory.
bool appendToSlotList(int slot, int position, int stylePosition);
// Frees and clears the lists of the first `count` slots.
void freeSlotLists(int count);

// "stdfonts.csz" in the font folder, handed to the archive reader; -1 without a reader.
int openFontArchive();
