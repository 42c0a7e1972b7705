// Typed token writing in SAT and SAB form.
#include "modeler/acis/AcisTokenWriter.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include "modeler/acis/AcisException.h"

namespace ACIS {

namespace {
// PREFIX, the decimal digits of VALUE and a blank on the end of OUT (the text of printf's "%d ",
// without its format parsing: a body's text is mostly these).
template <class Integer>
void appendInteger(std::string& out, const char* prefix, Integer value)
{
  char buffer[32];
  char* at = buffer;
  while (*prefix) *at++ = *prefix++;
  at = std::to_chars(at, buffer + sizeof(buffer) - 1, value).ptr;
  *at++ = ' ';
  out.append(buffer, std::size_t(at - buffer));
}
}  // namespace

void TokenWriter::tag32(int tag, std::uint32_t value)
{
  m_out += char(tag);
  for (int i = 0; i < 4; ++i) m_out += char((value >> (8 * i)) & 0xFF);
}

void TokenWriter::writeRaw32(std::int32_t value)
{
  for (int i = 0; i < 4; ++i) m_out += char((std::uint32_t(value) >> (8 * i)) & 0xFF);
}

void TokenWriter::writeLong(std::int32_t value)
{
  if (text()) {
    appendInteger(sink(), "", value);
  } else {
    tag32(4, std::uint32_t(value));
  }
}

void TokenWriter::beginSubtype(const std::string& name)
{
  writeRaw(m_binary ? std::string(1, char(15)) : std::string("{ "));
  writeKeyword(name);
  if (name != "ref") ++m_subtypes;
}

void TokenWriter::endSubtype() { writeRaw(m_binary ? std::string(1, char(16)) : std::string("} ")); }

void TokenWriter::writeLong64(std::int64_t value)
{
  if (text()) {
    appendInteger(sink(), "", value);
  } else {
    m_out += char(23);
    std::uint64_t bits = std::uint64_t(value);
    for (int i = 0; i < 8; ++i, bits >>= 8) m_out += char(bits & 0xFF);
  }
}

void TokenWriter::writeDouble(double value)
{
  if (text()) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) * m_tolerance < 1.0 && std::fabs(value) < 2147483648.0) {
      writeLong(std::int32_t(value));
      return;
    }
    // 17 significant digits in the shorter of the fixed and exponent layouts, whatever the
    // process's numeric locale.
    char buffer[40];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value, std::chars_format::general, 17);
    *r.ptr = ' ';
    sink().append(buffer, std::size_t(r.ptr + 1 - buffer));
  } else {
    m_out += char(6);
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    m_out.append(bytes, 8);
  }
}

void TokenWriter::writeString(const std::string& value)
{
  if (text()) {
    // Before version 700 the length is a word like another and the bytes follow as words: a
    // "#" among them would end the record for a reader.
    if (m_version < 700 && value.find('#') != std::string::npos)
      throw ABException(ABException::kNotSupported, "a string holding \"#\" in SAT of version " + std::to_string(m_version));
    appendInteger(sink(), m_version >= 700 ? "@" : "", value.size());
    sink() += value;
    sink() += ' ';
    return;
  }
  const std::size_t n = value.size();
  if (n < 256) {
    m_out += char(7);
    m_out += char(n);
  } else if (n < 65536) {
    m_out += char(8);
    m_out += char(n & 0xFF);
    m_out += char(n >> 8);
  } else {
    tag32(9, std::uint32_t(n));
  }
  m_out += value;
}

void TokenWriter::writeEnum(std::int32_t value, const char* const* names)
{
  std::int32_t count = 0;
  while (names[count]) ++count;
  if (!text()) {
    tag32(21, std::uint32_t(value));
  } else if (m_version < 106) {
    writeLong(value);
  } else if (value < 0 || value >= count) {
    // A value that SAB carries without a name has no SAT form that reads again.
    throw ABException(ABException::kNotSupported, "the enumeration value " + std::to_string(value) + " has no name to be written as text");
  } else {
    sink() += names[value];
    sink() += ' ';
  }
}

void TokenWriter::writeLogical(bool value, const char* trueName, const char* falseName)
{
  if (!text()) {
    m_out += char(value ? 10 : 11);
  } else if (m_version < 200) {
    writeLong(value ? 1 : 0);
  } else {
    sink() += value ? trueName : falseName;
    sink() += ' ';
  }
}

void TokenWriter::writePointer(std::int32_t index)
{
  if (text()) {
    appendInteger(sink(), "$", index);
  } else {
    tag32(12, std::uint32_t(index));
  }
}

void TokenWriter::writeKeyword(const std::string& keyword)
{
  if (!m_binary) {
    m_out += keyword;
    m_out += ' ';
    return;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = keyword.find('-', start);
    const std::size_t end = dash == std::string::npos ? keyword.size() : dash;
    m_out += char(dash == std::string::npos ? 13 : 14);
    m_out += char(end - start);
    m_out.append(keyword, start, end - start);
    // A keyword that ends in "-" ends with an empty last part, so that it reads back.
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
}

void TokenWriter::writeTriple(const double xyz[3], int tag)
{
  if (text()) {
    for (int i = 0; i < 3; ++i) writeDouble(xyz[i]);
    return;
  }
  m_out += char(tag);
  for (int i = 0; i < 3; ++i) {
    char bytes[8];
    std::memcpy(bytes, &xyz[i], 8);
    m_out.append(bytes, 8);
  }
}

void TokenWriter::writeBound(bool bounded, double value)
{
  if (m_version <= 105) {
    writeDouble(value);
    return;
  }
  writeLogical(bounded, "F", "I");
  if (bounded) writeDouble(value);
}

void TokenWriter::beginTextBlock()
{
  if (m_binary && !m_inText) {
    m_inText = true;
    m_block.clear();
  }
}

void TokenWriter::endTextBlock()
{
  if (!m_inText) return;
  m_inText = false;
  if (!m_block.empty()) tag32(18, std::uint32_t(m_block.size()));
  m_out += m_block;
  m_block.clear();
}

void TokenWriter::writeTerminator()
{
  endTextBlock();
  if (m_binary)
    m_out += char(17);
  else
    m_out += "#\r\n";
}

void TokenWriter::newLine()
{
  if (!m_binary) m_out += "\r\n";
}

}  // namespace ACIS
