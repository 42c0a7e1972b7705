// The cost budget of the drawing targets: the peak of the live heap comes from the sanitizer's
// allocation hooks, the time from the process's processor clock (a busy machine slows the wall
// clock of an input, not the work it takes, so that waiting is no finding).
#include "fuzz/fuzz_cost.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <ctime>
#include <cstdio>
#include <cstdlib>

namespace
{
// Signed: blocks made before the hooks were installed are freed through them too.
std::atomic<long long> s_live{0};
std::atomic<long long> s_peak{0};

void onAlloc(const volatile void*, size_t size)
{
  const long long live = s_live.fetch_add((long long)size, std::memory_order_relaxed) + (long long)size;
  long long peak = s_peak.load(std::memory_order_relaxed);
  while (live > peak && !s_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void onFree(const volatile void* p)
{
  const size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(p));
  s_live.fetch_sub((long long)size, std::memory_order_relaxed);
}

double setting(const char* name, double fallback)
{
  const char* text = std::getenv(name);
  return text && *text ? std::atof(text) : fallback;
}

long long nowNs()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

double s_msPerKb = 500, s_mbPerKb = 16;
}  // namespace

void fuzzCostStart()
{
  s_msPerKb = setting("MC_FUZZ_MS_PER_KB", 500);
  s_mbPerKb = setting("MC_FUZZ_MB_PER_KB", 16);
  __sanitizer_install_malloc_and_free_hooks(onAlloc, onFree);
}

FuzzCost::FuzzCost(size_t inputBytes) : m_bytes(inputBytes), m_startNs(nowNs()), m_startHeap(s_live.load())
{
  s_peak.store(m_startHeap);
}

FuzzCost::~FuzzCost()
{
  const double kb = double(m_bytes) / 1024.0;
  const double ms = double(nowNs() - m_startNs) / 1e6;
  const double mb = double(s_peak.load() - m_startHeap) / double(1 << 20);
  const double msBound = 2000 + s_msPerKb * kb, mbBound = 256 + s_mbPerKb * kb;
  if (ms <= msBound && mb <= mbBound) return;
  std::fprintf(stderr, "==fuzz cost== input of %zu bytes took %.0f ms (bound %.0f) and %.1f MB at its peak (bound %.0f)\n",
               m_bytes, ms, msBound, mb, mbBound);
  __builtin_trap();
}
