// File and folder tests on the host.
#include "glyphwright/util/gw_filetest.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/fs.h"

int wide_path_to_host(const gw_wchar* path, char* out)
{
  return wide_to_utf8(path, out, 1024) < 0 ? -1 : 0;
}

int is_folder(const char* path)
{
  return path && *path ? fs_is_folder(path) : 0;
}
int is_folder_w(const gw_wchar* path)
{
  char host[1024];
  return wide_path_to_host(path, host) == 0 ? is_folder(host) : 0;
}
int path_is_folder(const char* path)
{
  return is_folder(path);
}
int path_is_folder_w(const gw_wchar* path)
{
  return is_folder_w(path);
}
int is_plain_file(const char* path)
{
  return path && *path ? fs_is_file(path) : 0;
}
int file_openable(const char* path)
{
  // Opening for querying needs neither read nor write access: existence of a non-folder.
  return path && *path ? fs_is_file(path) : 0;
}
int file_exists(const char* path)
{
  if (!path || !*path) return 0;
  return file_openable(path);
}
int file_exists_w(const gw_wchar* path)
{
  char host[1024];
  return wide_path_to_host(path, host) == 0 ? file_openable(host) : 0;
}
int access_w(const gw_wchar* path, int mode)
{
  char host[1024];
  if (wide_path_to_host(path, host) != 0 || !*host) return -1;
  return fs_access(host, mode);
}
int is_cdrom_path(const char* path)
{
  (void)path;
  return 0;
}

static long long size_of(const char* path)
{
  if (!path || !*path || !fs_can_open(path)) return 0;
  char native[4096];
  if (fs_native_path(path, native, sizeof native) != 0) return 0;
  struct stat st;
  if (stat(native, &st) != 0) return -1;
  return (long long)st.st_size;
}

int file_size(const char* path)
{
  long long n = size_of(path);
  return n > 0x7fffffffLL ? -1 : int(n);
}
long long file_size64(const char* path)
{
  return size_of(path);
}
int file_size_w(const gw_wchar* path)
{
  char host[1024];
  return wide_path_to_host(path, host) == 0 ? file_size(host) : 0;
}
long long file_size64_w(const gw_wchar* path)
{
  char host[1024];
  return wide_path_to_host(path, host) == 0 ? file_size64(host) : 0;
}

int get_file_time_w(const gw_wchar* path, unsigned* low, unsigned* high)
{
  if (low) *low = 0;
  if (high) *high = 0;
  char host[1024], native[4096];
  if (wide_path_to_host(path, host) != 0 || !fs_can_open(host)) return -1;
  if (fs_native_path(host, native, sizeof native) != 0) return -1;
  struct stat st;
  if (stat(native, &st) != 0) return -1;
  // 100-ns intervals between 1601-01-01 and 1970-01-01: 11644473600 seconds.
  unsigned long long t = (unsigned long long)(st.st_mtim.tv_sec + 11644473600LL) * 10000000ULL +
                         (unsigned long long)(st.st_mtim.tv_nsec / 100);
  if (low) *low = unsigned(t & 0xffffffffULL);
  if (high) *high = unsigned(t >> 32);
  return 0;
}
