// Files, folders, the temporary folder and copies: the file-system layer above the basic
// tests. Folder texts returned here end with a separator.
#pragma once
#include <cstdio>

#include "glyphwright/util/gw_text.h"

int file_exists_rel(const char* path, char* out);
int probe_shape_file_kind(const char* path);  // -2 no file, -1 source text, 1 compiled, 0 other
int guess_separator(const char* path);        // ';' or ','

// Opens the file; on failure beeps (and with show_box shows) the text of message_number
// formatted with the path, followed by the system's reason. close_first is closed first.
FILE* open_or_warn(const char* path, const char* mode, int message_number, FILE* close_first, int show_box);
int reopen_or_warn(FILE** slot, const char* path, const char* mode, int message_number, int failure_code, int level);
int read_text_line(char* buffer, FILE* stream);  // 10, or -1 at the end
long tell_file(FILE* stream);
long long tell_file64(FILE* stream);
int seek_file(FILE* stream, long position);
int seek_file64(FILE* stream, long long position);

int get_module_folder(char* out, int mode);
int make_folder(const char* path, int report);
int make_folder_w(const gw_wchar* path, int report);
int get_appdata_folder(char* out);  // the per-user configuration folder; 0 or -1
int can_write_folder(const char* folder);
int can_write_folder_w(const gw_wchar* folder);
int folder_writable(const char* folder);
int can_write_to(const char* path);
int get_temp_folder(const char* start_folder, char* out);

int delete_matching(const char* folder, const char* pattern);
int delete_matching_w(const gw_wchar* folder, const gw_wchar* pattern);
int clear_folder(const char* folder);
int clear_folder_w(const gw_wchar* folder);
int remove_tree(const char* folder);
int remove_tree_w(const gw_wchar* folder);
int count_matching(const char* folder, const char* pattern);
int scan_matching(const char* folder, const char* pattern);
int copy_named_file(const char* name, const char* target_folder, const char* source_folder, int fail_if_exists);
int copy_into_folder(const char* name, const char* target_folder, const char* source_folder, int overwrite);
int copy_into_folder_w(const gw_wchar* name, const gw_wchar* target_folder, const gw_wchar* source_folder, int overwrite);
int copy_matching(const char* target_folder, const char* source_folder, const char* pattern, int overwrite);
int copy_matching_w(const gw_wchar* target_folder, const gw_wchar* source_folder, const gw_wchar* pattern, int overwrite);
int copy_tree(const char* target_folder, const char* source_folder, const char* pattern, int overwrite);
int shell_copy(const char* target, const char* source);
int shell_copy_w(const gw_wchar* target, const gw_wchar* source);

// Opens a path after turning its separators into the host's.
FILE* host_fopen(const char* path, const char* mode);
