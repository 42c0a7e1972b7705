// OdDbViewTableRecord: accessors, DWG, DXF and R12 DXF filing and the paper-space lens rule.
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "runtime/OdRxClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbViewTableRecord, OdDbViewTableRecordImpl)

OdDbViewTableRecord::OdDbViewTableRecord(OdDbObjectImpl* impl) : OdDbAbstractViewTableRecord(impl) {}
OdDbViewTableRecord::~OdDbViewTableRecord() = default;

namespace
{
using Impl = OdDbViewTableRecordImpl;

Impl* implOf(const OdDbObject* object) { return static_cast<Impl*>(OdDbObjectImpl::getImpl(object)); }
const Impl* readImpl(const OdDbViewTableRecord* record) { return static_cast<const Impl*>(record->assertReadEnabled()); }
Impl* writeImpl(OdDbViewTableRecord* record)
{
  record->assertWriteEnabled();
  return implOf(record);
}
}  // namespace

bool OdDbViewTableRecord::isPaperspaceView() const { return readImpl(this)->isPaperspace(); }
void OdDbViewTableRecord::setIsPaperspaceView(bool on) { writeImpl(this)->setFlagBit(0x01, on); }
bool OdDbViewTableRecord::isUcsAssociatedToView() const { return readImpl(this)->m_ucsSaved; }
void OdDbViewTableRecord::disassociateUcsFromView() { writeImpl(this)->m_ucsSaved = false; }
bool OdDbViewTableRecord::isCameraPlottable() const { return readImpl(this)->m_viewFlag; }
void OdDbViewTableRecord::setIsCameraPlottable(bool on) { writeImpl(this)->m_viewFlag = on; }
OdDbObjectId OdDbViewTableRecord::liveSection() const { return readImpl(this)->m_sectionId; }
void OdDbViewTableRecord::setLiveSection(const OdDbObjectId& id) { writeImpl(this)->m_sectionId = id; }
OdDbObjectId OdDbViewTableRecord::camera() const { return readImpl(this)->m_cameraId; }
void OdDbViewTableRecord::setCamera(const OdDbObjectId& id) { writeImpl(this)->m_cameraId = id; }

void OdDbViewTableRecordImpl::audit(OdDbAuditInfo* info)
{
  OdDbAbstractViewTableRecordImpl::audit(info);
  if (!isPaperspace() || m_lensLength == 50.0) return;
  OdDbViewAudit audit(info, *this);
  audit.report(audit.text(eLensLength, m_lensLength), audit.text(eNot, 50.0), audit.text(eSetTo, 50.0));
  if (audit.fix()) m_lensLength = 50.0;
  audit.close();
}

namespace
{
template <class Io, class Self>
void fileDwg(Io& io, Self& d)
{
  io.flagBit(d.m_flags, 0x01);
  if (io.version() > 21) {
    io.boolean(d.m_ucsSaved);
    if (d.m_ucsSaved) {
      io.point3d(d.m_ucsOrigin);
      io.vector3d(d.m_ucsXAxis);
      io.vector3d(d.m_ucsYAxis);
      io.real(d.m_elevation);
      io.int16(d.m_orthoUcsType);
      io.hardPointer(d.m_namedUcsId);
      io.hardPointer(d.m_baseUcsId);
    }
  }
  if (io.version() > 25) {
    io.boolean(d.m_viewFlag);
    io.softPointer(d.m_sectionId);
  }
}

// A paper-space view is written with lens length 50; another value is warned about (the
// record keeps it until the audit repairs it).
void writeLens(OdDbDxfFiler* filer, const Impl& d, const OdDbObject* object)
{
  if (!d.isPaperspace() || d.m_lensLength == 50.0) {
    filer->writeDouble(42, d.m_lensLength);
    return;
  }
  if (d.m_pDatabase && d.m_pDatabase->appServices()) {
    OdDbHostAppServices* host = d.m_pDatabase->appServices();
    OdString description;
    description.format(OD_T("%ls(%ls)"), object->isA()->getClassName().c_str(), object->handle().ascii().c_str());
    OdString message;
    message.format(host->formatMessage(ePaperSpaceViewHasLensLengthValue).c_str(), description.c_str(), d.m_lensLength);
    host->warningText(message);
  }
  filer->writeDouble(42, 50.0);
}

bool hasUcs(OdDbDxfFiler*, const Impl& d) { return d.m_ucsSaved; }
// Groups of the view's UCS that are left out at their empty value unless defaults are written.
bool hasUcsOrigin(OdDbDxfFiler* filer, const Impl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || d.m_ucsOrigin != OdGePoint3d(0, 0, 0));
}
bool hasUcsX(OdDbDxfFiler* filer, const Impl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_ucsXAxis.isZeroLength(OdGeTolerance{0.0, 0.0}));
}
bool hasUcsY(OdDbDxfFiler* filer, const Impl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_ucsYAxis.isZeroLength(OdGeTolerance{0.0, 0.0}));
}
bool hasNamedUcs(OdDbDxfFiler* filer, const Impl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_namedUcsId.isNull());
}
bool hasBaseUcs(OdDbDxfFiler* filer, const Impl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_baseUcsId.isNull());
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kViewDxf(OD_T("AcDbViewTableRecord"), {
    odDbRecordNameRow<Impl>(),
    odDbRecordFlagsRow<Impl>(),
    R::field(40, &Impl::m_viewHeight).r12(),
    R::field(10, &Impl::m_viewCenter).r12(),
    R::field(41, &Impl::m_width).r12(),
    R::field(11, &Impl::m_viewDirection).r12(),
    R::field(12, &Impl::m_viewTarget).r12().since(12),
    R::custom(42, nullptr, &writeLens).r12().since(12),
    R::field(42, &Impl::m_lensLength).readOnly().r12(),
    R::field(43, &Impl::m_frontClip).r12().since(12),
    R::field(44, &Impl::m_backClip).r12().since(12),
    R::field(50, &Impl::m_twistAngle).r12().since(12),
    R::field(361, &Impl::m_sunId).opt().since(28),
    R::prop<OdInt16>(71, [](const Impl& d) { return OdInt16(d.m_viewMode ^ kOdViewFrontAtEye); },
                     [](Impl& d, OdInt16 v) { d.m_viewMode = OdUInt8(v ^ kOdViewFrontAtEye); }).r12().since(12),
    R::prop<OdInt16>(281, [](const Impl& d) { return OdInt16(d.m_renderMode); },
                     [](Impl& d, OdInt16 v) { d.m_renderMode = OdUInt8(v < 0 || v > 6 ? 0 : v); }).since(22),
    R::field(72, &Impl::m_ucsSaved).since(22),
    R::field(73, &Impl::m_viewFlag).since(26),
    R::field(332, &Impl::m_backgroundId).opt().since(26),
    R::field(334, &Impl::m_sectionId).opt().since(26),
    R::field(348, &Impl::m_visualStyleId).opt().since(26),
    R::field(110, &Impl::m_ucsOrigin, &hasUcsOrigin).precision(16).since(22),
    R::field(111, &Impl::m_ucsXAxis, &hasUcsX).precision(16).since(22),
    R::field(112, &Impl::m_ucsYAxis, &hasUcsY).precision(16).since(22),
    R::field(79, &Impl::m_orthoUcsType, &hasUcs).since(22),
    R::field(146, &Impl::m_elevation, &hasUcs).since(22),
    R::field(345, &Impl::m_namedUcsId, &hasNamedUcs).since(22),
    R::field(346, &Impl::m_baseUcsId, &hasBaseUcs).since(22),
});
}  // namespace

OdResult OdDbViewTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbAbstractViewTableRecord::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  fileDwg(io, *implOf(this));
  return io.status();
}

void OdDbViewTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbAbstractViewTableRecord::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *readImpl(this));
}

void OdDbViewTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFields(filer);
  kViewDxf.writeRows(filer, *readImpl(this), this);
}

OdResult OdDbViewTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kViewDxf.subclass()))) return eOk;
  return kViewDxf.readRows(filer, *implOf(this), this);
}

void OdDbViewTableRecord::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  OdDbSymbolTableRecord::writeDxfFieldsR12(filer);
  kViewDxf.writeR12(filer, *readImpl(this), this);
}

OdResult OdDbViewTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer) { return kViewDxf.readR12(filer, *implOf(this), this); }
