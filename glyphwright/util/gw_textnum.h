// Text, number and time helpers over caller-owned character arrays changed in place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "glyphwright/util/gw_text.h"

int rtrim(char* text);
int rtrim_w(gw_wchar* text);
int ltrim(char* text);
int ltrim_w(gw_wchar* text);
int trim_chars_right(char* text, const char* set);
int trim_chars_right_w(gw_wchar* text, const gw_wchar* set);
int trim_blanks_right(char* text);
int trim_blanks_right_w(gw_wchar* text);
int trim_chars_left(char* text, const char* set);
int trim_chars_left_w(gw_wchar* text, const gw_wchar* set);
int trim_blanks_left(char* text);
int trim_chars(char* text, const char* set);
int trim_blanks(char* text);
int split_at(const char* text, char* head, char* tail, char separator);
int split_at_w(const gw_wchar* text, gw_wchar* head, gw_wchar* tail, gw_wchar separator);
int split_words(char* text, char (*slots)[256], int capacity);
int parse_int_list(char* text, int* values, int capacity);
int letters_only(const char* text, char* out);

// Replacements; the result must fit the caller's buffer (see the capacity forms).
int replace_once(char* text, const char* search, const char* replacement, int match_case);
int replace_once_w(gw_wchar* text, const gw_wchar* search, const gw_wchar* replacement, int match_case);
int replace_all(char* text, const char* search, const char* replacement, int match_case);
int replace_all_w(gw_wchar* text, const gw_wchar* search, const gw_wchar* replacement, int match_case);
int replace_first(char* text, const char* search, const char* replacement);
// Replaces every occurrence (respecting case) within a buffer of the given size; true when
// at least one was replaced. Stops before a replacement would overflow the buffer.
bool replace_all_text(char* text, const char* search, const char* replacement, size_t buffer_size);

int format_fixed(char* text, int decimals, int strip, int keep_zero);
int trim_zeros(char* number);
int trim_number(char* number);
int trim_number_w(gw_wchar* number);
int format_ranges(char* out, const int* values, int count);
int parse_ranges(const char* text, int* values, int capacity);
int sorted_insert_u16(uint16_t value, uint16_t* values, int count);
int parse_unicode_escape(const char* text);
int is_hex_digit(int c);
int hex_digit_value(int c);
int gcd(int a, int b);
int lcm(int a, int b);
void swap_int(int* a, int* b);
void swap_long(int32_t* a, int32_t* b);
void swap_short(int16_t* a, int16_t* b);
void swap_double(double* a, double* b);
uint16_t swap_bytes16(uint16_t value);
int build_year(void);

long long now_time(long long* out);
struct tm* local_time(long long calendar_time);
void now_text(char* out);
void today_ymd(int* year, int* month, int* day);
int32_t tick_ms(void);
// Milliseconds since 1995-12-26 00:00:00 UTC for a given time (the computation of tick_ms).
int32_t tick_ms_at(long long seconds, int milliseconds);
int format_w(gw_wchar* buffer, int capacity, const char* format, ...);

int seen_before(const char* text);
int seen_before_w(const gw_wchar* text);
void seen_reset(void);  // empties both rings
