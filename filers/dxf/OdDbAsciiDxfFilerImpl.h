// OdDbAsciiDxfFilerImpl: the text DXF filer: a group-code line and a value line per group.
#pragma once
#include <memory>
#include <string>
#include "filers/dxf/DxfHeldBytes.h"
#include "filers/dxf/OdDbCommonDxfFilerImpl.h"
#include "runtime/OdAnsiString.h"

class OdDbAsciiDxfFilerImpl : public OdDbCommonDxfFilerImpl
{
public:
  KIT_RX_DECLARE(OdDbAsciiDxfFilerImpl);

  // Drops a pending group.
  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override;
  void setController(OdDbFilerController* controller) override;
  void setBufferedOutput(bool on) override;
  int precision() const override;
  void setPrecision(int places) override;
  bool atEndOfObjectData() override;
  bool atObjectEnd() override;
  bool atXData() override;
  bool atSubclass(const OdString& name) override;
  // OdError eUnexpectedEndOfFile at the end of the stream, eInvalidGroupCode for a group-code line without 1 to 5 digits.
  int nextCode() override;
  bool nextCodeInData(int& code) override;
  void pushBack() override;
  OdUInt64 lineNumber() const override;
  // While a group is pending (pushed back), where it starts and the line before it.
  OdUInt64 nextGroupPosition() const override;
  OdUInt64 nextGroupLine() const override;
  void setLineNumber(OdUInt64 line) override;
  int codeAfter(bool (*skip)(int code)) override;
  OdUInt64 textHandle() override;

  void readString(OdString& value) override;
  bool valueAsOwnBytes(const char*& bytes, size_t& size) override;
  bool readBool() override;
  OdInt8 readInt8() override;
  OdInt16 readInt16() override;
  OdInt32 readInt32() override;
  OdInt64 readInt64() override;
  OdUInt8 readUInt8() override;
  OdUInt16 readUInt16() override;
  OdUInt32 readUInt32() override;
  OdUInt64 readUInt64() override;
  OdUInt64 readHandle() override;
  OdDbObjectId readObjectId() override;
  double readAngle() override;
  double readDouble() override;
  void readPoint2d(OdGePoint2d& value) override;
  void readPoint3d(OdGePoint3d& value) override;
  void readVector2d(OdGeVector2d& value) override;
  void readVector3d(OdGeVector3d& value) override;
  void readScale3d(OdGeScale3d& value) override;
  void readBinaryChunk(OdBinaryData& value) override;

  void writeName(int code, const OdString& value) override;
  void writeString(int code, const OdString& value) override;
  void writeBool(int code, bool value) override;
  void writeInt8(int code, OdInt8 value) override;
  void writeUInt8(int code, OdUInt8 value) override;
  void writeInt16(int code, OdInt16 value) override;
  void writeUInt16(int code, OdUInt16 value) override;
  void writeInt32(int code, OdInt32 value) override;
  void writeUInt32(int code, OdUInt32 value) override;
  void writeInt64(int code, OdInt64 value) override;
  void writeUInt64(int code, OdUInt64 value) override;
  void writeHandle(int code, OdUInt64 value) override;
  void writeObjectId(int code, const OdDbObjectId& id) override;
  void writeAngle(int code, double value, int precision = -1) override;
  void writeDouble(int code, double value, int precision = -1) override;
  void writePoint2d(int code, const OdGePoint2d& value, int precision = -1) override;
  void writePoint3d(int code, const OdGePoint3d& value, int precision = -1) override;
  void writeVector2d(int code, const OdGeVector2d& value, int precision = -1) override;
  void writeVector3d(int code, const OdGeVector3d& value, int precision = -1) override;
  void writeScale3d(int code, const OdGeScale3d& value, int precision = -1) override;
  void writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count) override;
  using OdDbDxfFiler::writeBinaryChunk;
  using OdDbDxfFiler::readString;

  // Narrow text unchanged by code pages, with caret pairs decoded / escaped.
  OdAnsiString readAnsiString();
  void writeAnsiString(int code, const OdAnsiString& text);

  // The fixed-precision text of a double (places -1: the filer's precision), and the
  // 16-significant-digit text of a vector component; without the line end.
  std::string doubleText(double value, int places) const;
  // The same into out, which holds kDoubleTextRoom characters; returns the length.
  static const int kDoubleTextRoom = 16 + 320;
  size_t doubleText(double value, int places, char* out) const;
  static std::string doubleText16(double value);

protected:
  OdDbAsciiDxfFilerImpl();
  ~OdDbAsciiDxfFilerImpl() override;
  // Whether a group has been read ahead (pushed back, or looked at by an end test).
  bool hasPendingGroup() const { return m_pending; }

private:
  void readPair();
  void ensureGroup();
  // The next group (comments passed) straight from the bytes read ahead when they hold its
  // lines whole, as readPair reads them; false when they do not (what was taken stays taken).
  bool readPairHeld();
  // One line without its end; a line longer than limit raises tooLong naming the line.
  // The next line into line (its room kept from line to line), without its end.
  void readLine(std::string& line, size_t limit, OdResult tooLong);
  void readLineAhead(OdStreamBuf* s, std::string& line, size_t limit, OdResult tooLong);
  void writeText(int code, const char* bytes, size_t length);
  // Room for need bytes at the end of the output block, what it holds sent first when short
  // of room; nullptr while groups are not collected or when need exceeds the block.
  char* outputRoom(size_t need)
  {
    if (!m_out) return nullptr;
    if (m_outUsed + need > kOutputBlock) {
      flushOutput();
      if (need > kOutputBlock) return nullptr;
    }
    return m_out.get() + m_outUsed;
  }
  // Sends the collected groups to the stream.
  void flushOutput() const;
  // Room in the output block for a group of code whose value takes at most most bytes, its
  // code line put (n is its length): the value goes at the line's n-th byte, and endLine takes
  // the group with the value's length added to n. nullptr while groups are not collected.
  char* startLine(int code, size_t most, size_t& n);
  void endLine(char* line, size_t n)
  {
    line[n++] = '\r';
    line[n++] = '\n';
    m_outUsed += n;
  }
  void writeText(int code, const std::string& bytes) { writeText(code, bytes.data(), bytes.size()); }
  void writeInteger(int code, long long value, int width);
  void writeDoubleLine(int code, double value, int places);
  void writeVectorComponent(int code, double value, int precision);
  // Takes the next group when its code is wanted, else leaves it pending.
  bool takeIf(int code);
  // takeIf for a number group, its number into value (left as it was when not taken).
  bool takeNumberIf(int code, double& value);
  bool takeCoordinateIf(int code, double& value) override;

  bool m_pending = false;
  OdUInt64 m_line = 0;
  OdUInt64 m_groupStart = 0;      // stream position of the last group read
  OdUInt64 m_groupStartLine = 0;  // line count before it
  int m_code = 0;  // up to 39999, so wider than 16 bits
  DxfHeldBytes m_value;
  bool m_valueInPlace = false;  // the last group taken was a number read in place, m_value not its own
  std::string m_codeLine;
  std::string m_valueRead;  // a value line read line by line, before it is the value
  std::string m_lineBuffer;  // a group too long for the stack buffer of the writer
  static const size_t kOutputBlock = 1 << 16;
  std::unique_ptr<char[]> m_out;  // the groups collected while buffered output is on
  mutable size_t m_outUsed = 0;
  int m_bulkReads = -1;      // lines read a block at a time: -1 not known yet, 0 no, 1 yes
  int m_precision = 16;
  double m_threshold = 5e-17;
};
