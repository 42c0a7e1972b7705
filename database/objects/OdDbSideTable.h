// OdDbSideTable: values that few of many records have, kept beside the records by address
// instead of a field in each. Internal to database/.
#pragma once
#include <cstdint>
#include <mutex>
#include <unordered_map>

// Shards of their own lock: records of several databases may be used on several threads. A
// table is made once and never freed (records may outlive the static objects at exit).
template <class Key, class Value>
class OdDbSideTable
{
public:
  // The value of the key, or the default when it has none.
  Value find(const Key* key, const Value& absent) const
  {
    Shard& shard = shardOf(key);
    std::lock_guard<std::mutex> hold(shard.lock);
    auto found = shard.values.find(key);
    return found == shard.values.end() ? absent : found->second;
  }
  void set(const Key* key, const Value& value)
  {
    Shard& shard = shardOf(key);
    std::lock_guard<std::mutex> hold(shard.lock);
    shard.values[key] = value;
  }
  // The value of the key (the default when it has none), which the key no longer has.
  Value take(const Key* key, const Value& absent)
  {
    Shard& shard = shardOf(key);
    std::lock_guard<std::mutex> hold(shard.lock);
    auto found = shard.values.find(key);
    if (found == shard.values.end()) return absent;
    Value value = found->second;
    shard.values.erase(found);
    return value;
  }
  void erase(const Key* key)
  {
    Shard& shard = shardOf(key);
    std::lock_guard<std::mutex> hold(shard.lock);
    shard.values.erase(key);
  }

private:
  static const unsigned kShards = 32;
  struct Shard
  {
    std::mutex lock;
    std::unordered_map<const Key*, Value> values;
  };
  Shard& shardOf(const Key* key) const
  {
    return m_shards[(reinterpret_cast<std::uintptr_t>(key) / sizeof(void*)) % kShards];
  }
  Shard* const m_shards = new Shard[kShards];
};
