// OdProxyDxfFiler: the DXF filer interface over DWG bit streams, for DXF-coded proxy data
// (the groups an object of an unknown class arrived with, kept inside its proxy record).
//
// Per group the code goes into the data stream as a BS, then the value by the operation
// used: texts into the string stream (the data stream when there is only one), bool, int8
// (sign-extended), uint8 (low byte) and the 16-bit values as BS, 32-bit values as BL, 64-bit
// values as the stream's 64-bit integer, doubles and angles (radians as given) as BD, 2D
// points and vectors as their 3D forms with z 0, 3D points, vectors and scales by the
// stream's operations, handles by its handle write, binary chunks as a BS byte count and the
// raw bytes. Object ids stay out of the stream: each goes to the reference list with the kind
// its group code gives. A BS 0 ends the sequence.
#pragma once
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbProxyData.h"

class OdDwgStream;

class OdProxyDxfFiler : public OdDbDxfFiler
{
public:
  enum State
  {
    kClosed = 0,
    kCodeNext = 1,     // the next item's group code is to be read
    kCodePending = 2,  // a group code has been read (or pushed back); its value follows
    kValueNext = 3,    // the code has been handed out; its value may be read once
    kWriting = 4
  };

  FilerType filerKind() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_pDatabase; }
  // The data stream's version.
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;
  State state() const { return m_state; }
  // Whether the reference list holds references not taken yet.
  bool hasMoreReferences() const { return m_pReferences && m_cursor < m_pReferences->size(); }

  // True when the data stream is exhausted or the next code is 0, 100 or 1001.
  bool atEndOfObjectData() override;
  // Exhausted, or the next code is 0.
  bool atObjectEnd() override;
  // Not exhausted and the next code is 1001.
  bool atXData() override;
  // The next group is 100 with exactly this text: consumed, true. Otherwise false and the
  // group stays next.
  bool atSubclass(const OdString& name) override;
  // A value handed out and not read is skipped first.
  int nextCode() override;
  // The current group is handed out again by the next nextCode, its value readable again.
  void pushBack() override;

  // Every read needs a code just handed out (OdError eBadDxfSequence otherwise).
  void readString(OdString& value) override;
  bool readBool() override;
  OdInt8 readInt8() override;
  OdInt16 readInt16() override;
  OdInt32 readInt32() override;
  OdInt64 readInt64() override;
  OdUInt8 readUInt8() override;
  OdUInt16 readUInt16() override;
  OdUInt32 readUInt32() override;
  OdUInt64 readUInt64() override;
  // For a group of an object-id kind, the handle of the reference the id read takes next
  // (0 for a null one), the group left readable: its value is not in the stream.
  OdUInt64 readHandle() override;
  // The next reference of the list; more reads than references raise OdError_InvalidIndex.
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
  // The group code, then the reference (id, kind of the code) at the end of the list.
  void writeObjectId(int code, const OdDbObjectId& id) override;
  void writeAngle(int code, double value, int precision = -1) override;
  void writeDouble(int code, double value, int precision = -1) override;
  void writePoint2d(int code, const OdGePoint2d& value, int precision = -1) override;
  void writePoint3d(int code, const OdGePoint3d& value, int precision = -1) override;
  void writeVector2d(int code, const OdGeVector2d& value, int precision = -1) override;
  void writeVector3d(int code, const OdGeVector3d& value, int precision = -1) override;
  void writeScale3d(int code, const OdGeScale3d& value, int precision = -1) override;
  // More than 65535 bytes: OdError eInvalidInput, nothing written.
  void writeBinaryChunk(int code, const OdUInt8* bytes, OdUInt32 count) override;
  using OdDbDxfFiler::readString;
  using OdDbDxfFiler::writeBinaryChunk;

  // A group code alone, for a code of no kind (it carries no value).
  void writeGroupCode(int code) { beginWrite(code); }
  // Writing: the end mark (BS 0).
  virtual void finish();

  // The reference kind (0 to 3) an id group files as. Codes of the arbitrary-handle and
  // soft-pointer kinds give soft pointers, so that every reference a DWG file can hold comes
  // back: the group code itself stays in the data stream.
  static OdInt32 referenceKindOfCode(int code);
  // While the source is not at the end of its object, the target copies its current item.
  static void copyItems(OdDbDxfFiler* source, OdDbDxfFiler* target);

protected:
  OdProxyDxfFiler();
  ~OdProxyDxfFiler() override;

  // Starts a filing over the streams (strings may be the data stream itself) and the
  // reference list (null for none), its cursor at the first reference.
  void open(OdDbDatabase* database, OdDwgStream* data, OdDwgStream* strings, OdArray<OdProxyReference>* references,
            State state);
  // Back to the closed state with no streams.
  void close();
  OdDwgStream* dataStream() const { return m_pData; }
  OdDwgStream* stringStream() const { return m_pStrings; }

  // The id a read takes and the record a write makes of an id: the reference list's.
  virtual OdDbObjectId takeReference();
  virtual void appendReference(int code, const OdDbObjectId& id);

private:
  // Reads of a value: they need state kValueNext and leave kCodeNext.
  OdDwgStream& valueStream();
  void valueRead() { m_state = kCodeNext; }
  // The value handed out and not read, read by its kind and dropped.
  void skipPendingValue();
  // Brings the next code in as current (state kCodePending) unless one is; false when the
  // data stream is exhausted before a code (when stopAtEnd; else the stream's read raises).
  bool peekCode(bool stopAtEnd = true);
  void beginWrite(int code);

  State m_state = kClosed;
  OdDbDatabase* m_pDatabase = nullptr;
  OdDwgStream* m_pData = nullptr;     // not owned
  OdDwgStream* m_pStrings = nullptr;  // not owned; may be m_pData
  OdArray<OdProxyReference>* m_pReferences = nullptr;  // not owned; null for none
  unsigned m_cursor = 0;
  int m_code = 0;
  OdUInt64 m_valuePosition = 0;   // of the current value in the data stream
  OdUInt64 m_stringPosition = 0;  // of the current value in the string stream
  bool m_valueInStrings = false;  // the current value was read from the string stream
  unsigned m_valueCursor = 0;     // the reference cursor at the current value
};
