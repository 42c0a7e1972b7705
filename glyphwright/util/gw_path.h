// Path and file-name helpers over Windows-style path texts: both '\' and '/' separate
// folders, "X:" is a drive, "\\" starts a network path and, on this host, a leading '/' is
// the root. Outputs are the caller's buffers of GW_MAX_PATH (260) characters; inputs longer
// than that are cut, never overrun.
#pragma once
#include "glyphwright/util/gw_text.h"

void get_ext(const char* path, char* out);
void get_ext_w(const gw_wchar* path, gw_wchar* out);
int ext_length(const char* path);
int has_ext(const char* path, const char* ext);
int has_ext_w(const gw_wchar* path, const gw_wchar* ext);
void get_file_name(const char* path, char* out);
void get_file_name_w(const gw_wchar* path, gw_wchar* out);
const char* file_name_of(const char* path);
const gw_wchar* file_name_of_w(const gw_wchar* path);
void get_file_title(const char* path, char* out);
void get_file_title_w(const gw_wchar* path, gw_wchar* out);
void get_folder(const char* path, char* out);
void get_folder_w(const gw_wchar* path, gw_wchar* out);
void folder_of(const char* path, char* out);
void folder_of_w(const gw_wchar* path, gw_wchar* out);
void get_drive_folder(const char* path, char* out);  // drive and folder, no file-system test
int has_drive(const char* path);
int is_absolute(const char* path);
int is_absolute_w(const gw_wchar* path);
void change_ext(char* path, const char* ext);
void change_ext_w(gw_wchar* path, const gw_wchar* ext);
void default_ext(char* path, const char* ext);
void default_ext_w(gw_wchar* path, const gw_wchar* ext);
void replace_file_name(char* path, const char* name);
void replace_file_name_w(gw_wchar* path, const gw_wchar* name);
void replace_title(char* path, const char* title);
void replace_title_w(gw_wchar* path, const gw_wchar* title);
void combine_path(const char* folder_source, const char* name_source, char* out);
void combine_path_w(const gw_wchar* folder_source, const gw_wchar* name_source, gw_wchar* out);
void add_slash(char* path);
void add_slash_w(gw_wchar* path);
void strip_slash(char* path);
void strip_slash_w(gw_wchar* path);
void absolute_path(const char* path, char* out);
void absolute_path_w(const gw_wchar* path, gw_wchar* out);
int make_full_path(char* path);
int make_full_path_w(gw_wchar* path);
void resolve_path(const char* base, const char* path, char* out);
void resolve_path_w(const gw_wchar* base, const gw_wchar* path, gw_wchar* out);
void resolve_against(char* path, const char* base);
int find_beside(const char* base, const char* file, char* out);
int find_beside_w(const gw_wchar* base, const gw_wchar* file, gw_wchar* out);
int find_def_file(char* path, const char* folder);
int make_temp_path(const char* path, char* out, const char* suffix);
int change_folder(const char* path);
int numbered_name(char* base, const char* ext);
int numbered_name_w(gw_wchar* base, const gw_wchar* ext);
int display_path_w(const gw_wchar* path, gw_wchar* out);

// Name under which the conversion library calls it: the file name without folder and extension.
void path_base_name(const char* path, char* out);
// The extension with its dot (at most 255 characters), empty when there is none.
void file_name_extension(const char* path, char* out);
