// The implementation base of the view and viewport records: the shared view and UCS data, the
// DWG walk of the view data that the viewport entity can share and the findings of the view audit.
// Internal to database/.
#pragma once
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/layouts/OdDbViewInfo.h"
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGePoint2d.h"

// Bits of the view mode.
enum OdDbViewModeBits : OdUInt8
{
  kOdViewPerspective = 0x01,
  kOdViewFrontClip = 0x02,
  kOdViewBackClip = 0x04,
  kOdViewUcsFollow = 0x08,   // viewport records only
  kOdViewFrontAtEye = 0x10,  // DXF 71 writes this bit inverted
};

// The view data in DWG: centre, target, direction, twist, lens, clipping, the four view-mode
// bits it carries, the render mode (from R2000) and the lighting (from R2007). Writing for
// R13 to R2004 registers the sun as a hard-owned reference so that it still goes to the file.
template <class Io, class Info, class Mode>
void odDbFileViewInfoDwg(Io& io, Info& vi, Mode& viewMode)
{
  io.point2d(vi.m_viewCenter);
  io.point3d(vi.m_viewTarget);
  io.vector3d(vi.m_viewDirection);
  io.real(vi.m_twistAngle);
  io.real(vi.m_lensLength);
  io.real(vi.m_frontClip);
  io.real(vi.m_backClip);
  io.flagBit(viewMode, kOdViewPerspective);
  io.flagBit(viewMode, kOdViewFrontClip);
  io.flagBit(viewMode, kOdViewBackClip);
  io.flagBit(viewMode, kOdViewFrontAtEye);
  // Before R2000 the render mode reads as 0.
  io.onRead(vi, [](auto& read) { read.m_renderMode = 0; });
  if (io.version() > kDbRelease14) io.uint8(vi.m_renderMode);
  if (io.version() > kDbRelease2004) {
    io.softPointer(vi.m_backgroundId);
    io.hardPointer(vi.m_visualStyleId);
    io.boolean(vi.m_defaultLightingOn);
    io.uint8(vi.m_defaultLightingType);
    io.real(vi.m_brightness);
    io.real(vi.m_contrast);
    io.color(vi.m_ambientColor);
    io.hardOwnership(vi.m_sunId);
  } else {
    io.onWrite([&] {
      if (io.version() >= kDbRelease13Early && !vi.m_sunId.isNull()) io.filer()->addReference(vi.m_sunId, OdDbDwgFiler::kHardOwnershipRef);
    });
  }
}

// One finding: the texts by result code, the value text formatted with the arguments.
class OdDbViewAudit
{
public:
  OdDbViewAudit(OdDbAuditInfo* info, const OdDbObjectImpl& impl) : m_info(info), m_db(impl.database())
  {
    m_object = impl.m_id.openObject(OdDbObject::kForRead, true);
  }
  bool fix() const { return m_info->fixErrors(); }
  OdString text(OdResult code) const { return odDbAuditMessage(m_db, code); }
  template <class... A>
  OdString text(OdResult code, A... args) const
  {
    OdString out;
    out.format(text(code).c_str(), args...);
    return out;
  }
  void report(const OdString& value, const OdString& validation, const OdString& repair)
  {
    ++m_found;
    m_info->printError(m_object.get(), value, validation, repair);
  }
  // Adds the findings to the counts.
  void close()
  {
    m_info->errorsFound(m_found);
    if (fix()) m_info->errorsFixed(m_found);
    m_found = 0;
  }

private:
  OdDbAuditInfo* m_info;
  OdDbDatabase* m_db;
  OdDbObjectPtr m_object;
  int m_found = 0;
};

// The base of the view and viewport records.
class OdDbAbstractViewTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdViInfo, public OdUCSInfo
{
public:
  // A view, a sun or plot settings: no entity measures through it.
  bool changesMeasures() const override { return false; }
  // Height, lens length, direction, view mode, render mode, twist and width.
  void audit(OdDbAuditInfo* info) override;
  // The record base's steps; the sun's own (it is not built yet) would follow.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int saveType, int version) override;
  // Model-space UCS variables (UCSBASE, UCSORG...) rather than the paper-space ones.
  virtual bool usesModelSpaceUcs() const { return true; }

  bool viewBit(OdUInt8 bit) const { return (m_viewMode & bit) != 0; }
  void setViewBit(OdUInt8 bit, bool on) { m_viewMode = OdUInt8(on ? (m_viewMode | bit) : (m_viewMode & ~bit)); }

  OdUInt8 m_viewMode = kOdViewFrontAtEye;
  bool m_ucsSaved = false;  // viewports: the viewport keeps its UCS; views: a UCS goes with it
  double m_width = 1.0;
};
ODDB_IMPL_OF(OdDbAbstractViewTableRecord, OdDbAbstractViewTableRecordImpl);
