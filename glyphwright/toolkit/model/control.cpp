// The toolkit control block: start, end, error numbers and host callbacks.
#include "glyphwright/toolkit/model/drawing.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Holds the toolkit's one global state and the functions that start it, end it, record errors and
// reach the host's callbacks. A failure stores its number here and returns 0, so a caller can fail
// and return in one statement; toolkit_error_text later turns the number into text, with the
// detail if it belongs to that number. toolkit_init wipes the whole block, so callbacks have to be
// set after it. The state is shared without a lock.
toolkit_control g_tk;

namespace {

struct error_text_row {
  int32_t number;
  const char* text;
};

// Searched from start to end, so the order of rows does not matter, and of two rows with one
// number the later would win. A row above 308 also needs the limit in toolkit_error_text raised,
// which is tested before the search.
const error_text_row k_error_texts[] = {
    {1, "Out of memory"},
    {2, "Initialisation file not found or unreadable"},
    {3, "Unable to open file"},
    {4, "Bad line in initialisation file"},
    {5, "Toolkit not initialised"},
    {12, "Unable to allocate work buffer"},
    {27, "Disk full"},
    {28, "Unable to replace the output file"},
    {58, "Error writing header"},
    {59, "Current layer not found"},
    {60, "Current linetype not found"},
    {61, "Current dimension style not found"},
    {62, "Current UCS not found"},
    {63, "Current paper space UCS not found"},
    {64, "Current text style not found"},
    {65, "Dimension text style not found"},
    {66, "Layer not found"},
    {68, "Text style not found"},
    {71, "Application not found"},
    {75, "Block not found"},
    {76, "Dimension style not found"},
    {95, "Dropped shape entity from file"},
    {96, "Polyface mesh written as 3D faces"},
    {97, "Polyface mesh left out"},
    {98, "Class entity without DWG data left out"},
    {99, "Vertex, attribute or sequence end outside its sequence left out"},
    {128, "Current multiline style not found"},
    {129, "Multiline style not found"},
    {146, "Error flushing object to VM"},
    {149, "Couldn't find vpentheader handle"},
    {153, "Duplicate handle in file"},
    {158, "Error writing dictionary"},
    {161, "Error writing object"},
    {162, "Stream missing"},
    {172, "Handle already used"},
    {171, "Can't find leader dimstyle"},
    {173, "Unable to add record"},
    {174, "Can't find tolerance dimstyle"},
    {184, "Header size invalid"},
    {185, "Error in header"},
    {186, "Bad DWG info"},
    {187, "Entity invalid"},
    {188, "Block header record invalid"},
    {189, "Layer record invalid"},
    {190, "Shape file record invalid"},
    {191, "Linetype record invalid"},
    {192, "View record invalid"},
    {193, "UCS record invalid"},
    {194, "Viewport record invalid"},
    {195, "Registered application record invalid"},
    {196, "Dimension style record invalid"},
    {197, "Viewport entity header record invalid"},
    {198, "Block entity invalid"},
    {199, "Bad entity"},
    {200, "Bad second header"},
    {201, "Bad object"},
    {202, "Bad class definition"},
    {203, "Object map write error"},
    {211, "Unable to allocate object map"},
    {221, "Unable to add block record"},
    {231, "Null handle"},
    {259, "Out of memory reading text"},
    {298, "DXF line too long"},
    {299, "DXF line contains non-numbers"},
    {300, "Release not supported"},
    {301, "Probable bad viewport entity header data"},
    {303, "Handle not found in btree"},
    {304, "Unable to set current node in list"},
    {305, "Unable to get requested item"},
    {306, "Invalid name"},
    {307, "Name too long"},
    {308, "Value out of range"},
};

}  // namespace

int tk_fail(int32_t error)
{
  g_tk.error = error;
  // Cleared so that the detail of an earlier failure is not shown with this one.
  g_tk.error_detail[0] = '\0';
  return 0;
}

int tk_fail_detail(int32_t error, const char* format, ...)
{
  g_tk.error = error;
  // Some code writes g_tk.error directly and leaves the detail text standing; this second copy of
  // the number tells whether the detail still belongs to the error.
  g_tk.detail_error = error;
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_tk.error_detail, sizeof g_tk.error_detail, format, args);
  va_end(args);
  return 0;
}

// The detail exists only while the callback runs and is cleared right after, so a host that wants
// to keep it must copy it. g_tk.error is not touched: a warning is not a failure.
void tk_warn(int code, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_tk.warning_detail, sizeof g_tk.warning_detail, format, args);
  va_end(args);
  if (g_tk.on_warning) g_tk.on_warning(code);
  g_tk.warning_detail[0] = '\0';
}

int toolkit_init(const char* init_file, int32_t* out_error)
{
  if (g_tk.initialised) toolkit_term();
  std::memset(&g_tk, 0, sizeof g_tk);
  int16_t codepage = 30;
  if (!init_file || !init_file_read(init_file, &g_tk.default_header, &codepage)) {
    // A number already set while reading the file is more precise and is kept; this one covers a
    // null path or a read that failed without a number.
    if (g_tk.error == 0) g_tk.error = TKE_NO_INIT_FILE;
  }
  // The stored error decides, not the return value alone, so a read that reported success but set
  // a number still fails the start.
  if (g_tk.error != 0) {
    int32_t e = g_tk.error;
    toolkit_term();
    g_tk.error = e;
    if (out_error) *out_error = e;
    return 0;
  }
  g_tk.default_header_loaded = 1;
  g_tk.use_extra_classes = 1;
  g_tk.create_missing_arrow_blocks = 0;
  g_tk.name_case = 0;
  g_tk.name_length = 26;
  g_tk.keep_codepages = 1;
  g_tk.codepage = codepage;
  g_tk.first_handle = 1;
  // Set last, so the flag is 1 only once the defaults are in place.
  g_tk.initialised = 1;
  if (out_error) *out_error = 0;
  return 1;
}

// Drops the flag and the callbacks but leaves the error number, so toolkit_last_error still
// answers after the end or a failed start.
void toolkit_term(void)
{
  g_tk.initialised = 0;
  g_tk.on_error = nullptr;
  g_tk.on_warning = nullptr;
  g_tk.on_progress = nullptr;
}

const char* toolkit_error_text(int32_t number)
{
  if (number > 308 || (number & 0x8000) || number < 0) return "Error number out of range";
  if (number == 0) return "No error";
  // Stays as the answer for a number in range without a row, such as 67.
  const char* text = "Toolkit error";
  for (const error_text_row& row : k_error_texts)
    if (row.number == number) text = row.text;
  // The last failure's text is followed by its detail, when it has one.
  if (number != g_tk.error || number != g_tk.detail_error || g_tk.error_detail[0] == '\0') return text;
  // One static buffer serves all calls, so the next text with a detail overwrites it. Error 3 with
  // detail "plan.dwg" reads "Unable to open file (plan.dwg)".
  static char with_detail[320];
  std::snprintf(with_detail, sizeof with_detail, "%s (%s)", text, g_tk.error_detail);
  return with_detail;
}

// Reading the number does not reset it; it stays until other code stores a new one.
int32_t toolkit_last_error(void) { return g_tk.error; }

// Null switches a callback off, since the callers test the pointer before each call.
void set_error_callback(tk_error_callback fn) { g_tk.on_error = fn; }
void set_warning_callback(tk_warning_callback fn) { g_tk.on_warning = fn; }
void set_progress_callback(tk_progress_callback fn) { g_tk.on_progress = fn; }

void tk_report_progress(int percent)
{
  // Only the upper end is limited: 130 is reported as 100, while a negative value passes through
  // unchanged.
  if (percent > 100) percent = 100;
  if (g_tk.on_progress) g_tk.on_progress(percent);
}
