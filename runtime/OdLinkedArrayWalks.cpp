// The register of walks that go over a paged list itself, by list.
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include "runtime/OdLinkedArray.h"

namespace
{
// Keeps, under one mutex, the walk objects registered for each list address. Adding a walk creates
// the list's entry on demand, and removing its last walk erases the entry, so no empty vector
// stays behind. Taking hands over the whole vector and drops the entry; removing one of those
// walks afterwards does nothing unless it was added again.
struct WalkRegister
{
  std::mutex lock;
  std::unordered_map<const void*, std::vector<OdLinkedArrayWalkBase*>> walks;
};

WalkRegister& walkRegister()
{
  static WalkRegister* the = new WalkRegister;  // outlives every list, also at exit
  return *the;
}
}  // namespace

void odLinkedArrayAddWalk(const void* list, OdLinkedArrayWalkBase* walk)
{
  WalkRegister& r = walkRegister();
  std::lock_guard<std::mutex> hold(r.lock);
  r.walks[list].push_back(walk);
}

void odLinkedArrayRemoveWalk(const void* list, OdLinkedArrayWalkBase* walk)
{
  WalkRegister& r = walkRegister();
  std::lock_guard<std::mutex> hold(r.lock);
  auto found = r.walks.find(list);
  if (found == r.walks.end()) return;
  std::vector<OdLinkedArrayWalkBase*>& of = found->second;
  // Erases each occurrence, so a walk added twice goes in one call.
  of.erase(std::remove(of.begin(), of.end(), walk), of.end());
  if (of.empty()) r.walks.erase(found);
}

std::vector<OdLinkedArrayWalkBase*> odLinkedArrayTakeWalks(const void* list)
{
  WalkRegister& r = walkRegister();
  std::lock_guard<std::mutex> hold(r.lock);
  std::vector<OdLinkedArrayWalkBase*> taken;
  auto found = r.walks.find(list);
  if (found == r.walks.end()) return taken;
  taken.swap(found->second);
  r.walks.erase(found);
  return taken;
}
