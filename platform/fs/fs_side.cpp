// Side files written through temporaries that wait for their output.
#include "platform/fs/fs_side.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/fs/fs_replace.h"

namespace {

// Side files are staged in full as temporaries beside their targets, and a target changes only
// when the whole batch is committed; abandoning the batch deletes the temporaries instead.
// Staging, committing and abandoning share one list under one lock, so a commit sees only
// completely written entries. Refusals and failures add up in a counter that outlives the batch
// until it is taken.
struct Waiting
{
  std::string target, temp;
};

std::mutex s_lock;
std::vector<Waiting> s_waiting;  // in the order staged
// Counts failed stagings (an empty target excepted) and failed commits since the last take.
int s_refused = 0;
std::string s_protected;  // the file no side file replaces

// Drops a waiting side file of that target (under the lock).
void dropTarget(const std::string& target)
{
  // Stopping at the first match is enough, since staging drops the old entry before adding a new
  // one. Targets match only when spelled identically.
  for (auto it = s_waiting.begin(); it != s_waiting.end(); ++it)
    if (it->target == target) {
      fs_replace_abandon(-1, it->temp.c_str());
      s_waiting.erase(it);
      return;
    }
}

}  // namespace

int fs_side_stage(const char* target, const void* data, size_t size, int mode, const char** refused,
                  char* temp_out, size_t temp_capacity)
{
  if (refused) *refused = nullptr;
  if (temp_out && temp_capacity) temp_out[0] = 0;
  if (!target || !*target) {
    errno = EINVAL;
    return -1;
  }
  std::lock_guard<std::mutex> guard(s_lock);
  // Runs before the checks, so a refused or failed restaging also discards the earlier version.
  dropTarget(target);
  const char* what = fs_not_regular_kind(target, 0);
  if (!what && !s_protected.empty() && fs_same_file(target, s_protected.c_str())) what = "the log of the run";
  if (what) {
    if (refused) *refused = what;
    ++s_refused;
    return -2;
  }
  char temp[4096];
  const int fd = fs_replace_create(target, mode, temp, sizeof temp);
  if (fd < 0) {
    ++s_refused;
    return -1;
  }
  if (fs_replace_write_all(fd, data, size) != 0) {
    fs_replace_abandon(fd, temp);
    ++s_refused;
    return -1;
  }
  if (close(fd) != 0 && errno != EINTR) {
    // The descriptor is already given up by close, hence -1: only the temporary is removed.
    fs_replace_abandon(-1, temp);
    ++s_refused;
    return -1;
  }
  s_waiting.push_back(Waiting{target, temp});
  // Needs room for the terminator: a 10-byte path takes a capacity of 11. Otherwise temp_out stays
  // empty, yet staging succeeds.
  if (temp_out && temp_capacity > std::string(temp).size()) {
    const std::string t = temp;
    t.copy(temp_out, t.size());
    temp_out[t.size()] = 0;
  }
  return 0;
}

void fs_side_protect(const char* path)
{
  std::lock_guard<std::mutex> guard(s_lock);
  s_protected = path ? path : "";
}

int fs_side_commit_all()
{
  std::lock_guard<std::mutex> guard(s_lock);
  int failed = 0;
  for (const Waiting& w : s_waiting) {
    // A link, a FIFO or a folder put at the place meanwhile is left as it is.
    if (fs_not_regular_kind(w.target.c_str(), 0) || fs_replace_commit(-1, w.temp.c_str(), w.target.c_str(), 0) != 0) {
      fs_replace_abandon(-1, w.temp.c_str());
      ++failed;
    }
  }
  s_waiting.clear();
  // These failures are both returned here and reported by the next fs_side_take_refused.
  s_refused += failed;
  return failed;
}

void fs_side_abandon_all()
{
  std::lock_guard<std::mutex> guard(s_lock);
  for (const Waiting& w : s_waiting) fs_replace_abandon(-1, w.temp.c_str());
  s_waiting.clear();
}

size_t fs_side_pending()
{
  std::lock_guard<std::mutex> guard(s_lock);
  return s_waiting.size();
}

int fs_side_take_refused()
{
  std::lock_guard<std::mutex> guard(s_lock);
  const int n = s_refused;
  s_refused = 0;
  return n;
}
