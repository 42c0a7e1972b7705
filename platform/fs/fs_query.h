// Files as the system services open and examine them: opening with the home platform's
// access and creation codes, and the queries of size, times and accessibility.
// Paths take "\" or "/"; a name that is not found as given is looked for without regard
// to case. Share modes have no meaning here (no mandatory sharing on this host).
#pragma once
#include <cstddef>
#include <cstdint>

// Access codes.
const std::uint32_t kFsAccessRead = 0x80000000u;
const std::uint32_t kFsAccessWrite = 0x40000000u;

// Creation codes.
const int kFsCreateNew = 1;         // fails when the file (or a link) exists
const int kFsCreateAlways = 2;      // creates or empties
const int kFsOpenExisting = 3;      // fails when the file is missing
const int kFsOpenAlways = 4;        // opens or creates
const int kFsTruncateExisting = 5;  // empties an existing file; fails when it is missing

// Opens a file (never a folder). Read access alone opens for reading; any write access
// for writing (and reading when both are asked). Returns a descriptor, or -1 for a
// missing or empty path, an unknown creation code, a folder, or when the host refuses.
int fs_query_open(const char* path, std::uint32_t access, int creation);

// Transfers on an open descriptor; each returns -1 on failure.
// Reads at an offset: the bytes read, fewer only at the end of the file.
std::int64_t fs_query_read_at(int fd, void* buffer, std::size_t count, std::int64_t offset);
// Writes all bytes at an offset: 0, or -1 when not all could be written.
int fs_query_write_at(int fd, const void* buffer, std::size_t count, std::int64_t offset);
std::int64_t fs_query_size_of(int fd);
int fs_query_truncate(int fd, std::int64_t length);
int fs_query_close(int fd);

// True when the path is an existing file (not a folder) that can be opened with the
// access asked (0: it exists).
bool fs_query_accessible(const char* path, std::uint32_t access);

// Size in bytes, -1 when the file is missing.
std::int64_t fs_query_size(const char* path);
// Seconds since 1970 (UTC), -1 when the file is missing. The creation time is the birth
// time where the file system keeps one, else the modification time.
std::int64_t fs_query_modification_time(const char* path);
std::int64_t fs_query_creation_time(const char* path);
