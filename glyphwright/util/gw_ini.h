// Settings file access: a current ini file and section, and typed get and put functions,
// including numbered keys ("0", "1", ...) for lists.
#pragma once

void ini_set_file(const char* path);
void ini_set_section(const char* section);
const char* ini_current_file(void);
const char* ini_current_section(void);
void ini_flush(const char* path);

// The value into out (at most capacity - 1 characters); the default when the key is missing
// or empty. Returns the characters the profile layer copied.
int ini_get_string(const char* key, const char* default_value, char* out, int capacity);
int ini_get_string_n(int index, const char* default_value, char* out, int capacity);
int ini_get_int(const char* key, int default_value);
int ini_get_int_n(int index, int default_value);
double ini_get_double(const char* key, double default_value);
double ini_get_double_n(int index, double default_value);
double ini_get_nonzero_double(const char* key, double default_value);

// Writes the value; a null value deletes the key; an empty key with an empty value deletes
// the current section. 1 on success, 0 on failure.
int ini_put_string(const char* key, const char* value);
int ini_put_string_n(int index, const char* value);
int ini_put_int(const char* key, int value);
int ini_put_int_n(int index, int value);
int ini_put_double(const char* key, double value);
int ini_put_double_n(int index, double value);
int ini_put_double_fine(const char* key, double value);

// Makes path and section current, then finds text (ignoring case) among the items 0 to
// "num" - 1; the index or -1.
int ini_find_in_list(const char* path, const char* section, const char* text);

// The font search folders of section "SearchPaths" (keys "0" to "99") of the current file.
// Adds the folder (given a trailing separator) at the first empty key unless a key already
// names it (ignoring case); when written it is also appended to the caller's list. 0 when
// written, 1 when listed already or no key is free, -1 for a folder that does not fit.
int ini_add_search_path(const char* folder, char (*list)[260], int* count, int capacity);
// Deletes the key naming the folder (scanning up to the first empty key) and flushes the
// cache; the caller's list is not changed. 0 when deleted, 1 when not found, -1 on error.
int ini_remove_search_path(const char* folder);
