// OdGiIndirectEntityDataBase: the base of what the indirect entity accessor hands out for one
// kind of object: operations that take the object as their first argument.
#pragma once

class OdGiIndirectEntityDataBase
{
public:
  virtual ~OdGiIndirectEntityDataBase() = default;
  // 1 for every data object.
  virtual int dataVersion() const = 0;
};
