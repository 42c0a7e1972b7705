// OdDbRasterImageDefReactor: run-time class and filing (its class version; in DXF also the
// image that owns it).
#include "database/entities/raster/OdDbRasterImageDefReactor.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"

namespace
{
class OdDbRasterImageDefReactorImpl : public OdDbObjectImpl
{
public:
  OdInt32 m_classVersion = 2;  // DXF 90
};
}  // namespace
ODDB_IMPL_OF(OdDbRasterImageDefReactor, OdDbRasterImageDefReactorImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRasterImageDefReactor, OdDbRasterImageDefReactorImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRasterImageDefReactor, OdDbRasterImageDefReactor_pseudoConstructor)

OdDbRasterImageDefReactor::OdDbRasterImageDefReactor(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbRasterImageDefReactor::~OdDbRasterImageDefReactor() = default;

namespace
{
using RasterImageDefReactorRows = DxfRows<OdDbRasterImageDefReactorImpl>;
// The image is the owner: written for readers that look for it here; read, it names the owner
// only of a reactor that has none yet.
const DxfTable<OdDbRasterImageDefReactorImpl> kReactorDxf(
    OD_T("AcDbRasterImageDefReactor"),
    {RasterImageDefReactorRows::field(90, &OdDbRasterImageDefReactorImpl::m_classVersion),
     RasterImageDefReactorRows::custom(
         330,
         [](OdDbDxfFiler* filer, OdDbRasterImageDefReactorImpl& d, OdDbObject*) {
           const OdDbObjectId owner = filer->readObjectId();
           if (!d.m_id.isNull() && d.m_id.stub()->ownerId().isNull()) d.setOwnerId(owner);
         },
         [](OdDbDxfFiler* filer, const OdDbRasterImageDefReactorImpl&, const OdDbObject* reactor) {
           filer->writeObjectId(330, reactor->ownerId());
         })});
}  // namespace

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRasterImageDefReactorImpl> fileDwg(Io& io, Self& d)
{
  io.int32(d.m_classVersion);
}
}  // namespace

ODDB_DEFINE_FILING(OdDbRasterImageDefReactor, OdDbObject, kReactorDxf)
