// Files as the system services open and examine them.
#include "platform/fs/fs_query.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fs/fs.h"

static const std::size_t kPathRoom = 4096;

// The host path of an existing file: as given, else matched without regard to case.
// Empty when nothing exists there.
static std::string existing(const char* path)
{
  if (!path || !*path) return std::string();
  std::vector<char> buffer(kPathRoom);
  if (fs_resolve_case(path, buffer.data(), buffer.size()) == 1) return buffer.data();
  return std::string();
}

// The host path to create: the folder part resolved without regard to case when it
// exists, the name kept as given.
static std::string toCreate(const char* path)
{
  std::vector<char> buffer(kPathRoom);
  if (fs_native_path(path, buffer.data(), buffer.size()) != 0) return std::string();
  std::string p = buffer.data();
  size_t slash = p.rfind('/');
  if (slash == std::string::npos || slash == 0) return p;
  std::string folder = existing(p.substr(0, slash).c_str());
  return folder.empty() ? p : folder + p.substr(slash);
}

int fs_query_open(const char* path, std::uint32_t access, int creation)
{
  if (!path || !*path) return -1;
  bool write = (access & kFsAccessWrite) != 0;
  int flags = O_CLOEXEC;
  if (write)
    flags |= (access & kFsAccessRead) ? O_RDWR : O_WRONLY;
  else
    flags |= O_RDONLY;
  std::string found = existing(path);
  std::string target;
  switch (creation) {
    case kFsCreateNew:
      if (!found.empty()) return -1;
      target = toCreate(path);
      flags |= O_CREAT | O_EXCL | O_NOFOLLOW;  // never through a link at the name
      break;
    case kFsCreateAlways:
      target = found.empty() ? toCreate(path) : found;
      flags |= O_CREAT | (write ? O_TRUNC : 0);
      break;
    case kFsOpenExisting:
      if (found.empty()) return -1;
      target = found;
      break;
    case kFsOpenAlways:
      target = found.empty() ? toCreate(path) : found;
      flags |= O_CREAT;
      break;
    case kFsTruncateExisting:
      if (found.empty() || !write) return -1;
      target = found;
      flags |= O_TRUNC;
      break;
    default:
      return -1;
  }
  if (target.empty()) return -1;
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return -1;
  // The open never waits on a FIFO (a FIFO at an output's name without a reader, or as an input,
  // would block the run for ever); a read takes only a regular file, and no file is a FIFO.
  int fd;
  do {
    fd = open(target.c_str(), flags | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fd;
  if (fstat(fd, &st) != 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || (!write && !S_ISREG(st.st_mode))) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  const int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

std::int64_t fs_query_read_at(int fd, void* buffer, std::size_t count, std::int64_t offset)
{
  if (offset < 0) return -1;
  std::size_t done = 0;
  char* p = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = pread(fd, p + done, count - done, off_t(offset + std::int64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += std::size_t(n);
  }
  return std::int64_t(done);
}

int fs_query_write_at(int fd, const void* buffer, std::size_t count, std::int64_t offset)
{
  if (offset < 0) return -1;
  std::size_t done = 0;
  const char* p = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t n = pwrite(fd, p + done, count - done, off_t(offset + std::int64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    done += std::size_t(n);
  }
  return 0;
}

std::int64_t fs_query_size_of(int fd)
{
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  return std::int64_t(st.st_size);
}

int fs_query_truncate(int fd, std::int64_t length)
{
  if (length < 0) return -1;
  return ftruncate(fd, off_t(length)) == 0 ? 0 : -1;
}

int fs_query_close(int fd)
{
  return close(fd) == 0 ? 0 : -1;
}

bool fs_query_accessible(const char* path, std::uint32_t access)
{
  std::string p = existing(path);
  if (p.empty()) return false;
  struct stat st;
  if (stat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  int mode = F_OK;
  if (access & kFsAccessRead) mode |= R_OK;
  if (access & kFsAccessWrite) mode |= W_OK;
  return ::access(p.c_str(), mode) == 0;
}

std::int64_t fs_query_size(const char* path)
{
  std::string p = existing(path);
  struct stat st;
  if (p.empty() || stat(p.c_str(), &st) != 0) return -1;
  return std::int64_t(st.st_size);
}

std::int64_t fs_query_modification_time(const char* path)
{
  std::string p = existing(path);
  struct stat st;
  if (p.empty() || stat(p.c_str(), &st) != 0) return -1;
  return std::int64_t(st.st_mtime);
}

std::int64_t fs_query_creation_time(const char* path)
{
  std::string p = existing(path);
  if (p.empty()) return -1;
#ifdef STATX_BTIME
  struct statx sx;
  if (statx(AT_FDCWD, p.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
    if (sx.stx_mask & STATX_BTIME) return std::int64_t(sx.stx_btime.tv_sec);
    return std::int64_t(sx.stx_mtime.tv_sec);
  }
#endif
  return fs_query_modification_time(path);
}
