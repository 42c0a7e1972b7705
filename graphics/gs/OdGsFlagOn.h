// A flag set for a scope's lifetime: cleared when the scope ends, also when what runs in it throws.
#pragma once

struct OdGsFlagOn
{
  bool& on;
  explicit OdGsFlagOn(bool& flag) : on(flag) { on = true; }
  ~OdGsFlagOn() { on = false; }
  OdGsFlagOn(const OdGsFlagOn&) = delete;
  OdGsFlagOn& operator=(const OdGsFlagOn&) = delete;
};
