// The render objects file the same values in the same order to DWG and to DXF, so each of
// them states one sequence of (group code, value) steps, walked by four walkers:
//
//   template <class Io, class Self>
//   static void OdDbRenderGlobalImpl::file(Io& io, Self& d)
//   {
//     io.int32(90, d.m_classVersion);
//     io.boolean(290, d.m_saveEnabled);
//     io.text(1, d.m_saveFileName);
//   }
//
// DWG: SeqDwg wraps DwgReader or DwgWriter and drops the group codes. DXF: SeqDxfWriter
// writes each group; SeqDxfReader expects each group in exactly this order and stops at the
// first other one (or at the end of the object's data) with eBadDxfSequence, keeping what
// it read before. Internal to database/.
#pragma once
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"

inline OdUInt32 odSeqSetByte(OdUInt32 packed, int shift, OdUInt8 b)
{
  return (packed & ~(OdUInt32(0xFF) << shift)) | (OdUInt32(b) << shift);
}

template <class Dwg>
class SeqDwg
{
public:
  static constexpr bool kReading = Dwg::kReading;
  explicit SeqDwg(Dwg& io) : m_io(io) {}
  template <class T> void boolean(int, T& v) { m_io.boolean(v); }
  template <class T> void uint8(int, T& v) { m_io.uint8(v); }
  template <class T> void int16(int, T& v) { m_io.int16(v); }
  template <class T> void int32(int, T& v) { m_io.int32(v); }
  // Floats are filed widened to doubles.
  template <class T> void real(int, T& v)
  {
    if constexpr (Dwg::kReading) {
      double x = 0.0;
      m_io.real(x);
      v = static_cast<T>(x);
    } else {
      m_io.real(double(v));
    }
  }
  template <class T> void text(int, T& v) { m_io.text(v); }
  // One byte of a packed value (bits shift to shift + 7); reading replaces only that byte.
  template <class T> void byteOf(int, T& packed, int shift)
  {
    if constexpr (Dwg::kReading) {
      OdUInt8 b = 0;
      m_io.uint8(b);
      packed = odSeqSetByte(packed, shift, b);
    } else {
      m_io.uint8(OdUInt8(packed >> shift));
    }
  }
  OdResult status() const { return m_io.status(); }

private:
  Dwg& m_io;
};

class SeqDxfWriter
{
public:
  static constexpr bool kReading = false;
  explicit SeqDxfWriter(OdDbDxfFiler* filer) : m_filer(filer) {}
  void boolean(int code, bool v) { m_filer->writeBool(code, v); }
  void uint8(int code, OdUInt8 v) { m_filer->writeUInt8(code, v); }
  void int16(int code, OdInt32 v) { m_filer->writeInt16(code, OdInt16(v)); }
  void int32(int code, OdInt32 v) { m_filer->writeInt32(code, v); }
  void real(int code, double v) { m_filer->writeDouble(code, v); }
  void text(int code, const OdString& v) { m_filer->writeString(code, v); }
  void byteOf(int code, OdUInt32 packed, int shift) { m_filer->writeUInt8(code, OdUInt8(packed >> shift)); }
  OdResult status() const { return eOk; }

private:
  OdDbDxfFiler* m_filer;
};

class SeqDxfReader
{
public:
  static constexpr bool kReading = true;
  explicit SeqDxfReader(OdDbDxfFiler* filer) : m_filer(filer) {}
  template <class T> void boolean(int code, T& v) { if (expect(code)) v = static_cast<T>(m_filer->readBool()); }
  template <class T> void uint8(int code, T& v) { if (expect(code)) v = static_cast<T>(m_filer->readUInt8()); }
  template <class T> void int16(int code, T& v) { if (expect(code)) v = static_cast<T>(m_filer->readInt16()); }
  template <class T> void int32(int code, T& v) { if (expect(code)) v = static_cast<T>(m_filer->readInt32()); }
  template <class T> void real(int code, T& v) { if (expect(code)) v = static_cast<T>(m_filer->readDouble()); }
  void text(int code, OdString& v) { if (expect(code)) m_filer->readString(v); }
  void byteOf(int code, OdUInt32& packed, int shift)
  {
    if (expect(code)) packed = odSeqSetByte(packed, shift, m_filer->readUInt8());
  }
  OdResult status() const { return m_status; }

private:
  // True when the next group has the code; else the status becomes eBadDxfSequence (the
  // group stays unread for the object's next reader).
  bool expect(int code)
  {
    if (m_status != eOk) return false;
    if (m_filer->atEndOfObjectData()) {
      m_status = eBadDxfSequence;
      return false;
    }
    if (m_filer->nextCode() == code) return true;
    m_filer->pushBack();
    m_status = eBadDxfSequence;
    return false;
  }
  OdDbDxfFiler* m_filer;
  OdResult m_status = eOk;
};

// The object's DWG fields through its Impl's sequence Impl::file(io, d): reading returns the walker's status.
template <class Impl>
OdResult odDbReadRenderDwg(OdDbDwgFiler* filer, const OdDbObject* object, Impl& impl)
{
  DwgReader dwg(filer, object);
  SeqDwg<DwgReader> io(dwg);
  Impl::file(io, impl);
  return io.status();
}
template <class Impl>
void odDbWriteRenderDwg(OdDbDwgFiler* filer, const OdDbObject* object, const Impl& impl)
{
  DwgWriter dwg(filer, object);
  SeqDwg<DwgWriter> io(dwg);
  Impl::file(io, impl);
}
// DXF: the subclass marker, then the sequence. Reading without the marker reads nothing
// and gives eOk.
template <class Impl>
OdResult odDbReadRenderDxf(OdDbDxfFiler* filer, const OdChar* subclass, Impl& impl)
{
  if (!filer->atSubclass(OdString(subclass))) return eOk;
  SeqDxfReader io(filer);
  Impl::file(io, impl);
  return io.status();
}
template <class Impl>
void odDbWriteRenderDxf(OdDbDxfFiler* filer, const OdChar* subclass, const Impl& impl)
{
  filer->writeSubclassMarker(OdString(subclass));
  SeqDxfWriter io(filer);
  Impl::file(io, impl);
}

// The four filing entry points of a class filed only by its sequence: the base class's part
// first (a read failure of it is returned), then the class's own.
#define ODDB_DEFINE_SEQUENCE_FILING(Class, Base, Subclass)                          \
  OdResult Class::readDwgFields(OdDbDwgFiler* filer)                                \
  {                                                                                 \
    const OdResult result = Base::readDwgFields(filer);                             \
    if (result != eOk) return result;                                               \
    return odDbReadRenderDwg(filer, this, *implOf(this));                           \
  }                                                                                 \
  void Class::writeDwgFields(OdDbDwgFiler* filer) const                             \
  {                                                                                 \
    const auto* impl = readImpl(this);                                              \
    Base::writeDwgFields(filer);                                                    \
    odDbWriteRenderDwg(filer, this, *impl);                                         \
  }                                                                                 \
  OdResult Class::readDxfFields(OdDbDxfFiler* filer)                                \
  {                                                                                 \
    const OdResult result = Base::readDxfFields(filer);                             \
    if (result != eOk) return result;                                               \
    return odDbReadRenderDxf(filer, Subclass, *implOf(this));                       \
  }                                                                                 \
  void Class::writeDxfFields(OdDbDxfFiler* filer) const                             \
  {                                                                                 \
    const auto* impl = readImpl(this);                                              \
    Base::writeDxfFields(filer);                                                    \
    odDbWriteRenderDxf(filer, Subclass, *impl);                                     \
  }
