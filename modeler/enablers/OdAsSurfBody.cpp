// OdAsSurfBody: registration, accessors, drawing and filing.
#include "modeler/enablers/OdAsSurfBody.h"
#include <memory>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/filing/OdBagFiler.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbBodyImpl.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/enablers/OdAsSurface.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdStaticRxObject.h"

class OdAsSurfBodyImpl : public OdDbBodyImpl
{
public:
  std::unique_ptr<OdAsSurface> m_pSurface;  // owned; null when the body has none
  OdInt32 m_dataVersion = 1;                // 1 for a body never read, 2 after a reset
  double m_realParam = 0.0;                 // DXF 40
  OdInt16 m_intParam1 = 0;                  // DXF 71
  OdInt16 m_intParam2 = 0;                  // DXF 72
  bool m_hasNurbs = false;                  // the NURBS and trim blocks are present
  OdInt32 m_nurbsParam1 = 0;
  OdInt32 m_nurbsParam2 = 0;
  OdGeNurbSurface m_nurbs;
  OdInt16 m_trimParam = 0;
  double m_trimRealParam = 0.0;
  OdAsTrimLoopArray m_trimLoops;

  // What every read starts from; the header values, the surface and the trim head stay.
  void reset()
  {
    m_pSurface.reset();
    m_trimLoops.clear();
    m_hasNurbs = false;
    m_dataVersion = 2;
  }
};
ODDB_IMPL_OF(OdAsSurfBody, OdAsSurfBodyImpl);
ODDB_DEFINE_JOINED_CONSTRUCTION(OdAsSurfBody, OdAsSurfBodyImpl)
ODDB_DEFINE_CLASS(OdAsSurfBody, OdDbBody, u"AcAsSurfBody", OdAsSurfBody_pseudoConstructor, 0, 0, 0, u"ASSURFACE",
                  u"AcAsSurfBody|Description: AutoCAD autosurf")

namespace
{
const OdChar kSubclass[] = u"AcAsSurfBody";

// The NURBS block as filed: the counts, the control points in homogeneous form (multiplied by
// their weights when rational) with their weights, the knots.
struct NurbsBlock
{
  OdInt16 rational = 0, param1 = 0, param2 = 0, numU = 0, numV = 0, knotsU = 0, knotsV = 0;
  OdGePoint3dArray points;
  OdGeDoubleArray weights, uKnots, vKnots;
};

// A trim curve as filed.
struct TrimCurveBlock
{
  OdInt16 tag = 0, order = 0, rational = 0, count = 0, knots = 0;
  OdGePoint2dArray points;
  OdGeDoubleArray weights, knotValues;
};

// A 16-bit count read, refused when negative or more than the data left holds at minBits an
// item; on writing the count as it stands.
template <class Io>
bool fileCount(Io& io, OdInt16& count, unsigned minBits, OdUInt32 items)
{
  io.int16(count);
  if constexpr (Io::kReading) return count >= 0 && io.acceptItems(items ? items : OdUInt32(count), minBits);
  return true;
}

template <class Io, class Self>
void fileNurbsBlock(Io& io, Self& b)
{
  io.int16(b.rational);
  io.int16(b.param1);
  io.int16(b.param2);
  io.int16(b.numU);
  io.int16(b.numV);
  io.int16(b.knotsU);
  io.int16(b.knotsV);
  const bool rational = (b.rational & 1) != 0;
  if constexpr (Io::kReading) {
    const OdUInt32 points = OdUInt32(b.numU < 0 ? 0 : b.numU) * OdUInt32(b.numV < 0 ? 0 : b.numV);
    if (b.numU < 0 || b.numV < 0 || b.knotsU < 0 || b.knotsV < 0 || !io.acceptItems(points, 6) ||
        !io.acceptItems(OdUInt32(b.knotsU) + OdUInt32(b.knotsV), 2))
      return;
    b.points.resize(points);
    b.weights.resize(rational ? points : 0u);
    b.uKnots.resize(OdUInt32(b.knotsU));
    b.vKnots.resize(OdUInt32(b.knotsV));
  }
  for (unsigned i = 0; i < b.points.size(); ++i) {
    io.point3d(b.points[i]);
    if (rational) io.real(b.weights[i]);
  }
  for (unsigned i = 0; i < b.uKnots.size(); ++i) io.real(b.uKnots[i]);
  for (unsigned i = 0; i < b.vKnots.size(); ++i) io.real(b.vKnots[i]);
}

template <class Io, class Self>
void fileTrimCurve(Io& io, Self& c)
{
  io.int16(c.tag);
  io.int16(c.order);
  io.int16(c.rational);
  io.int16(c.count);
  io.int16(c.knots);
  const bool rational = c.rational != 0;
  if constexpr (Io::kReading) {
    if (c.count < 0 || c.knots < 0 || !io.acceptItems(OdUInt32(c.count) + OdUInt32(c.knots), 2)) {
      io.fail(eObjectImproperlyRead, __LINE__);
      return;
    }
    c.points.resize(OdUInt32(c.count));
    c.weights.resize(rational ? OdUInt32(c.count) : 0u);
    c.knotValues.resize(OdUInt32(c.knots));
  }
  for (unsigned i = 0; i < c.points.size(); ++i) {
    io.point2d(c.points[i]);
    if (rational) io.real(c.weights[i]);
  }
  for (unsigned i = 0; i < c.knotValues.size(); ++i) io.real(c.knotValues[i]);
}

NurbsBlock nurbsBlockOf(const OdAsSurfBodyImpl& d)
{
  NurbsBlock b;
  int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, numU = 0, numV = 0;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  OdGeKnotVector knotsU, knotsV;
  d.m_nurbs.getDefinition(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV);
  b.rational = weights.isEmpty() ? 0 : 1;
  b.param1 = OdInt16(d.m_nurbsParam1);
  b.param2 = OdInt16(d.m_nurbsParam2);
  b.numU = OdInt16(numU);
  b.numV = OdInt16(numV);
  b.knotsU = OdInt16(knotsU.length());
  b.knotsV = OdInt16(knotsV.length());
  b.weights = weights;
  for (unsigned i = 0; i < points.size(); ++i)
    b.points.append(b.rational ? OdGePoint3d(points[i].x * weights[i], points[i].y * weights[i], points[i].z * weights[i])
                               : points[i]);
  for (int i = 0; i < knotsU.length(); ++i) b.uKnots.append(knotsU[i]);
  for (int i = 0; i < knotsV.length(); ++i) b.vKnots.append(knotsV[i]);
  return b;
}

// The surface of a block read; false when the geometry refuses the data.
bool setNurbsFrom(OdAsSurfBodyImpl& d, NurbsBlock& b)
{
  d.m_nurbsParam1 = b.param1;
  d.m_nurbsParam2 = b.param2;
  if (!b.weights.isEmpty())
    for (unsigned i = 0; i < b.points.size(); ++i) {
      const double w = b.weights[i];
      if (w != 0.0) b.points[i] = OdGePoint3d(b.points[i].x / w, b.points[i].y / w, b.points[i].z / w);
    }
  try {
    d.m_nurbs.set(b.knotsU - b.numU - 1, b.knotsV - b.numV - 1, 0, 0, b.numU, b.numV, b.points, b.weights,
                  OdGeKnotVector(b.uKnots, 1e-9), OdGeKnotVector(b.vKnots, 1e-9));
  } catch (const OdError&) {
    return false;
  }
  return true;
}

TrimCurveBlock trimBlockOf(const OdAsTrimCurve& trim)
{
  TrimCurveBlock c;
  c.tag = trim.tag;
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  trim.curve.getDefinitionData(degree, rational, periodic, knots, c.points, c.weights);
  c.order = OdInt16(degree + 1);
  c.rational = rational ? 1 : 0;
  if (!rational) c.weights.clear();
  c.count = OdInt16(c.points.size());
  c.knots = OdInt16(knots.length());
  for (int i = 0; i < knots.length(); ++i) c.knotValues.append(knots[i]);
  return c;
}

// The curve of a block read: none for a curve without control points; false when the geometry
// refuses the data.
bool setTrimFrom(OdAsTrimCurve& trim, const TrimCurveBlock& c)
{
  trim.tag = c.tag;
  if (c.points.isEmpty()) return true;
  try {
    trim.curve.set(c.order - 1, OdGeKnotVector(c.knotValues, 1e-9), c.points, c.weights, false);
  } catch (const OdError&) {
    return false;
  }
  return true;
}

// The trim block: its head, the loops and their curves.
template <class Io, class Self>
void fileTrimBlock(Io& io, Self& d)
{
  io.int16(d.m_trimParam);
  io.real(d.m_trimRealParam);
  OdInt16 loops = OdInt16(d.m_trimLoops.size());
  if (!fileCount(io, loops, 2, 0)) return;
  if constexpr (Io::kReading) d.m_trimLoops.resize(OdUInt32(loops));
  for (unsigned i = 0; i < d.m_trimLoops.size() && io.status() == eOk; ++i) {
    OdInt16 curves = OdInt16(d.m_trimLoops[i].size());
    // A curve takes at least its five counts.
    if (!fileCount(io, curves, 10, 0)) return;
    if constexpr (Io::kReading) d.m_trimLoops[i].resize(OdUInt32(curves));
    for (unsigned j = 0; j < d.m_trimLoops[i].size() && io.status() == eOk; ++j) {
      if constexpr (Io::kReading) {
        TrimCurveBlock c;
        fileTrimCurve(io, c);
        if (io.status() == eOk && !setTrimFrom(d.m_trimLoops[i][j], c)) io.fail(eObjectImproperlyRead, __LINE__);
      } else {
        const TrimCurveBlock c = trimBlockOf(d.m_trimLoops[i][j]);
        fileTrimCurve(io, c);
      }
    }
  }
}
}  // namespace

OdAsSurfBody::OdAsSurfBody(OdDbObjectImpl* impl) : OdDbBody(impl) {}
OdAsSurfBody::~OdAsSurfBody() = default;

OdResult OdAsSurfBody::unsupportedRequest(void*, void*) { return eUnsupportedMethod; }
const OdAsSurface* OdAsSurfBody::surface() const { return readImpl(this)->m_pSurface.get(); }
double OdAsSurfBody::realParam() const { return readImpl(this)->m_realParam; }
OdInt16 OdAsSurfBody::intParam1() const { return readImpl(this)->m_intParam1; }
OdInt16 OdAsSurfBody::intParam2() const { return readImpl(this)->m_intParam2; }
OdInt32 OdAsSurfBody::dataVersion() const { return readImpl(this)->m_dataVersion; }

bool OdAsSurfBody::getNurbSurface(OdGeNurbSurface& nurbs) const
{
  const OdAsSurfBodyImpl* impl = readImpl(this);
  if (!impl->m_hasNurbs) return false;
  nurbs = impl->m_nurbs;
  return true;
}

bool OdAsSurfBody::getTrimLoops(OdAsTrimLoopArray& loops) const
{
  const OdAsSurfBodyImpl* impl = readImpl(this);
  if (!impl->m_hasNurbs) return false;
  loops = impl->m_trimLoops;
  return true;
}

void OdAsSurfBody::setHeader(double realParam, OdInt16 intParam1, OdInt16 intParam2)
{
  OdAsSurfBodyImpl* impl = writeImpl(this);
  impl->m_realParam = realParam;
  impl->m_intParam1 = intParam1;
  impl->m_intParam2 = intParam2;
}

void OdAsSurfBody::setSurface(OdAsSurface* surface) { writeImpl(this)->m_pSurface.reset(surface); }

void OdAsSurfBody::setNurbs(OdInt32 nurbsParam1, OdInt32 nurbsParam2, const OdGeNurbSurface& nurbs, OdInt16 trimParam,
                            double trimRealParam, const OdAsTrimLoopArray& loops)
{
  OdAsSurfBodyImpl* impl = writeImpl(this);
  impl->m_hasNurbs = true;
  impl->m_nurbsParam1 = nurbsParam1;
  impl->m_nurbsParam2 = nurbsParam2;
  impl->m_nurbs = nurbs;
  impl->m_trimParam = trimParam;
  impl->m_trimRealParam = trimRealParam;
  impl->m_trimLoops = loops;
}

bool OdAsSurfBody::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdAsSurfBodyImpl* impl = readImpl(this);
  if (!impl->m_hasNurbs) return OdDbBody::subWorldDraw(worldDraw);
  for (const OdAsTrimLoop& loop : impl->m_trimLoops) {
    for (const OdAsTrimCurve& trim : loop) {
      OdGePoint2dArray samples;
      if (trim.curve.numControlPoints() > 0) trim.curve.getSamplePoints(40, samples);
      OdGePoint3dArray points;
      for (const OdGePoint2d& uv : samples) points.append(impl->m_nurbs.evalPoint(uv));
      worldDraw->geometry().polyline(OdInt32(points.size()), points.getPtr(), nullptr, -1);
    }
  }
  return true;
}

OdResult OdAsSurfBody::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  // R14 and older files have no form of the data; copies and undo carry it in any case.
  if (filer->filerKind() == OdDbFiler::kFileFiler && filer->fileVersion() < 23) return eMakeMeProxy;
  const OdResult base = OdDbBody::readDwgFields(filer);
  if (base != eOk) return base;
  OdAsSurfBodyImpl* impl = implOf(this);
  impl->reset();
  DwgReader io(filer, this);
  OdInt16 version = 0;
  io.int16(version);
  if (version != 2) return eMakeMeProxy;
  io.real(impl->m_realParam);
  io.int16(impl->m_intParam1);
  io.int16(impl->m_intParam2);
  OdInt16 type = 0;
  io.int16(type);
  impl->m_pSurface.reset(OdAsSurface::create(type));
  if (!impl->m_pSurface) return eMakeMeProxy;
  const OdResult surface = impl->m_pSurface->readDwg(filer);
  if (surface != eOk) return surface;
  io.boolean(impl->m_hasNurbs);
  if (!impl->m_hasNurbs || io.status() != eOk) return io.status();
  NurbsBlock block;
  fileNurbsBlock(io, block);
  if (io.status() != eOk) return io.status();
  if (!setNurbsFrom(*impl, block)) return eObjectImproperlyRead;
  fileTrimBlock(io, *impl);
  return io.status();
}

void OdAsSurfBody::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbBody::writeDwgFields(filer);
  const OdAsSurfBodyImpl* impl = implOf(this);
  DwgWriter io(filer, this);
  // The data is always that of version 2, the only one a reader takes: a body made here and
  // saved is read back as itself.
  io.int16(OdInt16(2));
  io.real(impl->m_realParam);
  io.int16(impl->m_intParam1);
  io.int16(impl->m_intParam2);
  if (impl->m_pSurface) {
    io.int16(impl->m_pSurface->type());
    impl->m_pSurface->writeDwg(filer);
  }
  io.boolean(impl->m_hasNurbs);
  if (!impl->m_hasNurbs) return;
  const NurbsBlock block = nurbsBlockOf(*impl);
  fileNurbsBlock(io, block);
  fileTrimBlock(io, *impl);
}

OdResult OdAsSurfBody::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult base = OdDbBody::readDxfFields(filer);
  if (base != eOk) return base;
  if (!filer->atSubclass(OdString(kSubclass))) return eBadDxfSequence;
  OdAsSurfBodyImpl* impl = implOf(this);
  impl->reset();
  // The header ends with its 72 group.
  for (bool header = true; header;) {
    if (filer->atEndOfObjectData()) return eMakeMeProxy;
    switch (filer->nextCode()) {
      case 40: impl->m_realParam = filer->readDouble(); break;
      case 70:
        if (filer->readInt16() != 0) return eMakeMeProxy;
        break;
      case 71: impl->m_intParam1 = filer->readInt16(); break;
      case 72:
        impl->m_intParam2 = filer->readInt16();
        header = false;
        break;
      default: return eMakeMeProxy;
    }
  }
  if (filer->atEndOfObjectData()) return eMakeMeProxy;
  const int code = filer->nextCode();
  if (code != 72 && code != 73) return eMakeMeProxy;
  impl->m_pSurface.reset(OdAsSurface::create(filer->readInt16()));
  if (!impl->m_pSurface) return eMakeMeProxy;
  return impl->m_pSurface->readDxf(filer);
}

void OdAsSurfBody::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbBody::writeDxfFields(filer);
  const OdAsSurfBodyImpl* impl = implOf(this);
  filer->writeString(100, OdString(kSubclass));
  filer->writeInt16(70, 0);
  filer->writeDouble(40, impl->m_realParam);
  filer->writeInt16(71, impl->m_intParam1);
  filer->writeInt16(72, impl->m_intParam2);
  if (impl->m_pSurface) impl->m_pSurface->writeDxf(filer);
}

namespace
{
// The body as the proxy that stands for it in files that cannot hold it: its 2010 DWG data.
const OdInt32 kProxyVersion = 29;

// Whether the body's ACIS data has a face: a DXF reader takes the body's record only then.
bool hasUsableFaces(const OdAsSurfBodyImpl* impl)
{
  const OdAcisModelerGeometry* body = dynamic_cast<const OdAcisModelerGeometry*>(impl->modeler());
  if (!body) return false;
  OdBrBrep brep;
  brep.attachModel(const_cast<ACIS::File*>(&body->file()));
  OdBrBrepFaceTraverser faces;
  return faces.setBrep(brep) == 0;
}

// Whether an entity of this owner lies in the drawing's paper space: the owner is its block,
// or a chain of owners reaches it before model space or an object that does not open. Each
// owner is visited once, so a cycle of owners ends the walk.
bool liesInPaperSpace(OdDbDatabase* database, OdDbObjectId owner)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  const OdDbObjectId model = database->getModelSpaceId();
  if (owner == paper) return true;
  OdArray<OdDbObjectId> visited;
  while (owner != model && !visited.contains(owner)) {
    visited.append(owner);
    OdDbObjectPtr object = owner.openObject();
    if (object.isNull()) return false;
    owner = object->ownerId();
    if (owner == paper) return true;
  }
  return false;
}

// A proxy that is in no drawing has no object groups in its list, and its entity part says
// "model space" of itself. The body's object groups go behind the list's type item (its
// reactors and extension dictionary too), handle and owner zero as in a proxy's list, for
// the patches to fill; the proxy's own space group goes, since the patches give the body's.
void fitChainToBody(const OdAsSurfBody* body, OdResBuf* chain)
{
  OdResBuf* type = chain;
  while (type && type->restype() != 0) type = type->next().get();
  if (!type) return;
  for (OdResBuf* rb = type; rb->next().get(); rb = rb->next().get()) {
    if (rb->next()->restype() != 67) continue;
    rb->setNext(rb->next()->next().get());
    break;
  }
  for (OdResBuf* rb = type->next().get(); rb && rb->restype() != 100; rb = rb->next().get())
    if (rb->restype() == 5) return;
  OdStaticRxObject<OdBagFiler> bag;
  bag.setup(body->database(), kProxyVersion, nullptr);
  body->OdDbObject::writeDxfFields(&bag);
  OdResBufPtr groups = bag.head();
  if (groups.isNull()) return;
  OdResBuf* owner = nullptr;
  for (OdResBuf* rb = groups.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 5) rb->setHandle(0);
    if (rb->restype() == 330) owner = rb;
  }
  if (owner) owner->setHandle(0);
  type->insertChain(groups.get());
}
}  // namespace

int OdAsSurfBody::dxfClassNumber(const OdString& className, OdDbDatabase* database)
{
  if (!database) return 0;
  for (OdRxDictionaryIteratorPtr it = odDbNewClassIterator(database); !it->atEnd(); it->advance()) {
    if (it->currentKey().compareNoCase(className) == 0) return int(it->currentId());
  }
  return 0;
}

OdResBuf* OdAsSurfBody::patchProxyChain(OdDbDxfFiler* filer, OdResBuf* chain) const
{
  int patches = 0;
  for (OdResBuf* rb = chain; rb && patches < 3; rb = rb->next().get()) {
    const int code = rb->restype();
    if (code == 5 && rb->getHandle() == 0) {
      rb->setHandle(OdUInt64(objectId().getHandle()));
      ++patches;
    } else if (code == 1) {
      const OdString name = rb->getString();
      rb->setRestype(91);
      rb->setInt32(500 + dxfClassNumber(name, filer->database()));
      ++patches;
    } else if (code == 330 && rb->getHandle() == 0) {
      rb->setHandle(OdUInt64(ownerId().getHandle()));
      OdDbDatabase* db = database();
      if (db && liesInPaperSpace(db, ownerId())) {
        OdResBufPtr space = OdResBuf::newRb(67);
        space->setInt16(1);
        rb->insertChain(space.get());
      }
      ++patches;
    }
  }
  return chain;
}

void OdAsSurfBody::writeDxf(OdDbDxfFiler* filer) const
{
  const OdAsSurfBodyImpl* impl = readImpl(this);
  if (filer->fileVersion() <= 16 || hasUsableFaces(impl)) {
    OdDbBody::writeDxf(filer);
    return;
  }
  OdDbProxyEntityPtr proxy = odDbCreateProxyEntityForVersion(this, kProxyVersion, 0);
  if (proxy.isNull()) {
    // Without the DWG streams no proxy can hold the data: the body's own record keeps it.
    OdDbBody::writeDxf(filer);
    return;
  }
  // The proxy's groups in the form of the file's release: a list made for another release
  // would carry sizes and strings the file's readers do not take.
  OdStaticRxObject<OdBagFiler> bag;
  bag.setup(database(), filer->fileVersion(), nullptr);
  OdRxClass* cls = proxy->saveAsClass(proxy->isA());
  bag.writeString(0, cls ? cls->getDxfClassName() : OdString(u"ACAD_PROXY_ENTITY"));
  proxy->writeDxfFields(&bag);
  OdResBufPtr chain = bag.head();
  fitChainToBody(this, chain.get());
  patchProxyChain(filer, chain.get());
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) filer->writeResBuf(rb);
  // The list carries no extended data; the body's own follow, as after any record.
  if (impl->hasXDataFor(filer->fileVersion())) {
    filer->onXDataStart();
    impl->writeDxfXData(filer, this);
  }
}

OdDbObjectPtr OdAsSurfBody::decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData)
{
  replaceId = OdDbObjectId();
  exchangeXData = false;
  if (version <= 16) return OdDbBody::decomposeForSave(version, replaceId, exchangeXData);
  if (version <= 21) return OdDbObjectPtr(odDbCreateProxyEntityForVersion(this, kProxyVersion, 0).get());
  return OdDbObjectPtr();
}
