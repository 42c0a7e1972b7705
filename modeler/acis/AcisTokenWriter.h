// ACIS::TokenWriter: writes typed tokens in SAT text or SAB binary form for a target version:
// integers, reals (SAT prints integral values below the tolerance limit as integers), strings,
// logicals by their keywords, references, keywords (split at "-" in SAB), positions and
// vectors, interval bounds, the terminator; in SAB a text block collects SAT text that goes
// out as one literal. Internal to modeler/acis/.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ACIS {

class TokenWriter
{
public:
  TokenWriter(std::string& out, bool binary, std::int32_t version, double tolerance)
      : m_out(out), m_binary(binary), m_version(version), m_tolerance(tolerance)
  {
  }
  std::int32_t version() const { return m_version; }
  bool binary() const { return m_binary; }

  void writeLong(std::int32_t value);
  // An 8-byte integer: SAT its digits, SAB tag 23 and the 8 bytes.
  void writeLong64(std::int64_t value);
  void writeDouble(double value);
  void writeString(const std::string& text);
  void writeLogical(bool value, const char* trueName, const char* falseName);
  // A keyword enumeration (names null-terminated, values 0 on): its name from version 106,
  // its value before; in SAB tag 21 and the value. A value without a name cannot be written
  // as text from version 106 (ABException code 3).
  void writeEnum(std::int32_t value, const char* const* names);
  void writePointer(std::int32_t index);
  void writeKeyword(const std::string& keyword);
  void writePosition(const double xyz[3]) { writeTriple(xyz, 19); }
  void writeVector(const double xyz[3]) { writeTriple(xyz, 20); }
  // One bound of an interval: up to version 105 the value alone; then "F" and the value, or
  // "I" for an unbounded side.
  void writeBound(bool bounded, double value);
  // A sub-type block: "{" and its name (a sub-type written in full, counted), or its "}".
  void beginSubtype(const std::string& name);
  void endSubtype();
  // The sub-types written in full so far, and a note of those a copied record held.
  std::int32_t subtypesWritten() const { return m_subtypes; }
  void noteSubtypesCopied(std::int32_t count) { m_subtypes += count; }
  void writeTerminator();
  void newLine();
  // Raw bytes (header counts, the SAB marker).
  void writeRaw(const std::string& bytes) { m_out += bytes; }
  void writeRaw32(std::int32_t value);
  // Where the next token goes. insertAt puts the tokens that write writes there, ahead of those
  // written since (values an older version holds ahead of fields that a newer one holds first).
  std::size_t mark() const { return m_inText ? m_block.size() : m_out.size(); }
  template <class Write>
  void insertAt(std::size_t mark, Write write)
  {
    std::string& into = sink();
    std::string later = into.substr(mark);
    into.resize(mark);
    write();
    sink() += later;
  }
  // SAB: what follows until endTextBlock (or the terminator) is SAT text in one literal.
  void beginTextBlock();
  void endTextBlock();

private:
  bool text() const { return !m_binary || m_inText; }
  std::string& sink() { return m_inText ? m_block : m_out; }
  void writeTriple(const double xyz[3], int tag);
  void tag32(int tag, std::uint32_t value);

  std::string& m_out;
  bool m_binary;
  std::int32_t m_version;
  double m_tolerance;
  bool m_inText = false;
  std::int32_t m_subtypes = 0;
  std::string m_block;
};

}  // namespace ACIS
