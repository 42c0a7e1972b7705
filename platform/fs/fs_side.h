// Side files: the files a save writes beside its output (the images of an imported DWF, the
// bitmaps of OLE frames turned into images), written as safely as the output itself. Each is
// written whole into a fresh temporary beside its place (created exclusively, never through a
// link: fs_replace_create) and waits there; the next output written through a temporary moves
// every waiting side file into place once its own rename succeeded (fs_side_commit_all), and a
// failed output removes them (fs_side_abandon_all). A place that holds a symbolic link, a FIFO,
// a device or a folder is never written: the side file is refused with the reason.
#pragma once
#include <cstddef>

// Writes the bytes into a temporary for target and keeps it waiting (a side file already waiting
// for that target is dropped first); the temporary's path goes to temp_out when it is not null
// (to read the file back before it is in place). 0; -2 when the target is there and no regular
// file (*refused then names it: "a FIFO" ...; nothing is written); -1 with errno set when the
// temporary cannot be made or written (nothing is left).
int fs_side_stage(const char* target, const void* data, size_t size, int mode, const char** refused,
                  char* temp_out = nullptr, size_t temp_capacity = 0);

// A file no side file may replace (the run's log), matched as the same file whatever the name a
// side file gives it; null or "" clears it. A side file staged for it is refused as "the log of
// the run" (-2).
void fs_side_protect(const char* path);

// Moves every waiting side file into place. Returns how many could not be moved (each then
// removed); none waits afterwards.
int fs_side_commit_all();

// Removes every waiting side file; none waits afterwards.
void fs_side_abandon_all();

// The side files waiting.
size_t fs_side_pending();

// The side files refused (a place that is no regular file, a temporary that could not be written
// or moved) since the last call; the count starts again at 0.
int fs_side_take_refused();
