// Profile (ini file) functions with the Windows behaviour: section and key names compared
// without regard to case, values trimmed of blanks and of one pair of surrounding quotes,
// a missing key or file yields the default, a null value deletes a key, a null key deletes
// a section and all-null arguments flush the cache. Files keep their comments and unknown
// lines, are written with CR LF line ends, and are replaced atomically on every write.
#pragma once

// Copies the value (at most capacity - 1 characters) into out and returns the number of
// characters copied. A missing key gives the default. A null key lists the section's keys
// and a null section lists the sections, each entry NUL-terminated, with a final NUL.
int profile_get_string(const char* section, const char* key, const char* default_value,
                       char* out, int capacity, const char* file);

// The leading decimal number of the value (an optional sign, then digits); 0 when the value
// starts with no digit; the default when the key is missing.
int profile_get_int(const char* section, const char* key, int default_value, const char* file);

// Writes key=value into the section (made at the end of the file when missing). A null value
// deletes the key, a null key deletes the section, all four null flushes the cache. Returns
// 1 on success, 0 on failure (the file is then unchanged).
int profile_write_string(const char* section, const char* key, const char* value, const char* file);

// The number of file lines looked at as a section header or a key so far: a measure of the
// work done, for tests.
long long profile_lines_parsed(void);
