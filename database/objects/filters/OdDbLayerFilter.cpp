// OdDbLayerFilter: run-time class, the layer names with their check against a drawing, and the
// DWG and DXF filing.
#include "database/objects/filters/OdDbLayerFilter.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/clip/OdDbSpatialFilterImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/filters/OdDbLayerIndex.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdArray.h"
#include "runtime/OdError_InvalidIndex.h"

namespace
{
// Keeps an ordered list of layer names and says which index class can serve it. Names go in
// unchecked; isValid compares them with a drawing's layer table later, and the layer index asks
// for that before it makes an iterator. The list is filed in its own order, in DWG as a counted
// array and in DXF as one group per name.
class OdDbLayerFilterImpl : public OdDbFilterImpl
{
public:
  OdArray<OdString> m_layers;  // in the order added
};
}  // namespace
ODDB_IMPL_OF(OdDbLayerFilter, OdDbLayerFilterImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLayerFilter, OdDbLayerFilterImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLayerFilter, OdDbLayerFilter_pseudoConstructor)

OdDbLayerFilter::OdDbLayerFilter(OdDbObjectImpl* impl) : OdDbFilter(impl) {}
OdDbLayerFilter::~OdDbLayerFilter() = default;

// newFilteredIterator looks on the block for an index of exactly this class and creates one from
// it when there is none.
OdRxClass* OdDbLayerFilter::indexClass() const { return OdDbLayerIndex::desc(); }

bool OdDbLayerFilter::isValid(OdDbDatabase* db) const
{
  const OdDbLayerFilterImpl* d = readImpl(this);
  // The layer index passes its own database, which may be null; the filter's own is then tried.
  if (!db) db = database();
  if (!db) return false;
  OdDbObjectPtr object = db->getLayerTableId().openObject(OdDbObject::kForRead);
  const OdDbSymbolTable* table = dynamic_cast<const OdDbSymbolTable*>(object.get());
  // Without a layer table no name can be confirmed, so only an empty list passes.
  if (!table) return d->m_layers.isEmpty();
  for (const OdString& name : d->m_layers)
    if (!table->has(name)) return false;
  return true;
}

// A name added twice counts twice: the layer index makes one buffer iterator per name, so that
// layer's entities are walked once for each.
void OdDbLayerFilter::addLayer(const OdString& name) { writeImpl(this)->m_layers.append(name); }

bool OdDbLayerFilter::removeLayer(const OdString& name)
{
  OdDbLayerFilterImpl* d = writeImpl(this);
  for (OdUInt32 i = 0; i < d->m_layers.size(); ++i)
    if (d->m_layers[i] == name) {
      // Removing shifts the later names down, and the loop ends here with the first match: from A,
      // B, A a call for A leaves B, A.
      d->m_layers.removeAt(i);
      return true;
    }
  return false;
}

OdUInt32 OdDbLayerFilter::layerCount() const { return readImpl(this)->m_layers.size(); }

OdString OdDbLayerFilter::layerAt(OdUInt32 index) const
{
  const OdDbLayerFilterImpl* d = readImpl(this);
  if (index >= d->m_layers.size()) throw OdError_InvalidIndex();
  return d->m_layers[index];
}

namespace
{

// The count, then each name (a name takes at least two bits).
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLayerFilterImpl> fileDwg(Io& io, Self& d)
{
  io.array32(d.m_layers, 2, [](auto& walker, auto& name) { walker.text(name); });
}

// Each name as an 8; every 8 read is appended.
void readLayer(OdDbDxfFiler* filer, OdDbLayerFilterImpl& d, OdDbObject*)
{
  d.m_layers.append(filer->readString());
}
void writeLayers(OdDbDxfFiler* filer, const OdDbLayerFilterImpl& d, const OdDbObject*)
{
  for (const OdString& name : d.m_layers) filer->writeString(8, name);
}

using LayerFilterRows = DxfRows<OdDbLayerFilterImpl>;
const DxfTable<OdDbLayerFilterImpl> kLayerFilterDxf(OD_T("AcDbLayerFilter"), {
    LayerFilterRows::custom(8, &readLayer, &writeLayers),
});
}  // namespace

ODDB_DEFINE_FILING(OdDbLayerFilter, OdDbFilter, kLayerFilterDxf)
