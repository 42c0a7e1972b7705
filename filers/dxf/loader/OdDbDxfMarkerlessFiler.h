// OdDbDxfMarkerlessFiler: reads one record of an R13 or later DXF file that some writers put
// out without its subclass markers (a TEXT of layer, text, colour and points only). Each
// subclass reader of the object's class asks for its marker; here it is granted although
// absent, and the reader is taken back to the record's first group, so that it finds its own
// groups wherever they stand. A group whose value one reader took is hidden from the readers
// after it: every group goes to the first class part that reads its code (the common entity
// groups, 8 layer, 62 colour, 6 linetype, to the entity's part).
#pragma once
#include <memory>
#include <vector>
#include "database/filing/OdDbDxfFiler.h"
#include "filers/dxf/loader/OdDbDxfLoader.h"

class OdRxClass;

class OdDbDxfMarkerlessFiler : public OdDbDxfFiler
{
public:
  KIT_RX_DECLARE(OdDbDxfMarkerlessFiler);

  // Whether the record at the loader filer's position (its handle read) holds groups of its
  // own before any subclass marker: only the object part (102 groups, 330, 360) is looked
  // at. The position is given back.
  static bool recordLacksMarkers(OdDbDxfLoader* loader);
  // A filer over the record at the loader filer's position, for an object of the class
  // (whose names and those of its parents are the markers granted). The loader is borrowed.
  static OdSmartPtr<OdDbDxfMarkerlessFiler> create(OdDbDxfLoader* loader, const OdRxClass* cls);

  // Back to the record's first group with nothing read, for an object of the class (a
  // placeholder hands the record on); without a class no marker is granted any more.
  void restart(const OdRxClass* cls);
  // Moves the loader's filer to the next record (the records an object reads after its own,
  // such as a polyline's vertices); no marker is granted afterwards.
  void finishRecord();

  FilerType filerKind() const override;
  OdDbFilerController* controller() const override;
  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override;
  int precision() const override;
  void setPrecision(int places) override;
  bool includesDefaults() const override;

  bool atEndOfObjectData() override;
  bool atObjectEnd() override;
  bool atXData() override;
  // True for a marker present, and for an absent one of the class's names (at most twice per
  // name: a class may have two parts of one name), which takes the reader back.
  bool atSubclass(const OdString& name) override;
  int nextCode() override;
  void pushBack() override;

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

  // A reading filer: every write raises OdError eNotApplicable.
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
  using OdDbDxfFiler::readString;
  using OdDbDxfFiler::writeBinaryChunk;

protected:
  OdDbDxfMarkerlessFiler();
  ~OdDbDxfMarkerlessFiler() override;

private:
  OdDbDxfFiler* real() const { return m_pLoader->filer(); }
  // After a reader was taken back: passes over the groups whose value was read already.
  void skipTaken();
  // The value of the group last given out was read.
  void noteTaken();

  OdDbDxfLoader* m_pLoader = nullptr;  // borrowed
  OdDbDxfLoader::Mark m_start{0, 0};   // the record's first group after its handle
  OdDbDxfLoader::Mark m_group{0, 0};   // where the group last given out starts
  std::vector<OdString> m_names;       // the class's names, most derived first
  std::vector<int> m_granted;          // absent markers granted, per name
  struct Taken;                        // start of each group read -> where the next one starts
  std::unique_ptr<Taken> m_pTaken;
  bool m_rewound = false;
  bool m_finished = false;
};
typedef OdSmartPtr<OdDbDxfMarkerlessFiler> OdDbDxfMarkerlessFilerPtr;
