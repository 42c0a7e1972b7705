// Replacing a file without ever damaging it: a new temporary file is made beside the target,
// written, flushed to the disk and renamed over the target; a failure removes the temporary and
// leaves the target as it was.
//
// A temporary is named ".NAME.~mcPID.RANDOM.tmp" (NAME the target's file name, cut to fit) and
// is always created anew (O_CREAT | O_EXCL | O_NOFOLLOW): a file or a planted link already at
// the name is never opened, another name is tried. The first time a process makes a temporary
// in a folder, it removes that folder's leftover temporaries of processes that no longer run:
// entries of that pattern owned by the current user whose process id names no running
// process (a run killed while it saved).
#pragma once
#include <cstddef>

// Creates the temporary for the target, open for writing, with the permission bits of mode
// (less the umask). Returns the descriptor and the temporary's path in out; -1 with errno set
// on failure (nothing is left then).
int fs_replace_create(const char* target, int mode, char* out, size_t capacity);

// Only a fresh name for the target's temporary (the folder's leftovers cleaned as above), for a
// caller that creates the file itself: it must create it exclusively (kFsCreateNew of
// fs_query_open, fopen "x"). 0, or -1 when the path does not fit.
int fs_replace_temp_name(const char* target, char* out, size_t capacity);

// Finishes a replacement: flushes the temporary to the disk (fd, or the file opened without
// following a link when fd is -1; fd is closed), renames it over the target and flushes the
// folder. With keep_existing set the target is never replaced: an existing one gives -2. 0 on
// success; -1 (errno set) or -2 on failure, the temporary then removed and the target untouched.
int fs_replace_commit(int fd, const char* temp, const char* target, int keep_existing);

// Gives up a replacement: closes fd (when not -1) and removes the temporary.
void fs_replace_abandon(int fd, const char* temp);

// Writes every byte to fd (a short write goes on; EINTR is retried): 0, or -1 with errno set.
int fs_replace_write_all(int fd, const void* data, size_t size);

// The whole replacement for bytes in memory: 0, or -1 with errno set (the target untouched).
int fs_replace_write(const char* target, const void* data, size_t size, int mode);

// Removes the folder's leftover temporaries of processes that no longer run (rule above);
// returns how many were removed.
int fs_replace_clean_folder(const char* folder);

// 1 when the file name (without folder) has the temporaries' pattern, with the process id in
// *pid when not null.
int fs_replace_is_temp_name(const char* name, long* pid);
