// OdDbDxfFiler: the behaviour shared by every DXF filer.
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbHandle.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

#include <cmath>

// Carries values between typed reads and writes and OdResBuf buffers, choosing the call by the
// kind of the group code. A reading path first takes the code with nextCode, then lets
// readValueByKind fetch that group's value; writeResBuf is the reverse, and copyItem joins the two
// across a pair of filers. Positioning, precision and look-ahead calls throw here, so a derived
// filer has to override those it supports. The Opt writers compare a value with its default and
// then forward to the plain writer.
KIT_RX_DEFINE(OdDbDxfFiler, OdDbFiler);

OdDbDxfFiler::OdDbDxfFiler() = default;
OdDbDxfFiler::~OdDbDxfFiler() = default;

double odDxfPrecisionThreshold(int places)
{
  // Literal entries carry no rounding built up by repeated multiplication; only places above 16 go
  // through the loop below.
  static const double kThresholds[17] = {0.5,   0.05,  0.005, 5e-4,  5e-5,  5e-6,  5e-7,  5e-8, 5e-9,
                                         5e-10, 5e-11, 5e-12, 5e-13, 5e-14, 5e-15, 5e-16, 5e-17};
  // A negative count would index before the table, so -3 is treated as 0 and gives 0.5.
  if (places < 0) places = 0;
  if (places <= 16) return kThresholds[places];
  double t = 5e-17;
  // Starts from the entry for 16 places: places = 18 runs twice, 5e-17 to 5e-18 to 5e-19.
  for (int i = 16; i < places; ++i) t *= 0.1;
  return t;
}

void OdDbDxfFiler::seek(OdInt64, OdInt32) { throw OdError(eNotApplicable); }
OdUInt64 OdDbDxfFiler::tell() const { throw OdError(eNotApplicable); }
int OdDbDxfFiler::precision() const { throw OdError(eNotApplicable); }
void OdDbDxfFiler::setPrecision(int) { throw OdError(eNotApplicable); }
// Unlike their neighbours, this hook and includesDefaults have defaults that don't throw, so a
// filer may leave them alone.
void OdDbDxfFiler::onXDataStart() {}
bool OdDbDxfFiler::includesDefaults() const { return false; }
bool OdDbDxfFiler::atEndOfObjectData() { throw OdError(eNotApplicable); }
bool OdDbDxfFiler::nextCodeInData(int& code)
{
  // The end test comes before nextCode because nextCode would consume the group. When it returns
  // false, code keeps the caller's old value. Both calls throw in this class, so this version
  // works only in a filer that overrides them.
  if (atEndOfObjectData()) return false;
  code = nextCode();
  return true;
}
bool OdDbDxfFiler::atObjectEnd() { throw OdError(eNotApplicable); }
bool OdDbDxfFiler::atXData() { throw OdError(eNotApplicable); }
bool OdDbDxfFiler::atSubclass(const OdString&) { throw OdError(eNotApplicable); }
int OdDbDxfFiler::nextCode() { throw OdError(eNotApplicable); }
void OdDbDxfFiler::pushBack() { throw OdError(eNotApplicable); }
bool OdDbDxfFiler::valueAsOwnBytes(const char*&, size_t&) { return false; }

// Reads the value of the current group (code) by its kind into buffer.
static void readValueByKind(OdDbDxfFiler* filer, int code, OdResBuf* buffer)
{
  // The caller has already taken the code from filer; only the value is read here. The cases must
  // match those in writeResBuf, or a copied group would be read through one type and written
  // through another.
  switch (odDxfGroupCodeKind(code)) {
  case kDxfName: case kDxfString: case kDxfLayerName: case kDxfHandle: {
    OdString text;
    filer->readString(text);
    buffer->setString(text);
    break;
  }
  case kDxfBool: buffer->setBool(filer->readBool()); break;
  case kDxfInt8: buffer->setInt8(filer->readInt8()); break;
  case kDxfInt16: buffer->setInt16(filer->readInt16()); break;
  case kDxfInt32: buffer->setInt32(filer->readInt32()); break;
  case kDxfDouble: buffer->setDouble(filer->readDouble()); break;
  // An angle shares the buffer's double slot and stays in radians, the unit writeAngle takes.
  case kDxfAngle: buffer->setDouble(filer->readAngle()); break;
  case kDxfPoint: {
    OdGePoint3d point;
    filer->readPoint3d(point);
    buffer->setPoint3d(point);
    break;
  }
  case kDxfBinaryChunk: {
    OdBinaryData bytes;
    filer->readBinaryChunk(bytes);
    buffer->setBinaryChunk(bytes);
    break;
  }
  case kDxfInt64: buffer->setInt64(filer->readInt64()); break;
  case kDxfObjectId: case kDxfSoftPointerId: case kDxfHardPointerId: case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId: {
    // Ids live in the database; the buffer keeps the handle.
    OdUInt64 handle = filer->readHandle();
    // Handle and id are both read from the same group, with no nextCode between them, so reading
    // the handle must leave the value readable. Without a database the id read is skipped.
    OdDbObjectId id = filer->database() ? filer->readObjectId() : OdDbObjectId();
    // A null id falls back on the handle as read: with no database, handle 0x2F is stored as 0x2F.
    // Otherwise the handle of the resolved id is stored.
    buffer->setHandle(id.isNull() ? handle : OdUInt64(id.getHandle()));
    break;
  }
  default: break;
  }
}

OdResBufPtr OdDbDxfFiler::nextResBuf()
{
  // The code has to be read first: it moves to the group, and its kind decides which read fits the
  // value.
  int code = nextCode();
  OdResBufPtr buffer = OdResBuf::newRb(code);
  readValueByKind(this, code, buffer.get());
  return buffer;
}

void OdDbDxfFiler::writeResBuf(const OdResBuf* buffer)
{
  // The buffer is used without a null test, so callers must pass a real one.
  int code = buffer->restype();
  switch (odDxfGroupCodeKind(code)) {
  case kDxfName: case kDxfString: case kDxfLayerName: case kDxfHandle: writeString(code, buffer->getString()); break;
  case kDxfBool: writeBool(code, buffer->getBool()); break;
  case kDxfInt8: writeInt8(code, buffer->getInt8()); break;
  case kDxfInt16: writeInt16(code, buffer->getInt16()); break;
  case kDxfInt32: writeInt32(code, buffer->getInt32()); break;
  case kDxfDouble: writeDouble(code, buffer->getDouble(), -1); break;
  case kDxfAngle: writeAngle(code, buffer->getDouble(), -1); break;
  case kDxfPoint: writePoint3d(code, buffer->getPoint3d(), -1); break;
  case kDxfBinaryChunk: writeBinaryChunk(code, buffer->getBinaryChunk()); break;
  case kDxfInt64: writeInt64(code, buffer->getInt64()); break;
  case kDxfObjectId: case kDxfSoftPointerId: case kDxfHardPointerId: case kDxfSoftOwnershipId:
  // The id is looked up through this filer's own database, so in copyItem a handle read from the
  // source is resolved on the destination's side.
  case kDxfHardOwnershipId: writeObjectId(code, buffer->getObjectId(database())); break;
  default: break;
  }
}

void OdDbDxfFiler::copyItem(OdDbDxfFiler* source)
{
  int code = source->nextCode();
  // The source has already moved on to this group, so a code without a kind is dropped from the
  // copy, not left for the next call.
  if (odDxfGroupCodeKind(code) == kDxfNone) return;
  OdResBufPtr buffer = OdResBuf::newRb(code);
  readValueByKind(source, code, buffer.get());
  writeResBuf(buffer.get());
}

OdString OdDbDxfFiler::readString()
{
  OdString value;
  readString(value);
  return value;
}

void OdDbDxfFiler::writeSubclassMarker(const OdString& name) { writeString(100, name); }

void OdDbDxfFiler::writeBinaryChunk(int code, const OdBinaryData& bytes)
{
  // Empty data goes on as a null pointer with count 0, which every three-argument override must
  // accept.
  writeBinaryChunk(code, bytes.isEmpty() ? nullptr : bytes.asArrayPtr(), bytes.length());
}

void OdDbDxfFiler::writeBoolOpt(int code, bool value, bool def)
{
  // Both sides are cast alike, so the comparison is still plain equality.
  if (includesDefaults() || OdUInt8(value) != OdUInt8(def)) writeBool(code, value);
}
void OdDbDxfFiler::writeInt8Opt(int code, OdInt8 value, OdInt8 def)
{
  if (includesDefaults() || OdUInt8(value) != OdUInt8(def)) writeInt8(code, value);
}
void OdDbDxfFiler::writeUInt8Opt(int code, OdUInt8 value, OdUInt8 def)
{
  if (includesDefaults() || value != def) writeUInt8(code, value);
}
void OdDbDxfFiler::writeInt16Opt(int code, OdInt16 value, OdInt16 def)
{
  if (includesDefaults() || value != def) writeInt16(code, value);
}
void OdDbDxfFiler::writeUInt16Opt(int code, OdUInt16 value, OdUInt16 def)
{
  if (includesDefaults() || value != def) writeUInt16(code, value);
}
void OdDbDxfFiler::writeInt32Opt(int code, OdInt32 value, OdInt32 def)
{
  if (includesDefaults() || value != def) writeInt32(code, value);
}
void OdDbDxfFiler::writeUInt32Opt(int code, OdUInt32 value, OdUInt32 def)
{
  if (includesDefaults() || value != def) writeUInt32(code, value);
}
void OdDbDxfFiler::writeInt64Opt(int code, OdInt64 value, OdInt64 def)
{
  if (includesDefaults() || value != def) writeInt64(code, value);
}
void OdDbDxfFiler::writeUInt64Opt(int code, OdUInt64 value, OdUInt64 def)
{
  if (includesDefaults() || value != def) writeUInt64(code, value);
}
void OdDbDxfFiler::writeAngleOpt(int code, double value, double def, int precision)
{
  // Exact comparison, without tolerance or wrapping: a full turn against a default of 0 is
  // written.
  if (includesDefaults() || value != def) writeAngle(code, value, precision);
}
void OdDbDxfFiler::writeDoubleOpt(int code, double value, double def, int precision)
{
  // Also exact: 1e-12 against a default of 0 is written, whereas a point that close to its default
  // is not.
  if (includesDefaults() || value != def) writeDouble(code, value, precision);
}
void OdDbDxfFiler::writeVector2dOpt(int code, const OdGeVector2d& value, const OdGeVector2d& def, int precision)
{
  // The length of the difference is tested: 0.9e-10 in both x and y gives about 1.27e-10, above
  // the limit, so the vector is written.
  OdGeVector2d d(value.x - def.x, value.y - def.y);
  if (includesDefaults() || d.length() > 1e-10) writeVector2d(code, value, precision);
}
void OdDbDxfFiler::writeVector3dOpt(int code, const OdGeVector3d& value, const OdGeVector3d& def, int precision)
{
  // Here each component is tested by itself, so a difference of 0.9e-10 in x and y still counts as
  // the same.
  bool same = std::fabs(value.x - def.x) <= 1e-10 && std::fabs(value.y - def.y) <= 1e-10 &&
              std::fabs(value.z - def.z) <= 1e-10;
  if (includesDefaults() || !same) writeVector3d(code, value, precision);
}
void OdDbDxfFiler::writePoint2dOpt(int code, const OdGePoint2d& value, const OdGePoint2d& def, int precision)
{
  if (includesDefaults() || value.distanceTo(def) > 1e-10) writePoint2d(code, value, precision);
}
void OdDbDxfFiler::writePoint3dOpt(int code, const OdGePoint3d& value, const OdGePoint3d& def, int precision)
{
  // Straight-line distance, as for 2d points, not a test per component.
  if (includesDefaults() || value.distanceTo(def) > 1e-10) writePoint3d(code, value, precision);
}
void OdDbDxfFiler::writeObjectIdOpt(int code, const OdDbObjectId& id)
{
  // The null id serves as the default, so no default is passed.
  if (includesDefaults() || !id.isNull()) writeObjectId(code, id);
}
void OdDbDxfFiler::writeStringOpt(int code, const OdString& value)
{
  if (includesDefaults() || !value.isEmpty()) writeString(code, value);
}
