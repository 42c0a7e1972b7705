// OdDbBinaryDxfFilerImpl: the binary DXF filer: a binary group code and a binary value per
// group, decoded a whole group at a time.
#pragma once
#include <string>
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dxf/DxfHeldBytes.h"
#include "filers/dxf/OdDbCommonDxfFilerImpl.h"
#include "database/filing/OdBinaryData.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbBinaryDxfFilerImpl : public OdDbCommonDxfFilerImpl
{
public:
  KIT_RX_DECLARE(OdDbBinaryDxfFilerImpl);

  // Checks the sentinel kOdDbBinaryDxfSentinel (letter case ignored), positions the stream
  // behind it and sets the code width from the first group; false (stream unmoved) when it is
  // not binary DXF.
  bool openBinary();
  // Writes the sentinel.
  void writeSentinel();
  // 1 or 2; until the sentinel or a caller sets it, the width the file version writes.
  int codeWidth() const;
  void setCodeWidth(int width) { m_codeWidth = width == 1 ? 1 : 2; }

  void seek(OdInt64 offset, OdInt32 origin) override;
  int precision() const override;
  void setPrecision(int places) override;
  bool atEndOfObjectData() override;
  bool atObjectEnd() override;
  bool atXData() override;
  bool atSubclass(const OdString& name) override;
  // Stream errors (46 at the end) pass through.
  int nextCode() override;
  // The group decoded once: an end of the object's data is stepped back over.
  bool nextCodeInData(int& code) override;
  void pushBack() override;
  OdUInt64 textHandle() override;
  // Groups of the text kinds (zero-ended values) are passed over; a skipped group of another
  // kind gives -1.
  int codeAfter(bool (*skip)(int code)) override;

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

protected:
  OdDbBinaryDxfFilerImpl();
  ~OdDbBinaryDxfFilerImpl() override;

private:
  int readCode();
  // The stream's bytes, through the bytes read ahead while that is on.
  OdUInt64 readLittle(OdStreamBuf* s, int count);
  void take(OdStreamBuf* s, void* out, OdUInt32 count);
  OdUInt8 takeByte(OdStreamBuf* s);
  void moveTo(OdStreamBuf* s, OdUInt64 position);
  bool atStreamEnd(OdStreamBuf* s);
  // Reads the next group's code and value into the current group; returns the code.
  // One group at the stream's position, for the file version given.
  int decodeGroup(OdStreamBuf* s, int version);
  // nextCode's decoding of a group not decoded before (kept apart from its look-up of the
  // group decoded last, which most calls end in).
  int decodeNext(OdStreamBuf* s, bool held, OdUInt64 start, int version);
  // The same straight from the bytes read ahead, when they hold the whole group; false, with
  // nothing read, when they do not (the stream's own reads then meet the file's end as before).
  bool decodeHeld(int version, int& code);
  // The current group's code (1003 kept as 1001) and the kind of that code; codeKind is the
  // kind of code.
  void setCurrentCode(int code, int codeKind);
  // A file version's texts are in UTF-8 from version 26 on.
  static bool textsInUtf8(int version) { return version >= kDbRelease2007Early; }
  // The code page of a file version's texts: the filer's before UTF-8, 0 (UTF-8) after.
  int textCodePageOf(int version) const { return textsInUtf8(version) ? 0 : textCodePage(); }
  // The current group is a text of the file version: noted for nextCode's look-up; returns
  // the text's code page.
  int noteText(int version);
  // The text into the current text's buffer, from the bytes in the code page.
  void decodeText(const char* bytes, size_t length, bool utf8, int codePage);
  // The current group's text, decoded first when it was kept as bytes.
  const OdString& currentText();
  // The handle of the current group's text (bytes below 128 read in place).
  OdUInt64 handleOfText();
  // Whether the current group's text is name.
  bool textIs(const OdString& name);
  // The value of a kind of fixed size from its little-endian bytes.
  void storePlain(int kind, OdUInt64 raw);
  // An id's handle or a text, from the bytes before the closing zero.
  void storeText(int kind, const char* text, size_t length, int version);
  // The current binary value made length bytes long, for the caller to fill.
  OdUInt8* binaryRoom(OdUInt8 length);
  // Back to the start of the group nextCode has just read.
  void stepBack();
  // The next group's code, the group left unread (its start the position pushBack returns to).
  int peekCode();
  void writeCode(int code);
  // The code and count bytes of value, little-endian.
  void writeGroup(int code, OdUInt64 value, int count);
  void writeRaw(const void* bytes, OdUInt32 count);
  void writeDoubleGroup(int code, double value);
  void writeZeroTerminated(int code, const char* bytes, size_t length);
  // The code's bytes (two from version 19 on, else one, or three behind the 255 escape).
  static size_t codeBytes(int code, OdUInt8* out, bool wide);
  void writeGroupBytes(int code, const void* value, size_t length, bool zero);
  std::string readZeroTerminated();
  double readDoubleRaw();
  // The coordinate of the current group of an R12 file, and the next group's.
  double coordinate();
  bool takeCoordinateIf(int code, double& value) override;
  double nextCoordinate();

  OdUInt64 m_savedPosition = 0;
  OdInt16 m_lastCode = 0;
  // The current group as decoded: its code, that code's kind and the value. Every group sets
  // the value of its kind, except a point of an R12 file (its coordinate is kept apart): the
  // point then stays as it was when the group before was a point too, else it is zero. The
  // readers take the value that fits the kind they ask for, as a result buffer of that code
  // gives it, and refuse another kind alike.
  struct Current
  {
    int code = 5000;  // no group yet
    int kind = 0;
    OdString text;
    OdGePoint3d point{0.0, 0.0, 0.0};
    OdBinaryData binary;
    union { bool b; OdInt16 i16; OdInt32 i32; OdInt64 i64; OdUInt64 u64; double d; } plain{};
  } m_current;
  size_t m_textRoom = 0;  // the longest text the current text's buffer has held
  // A text group's value is kept as its bytes and decoded when it is read as text (a handle's
  // text is mostly read as a handle, a subclass marker compared): while m_textLazy, m_lazyBytes
  // in m_lazyCodePage.
  bool m_textLazy = false;
  bool m_lazyUtf8 = false;
  int m_lazyCodePage = 0;
  DxfHeldBytes m_lazyBytes;
  int m_codeWidth = 0;  // 0: by file version
  int m_bulkReads = -1;  // texts read a block at a time: -1 not known yet, 0 no, 1 yes
  double m_r12Coordinate = 0.0;  // a point coordinate of a file version 16 or lower
  // The group last decoded: its stream, where it starts and ends, the version it was decoded
  // under and, for a text, the code page. A look ahead that is pushed back and read again takes
  // it without decoding it a second time; any write or seek through the filer forgets it.
  struct Decoded
  {
    const OdStreamBuf* stream = nullptr;
    OdUInt64 start = 0, end = 0;
    int version = 0, codePage = 0, code = 0;
    bool text = false;
  } m_decoded;
};
