// The release of a drawing on disk, read from its first bytes (DWG) or from the "$ACADVER"
// variable of its header section (DXF). Releases above R12 go through Millcore before the
// older toolkit opens them.
#pragma once
#include <cstdio>

#define GW_RELEASE_R12 4          // "AC1009": the newest release the toolkit opens directly
#define GW_RELEASE_DEFAULT 7      // "AC1015": what an unknown version text counts as
#define GW_PAIR_TEXT_SIZE 257     // a line of at most 256 characters and its terminator

enum gw_drawing_kind { GW_DRAWING_DXF = 0, GW_DRAWING_DWG = 1 };

// One group of a DXF file: the code, the value as text and, by the code's range, as a
// number.
struct gw_group_pair {
  int code;
  char text[GW_PAIR_TEXT_SIZE];
  double real;          // codes 10-59, 100-147, 180-239, 1010-1059
  long integer;         // codes 60-79, 80-99, 148-179, 240-289, 370-389, 400-409, 1060 and above
  unsigned handle;      // codes 5, 105, 1005
};

// Reads the groups of an open DXF file one pair at a time, with one pair of push-back.
struct gw_group_reader {
  FILE* file;
  int upper_case;       // skip leading blanks and turn 'a'-'z' into capitals
  int pushed_back;      // the last pair is returned again by the next read
  gw_group_pair last;
};

void group_reader_init(gw_group_reader* reader, FILE* file, int upper_case);
// The next pair (comments, code 999, are skipped). 1 with a pair, 0 at the end of the file
// or at a code line that is empty or not a number.
int group_reader_next(gw_group_reader* reader, gw_group_pair* out);
// The pair last read comes again at the next read.
void group_reader_push_back(gw_group_reader* reader);

// Release index of a version text: 0 "AC1002", 1 "AC1003", 2 "AC1004", 3 "AC1006",
// 4 "AC1009", 5 "AC1012", 6 "AC1014", 7 "AC1015", 8 "AC1018", 9 "AC1021", 10 "AC1024";
// any other text (or none) gives 7.
int release_index_of_text(const char* version);

// Release index of the drawing at the path, read as the given kind (a DXF in text or binary
// form). A file that cannot be opened, a DXF without a header section or "$ACADVER", counts as R12 (4); a DWG shorter
// than 6 bytes keeps the rest of "AC1009" behind the bytes it has.
int drawing_release_index(const char* path, gw_drawing_kind kind);

// The version text of the drawing at the path as the probe reads it ("AC1009" for a file
// that cannot be opened or a DXF without "$ACADVER"); at most capacity - 1 characters.
void drawing_version_text(const char* path, gw_drawing_kind kind, char* out, int capacity);

// Why Millcore refuses a drawing of that version text: "too old" for a DWG release before
// R2.5 ("AC1.40", "AC2.10", ...), "too new" for a release after the newest it reads
// (2010, "AC1024"), else "damaged".
const char* millcore_refusal_reason(const char* version);

// The kind a drawing is probed as by its name: ".dxf" (any case) is DXF, anything else DWG.
gw_drawing_kind drawing_kind_of(const char* path);
