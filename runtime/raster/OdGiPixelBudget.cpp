// The budget of decoded pixels, shared by every decoder of the process.
#include "runtime/raster/OdGiPixelBudget.h"

#include <mutex>

namespace
{
std::mutex s_lock;
OdUInt64 s_budget = kOdGiNoPixelBudget;
OdUInt64 s_left = kOdGiNoPixelBudget;
OdUInt32 s_refused = 0;

// The pixels of width x height (kOdGiNoPixelBudget for sides past 32 bits: the product cannot
// wrap), and whether they fit what is left; under the lock.
bool fits(OdUInt64 width, OdUInt64 height, OdUInt64& pixels)
{
  pixels = width > 0xFFFFFFFFu || height > 0xFFFFFFFFu ? kOdGiNoPixelBudget : width * height;
  return s_budget == kOdGiNoPixelBudget || pixels <= s_left;
}
}  // namespace

void odGiSetPixelBudget(OdUInt64 pixels)
{
  std::lock_guard<std::mutex> hold(s_lock);
  s_budget = s_left = pixels;
  s_refused = 0;
}

OdUInt64 odGiPixelBudget()
{
  std::lock_guard<std::mutex> hold(s_lock);
  return s_budget;
}

bool odGiPixelsFit(OdUInt64 width, OdUInt64 height)
{
  std::lock_guard<std::mutex> hold(s_lock);
  OdUInt64 pixels;
  return fits(width, height, pixels);
}

bool odGiSpendPixels(OdUInt64 width, OdUInt64 height)
{
  std::lock_guard<std::mutex> hold(s_lock);
  if (s_budget == kOdGiNoPixelBudget) return true;
  OdUInt64 pixels;
  if (!fits(width, height, pixels)) {
    ++s_refused;
    return false;
  }
  s_left -= pixels;
  return true;
}

OdUInt32 odGiPicturesRefused()
{
  std::lock_guard<std::mutex> hold(s_lock);
  return s_refused;
}
