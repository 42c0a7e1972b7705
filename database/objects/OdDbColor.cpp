// OdDbColor: run-time class, construction, the DWG and DXF filing and the round-trip
// extended data that carries the full colour through 2002 and older DWG files.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbColor.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{
const OdChar* const kAcad = OD_T("ACAD");
const OdChar* const kMarker = OD_T("DBColXD");
}  // namespace

class OdDbColorImpl : public OdDbObjectImpl
{
public:
  OdCmColor m_color;  // by layer, no names

  // DWG of 2002 and older keeps only the index: the rest rides in "ACAD" extended data.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // Takes that data back out and restores the colour and its names from it.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d);
};
ODDB_IMPL_OF(OdDbColor, OdDbColorImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbColor, OdDbColorImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbColor, OdDbColor_pseudoConstructor)

OdDbColor::OdDbColor(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbColor::~OdDbColor() = default;

OdCmColor OdDbColor::cmColor() const { return readImpl(this)->m_color; }
const OdCmColor& OdDbColor::colorRef() const { return readImpl(this)->m_color; }
void OdDbColor::setColor(const OdCmColor& color) { writeImpl(this)->m_color = color; }
OdUInt32 OdDbColor::entityColor() const { return readImpl(this)->m_color.color(); }

// ---- filing -------------------------------------------------------------------------------

// A full colour from 2004 files on, else the colour index alone.
template <class Io, class Self>
void OdDbColorImpl::fileDwg(Io& io, Self& d)
{
  io.color(d.m_color);
}

namespace
{
// The colour's groups 62, 420 and 430 come in this order, each optional: whichever comes
// first hands the whole run to the colour's reader.
void readColorGroups(OdDbDxfFiler* filer, OdDbColorImpl& d, OdDbObject* object)
{
  filer->pushBack();
  d.m_color.readDxf(filer, 0, object);
}
// Files older than 2004 carry no colour here: the marker alone.
void writeColorGroups(OdDbDxfFiler* filer, const OdDbColorImpl& d, const OdDbObject*)
{
  if (filer->fileVersion() > kDbRelease2000) d.m_color.writeDxf(filer, 0);
}

// A colour read from its groups starts by layer (method 0xC0); the groups that come set it.
void startColor(OdDbDxfFiler*, OdDbColorImpl& d, OdDbObject*) { d.m_color.setColorMethod(0xC0); }

using CR = DxfRows<OdDbColorImpl>;
const DxfTable<OdDbColorImpl> kColorDxf(OD_T("AcDbColor"),
                                        {
                                            CR::custom(62, &readColorGroups, &writeColorGroups),
                                            CR::custom(420, &readColorGroups, nullptr),
                                            CR::custom(430, &readColorGroups, nullptr),
                                        },
                                        nullptr, {&startColor, nullptr});
}  // namespace

ODDB_DEFINE_FILING(OdDbColor, OdDbObject, kColorDxf)

// ---- save and load ------------------------------------------------------------------------

namespace
{
// Unlinks the round-trip block (the marker, the index, the packed colour and the key) from
// the chain and gives its colour; false when the chain holds no whole block.
bool takeRoundTrip(const OdResBufPtr& chain, OdCmColor& color)
{
  // prev is the item before the marker.
  OdResBufPtr prev = chain;
  while (!prev->next().isNull()) {
    OdResBufPtr rb = prev->next();
    if (rb->restype() == 1000 && rb->getString() == OdString(kMarker)) break;
    prev = rb;
  }
  OdResBufPtr marker = prev->next();
  if (marker.isNull()) return false;
  OdResBufPtr index = marker->next();
  OdResBufPtr packed = index.isNull() ? OdResBufPtr() : index->next();
  OdResBufPtr key = packed.isNull() ? OdResBufPtr() : packed->next();
  // A damaged block is left as it stands rather than half taken.
  if (key.isNull() || index->restype() != 1070 || packed->restype() != 1071 || key->restype() != 1000) return false;
  prev->setNext(key->next().get());
  color.setColor(OdUInt32(packed->getInt32()));
  color.setNamesFromBookAndColorName(key->getString());
  return true;
}
}  // namespace

void OdDbColorImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  if (saveType != 0 || version > kDbRelease2000) {
    OdDbObjectImpl::prepareForSave(object, saveType, version);
    return;
  }
  // The whole state is recorded first, so that taking the save back restores the object.
  if (object && object->isWriteEnabled() && !m_id.isNull()) object->assertWriteEnabled();
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  OdResBufPtr data = xData(kAcad, false);
  if (data.isNull()) data = odResBufText(1001, kAcad);
  // A block kept from an earlier file (DXF files carry one too) gives way to the present colour.
  OdCmColor earlier;
  takeRoundTrip(data, earlier);
  OdResBufPtr last = data;
  while (!last->next().isNull()) last = last->next();
  OdResBufPtr packed = OdResBuf::newRb(1071);
  packed->setInt32(OdInt32(m_color.color()));
  last->setNext(odResBufChain({odResBufText(1000, kMarker),
                               odResBufInt16(1070, OdCmColorValue::lookUpACI(m_color.red(), m_color.green(), m_color.blue())),
                               packed, odResBufText(1000, m_color.bookAndColorName())})
                    .get());
  setXData(data.get(), false, 16384);
}

void OdDbColorImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  OdResBufPtr data = xData(kAcad, false);
  if (data.isNull()) return;
  OdCmColor color;
  if (!takeRoundTrip(data, color)) return;
  m_color = color;
  setXData(data.get(), false, 16384);
}
