// Files and folders of the host, with the Windows-style behaviour the programs expect:
// both separators accepted, wildcards matched without regard to case, results sorted.
#pragma once
#include <cstddef>

// Copies a path for the host: every backslash becomes a slash. Returns 0, or -1 when the
// result does not fit (out is then empty).
int fs_native_path(const char* path, char* out, size_t capacity);

int fs_is_folder(const char* path);      // 1 when the path exists and is a folder
int fs_is_file(const char* path);        // 1 when the path exists and is not a folder
int fs_is_link(const char* path);        // 1 when the path itself is a symbolic link
// 1 when both paths name one file that exists (the same device and inode, whatever the names).
int fs_same_file(const char* a, const char* b);
int fs_can_open(const char* path);       // 1 when the path exists and is a file that can be opened for reading
// What stands at a path that is there and is no regular file: "a symbolic link" (only when
// follow_links is 0), "a FIFO", "a folder", "a device", "a socket", "not a regular file"; null
// for a regular file or for nothing there. The reason a reader or writer refuses the path with.
const char* fs_not_regular_kind(const char* path, int follow_links);
// Opens an existing file for reading (its name matched without regard to case as the system
// services do), never blocking on a FIFO or a device: the open does not wait and what it opened
// must be a regular file. The descriptor, or -1 with errno set (EINVAL for a file of another kind).
int fs_open_regular_read(const char* path);
int fs_access(const char* path, int mode); // mode 0 exists, 2 write, 4 read, 6 both: 0 or -1
int fs_make_folder(const char* path);    // one level; 0 or -1
int fs_remove_folder(const char* path);  // an empty folder; 0 or -1
int fs_delete_file(const char* path);    // 0 or -1
int fs_make_writable(const char* path);  // adds the owner's write bit; 0 or -1
// Copies a file (data and mode). 0 on success, -1 on failure, -2 when fail_if_exists is set
// and the target exists. Writes a temporary file beside the target and renames it.
int fs_copy_file(const char* source, const char* target, int fail_if_exists);

// Windows wildcard match ('*', '?'), case-insensitive; "*.*" and a trailing ".*" also
// match names without a dot.
int fs_wildcard_match(const char* pattern, const char* name);

// One entry of a folder walk.
struct fs_find_data {
  char name[256];    // file name without folder
  int is_folder;     // 1 for a folder (or a link to one)
  int is_link;       // 1 when the entry itself is a symbolic link: remove it, never walk through it
  long long size;    // size in bytes (0 for folders)
};
struct fs_find_rec;
typedef fs_find_rec* fs_find_handle;
// Starts a walk over "folder/pattern" (the last separator splits folder and pattern). The
// entries "." and ".." are skipped; the rest comes sorted without regard to case. Null when
// nothing matches.
fs_find_handle fs_find_first(const char* folder_and_pattern, fs_find_data* out);
int fs_find_next(fs_find_handle handle, fs_find_data* out);  // 1, or 0 at the end
int fs_find_close(fs_find_handle handle);                    // 1 (the handle is freed)

// Folders of the process; each result ends with a slash. 0, or -1 when it does not fit.
int fs_temp_folder(char* out, size_t capacity);        // $TMPDIR, else /tmp/
int fs_user_config_folder(char* out, size_t capacity); // $XDG_CONFIG_HOME, else $HOME/.config/
int fs_module_path(char* out, size_t capacity);        // the running executable (no slash)
int fs_current_folder(char* out, size_t capacity);     // the current folder (no slash added)
int fs_change_folder(const char* path);                // 0 or -1
// Finds an existing file whose path matches the given one when each component is compared
// without regard to case; 1 with the real path in out, else 0.
int fs_resolve_case(const char* path, char* out, size_t capacity);
