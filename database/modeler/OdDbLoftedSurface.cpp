// OdDbLoftedSurface: run-time class, construction and filing. DWG: the transform, the numbers
// of cross sections and guides, whether a path follows, the angles and magnitudes, the option
// flags with the extra flag among them, the normal option, then the curves. DXF
// "AcDbLoftedSurface": the transform (16 groups 40), the cross sections (90 each), the guides
// (91 each), the path (92), then 70, 41 to 44 and 290 to 297.
#include "database/modeler/OdDbLoftedSurface.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbLoftedSurfaceImpl.h"
#include "database/modeler/OdDbSweepOptions.h"

// Files the lofted surface's construction data and answers simple questions about it. Each reader
// and writer runs the base class first, then the fields of this class. In DWG the counts and the
// path flag come early and the curves at the very end, so the reader holds the counts until the
// options are read. In DXF the group code says where a value belongs, and the curve lists grow as
// their groups turn up. The order of the DWG calls is the format itself, so its reader and writer
// must be changed together.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLoftedSurface, OdDbLoftedSurfaceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLoftedSurface, OdDbLoftedSurface_pseudoConstructor)

OdDbLoftedSurface::OdDbLoftedSurface(OdDbObjectImpl* impl) : OdDbSurface(impl) {}
OdDbLoftedSurface::~OdDbLoftedSurface() = default;

namespace
{
const OdChar kLoftedSubclass[] = u"AcDbLoftedSurface";

// Reads count curves into the list, one at a time: a count beyond the record fails on the
// reading, before more is kept than the record holds.
OdResult readCurves(OdDbDwgFiler* filer, OdInt32 count, std::vector<OdDbSurfaceProfile>& list)
{
  list.clear();
  // A negative count is refused as a bad record, with the list already emptied; a count of 0
  // succeeds and leaves it empty.
  if (count < 0) return eObjectImproperlyRead;
  for (OdInt32 i = 0; i < count; ++i) {
    OdDbSurfaceProfile curve;
    const OdResult result = curve.readDwg(filer);
    // Curves read before the failure stay in the list, so the list is complete only when the
    // answer is eOk.
    if (result != eOk) return result;
    list.push_back(curve);
  }
  return eOk;
}
}  // namespace

int OdDbLoftedSurface::crossSectionCount() const { return int(readImpl(this)->m_crossSections.size()); }
int OdDbLoftedSurface::guideCount() const { return int(readImpl(this)->m_guides.size()); }
// No flag is stored for the path: the profile being null or not is the answer, and the DWG and DXF
// writers test the same thing.
bool OdDbLoftedSurface::hasPath() const { return !readImpl(this)->m_path.isNull(); }
void OdDbLoftedSurface::getLoftOptions(OdDbLoftOptions& options) const { options = readImpl(this)->m_options; }

OdResult OdDbLoftedSurface::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbSurface::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbLoftedSurfaceImpl* impl = implOf(this);
  OdDbLoftOptions& o = impl->m_options;
  SweepOptionsRecord::readDwgMatrix(filer, impl->m_transform);
  // The two counts and the path flag are kept in locals, because the curves they describe follow
  // only after the angles, magnitudes and flags.
  const OdInt32 sections = filer->readInt32();
  const OdInt32 guides = filer->readInt32();
  const bool path = filer->readBool();
  o.setStartAngle(filer->readDouble());
  o.setEndAngle(filer->readDouble());
  o.setStartMagnitude(filer->readDouble());
  o.setEndMagnitude(filer->readDouble());
  o.setLeadingFlag(filer->readBool());
  o.setParameterFlag1(filer->readBool());
  o.setParameterFlag2(filer->readBool());
  // The extra flag is the fourth of eight booleans here, between parameter flags 2 and 4, although
  // it belongs to the implementation and not to the options. Reading it beside the other members
  // would shift the four flags behind it.
  impl->m_extraFlag = filer->readBool();
  o.setParameterFlag4(filer->readBool());
  o.setParameterFlag8(filer->readBool());
  o.setZeroNormals(filer->readBool());
  o.setTrailingFlag(filer->readBool());
  o.setNormalOption(filer->readInt16());
  result = readCurves(filer, sections, impl->m_crossSections);
  // Once one curve fails the filer's position means nothing for the next, so the guides and the
  // path are read only while the result is still eOk.
  if (result == eOk) result = readCurves(filer, guides, impl->m_guides);
  // Reset whether or not a path follows, so that a record without one leaves hasPath false even
  // when the object held a path before.
  impl->m_path = OdDbSurfaceProfile();
  if (result == eOk && path) result = impl->m_path.readDwg(filer);
  return result;
}

void OdDbLoftedSurface::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbSurface::writeDwgFields(filer);
  const OdDbLoftedSurfaceImpl* impl = readImpl(this);
  const OdDbLoftOptions& o = impl->m_options;
  SweepOptionsRecord::writeDwgMatrix(filer, impl->m_transform);
  // These counts must equal the number of curves written at the end: with 3 sections, 2 guides and
  // a path the reader expects 6 profiles, in that order.
  filer->writeInt32(OdInt32(impl->m_crossSections.size()));
  filer->writeInt32(OdInt32(impl->m_guides.size()));
  filer->writeBool(!impl->m_path.isNull());
  filer->writeDouble(o.startAngle());
  filer->writeDouble(o.endAngle());
  filer->writeDouble(o.startMagnitude());
  filer->writeDouble(o.endMagnitude());
  filer->writeBool(o.leadingFlag());
  filer->writeBool(o.parameterFlag1());
  filer->writeBool(o.parameterFlag2());
  filer->writeBool(impl->m_extraFlag);
  filer->writeBool(o.parameterFlag4());
  filer->writeBool(o.parameterFlag8());
  filer->writeBool(o.zeroNormals());
  filer->writeBool(o.trailingFlag());
  filer->writeInt16(OdInt16(o.normalOption()));
  for (const OdDbSurfaceProfile& curve : impl->m_crossSections) curve.writeDwg(filer);
  for (const OdDbSurfaceProfile& curve : impl->m_guides) curve.writeDwg(filer);
  // Written under the same test as the flag above; the two must agree, or the reader would look
  // for a profile that is not there or leave one unread.
  if (!impl->m_path.isNull()) impl->m_path.writeDwg(filer);
}

OdResult OdDbLoftedSurface::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSurface::readDxfFields(filer);
  if (result != eOk) return result;
  // Without the marker the method ends before the lists are cleared, so curves already held stay.
  if (!filer->atSubclass(OdString(kLoftedSubclass))) return eOk;
  OdDbLoftedSurfaceImpl* impl = implOf(this);
  OdDbLoftOptions& o = impl->m_options;
  // Groups 90 and 91 append to the lists, so a second read into the same object would otherwise
  // double its curves.
  impl->m_crossSections.clear();
  impl->m_guides.clear();
  return odDbReadSurfaceGroups(filer, [&](int code) {
    switch (code) {
    case 40:
      // The first of the 16 values has already been met as this group, so it goes back for the
      // matrix reader to take all of them.
      filer->pushBack();
      return SweepOptionsRecord::readDxfMatrix(filer, 40, impl->m_transform);
    case 41: o.setStartAngle(filer->readDouble()); break;
    case 42: o.setEndAngle(filer->readDouble()); break;
    case 43: o.setStartMagnitude(filer->readDouble()); break;
    case 44: o.setEndMagnitude(filer->readDouble()); break;
    case 70: o.setNormalOption(filer->readInt16()); break;
    case 90:
    case 91: {
      OdDbSurfaceProfile curve;
      // The leading code picks the list and the rest of a curve is read alike for both, hence the
      // fixed 90. A record with leading codes 90, 90, 91 ends with two cross sections and one
      // guide.
      const OdResult read = curve.readDxf(filer, 90);
      if (read != eOk) return read;
      (code == 90 ? impl->m_crossSections : impl->m_guides).push_back(curve);
      break;
    }
    case 92: return impl->m_path.readDxf(filer, 90);
    case 290: o.setLeadingFlag(filer->readBool()); break;
    case 291: o.setParameterFlag1(filer->readBool()); break;
    case 292: o.setParameterFlag2(filer->readBool()); break;
    case 293: o.setParameterFlag4(filer->readBool()); break;
    case 294: o.setParameterFlag8(filer->readBool()); break;
    // The extra flag has the sixth code here, after parameter flags 4 and 8, while DWG places it
    // before them; the codes and the DWG order must not be matched up by position.
    case 295: impl->m_extraFlag = filer->readBool(); break;
    case 296: o.setZeroNormals(filer->readBool()); break;
    case 297: o.setTrailingFlag(filer->readBool()); break;
    default: break;
    }
    return eOk;
  });
}

void OdDbLoftedSurface::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbSurface::writeDxfFields(filer);
  const OdDbLoftedSurfaceImpl* impl = readImpl(this);
  const OdDbLoftOptions& o = impl->m_options;
  filer->writeSubclassMarker(OdString(kLoftedSubclass));
  SweepOptionsRecord::writeDxfMatrix(filer, 40, impl->m_transform);
  for (const OdDbSurfaceProfile& curve : impl->m_crossSections) curve.writeDxf(filer, 90, 90);
  // The first code marks the curve as a guide, the second is the 90 that readDxfFields passes to
  // the profile's reader for all three kinds of curve.
  for (const OdDbSurfaceProfile& curve : impl->m_guides) curve.writeDxf(filer, 91, 90);
  // A surface without a path writes no group 92 at all; DXF has no separate flag for it as DWG
  // does.
  if (!impl->m_path.isNull()) impl->m_path.writeDxf(filer, 92, 90);
  filer->writeInt16(70, OdInt16(o.normalOption()));
  filer->writeDouble(41, o.startAngle());
  filer->writeDouble(42, o.endAngle());
  filer->writeDouble(43, o.startMagnitude());
  filer->writeDouble(44, o.endMagnitude());
  filer->writeBool(290, o.leadingFlag());
  filer->writeBool(291, o.parameterFlag1());
  filer->writeBool(292, o.parameterFlag2());
  filer->writeBool(293, o.parameterFlag4());
  filer->writeBool(294, o.parameterFlag8());
  filer->writeBool(295, impl->m_extraFlag);
  filer->writeBool(296, o.zeroNormals());
  filer->writeBool(297, o.trailingFlag());
}
