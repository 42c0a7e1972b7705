// Text layer of the utility library: the program's texts by number, conversions between the
// ANSI code page (1252) and UTF-16, and the error report with a beep and a warning box.
// Functions that return a text return a static buffer of their own, valid until their next call.
#pragma once

typedef char16_t gw_wchar;

// The program's string table: returns the text of a number (UTF-8/ANSI), or null when the
// table does not hold it. The application installs its table at start-up.
typedef const char* (*gw_string_source)(int number);
void util_set_string_source(gw_string_source source);

const char* res_text_nl(int number);  // "\n" + text (1023 bytes behind the newline)
const char* res_text_a(int number);   // four independent 512-byte buffers
const char* res_text_b(int number);
const char* res_text_c(int number);
const char* res_text_d(int number);
const gw_wchar* res_wtext_nl(int number);
const gw_wchar* res_wtext_a(int number);
const gw_wchar* res_wtext_b(int number);
const gw_wchar* res_wtext_c(int number);
const gw_wchar* res_wtext_d(int number);
// Loads the text (unless number is 0) into buffer (1024 bytes) and turns every '|' into NUL.
void res_filter(char* buffer, int number);

// ANSI to UTF-16 into the caller's buffer; units written with the terminator, 0 when the text
// does not fit (out is then emptied).
int a2w(const char* ansi, gw_wchar* out, int capacity);
const gw_wchar* a2w_big(const char* ansi);  // 32768-unit buffer
const gw_wchar* a2w_a(const char* ansi);    // six 1024-unit buffers
const gw_wchar* a2w_b(const char* ansi);
const gw_wchar* a2w_c(const char* ansi);
const gw_wchar* a2w_d(const char* ansi);
const gw_wchar* a2w_e(const char* ansi);
const gw_wchar* a2w_f(const char* ansi);
// UTF-16 to ANSI; a character the code page lacks becomes '?'. 1024-byte buffers.
const char* w2a_a(const gw_wchar* text);
const char* w2a_b(const gw_wchar* text);
const char* w2a_c(const gw_wchar* text);
const char* w2a_d(const gw_wchar* text);
const char* w2a_e(const gw_wchar* text);
const char* w2a_f(const gw_wchar* text);
// Caller-buffer forms of the conversions; bytes or units written without terminator, -1 when
// the result does not fit (out is then emptied).
int ansi_to_wide_n(const char* ansi, gw_wchar* out, int capacity);
int wide_to_ansi_n(const gw_wchar* text, char* out, int capacity);
// 0 when the text survives a conversion to ANSI and back unchanged, else non-zero.
int is_ansi_safe_w(const gw_wchar* text);

// UTF-8 to and from UTF-16 (host file names and panel texts).
int utf8_to_wide(const char* utf8, gw_wchar* out, int capacity);  // units without terminator, -1
int wide_to_utf8(const gw_wchar* text, char* out, int capacity);  // bytes without terminator, -1
// ANSI (1252) to UTF-8; bytes without terminator, -1 when it does not fit.
int ansi_to_utf8(const char* ansi, char* out, int capacity);

// Beeps, and with show_box set shows the text in a warning box captioned "Error--".
int warn_user(const char* text, int show_box);

// Names under which the conversion library calls the same functions.
const char* wide_to_ansi(const gw_wchar* text);       // shared 1024-byte buffer
const gw_wchar* ansi_to_wide(const char* ansi);       // shared 1024-unit buffer
const char* wide_to_ansi_text(const gw_wchar* text);  // the same buffer as wide_to_ansi
const gw_wchar* ansi_to_wide_text(const char* ansi);  // the same buffer as ansi_to_wide
