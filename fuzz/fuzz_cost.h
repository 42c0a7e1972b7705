// The cost budget of the drawing targets: an input whose work takes more processor time, or more
// memory at its peak, than a bound per input byte allows is a finding (the target stops with a trap and the
// fuzzer keeps the input), so that amplification and quadratic loops show at the fuzzer's small
// input sizes instead of only as time-outs and out-of-memory ends of large inputs.
// MC_FUZZ_MS_PER_KB and MC_FUZZ_MB_PER_KB change the bounds (defaults 500 ms and 16 MB per KB
// of input, above a base of 2 s and 256 MB).
#pragma once
#include <cstddef>

// Installs the allocation hooks that keep the peak of the live heap; once, before any input.
void fuzzCostStart();

// The budget of one input while it lives: its end checks what the input cost.
class FuzzCost
{
public:
  explicit FuzzCost(size_t inputBytes);
  ~FuzzCost();
  FuzzCost(const FuzzCost&) = delete;
  FuzzCost& operator=(const FuzzCost&) = delete;

private:
  size_t m_bytes;
  long long m_startNs;
  long long m_startHeap;
};
