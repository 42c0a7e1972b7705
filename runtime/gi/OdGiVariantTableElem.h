// OdGiVariantTableElem: one element of a variant table, a key and the value it names (one
// reference held).
#pragma once
#include "runtime/OdString.h"
#include "runtime/gi/OdGiVariant.h"

class OdGiVariantTableElem
{
public:
  OdGiVariantTableElem() = default;
  OdGiVariantTableElem(const OdString& key, const OdGiVariantPtr& value) : m_key(key), m_value(value) {}

  const OdString& key() const { return m_key; }
  void setKey(const OdString& key) { m_key = key; }
  OdGiVariant* value() const { return m_value.get(); }
  void setValue(const OdGiVariantPtr& value) { m_value = value; }

private:
  OdString m_key;
  OdGiVariantPtr m_value;
};
