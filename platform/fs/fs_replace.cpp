// Replacing a file through a temporary beside it, and the removal of temporaries that runs
// killed while saving left behind.
#include "platform/fs/fs_replace.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

const char kMark[] = ".~mc";                    // between the target's name and the process id
const char kEnd[] = ".tmp";
const size_t kNameRoom = 200;                   // bytes of the target's name kept (names end at 255)
const int kAttempts = 32;                       // fresh names tried when one is taken

std::mutex s_cleanedLock;
std::set<std::string> s_cleanedFolders;         // folders this process has cleaned already
std::atomic<std::uint64_t> s_sequence{0};       // mixed into each random part

}  // namespace

static std::string nativeReplacePath(const char* path)
{
  std::string s = path ? path : "";
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// The folder part with its slash ("" for the current folder) and the file name.
static void split(const std::string& path, std::string* folder, std::string* name)
{
  const size_t slash = path.rfind('/');
  *folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

static std::uint64_t random_part()
{
  std::uint64_t value = 0;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) != ssize_t(sizeof value)) {
    // No entropy yet: the clock and a sequence still give a name nobody else made; the
    // exclusive creation is what keeps the file safe.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    value = std::uint64_t(now.tv_nsec) ^ (std::uint64_t(now.tv_sec) << 30);
  }
  value ^= (s_sequence.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
  return value & 0xffffffffffull;
}

// Cuts a name to the room without splitting a UTF-8 sequence.
static std::string cut_name(const std::string& name)
{
  if (name.size() <= kNameRoom) return name;
  size_t end = kNameRoom;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

int fs_replace_is_temp_name(const char* name, long* pid)
{
  if (!name || name[0] != '.') return 0;
  const std::string s = name;
  const size_t endLength = sizeof kEnd - 1, markLength = sizeof kMark - 1;
  if (s.size() < 1 + markLength + endLength + 3 || s.compare(s.size() - endLength, endLength, kEnd) != 0) return 0;
  size_t at = s.size() - endLength;  // just past the random part
  size_t hex = 0;
  while (at > 0 && std::strchr("0123456789abcdef", s[at - 1]) && s[at - 1]) --at, ++hex;
  if (hex == 0 || hex > 16 || at == 0 || s[at - 1] != '.') return 0;
  size_t digitsEnd = --at, digits = 0;
  while (at > 0 && s[at - 1] >= '0' && s[at - 1] <= '9') --at, ++digits;
  if (digits == 0 || digits > 10 || at < markLength + 1 || s.compare(at - markLength, markLength, kMark) != 0) return 0;
  if (pid) *pid = std::stol(s.substr(at, digitsEnd - at));
  return 1;
}

// True when no process of the id runs (a process of another user still counts as running).
static bool process_gone(long pid)
{
  if (pid <= 0) return false;
  return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

int fs_replace_clean_folder(const char* folder)
{
  const std::string path = nativeReplacePath(folder).empty() ? std::string(".") : nativeReplacePath(folder);
  DIR* dir = opendir(path.c_str());
  if (!dir) return 0;
  int removed = 0;
  const int dirFd = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    long pid = 0;
    if (!fs_replace_is_temp_name(entry->d_name, &pid) || pid == long(getpid())) continue;
    struct stat st;
    if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (st.st_uid != geteuid() || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
    if (!process_gone(pid)) continue;
    if (unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}

// The folder's first temporary in this process cleans it first.
static void clean_once(const std::string& folder)
{
  {
    std::lock_guard<std::mutex> hold(s_cleanedLock);
    if (!s_cleanedFolders.insert(folder).second) return;
  }
  fs_replace_clean_folder(folder.c_str());
}

int fs_replace_temp_name(const char* target, char* out, size_t capacity)
{
  const std::string path = nativeReplacePath(target);
  std::string folder, name;
  split(path, &folder, &name);
  if (name.empty() || !out || capacity == 0) {
    if (out && capacity) out[0] = 0;
    errno = EINVAL;
    return -1;
  }
  clean_once(folder);
  char tail[64];
  std::snprintf(tail, sizeof tail, "%s%ld.%llx%s", kMark, long(getpid()), (unsigned long long)random_part(), kEnd);
  const std::string temp = folder + "." + cut_name(name) + tail;
  if (temp.size() + 1 > capacity) {
    out[0] = 0;
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(out, temp.c_str(), temp.size() + 1);
  return 0;
}

int fs_replace_create(const char* target, int mode, char* out, size_t capacity)
{
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (fs_replace_temp_name(target, out, capacity) != 0) return -1;
    int fd;
    do {
      fd = open(out, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode & 07777));
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  out[0] = 0;
  errno = error;
  return -1;
}

static int fail_removing(const char* temp, int error)
{
  unlink(temp);
  errno = error;
  return -1;
}

int fs_replace_commit(int fd, const char* temp, const char* target, int keep_existing)
{
  if (!temp || !*temp || !target || !*target) {
    if (fd >= 0) close(fd);
    errno = EINVAL;
    return -1;
  }
  if (fd < 0) fd = open(temp, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail_removing(temp, errno);
  // A file system that cannot flush (EINVAL) has nothing more to give.
  if (fsync(fd) != 0 && errno != EINVAL) {
    const int error = errno;
    close(fd);
    return fail_removing(temp, error);
  }
  if (close(fd) != 0 && errno != EINTR) return fail_removing(temp, errno);
  const std::string host = nativeReplacePath(target);
  if (keep_existing) {
    // link() refuses an existing target, so a file made meanwhile is never replaced.
    if (link(temp, host.c_str()) != 0) {
      const int error = errno;
      fail_removing(temp, error);
      return error == EEXIST ? -2 : -1;
    }
    unlink(temp);
  } else if (rename(temp, host.c_str()) != 0) {
    return fail_removing(temp, errno);
  }
  // One flush an output: the file's, before the rename. The rename itself is atomic (the
  // target is the old file or the new one, whole), and flushing the folder as well doubled
  // the flushes of a batch of many files.
  return 0;
}

void fs_replace_abandon(int fd, const char* temp)
{
  const int error = errno;
  if (fd >= 0) close(fd);
  if (temp && *temp) unlink(temp);
  errno = error;
}

int fs_replace_write_all(int fd, const void* data, size_t size)
{
  const char* bytes = static_cast<const char*>(data);
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return -1;
    }
    done += size_t(n);
  }
  return 0;
}

int fs_replace_write(const char* target, const void* data, size_t size, int mode)
{
  char temp[4096];
  const int fd = fs_replace_create(target, mode, temp, sizeof temp);
  if (fd < 0) return -1;
  if (fs_replace_write_all(fd, data, size) != 0) {
    fs_replace_abandon(fd, temp);
    return -1;
  }
  return fs_replace_commit(fd, temp, target, 0) == 0 ? 0 : -1;
}
