// Basic file and folder tests. Narrow paths are host texts (UTF-8); the _w forms take UTF-16.
#pragma once
#include "glyphwright/util/gw_text.h"

int is_folder(const char* path);
int is_folder_w(const gw_wchar* path);
int path_is_folder(const char* path);
int path_is_folder_w(const gw_wchar* path);
int is_plain_file(const char* path);
int file_exists(const char* path);        // 0 for an empty path or a folder
int file_exists_w(const gw_wchar* path);
int file_openable(const char* path);
int access_w(const gw_wchar* path, int mode);  // 0 allowed, -1 not
int is_cdrom_path(const char* path);      // no CD-ROM drives on this host: 0
int file_size(const char* path);          // 0 cannot open, -1 length unreadable
long long file_size64(const char* path);
int file_size_w(const gw_wchar* path);
long long file_size64_w(const gw_wchar* path);
// Last-write time as the two halves of a file time (100 ns since 1601-01-01 UTC); 0, or -1
// with both halves 0.
int get_file_time_w(const gw_wchar* path, unsigned* low, unsigned* high);
// Host form (UTF-8) of a UTF-16 path into a 1024-byte buffer; 0, or -1 when it does not fit.
int wide_path_to_host(const gw_wchar* path, char* out);
