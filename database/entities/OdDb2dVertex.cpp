// OdDb2dVertex: run-time class, accessors, transform and filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDb2dVertex.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertexImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

// Holds the data access, transform and storage code of a 2D polyline's vertex. A vertex isn't
// complete by itself: DXF writing takes its z and the widths it may leave out from the owning
// polyline, and R12 DWG filing asks the owner for the same values. While reading DXF, a negative
// width marks one that was not given, so that the polyline can fill it in later. The vertex
// identifier has a field of its own only after release 2007. For older files prepareForSave puts
// it in an extension dictionary record and completeLoad takes it back.
ODDB_DEFINE_MAP_CLASS(OdDb2dVertex, OdDb2dVertexImpl)

OdDb2dVertex::OdDb2dVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDb2dVertex::~OdDb2dVertex() = default;

namespace
{

// Bits of the flag byte.
enum : OdUInt8
{
  kVertex2dCurveFit = 0x01,
  kTangentUsed = 0x02,
  kVertex2dSplineFit = 0x08,
  kSplineControl = 0x10,
};
}  // namespace

OdDb2dPolylinePtr odDbOwning2dPolyline(const OdDbObject* vertex)
{
  const OdDbObjectId ownerId = vertex->ownerId();
  // A null owner id is never opened, so a vertex with no owner and one whose owner yields no
  // object end in the same eOwnerNotInDatabase. Erased owners are accepted, so the vertices of an
  // erased polyline can still get its elevation and widths.
  OdDbObjectPtr owner = ownerId.isNull() ? OdDbObjectPtr() : ownerId.openObject(OdDbObject::kForRead, true);
  if (owner.isNull()) throw OdError(eOwnerNotInDatabase);
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::castFrom(owner.get());
  if (polyline.isNull()) throw OdError(eNotThatKindOfClass);
  return polyline;
}

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDb2dVertex::position() const { return readImpl(this)->m_position; }
void OdDb2dVertex::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }

OdDb2dVertexType OdDb2dVertex::vertexType() const
{
  const OdUInt8 flags = readImpl(this)->m_vertexFlags;
  // The order of the tests decides when several bits are set: control wins over spline fit, and
  // spline fit over curve fit. Flags 0x18 therefore report k2dSplineCtlVertex.
  if (flags & kSplineControl) return k2dSplineCtlVertex;
  if (flags & kVertex2dSplineFit) return k2dSplineFitVertex;
  if (flags & kVertex2dCurveFit) return k2dCurveFitVertex;
  return k2dVertex;
}

void OdDb2dVertex::setVertexType(OdDb2dVertexType type)
{
  // Indexed by the enum value, so the order must follow OdDb2dVertexType: plain, control, spline
  // fit, curve fit. The range check below has to come before the lookup.
  static const OdUInt8 kBits[4] = {0, kSplineControl, kVertex2dSplineFit, kVertex2dCurveFit};
  if (int(type) < 0 || int(type) > 3) throw OdError(eInvalidInput);
  OdDb2dVertexImpl* impl = writeImpl(this);
  // Clears the three type bits and leaves the others, so the tangent bit survives a change of
  // type. Flags 0x0A set to the control type become 0x02 | 0x10 = 0x12.
  impl->m_vertexFlags = OdUInt8(
      (impl->m_vertexFlags & ~(kVertex2dCurveFit | kVertex2dSplineFit | kSplineControl)) | kBits[type]);
}

double OdDb2dVertex::startWidth() const { return readImpl(this)->m_startWidth; }
void OdDb2dVertex::setStartWidth(double width) { writeImpl(this)->m_startWidth = width; }
double OdDb2dVertex::endWidth() const { return readImpl(this)->m_endWidth; }
void OdDb2dVertex::setEndWidth(double width) { writeImpl(this)->m_endWidth = width; }
double OdDb2dVertex::bulge() const { return readImpl(this)->m_bulge; }
void OdDb2dVertex::setBulge(double bulge) { writeImpl(this)->m_bulge = bulge; }
double OdDb2dVertex::tangent() const { return readImpl(this)->m_tangent; }
void OdDb2dVertex::setTangent(double tangent) { writeImpl(this)->m_tangent = tangent; }
bool OdDb2dVertex::isTangentUsed() const { return (readImpl(this)->m_vertexFlags & kTangentUsed) != 0; }
void OdDb2dVertex::useTangent() { writeImpl(this)->m_vertexFlags |= kTangentUsed; }
// Clears only the bit. The angle stays in m_tangent and counts again after useTangent().
void OdDb2dVertex::ignoreTangent() { writeImpl(this)->m_vertexFlags &= OdUInt8(~kTangentUsed); }
OdInt32 OdDb2dVertex::vertexIdentifier() const { return readImpl(this)->m_vertexIdentifier; }
void OdDb2dVertex::setVertexIdentifier(OdInt32 identifier) { writeImpl(this)->m_vertexIdentifier = identifier; }

// ---- transform -------------------------------------------------------------------------------

void OdDb2dVertexImpl::transformBy(const OdGeMatrix3d& m)
{
  // One factor serves both widths, which is right only for a uniformly scaled matrix. This method
  // doesn't check that; subTransformBy does so before it calls here.
  const double s = m.scale();
  const bool mirrored = m.det() < 0.0;
  m_position.transformBy(m);
  m_startWidth *= s;
  m_endWidth *= s;
  // The sign of a bulge gives the side its arc turns to, and a mirror swaps the sides. Its size is
  // a ratio, so scaling leaves it alone.
  if (mirrored) m_bulge = -m_bulge;
  if (m_vertexFlags & kTangentUsed) {
    // The angle is turned as a direction vector, and atan2 drops the matrix's scale again. With a
    // quarter turn about z, a tangent of 0 gives the direction (0, 1) and so pi/2. An unused
    // tangent keeps its old value.
    OdGeVector3d direction(std::cos(m_tangent), std::sin(m_tangent), 0.0);
    direction.transformBy(m);
    m_tangent = std::atan2(direction.y, direction.x);
  }
}

OdResult OdDb2dVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  assertWriteEnabled();
  // Refused before anything is changed, so the vertex keeps its old state when this error comes
  // back.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  implOf(this)->transformBy(xform);
  return eOk;
}

OdResult OdDb2dVertex::subGetTransformedCopy(const OdGeMatrix3d&, OdDbEntityPtr&) const { return eNotApplicable; }

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// Flags, position, the widths (one negative value for two equal non-zero widths in a file),
// bulge, identifier (after 2007) and tangent.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb2dVertexImpl> fileDwg(Io& io, Self& d)
{
  io.uint8(d.m_vertexFlags);
  io.point3d(d.m_position);
  // Widths 2 and 2 go to a file as the single value -2, widths 2 and 3 as 2 followed by 3. Two
  // zero widths are written in full because a negated zero is not below zero and couldn't serve as
  // the mark. Filers that are not files get both widths too.
  double start = io.written([&io, &d] {
    const double width = std::fabs(d.m_startWidth);
    return d.m_startWidth == 0.0 || d.m_startWidth != d.m_endWidth || !io.isFile() ? width : -width;
  });
  io.real(start);
  // Reading and writing both branch on the sign of the same value, so they agree on whether an end
  // width follows. If they didn't, every later field would be read from the wrong place.
  if (start < 0.0) {
    io.onRead(d, [start](auto& read) { read.m_startWidth = read.m_endWidth = -start; });
  } else {
    io.onRead(d, [start](auto& read) { read.m_startWidth = start; });
    io.real(d.m_endWidth);
  }
  io.real(d.m_bulge);
  // Both directions must use the same version limit, or the tangent after it would be misread.
  // Older files carry the identifier in the round-trip record instead.
  if (io.version() > kDbRelease2007) io.int32(d.m_vertexIdentifier);
  io.real(d.m_tangent);
}

bool vertex2dIsBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// The position's z is the owner's elevation; the widths are left out where they are the owner's
// defaults.
OdGePoint3d positionOf(const OdDb2dVertexImpl& d, const OdDbObject* vertex)
{
  // The vertex's own z is not used here. The owner lookup throws for a vertex without a polyline,
  // so such a vertex has no position to give.
  return OdGePoint3d(d.m_position.x, d.m_position.y, odDbOwning2dPolyline(vertex)->elevation());
}
double startWidthOf(const OdDbObject* vertex) { return odDbOwning2dPolyline(vertex)->defaultStartWidth(); }
double endWidthOf(const OdDbObject* vertex) { return odDbOwning2dPolyline(vertex)->defaultEndWidth(); }
bool hasIdentifier(OdDbDxfFiler* filer, const OdDb2dVertexImpl& d)
{
  return filer->fileVersion() > kDbRelease2007 && d.m_vertexIdentifier != 0;
}

using Vertex2dRows = DxfRows<OdDb2dVertexImpl>;
// The same table serves readDxfData, writeDxfData and readDxfFieldsR12, so a change to a row
// reaches all of them. The flags travel as a 16-bit group 70 but are kept in 8 bits: reading cuts
// off the upper byte.
const DxfTable<OdDb2dVertexImpl> kVertexDxf(
    static_cast<const OdChar*>(nullptr),
    {
        Vertex2dRows::fieldAs(10, &OdDb2dVertexImpl::m_position, &positionOf).r12().flatBelow(12),
        Vertex2dRows::field(40, &OdDb2dVertexImpl::m_startWidth).r12().optOwner(&startWidthOf),
        Vertex2dRows::field(41, &OdDb2dVertexImpl::m_endWidth).r12().optOwner(&endWidthOf),
        Vertex2dRows::field(42, &OdDb2dVertexImpl::m_bulge).r12().opt(0.0).optFile(),
        Vertex2dRows::field(91, &OdDb2dVertexImpl::m_vertexIdentifier, &hasIdentifier),
        Vertex2dRows::prop<OdInt16>(
            70, [](const OdDb2dVertexImpl& d) { return OdInt16(d.m_vertexFlags); },
            [](OdDb2dVertexImpl& d, OdInt16 v) { d.m_vertexFlags = OdUInt8(v); })
            .r12()
            .opt(0)
            .optFile(),
        Vertex2dRows::field(50, &OdDb2dVertexImpl::m_tangent).wire(kDxfAngle).r12().opt(0.0).optFile(),
        // A vertex lies where its polyline does: its own paper-space flag is read and dropped.
        Vertex2dRows::custom(
            67, [](OdDbDxfFiler* filer, OdDb2dVertexImpl&, OdDbObject*) { filer->readInt16(); }, nullptr)
            .r12Only(),
    });

// Widths start unset (the polyline's defaults fill them in) unless a bag filer reads.
void unsetWidths(OdDbDxfFiler* filer, OdDb2dVertexImpl& d)
{
  // For a bag filer the widths stay as they are, so a width its data doesn't mention keeps its
  // present value.
  if (vertex2dIsBag(filer)) return;
  d.m_startWidth = -1.0;
  d.m_endWidth = -1.0;
}
}  // namespace

OdResult OdDb2dVertexImpl::readDxfData(OdDbDxfFiler* filer, OdDbObject* vertex)
{
  // Has to come before the rows are read, or it would wipe out widths just taken from the file. A
  // width group left out because it equals the owner's default keeps the -1 mark.
  unsetWidths(filer, *this);
  return kVertexDxf.readRows(filer, *this, vertex);
}

void OdDb2dVertexImpl::writeDxfData(OdDbDxfFiler* filer, const OdDbObject* vertex) const
{
  kVertexDxf.writeRows(filer, *this, vertex);
}

namespace
{
// A vertex width in an R12 DWG record: present unless the reader would take the same for an
// absent one (the polyline's default width; a zero width is written when the default is
// not zero). A negative width stands for the default either way.
template <class Io, class Width>
void fileR12Width(Io& io, unsigned bit, Width& width, double ownerDefault)
{
  // With an owner default of 2, a width of 0 is written as 0, while -1 is left out and comes back
  // as 2. With a default of 0, a width of 0 is left out: the reader gets -1 and turns it into 0.
  io.optionWhen(bit, width > 0.0 || (width == 0.0 && ownerDefault != 0.0), width, -1.0, OdDbR12Real());
  io.readRule(width, [ownerDefault](double w) { return w >= 0.0 ? w : ownerDefault; });
}

// R12 DWG: the position as x and y (the polyline's elevation as z), the widths, bulge, flags
// and tangent; the fields of earlier releases this vertex does not keep are passed over.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb2dVertexImpl> fileR12Dwg(Io& io, Self& d)
{
  // Null when the filer has no owner or one of another class. The vertex's own z and default
  // widths of 0 are used then.
  const auto* owner = dynamic_cast<const OdDb2dPolyline*>(io.sequenceOwner());
  if (!(io.version() == kDbRelease12 && io.hasOption(0x4000))) {
    double elevation = owner ? owner->elevation() : d.m_position.z;
    io.elevation(elevation);
    io.pointXY(d.m_position);
  }
  fileR12Width(io, 0x01, d.m_startWidth, owner ? owner->defaultStartWidth() : 0.0);
  fileR12Width(io, 0x02, d.m_endWidth, owner ? owner->defaultEndWidth() : 0.0);
  io.option(0x04, d.m_bulge, 0.0, OdDbR12Real());
  // Works on a copy cut to the low five bits, so higher bits never reach the record.
  OdUInt8 flags = OdUInt8(d.m_vertexFlags & 0x1F);
  io.option(0x08, flags, OdUInt8(0), [](auto& io, auto& v) { io.uint8(v); });
  // The lambda copies the local flags at this point, so this line must stay behind the option that
  // reads them.
  io.readRule(d.m_vertexFlags, [flags](OdUInt8) { return OdUInt8(flags & 0x1F); });
  io.option(0x10, d.m_tangent, 0.0, OdDbR12Real());
  odDbSkipR12DwgVertexEnd(io);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDb2dVertex)

ODDB_DEFINE_FILING_FORMS(OdDb2dVertex, OdDbVertex, kVertexDxf, DEF, DEF, NONE, NONE, OWN, DEF)

OdResult OdDb2dVertex::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDb2dVertexImpl* impl = implOf(this);
  // R12 reading doesn't pass through readDxfData, so the widths must be marked as unset here too.
  unsetWidths(filer, *impl);
  return kVertexDxf.readR12(filer, *impl, this,
                            [](OdDbDxfFiler* filer, OdDb2dVertexImpl&, OdDbObject* vertex, int code) {
                              odDbEntityDxfGroup(filer, vertex, code);
                            });
}

// ---- older releases --------------------------------------------------------------------------

namespace
{
const OdChar* const kRoundTripKey = OD_T("ACAD_XREC_ROUNDTRIP");
const OdChar* const kIdentifierMarker = OD_T("VERTEXIDENTIFIER");
}  // namespace

void OdDb2dVertexImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbVertexImpl::prepareForSave(object, saveType, version);
  // R12 and older files get no record, and files after 2007 store the identifier in the vertex
  // itself. In between, the database's round-trip setting decides.
  if (version <= kDbRelease12 || version > kDbRelease2007 || !OdDbAccess::saveRoundTrip(database())) return;
  saveVertexIdentifier(object);
}

void OdDb2dVertexImpl::saveVertexIdentifier(OdDbObject* vertex)
{
  // Zero means there is no identifier. Returning here avoids creating an extension dictionary for
  // nothing.
  if (m_vertexIdentifier == 0) return;
  OdResBufPtr head = OdResBuf::newRb(102);
  head->setString(kIdentifierMarker);
  OdResBufPtr value = OdResBuf::newRb(90);
  value->setInt32(m_vertexIdentifier);
  head->setNext(value.get());
  // The record holds two items, the marker under 102 and the number under 90, and
  // restoreVertexIdentifier looks for just this shape. If no record can be had, the identifier is
  // not saved.
  OdDbXrecordPtr record = vertex->getOrCreateXrecord(kRoundTripKey, 1);
  if (!record.isNull()) record->setFromRbChain(head.get());
}

void OdDb2dVertexImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbVertexImpl::completeLoad(object, loadType, version);
  // Runs for every version, as it returns at once when there is no extension dictionary.
  restoreVertexIdentifier(object);
}

void OdDb2dVertexImpl::restoreVertexIdentifier(OdDbObject* vertex)
{
  if (m_extensionDictionary.isNull()) return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(m_extensionDictionary.openObject(OdDbObject::kForWrite).get());
  if (dictionary.isNull()) return;
  OdDbXrecordPtr record = OdDbXrecord::castFrom(dictionary->getAt(kRoundTripKey).openObject(OdDbObject::kForWrite).get());
  if (record.isNull()) return;
  OdResBufPtr chain = record->rbChain();
  // The length, type codes and marker are tested before the number is taken. With other content
  // m_vertexIdentifier keeps its value, though the record is still erased.
  if (!chain.isNull() && chain->restype() == 102 && chain->getString() == OdString(kIdentifierMarker) &&
      !chain->next().isNull() && chain->next()->restype() == 90)
    m_vertexIdentifier = chain->next()->getInt32();
  record->erase(true);
  // Both pointers were opened for write. They are let go before the vertex is asked to release the
  // dictionary they refer to.
  record = OdDbXrecordPtr();
  dictionary = OdDbDictionaryPtr();
  vertex->releaseExtensionDictionary();
}
