// The process-wide count of database changes.
#include "database/core/database/OdDbChangeStamp.h"

#include <atomic>

namespace
{
std::atomic<std::uint64_t> s_changes{1};
}  // namespace

std::uint64_t odDbChangeStamp() { return s_changes.load(std::memory_order_acquire); }

void odDbNoteChange() { s_changes.fetch_add(1, std::memory_order_acq_rel); }
