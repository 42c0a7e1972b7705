// OdDbVisualStyle: run-time class, the embedded property sets, the DWG sequence of each
// release family, the DXF table, and what a save to an older release keeps for a later load.
// mc-own-unit: a class of this file holds a type local to it, which a grouped compile would
// warn about (it would take this file for a header).
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/objects/OdDbXrecordImpl.h"
#include <cstring>
#include <string>
#include <vector>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdError.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdGiDisplayStyleImpl.h"
#include "database/objects/OdGiEdgeStyleImpl.h"
#include "database/objects/OdGiFaceStyleImpl.h"
#include "database/objects/render/OdDbSavedByMark.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiVisualStyle.h"

namespace
{
const OdChar kRoundTrip[] = u"ACAD_XREC_ROUNDTRIP";
const OdChar kOpPrefix[] = u"RTVSPropertyOp";
const int kOpCount = 34;         // one per property, five without one, and a further code
const int kRoundTripOps = 33;    // those the round-trip record carries
const int kProperties = 28;      // the filed properties, in the order of 2010 files
const int kEdgeStyleApply = 28;  // the further value older files carry

// The three property sets, embedded: the composite answers with them.
class EmbeddedStyle : public OdGiVisualStyle
{
public:
  const OdGiFaceStyle& faceStyle() const override { return m_face; }
  OdGiFaceStyle& faceStyle() override { return m_face; }
  const OdGiEdgeStyle& edgeStyle() const override { return m_edge; }
  OdGiEdgeStyle& edgeStyle() override { return m_edge; }
  const OdGiDisplayStyle& displayStyle() const override { return m_display; }
  OdGiDisplayStyle& displayStyle() override { return m_display; }
  void setFaceStyle(const OdGiFaceStyle& style) override { m_face.set(style); }
  void setEdgeStyle(const OdGiEdgeStyle& style) override { m_edge.set(style); }
  void setDisplayStyle(const OdGiDisplayStyle& style) override { m_display.set(style); }

private:
  OdStaticRxObject<OdGiFaceStyleImpl> m_face;
  OdStaticRxObject<OdGiEdgeStyleImpl> m_edge;
  OdStaticRxObject<OdGiDisplayStyleImpl> m_display;
};

// How a property is filed.
enum Kind : OdUInt8 { kInt, kReal, kColor, kBool };
struct Property
{
  int code;          // DXF group (a colour's index group, with its offset)
  Kind kind;
  bool dxfInt32;     // an integer DXF files as 32 bits (else 16)
  int colorOffset;   // a colour's DXF group offset
};
const Property kPropertyTable[kProperties + 1] = {
    {71, kInt, false, 0},   {72, kInt, false, 0},  {73, kInt, false, 0},  {90, kInt, true, 0},
    {40, kReal, false, 0},  {41, kReal, false, 0}, {63, kColor, false, 1}, {74, kInt, false, 0},
    {91, kInt, true, 0},    {64, kColor, false, 2}, {65, kColor, false, 3}, {75, kInt, false, 0},
    {175, kInt, false, 0},  {42, kReal, false, 0}, {92, kInt, true, 0},   {66, kColor, false, 4},
    {43, kReal, false, 0},  {76, kInt, false, 0},  {77, kInt, false, 0},  {78, kInt, false, 0},
    {67, kColor, false, 5}, {79, kInt, false, 0},  {170, kInt, false, 0}, {171, kInt, false, 0},
    {290, kBool, false, 0}, {93, kInt, true, 0},   {44, kReal, false, 0}, {173, kInt, false, 0},
    {174, kInt, false, 0},  // edge style apply, before 2010 only
};

// The integer (or flag) property of the index; values go in with the modifier bits untouched.
OdInt32 intOf(const OdGiVisualStyle& s, int index)
{
  const OdGiFaceStyle& f = s.faceStyle();
  const OdGiEdgeStyle& e = s.edgeStyle();
  const OdGiDisplayStyle& d = s.displayStyle();
  switch (index) {
    case 0: return f.lightingModel();
    case 1: return f.lightingQuality();
    case 2: return f.faceColorMode();
    case 3: return OdInt32(f.faceModifiers());
    case 7: return e.edgeModel();
    case 8: return OdInt32(e.edgeStyles());
    case 11: return e.obscuredLinetype();
    case 12: return e.intersectionLinetype();
    case 14: return OdInt32(e.edgeModifiers());
    case 17: return e.edgeWidth();
    case 18: return e.edgeOverhang();
    case 19: return e.edgeJitter();
    case 21: return e.silhouetteWidth();
    case 22: return e.haloGap();
    case 23: return e.isolineCount();
    case 24: return e.hidePrecision() ? 1 : 0;
    case 25: return OdInt32(d.displaySettings());
    case 27: return d.shadowType();
    default: return e.edgeStyleApply();
  }
}

void setInt(OdGiVisualStyle& s, int index, OdInt32 v)
{
  OdGiFaceStyle& f = s.faceStyle();
  OdGiEdgeStyle& e = s.edgeStyle();
  OdGiDisplayStyle& d = s.displayStyle();
  switch (index) {
    case 0: f.setLightingModel(v); break;
    case 1: f.setLightingQuality(v); break;
    case 2: f.setFaceColorMode(v); break;
    case 3: f.setFaceModifiers(OdUInt32(v)); break;
    case 7: e.setEdgeModel(v); break;
    case 8: e.setEdgeStyles(OdUInt32(v)); break;
    case 11: e.setObscuredLinetype(v); break;
    case 12: e.setIntersectionLinetype(v); break;
    case 14: e.setEdgeModifiers(OdUInt32(v)); break;
    case 17: e.setEdgeWidth(v, false); break;
    case 18: e.setEdgeOverhang(v, false); break;
    case 19: e.setEdgeJitter(v, false); break;
    case 21: e.setSilhouetteWidth(OdInt16(v)); break;
    case 22: e.setHaloGap(v, false); break;
    case 23: e.setIsolineCount(OdInt16(v)); break;
    case 24: e.setHidePrecision(v != 0); break;
    case 25: d.setDisplaySettings(OdUInt32(v)); break;
    case 27: d.setShadowType(v); break;
    default: e.setEdgeStyleApply(v); break;
  }
}

double realOf(const OdGiVisualStyle& s, int index)
{
  switch (index) {
    case 4: return s.faceStyle().opacityLevel();
    case 5: return s.faceStyle().specularLevel();
    case 13: return s.edgeStyle().creaseAngle();
    case 16: return s.edgeStyle().edgeOpacityLevel();
    default: return s.displayStyle().brightness();
  }
}

void setReal(OdGiVisualStyle& s, int index, double v)
{
  switch (index) {
    case 4: s.faceStyle().setOpacityLevel(v, false); break;
    case 5: s.faceStyle().setSpecularLevel(v, false); break;
    case 13: s.edgeStyle().setCreaseAngle(v); break;
    case 16: s.edgeStyle().setEdgeOpacityLevel(v, false); break;
    default: s.displayStyle().setBrightness(v); break;
  }
}

OdCmColor colorOf(const OdGiVisualStyle& s, int index)
{
  const OdCmColorBase* base = nullptr;
  switch (index) {
    case 6: base = &s.faceStyle().faceColor2(); break;
    case 9: base = &s.edgeStyle().intersectionColor(); break;
    case 10: base = &s.edgeStyle().obscuredColor(); break;
    case 15: base = &s.edgeStyle().edgeColor(); break;
    default: base = &s.edgeStyle().silhouetteColor(); break;
  }
  // The embedded sets keep full colours, names included.
  if (const OdCmColor* full = dynamic_cast<const OdCmColor*>(base)) return *full;
  return OdCmColor(*base);
}

void setColor(OdGiVisualStyle& s, int index, const OdCmColor& c)
{
  switch (index) {
    case 6: s.faceStyle().setFaceColor2(c, false); break;
    case 9: s.edgeStyle().setIntersectionColor(c); break;
    case 10: s.edgeStyle().setObscuredColor(c); break;
    case 15: s.edgeStyle().setEdgeColor(c, false); break;
    default: s.edgeStyle().setSilhouetteColor(c); break;
  }
}

// The DWG kinds of the sequence before 2010.
enum OldKind : OdUInt8 { kOldInt32, kOldInt16, kOldInt8, kOldReal, kOldColor, kOldBool, kOldBrightness };
const struct
{
  int index;
  OldKind kind;
} kOldSequence[] = {
    {0, kOldInt32},  {1, kOldInt32},  {2, kOldInt32},  {4, kOldReal},   {5, kOldReal},   {6, kOldColor},
    {3, kOldInt32},  {7, kOldInt32},  {8, kOldInt32},  {9, kOldColor},  {10, kOldColor}, {11, kOldInt32},
    {13, kOldReal},  {14, kOldInt32}, {15, kOldColor}, {16, kOldReal},  {17, kOldInt16}, {18, kOldInt16},
    {19, kOldInt32}, {20, kOldColor}, {21, kOldInt16}, {22, kOldInt8},  {23, kOldInt16}, {24, kOldBool},
    {kEdgeStyleApply, kOldInt16},     {12, kOldInt16}, {25, kOldInt32}, {26, kOldBrightness}, {27, kOldInt32},
};
}  // namespace

class OdDbVisualStyleImpl : public OdDbObjectImpl
{
public:
  OdDbVisualStyleImpl()
  {
    for (int i = 0; i < kOpCount; ++i) m_ops[i] = 1;
    m_ops[kOpCount - 1] = 2;
  }

  OdStaticRxObject<EmbeddedStyle> m_style;
  OdString m_description;
  OdInt32 m_type = 10;
  bool m_internalUseOnly = false;
  double m_extraReal = 0.0;  // DXF 45
  bool m_scratchColor = false;  // a 2010 DXF had the colour index before the mono colour
  OdInt16 m_ops[kOpCount];   // an operation code per property; the last one filed on its own

  // A visual style reports no audit errors and is never repaired.
  void audit(OdDbAuditInfo*) override {}
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d);
};
ODDB_IMPL_OF(OdDbVisualStyle, OdDbVisualStyleImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbVisualStyle, OdDbVisualStyleImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbVisualStyle, OdDbVisualStyle_pseudoConstructor)

OdDbVisualStyle::OdDbVisualStyle(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbVisualStyle::~OdDbVisualStyle() = default;

void OdDbVisualStyle::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }
OdString OdDbVisualStyle::description() const { return readImpl(this)->m_description; }

void OdDbVisualStyle::setType(OdInt32 type)
{
  OdDbVisualStyleImpl* impl = writeImpl(this);
  if (type >= 0) impl->m_style.configureForType(OdUInt32(type));
  impl->m_type = type;
}

OdInt32 OdDbVisualStyle::type() const { return readImpl(this)->m_type; }
OdUInt32 OdDbVisualStyle::setAttributes(OdGiDrawableTraits* traits) const
{
  const OdDbVisualStyleImpl* impl = readImpl(this);
  if (OdGiVisualStyleTraitsImpl* styleTraits = dynamic_cast<OdGiVisualStyleTraitsImpl*>(traits)) {
    OdSmartPtr<EmbeddedStyle> copy = OdRxObjectImpl<EmbeddedStyle>::createObject();
    copy->set(impl->m_style);
    styleTraits->setOdGiVisualStyle(copy.get());
  }
  return 0;
}

const OdGiFaceStyle& OdDbVisualStyle::faceStyle() const { return readImpl(this)->m_style.faceStyle(); }
const OdGiEdgeStyle& OdDbVisualStyle::edgeStyle() const { return readImpl(this)->m_style.edgeStyle(); }
const OdGiDisplayStyle& OdDbVisualStyle::displayStyle() const { return readImpl(this)->m_style.displayStyle(); }
void OdDbVisualStyle::setFaceStyle(const OdGiFaceStyle& style) { writeImpl(this)->m_style.setFaceStyle(style); }
void OdDbVisualStyle::setEdgeStyle(const OdGiEdgeStyle& style) { writeImpl(this)->m_style.setEdgeStyle(style); }
void OdDbVisualStyle::setDisplayStyle(const OdGiDisplayStyle& style) { writeImpl(this)->m_style.setDisplayStyle(style); }
void OdDbVisualStyle::setInternalUseOnly(bool internalUseOnly) { writeImpl(this)->m_internalUseOnly = internalUseOnly; }
bool OdDbVisualStyle::isInternalUseOnly() const { return readImpl(this)->m_internalUseOnly; }

// ---- DWG ----------------------------------------------------------------------------------

namespace
{
// One property in the given kind; values read go in through the setters.
template <class Io, class Style>
void fileProperty(Io& io, Style& style, int index, OldKind kind)
{
  if constexpr (Io::kReading) {
    switch (kind) {
      case kOldReal: {
        double v = 0.0;
        io.real(v);
        setReal(style, index, v);
        break;
      }
      case kOldColor: {
        OdCmColor c;
        io.color(c);
        setColor(style, index, c);
        break;
      }
      case kOldBrightness: {
        OdInt32 v = 0;
        io.int32(v);
        setReal(style, index, double(v));
        break;
      }
      default: {
        OdInt32 v = 0;
        if (kind == kOldInt16) io.int16(v);
        else if (kind == kOldInt8) io.int8(v);
        else if (kind == kOldBool) io.boolean(v);
        else io.int32(v);
        setInt(style, index, v);
        break;
      }
    }
  } else {
    switch (kind) {
      case kOldReal: io.real(realOf(style, index)); break;
      case kOldColor: io.color(colorOf(style, index)); break;
      // Truncated toward zero.
      case kOldBrightness: io.int32(OdInt32(realOf(style, index))); break;
      case kOldInt16: io.int16(intOf(style, index)); break;
      case kOldInt8: io.int8(intOf(style, index)); break;
      case kOldBool: io.boolean(intOf(style, index)); break;
      default: io.int32(intOf(style, index)); break;
    }
  }
}
}  // namespace

template <class Io, class Self>
void OdDbVisualStyleImpl::fileDwg(Io& io, Self& d)
{
  io.text(d.m_description);
  io.int32(d.m_type);
  if (io.version() > kDbRelease2007) {
    io.int16(d.m_ops[kOpCount - 1]);
    io.boolean(d.m_internalUseOnly);
    for (int i = 0; i < kProperties; ++i) {
      const Kind kind = kPropertyTable[i].kind;
      fileProperty(io, d.m_style, i, kind == kReal ? kOldReal : kind == kColor ? kOldColor : kind == kBool ? kOldBool : kOldInt32);
      io.int16(d.m_ops[i]);
    }
    return;
  }
  for (const auto& step : kOldSequence) fileProperty(io, d.m_style, step.index, step.kind);
  io.onRead(d, [](auto& self) { self.m_extraReal = 0.0; });
  if (io.version() >= kDbRelease2007) io.real(d.m_extraReal);
  io.boolean(d.m_internalUseOnly);
}

// ---- DXF ----------------------------------------------------------------------------------

namespace
{
using VR = DxfRows<OdDbVisualStyleImpl>;

void writePropertyGroups(OdDbDxfFiler* filer, const OdDbVisualStyleImpl& d, int index)
{
  const Property& p = kPropertyTable[index];
  switch (p.kind) {
    case kInt:
      if (p.dxfInt32) filer->writeInt32(p.code, intOf(d.m_style, index));
      else filer->writeInt16(p.code, OdInt16(intOf(d.m_style, index)));
      break;
    case kReal: filer->writeDouble(p.code, realOf(d.m_style, index)); break;
    case kBool: filer->writeBool(p.code, intOf(d.m_style, index) != 0); break;
    case kColor: colorOf(d.m_style, index).writeDxf(filer, p.colorOffset); break;
  }
}

// The properties in file order: 2010 files follow each with its operation code (176); older
// files carry a colour index 5 of no meaning before the mono colour (2010 files only when the
// file read had one) and the edge style apply value after the hide precision.
void writeProperties(OdDbDxfFiler* filer, const OdDbVisualStyleImpl& d, const OdDbObject*)
{
  const bool withOps = filer->fileVersion() > kDbRelease2007;
  for (int i = 0; i < kProperties; ++i) {
    if (i == 6 && (!withOps || d.m_scratchColor)) {
      OdCmColor scratch;
      scratch.setColorIndex(5);
      scratch.writeDxf(filer, 0);
    }
    writePropertyGroups(filer, d, i);
    if (withOps) filer->writeInt16(176, d.m_ops[i]);
    if (!withOps && kPropertyTable[i].code == 290) writePropertyGroups(filer, d, kEdgeStyleApply);
  }
}

// A property's groups; in 2010 files the group after it is its operation code (any other group
// in that place is passed over).
template <int I>
void readProperty(OdDbDxfFiler* filer, OdDbVisualStyleImpl& d, OdDbObject* object)
{
  const Property& p = kPropertyTable[I];
  switch (p.kind) {
    case kInt: setInt(d.m_style, I, p.dxfInt32 ? filer->readInt32() : filer->readInt16()); break;
    case kReal: setReal(d.m_style, I, filer->readDouble()); break;
    case kBool: setInt(d.m_style, I, filer->readBool() ? 1 : 0); break;
    case kColor: {
      filer->pushBack();
      OdCmColor c;
      c.readDxf(filer, p.colorOffset, object);
      setColor(d.m_style, I, c);
      break;
    }
  }
  if (I < kProperties && filer->fileVersion() > kDbRelease2007 && !filer->atEndOfObjectData() && filer->nextCode() == 176)
    d.m_ops[I] = filer->readInt16();
}

// A colour index before the mono colour: its value is dropped, that it was there kept.
void readScratchColor(OdDbDxfFiler* filer, OdDbVisualStyleImpl& d, OdDbObject* object)
{
  if (filer->fileVersion() > kDbRelease2007) d.m_scratchColor = true;
  filer->pushBack();
  OdCmColor scratch;
  scratch.readDxf(filer, 0, object);
}

// The internal-use flag: before the properties in 2010 files, after them (with the further
// real) in older ones.
void writeInternalFirst(OdDbDxfFiler* filer, const OdDbVisualStyleImpl& d, const OdDbObject*)
{
  if (filer->fileVersion() <= kDbRelease2007) return;
  filer->writeInt16(177, d.m_ops[kOpCount - 1]);
  filer->writeBool(291, d.m_internalUseOnly);
}
void writeInternalLast(OdDbDxfFiler* filer, const OdDbVisualStyleImpl& d, const OdDbObject*)
{
  if (filer->fileVersion() > kDbRelease2007) return;
  filer->writeBool(291, d.m_internalUseOnly);
  filer->writeDouble(45, d.m_extraReal);
}
void readLastOp(OdDbDxfFiler* filer, OdDbVisualStyleImpl& d, OdDbObject*)
{
  d.m_ops[kOpCount - 1] = filer->readInt16();
}
void readInternal(OdDbDxfFiler* filer, OdDbVisualStyleImpl& d, OdDbObject*)
{
  d.m_internalUseOnly = filer->readBool();
}

#define KIT_VS_PROPERTY_ROW(I) VR::custom(kPropertyTable[I].code, &readProperty<I>, nullptr)
// Custom rows: the properties are written as one step (their operation codes and the value of
// no meaning go between them) and each is read by its code with the operation code after it;
// the internal-use flag stands in another place by release.
const DxfTable<OdDbVisualStyleImpl> kVisualStyleDxf(OD_T("AcDbVisualStyle"), {
    VR::field(2, &OdDbVisualStyleImpl::m_description),
    VR::field(70, &OdDbVisualStyleImpl::m_type),
    VR::custom(177, &readLastOp, &writeInternalFirst),
    VR::custom(291, &readInternal, nullptr),
    VR::custom(62, &readScratchColor, &writeProperties),
    KIT_VS_PROPERTY_ROW(0), KIT_VS_PROPERTY_ROW(1), KIT_VS_PROPERTY_ROW(2), KIT_VS_PROPERTY_ROW(3),
    KIT_VS_PROPERTY_ROW(4), KIT_VS_PROPERTY_ROW(5), KIT_VS_PROPERTY_ROW(6), KIT_VS_PROPERTY_ROW(7),
    KIT_VS_PROPERTY_ROW(8), KIT_VS_PROPERTY_ROW(9), KIT_VS_PROPERTY_ROW(10), KIT_VS_PROPERTY_ROW(11),
    KIT_VS_PROPERTY_ROW(12), KIT_VS_PROPERTY_ROW(13), KIT_VS_PROPERTY_ROW(14), KIT_VS_PROPERTY_ROW(15),
    KIT_VS_PROPERTY_ROW(16), KIT_VS_PROPERTY_ROW(17), KIT_VS_PROPERTY_ROW(18), KIT_VS_PROPERTY_ROW(19),
    KIT_VS_PROPERTY_ROW(20), KIT_VS_PROPERTY_ROW(21), KIT_VS_PROPERTY_ROW(22), KIT_VS_PROPERTY_ROW(23),
    KIT_VS_PROPERTY_ROW(24), KIT_VS_PROPERTY_ROW(25), KIT_VS_PROPERTY_ROW(26), KIT_VS_PROPERTY_ROW(27),
    KIT_VS_PROPERTY_ROW(28),
    VR::custom(45, nullptr, &writeInternalLast),
    VR::field(45, &OdDbVisualStyleImpl::m_extraReal).readOnly(),
});
#undef KIT_VS_PROPERTY_ROW
}  // namespace

ODDB_DEFINE_FILING(OdDbVisualStyle, OdDbObject, kVisualStyleDxf)

// ---- save and load ------------------------------------------------------------------------

namespace
{
// The property of a round-trip key ("RTVSPropertyOp" and its number) given as a packed text
// item's value, or -1 for another text or a number out of range.
int roundTripOpIndex(const OdUInt8* value, bool pre2007)
{
  OdUInt16 length;
  std::memcpy(&length, value, 2);
  const OdUInt8* text = value + (pre2007 ? 3 : 2);
  const int width = pre2007 ? 1 : 2;
  // The key is ASCII: a byte of the old layout, a unit below 128 of the new one.
  auto at = [&](int i) {
    OdUInt16 unit = text[width * i];
    if (width == 2) std::memcpy(&unit, text + 2 * i, 2);
    return unit;
  };
  int i = 0;
  for (; kOpPrefix[i]; ++i)
    if (i >= length || at(i) != kOpPrefix[i]) return -1;
  if (i >= length) return -1;
  int index = 0;
  for (; i < length; ++i) {
    const OdUInt16 c = at(i);
    if (c < u'0' || c > u'9') return -1;
    index = index * 10 + (c - u'0');
    if (index >= kRoundTripOps) return -1;
  }
  return index;
}
}  // namespace

void OdDbVisualStyleImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  // Releases before 2007 mark the object as one of a later release; a mark kept from a 2007 or
  // later file is replaced, so the style carries one.
  if (version <= kDbRelease2004) {
    odDbRemoveSavedByMark(object);
    odDbAppendSavedByMark(object);
  }
  // The styles of R14 to 2007 files hold no operation codes: a record of them does, one per
  // style, as the original program's files of those releases hold. An R14 save of a drawing
  // read from R14 to 2007 writes the record its file held as read (the R14 files' records hold
  // runs of later properties before the codes).
  const int original = database() ? database()->originalFileVersion() : 0;
  const bool recordAsRead = version < kDbRelease2000Early && original >= kDbRelease14 && original <= kDbRelease2007;
  if (version >= kDbRelease14 && version <= kDbRelease2007 && !recordAsRead && OdDbAccess::saveRoundTrip(database())) {
    // The keys are made once: every save of a style of these releases writes all of them.
    static const std::vector<OdString> keys = [] {
      std::vector<OdString> made;
      made.reserve(kRoundTripOps);
      for (int i = 0; i < kRoundTripOps; ++i) made.push_back(OdString(kOpPrefix) + OdString(std::to_string(i).c_str()));
      return made;
    }();
    // The pairs are packed straight into the record: every save makes them again.
    OdDbXrecordPtr record = object->getOrCreateXrecord(OdString(kRoundTrip), 1);
    record->assertWriteEnabled();
    OdDbXrecordImpl* data = record->xrecImpl();
    data->m_data.clear();
    for (int i = 0; i < kRoundTripOps; ++i) {
      odXrecordPackText(data->m_data, 102, keys[size_t(i)], data->m_bPre2007Layout);
      odXrecordPackInt16(data->m_data, 70, m_ops[i]);
    }
  }
  // A 2010 save of an older drawing: the record the file held carried, after the operation
  // codes that 2010 holds in the style itself, the runs of the later properties, which a 2010
  // file keeps in the style's round-trip record.
  if (version > kDbRelease2007 && OdDbAccess::saveRoundTrip(database()))
    odDbKeepLaterReleaseRuns(object, version, OdString(kOpPrefix));
  odDbProxyOrEraseForOldRelease(object, saveType, version);
}

void OdDbVisualStyleImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  // The mark of an older release goes; the files of 2007 and later carry it on their styles
  // too, and there it stays, so their own-release saves keep it.
  if (version <= kDbRelease2004) odDbRemoveSavedByMark(object);
  OdDbDictionaryPtr extension =
      OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (extension.isNull()) return;
  OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->openAt(OdString(kRoundTrip), OdDbObject::kForWrite).get());
  if (record.isNull()) return;
  // The items are read in place, without result buffers: every drawing of 2000 to 2007 holds
  // such a record per style, and making a buffer of each item was a tenth of a small drawing's
  // load.
  const OdDbXrecordImpl* data = record->xrecImpl();
  OdUInt32 offset = 0;
  int code = 0;
  const OdUInt8* value = nullptr;
  while (data->itemAt(offset, code, value) && code == 102) {
    const int index = roundTripOpIndex(value, data->m_bPre2007Layout);
    if (index < 0 || !data->itemAt(offset, code, value) || code != 70) break;
    OdInt16 op;
    std::memcpy(&op, value, 2);
    m_ops[index] = op;
  }
  // A record of another layout (the runs of a later release) is not read here, but it is
  // the file's data all the same: it goes back into a save to the file's release.
  odDbKeepReadRecord(object, OdString(kRoundTrip), record.get());
  extension->remove(OdString(kRoundTrip));
  record->erase(true);
  record.release();
  extension.release();
  object->releaseExtensionDictionary();
}

// ---- the built-in styles ---------------------------------------------------------------------------

namespace
{
const struct
{
  OdInt32 type;
  const char16_t* name;
  bool internalUseOnly;
} kBuiltInStyles[] = {{0, u"Flat", true},          {1, u"FlatWithEdges", true},  {2, u"Gouraud", true},
                      {3, u"GouraudWithEdges", true}, {4, u"2dWireframe", false},   {5, u"3dWireframe", false},
                      {6, u"3D Hidden", false},    {7, u"Basic", true},          {8, u"Realistic", false},
                      {9, u"Conceptual", false},   {11, u"Dim", true},           {12, u"Brighten", true},
                      {13, u"Thicken", true},      {14, u"Linepattern", true},   {15, u"Facepattern", true},
                      {16, u"ColorChange", true}};
}  // namespace

void odDbCreateDefaultVisualStyles(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  // Opened for read first: a drawing that holds every style is left unmodified.
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  if (named.isNull()) return;
  OdDbDictionaryPtr styles = named->getAt(OdString(u"ACAD_VISUALSTYLE")).openObject(OdDbObject::kForRead);
  if (styles.isNull()) {
    named->upgradeOpen();
    styles = OdDbDictionary::createObject();
    named->setAt(OdString(u"ACAD_VISUALSTYLE"), styles.get());
  }
  OdUInt32 present = 0;
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->getObject(OdDbObject::kForRead);
    const OdDbVisualStyle* style = dynamic_cast<const OdDbVisualStyle*>(entry.get());
    if (style && style->type() >= 0 && style->type() <= 16) present |= 1u << style->type();
  }
  for (const auto& builtIn : kBuiltInStyles) {
    // A style of another type under the built-in name keeps its entry.
    if ((present & (1u << builtIn.type)) || styles->has(OdString(builtIn.name))) continue;
    if (!styles->isWriteEnabled()) styles->upgradeOpen();
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setDescription(OdString(builtIn.name));
    style->setType(builtIn.type);
    style->setInternalUseOnly(builtIn.internalUseOnly);
    styles->setAt(OdString(builtIn.name), style.get());
  }
}
