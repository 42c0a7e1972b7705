// DxfHeldBytes: the bytes of the last group value a DXF reader took, in room that only grows,
// so that setting them is a copy of the bytes (most values are a few bytes, one for every
// group).
#pragma once
#include <cstring>
#include <string>

class DxfHeldBytes
{
public:
  const char* data() const { return m_bytes.data(); }
  size_t size() const { return m_size; }
  char operator[](size_t i) const { return m_bytes[i]; }
  void assign(const char* from, size_t length)
  {
    if (length > m_bytes.size()) m_bytes.resize(length);
    if (length) std::memcpy(&m_bytes[0], from, length);
    m_size = length;
  }

private:
  std::string m_bytes = std::string(1024, '\0');
  size_t m_size = 0;
};
