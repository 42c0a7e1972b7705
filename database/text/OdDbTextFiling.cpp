// Text filing: DWG (the plain field list of R13 and R14 and of in-memory filers, the form with a
// data-flags byte of 2000 and later files), DXF ("AcDbText" twice) and R12 DXF by version.
#include <cmath>
#include <string>
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextImpl.h"
#include "database/text/OdDbTextR12Dwg.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdTextIterator.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"

namespace
{
const double kFilingTol = 1e-10;

bool filingIsZero(double value) { return value >= -kFilingTol && value <= kFilingTol; }
double readRotation(double value) { return value > 1e16 ? 0.0 : value; }

// Bits of the data-flags byte: set when the field is left out.
enum DataFlags : OdUInt8
{
  kNoElevation = 0x01,
  kNoAlignment = 0x02,
  kNoOblique = 0x04,
  kNoRotation = 0x08,
  kNoWidthFactor = 0x10,
  kNoGeneration = 0x20,
  kNoHorizontal = 0x40,
  kNoVertical = 0x80,
};

OdUInt8 dataFlagsOf(const OdDbTextImpl& d)
{
  OdUInt8 flags = 0;
  if (filingIsZero(d.m_elevation)) flags |= kNoElevation;
  if (filingIsZero(d.m_alignmentPoint.x) && filingIsZero(d.m_alignmentPoint.y)) flags |= kNoAlignment;
  if (filingIsZero(d.m_obliqueAngle)) flags |= kNoOblique;
  if (filingIsZero(d.m_rotation)) flags |= kNoRotation;
  if (filingIsZero(d.m_widthFactor - 1.0)) flags |= kNoWidthFactor;
  if ((d.m_generationFlags & 6) == 0) flags |= kNoGeneration;
  if (d.m_horizontalMode == 0) flags |= kNoHorizontal;
  if (d.m_verticalMode == 0) flags |= kNoVertical;
  return flags;
}

// The style a text writes: a null one of a text in a database becomes the first text style.
OdDbObjectId styleToWrite(const OdDbTextImpl& d) { return const_cast<OdDbTextImpl&>(d).textStyleId(); }

void setGeneration(OdDbTextImpl& d, int flags)
{
  d.m_generationFlags = OdUInt8((d.m_generationFlags & ~6) | (flags & 6));
}

// The bytes as characters of the code page, escapes left as they stand: a writer that
// converts the string to that code page gives these bytes again.
OdString charactersOf(const OdAnsiString& bytes, OdCodePageId codePage)
{
  std::u16string out;
  const char* p = bytes.c_str();
  const int n = bytes.getLength();
  for (int i = 0; i < n; ++i) {
    const OdUInt8 b = OdUInt8(p[i]);
    if (b < 0x80) {
      out.push_back(b);
      continue;
    }
    OdUInt16 code = b;
    if (OdCodePageMapper::isLeadByte(b, codePage) && i + 1 < n) code = OdUInt16((b << 8) | OdUInt8(p[++i]));
    OdChar character = 0;
    out.push_back(OdCodePageMapper::toUnicodeChar(code, codePage, character) == eOk ? character : OdChar(b));
  }
  return OdString(out.c_str(), int(out.size()));
}

// The string as a file older than 2007 holds it, in DWGCODEPAGE: with a big font in the
// text's style, characters above 126 that the big font's code page holds become its \M+
// escapes (the rest go to DWGCODEPAGE or become \U+ escapes); without a big font the whole
// string goes to DWGCODEPAGE. Other files and filers take the string as stored.
OdString fileString(const OdDbTextImpl& d, bool narrow)
{
  if (!narrow || !d.database()) return d.m_textString;
  const OdCodePageId codePage = OdCodePageId(d.database()->getDWGCODEPAGE());
  OdDbObjectPtr object = styleToWrite(d).openObject(OdDbObject::kForRead);
  const OdDbTextStyleTableRecord* style = dynamic_cast<const OdDbTextStyleTableRecord*>(object.get());
  const OdString bigFont = style ? style->bigFontFileName() : OdString();
  OdAnsiString bytes;
  if (bigFont.isEmpty()) {
    bytes = OdAnsiString(d.m_textString, codePage);
  } else {
    const OdCodePageId bigFontPage = OdCodePageMapper::bigFontCodePageId(bigFont.c_str());
    OdTextIterator walk(d.m_textString.c_str(), -1, true, codePage, nullptr, nullptr);
    walk.toCodePage(bytes, bigFontPage != 0 ? OdInt32(bigFontPage) : OdInt32(codePage));
  }
  return charactersOf(bytes, codePage);
}

template <class Io, class Self>
void fileTextString(Io& io, Self& d)
{
  io.converted(d.m_textString, [&](const OdString&) { return fileString(d, io.isFile() && io.version() < kDbRelease2007); },
               [](const OdString& read) { return read; }, [](auto& inner, auto& v) { inner.text(v); });
}

// The generation bits (2 backward, 4 upside down) as a 16-bit value; the other bits stay.
template <class Io, class Self>
void fileGeneration(Io& io, Self& d)
{
  OdInt16 generation = io.written([&] { return OdInt16(d.m_generationFlags & 6); });
  io.int16(generation);
  io.onRead(d, [&](auto& self) { setGeneration(self, generation); });
}

// The normal, then the thickness, each through the setters' rules on reading.
template <class Io, class Self>
void fileNormalAndThickness(Io& io, Self& d, const OdDbObject* text)
{
  io.planarExtrusion(d.m_normal);
  io.checkNormal(d.m_normal, text);
  io.planarThickness(d.m_thickness);
  io.onRead(d, [](auto& self) { self.setThickness(self.m_thickness); });
}

// A rotation of 1e16 or more in a file reads as 0.
template <class Self>
void checkRotation(Self& d)
{
  d.m_rotation = readRotation(d.m_rotation);
}

// The compact form of a 2000 and later file: a data-flags byte, then only the fields that are
// not at their defaults; raw doubles, and the alignment point relative to the position.
template <class Io, class Self>
void fileCompressed(Io& io, Self& d, const OdDbObject* text)
{
  OdUInt8 flags = io.written([&] { return OdUInt8(dataFlagsOf(d)); });
  io.uint8(flags);
  io.onRead(d, [](auto& self) {
    self.m_widthFactor = 1.0;
    self.m_elevation = 0.0;
  });
  if (!(flags & kNoElevation)) io.rawDouble(d.m_elevation);
  io.point2d(d.m_position);
  if (!(flags & kNoAlignment)) {
    io.defaultDouble(d.m_alignmentPoint.x, d.m_position.x);
    io.defaultDouble(d.m_alignmentPoint.y, d.m_position.y);
  }
  fileNormalAndThickness(io, d, text);
  if (!(flags & kNoOblique)) io.rawDouble(d.m_obliqueAngle);
  if (!(flags & kNoRotation)) {
    io.rawDouble(d.m_rotation);
    io.onRead(d, [](auto& self) { checkRotation(self); });
  }
  io.rawDouble(d.m_height);
  if (!(flags & kNoWidthFactor)) io.rawDouble(d.m_widthFactor);
  fileTextString(io, d);
  if (!(flags & kNoGeneration)) fileGeneration(io, d);
  if (!(flags & kNoHorizontal)) io.int16(d.m_horizontalMode);
  if (!(flags & kNoVertical)) io.int16(d.m_verticalMode);
}

// Every field in order: R13 and R14 files and every filer that is not a 2000 or later file.
template <class Io, class Self>
void filePlain(Io& io, Self& d, const OdDbObject* text)
{
  io.real(d.m_elevation);
  io.point2d(d.m_position);
  io.point2d(d.m_alignmentPoint);
  fileNormalAndThickness(io, d, text);
  io.real(d.m_obliqueAngle);
  io.real(d.m_rotation);
  io.onRead(d, [](auto& self) { checkRotation(self); });
  io.real(d.m_height);
  io.real(d.m_widthFactor);
  fileTextString(io, d);
  fileGeneration(io, d);
  io.int16(d.m_horizontalMode);
  io.int16(d.m_verticalMode);
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbTextImpl> fileDwg(Io& io, Self& d, const OdDbObject* text)
{
  if (io.version() > kDbRelease14 && io.isFile() && odDbIsDwgBitStream(io.filer())) fileCompressed(io, d, text);
  else filePlain(io, d, text);
  OdDbObjectId style = io.written([&] { return styleToWrite(d); });
  io.hardPointer(style);
  io.onRead(d, [&](auto& self) { self.setTextStyleId(style); });
}

// ---- DXF -------------------------------------------------------------------------------------

OdDbObjectId firstStyleOf(const OdDbTextImpl& d)
{
  return d.database() ? d.database()->getFirstTextStyleId() : OdDbObjectId();
}

void readStyleName(OdDbDxfFiler* filer, OdDbTextImpl& d, OdDbObject* text)
{
  const OdDbObjectId id = odDbReadTextStyleNameFor(filer, d, text, d.m_textStyleId);
  if (!id.isNull()) d.setTextStyleId(id);
}

void writeStyleName(OdDbDxfFiler* filer, const OdDbTextImpl& d)
{
  filer->writeString(7, odDbTextStyleName(styleToWrite(d)));
}

// An R12 point: x and y up to version 11, else with the elevation as its z.
void writeR12Point(OdDbDxfFiler* filer, const OdDbTextImpl& d, int code, const OdGePoint2d& p)
{
  if (filer->fileVersion() <= kDbRelease9) filer->writePoint2d(code, p);
  else filer->writePoint3d(code, OdGePoint3d(p.x, p.y, d.m_elevation));
}

using TextRows = DxfRows<OdDbTextImpl>;
const DxfTable<OdDbTextImpl> kTextDxf(
    OD_T("AcDbText"),
    {
        TextRows::prop<double>(
            39, [](const OdDbTextImpl& d) { return d.m_thickness; },
            [](OdDbTextImpl& d, double v) { d.setThickness(v); })
            .opt(0.0)
            .r12(),
        TextRows::elevation(38, [](const OdDbTextImpl& d) { return d.m_elevation; }).opt(0.0).upTo(11),
        // R12: the points' z groups are the elevation (the last of them; 30 also stands against
        // the elevation group), read before the points' rows take their x and y.
        TextRows::zOf(30, &OdDbTextImpl::m_elevation).elevated(),
        TextRows::zOf(31, &OdDbTextImpl::m_elevation),
        TextRows::custom(
            10,
            [](OdDbDxfFiler* filer, OdDbTextImpl& d, OdDbObject*) {
              OdGePoint3d p;
              filer->readPoint3d(p);
              d.m_position.set(p.x, p.y);
              d.m_elevation = p.z;
            },
            [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
              filer->writePoint3d(10, OdGePoint3d(d.m_position.x, d.m_position.y, d.m_elevation));
            }),
        TextRows::custom(10, nullptr,
                         [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
                           writeR12Point(filer, d, 10, d.m_position);
                         })
            .r12Only(),
        TextRows::field(10, &OdDbTextImpl::m_position).r12Only().readOnly(),
        TextRows::field(40, &OdDbTextImpl::m_height).r12(),
        TextRows::custom(
            1, [](OdDbDxfFiler* filer, OdDbTextImpl& d, OdDbObject*) { filer->readString(d.m_textString); },
            [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
              // A DXF file of the pre-release form 26 holds its texts as UTF-8 already.
              const bool narrow = filer->filerKind() == OdDbFiler::kFileFiler && filer->fileVersion() <= kDbRelease2004;
              filer->writeString(1, fileString(d, narrow));
            }),
        TextRows::custom(
            1, [](OdDbDxfFiler* filer, OdDbTextImpl& d, OdDbObject*) { filer->readString(d.m_textString); },
            [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
              filer->writeString(1, d.m_textString);
            })
            .r12Only(),
        TextRows::prop<double>(
            50, [](const OdDbTextImpl& d) { return d.m_rotation; },
            [](OdDbTextImpl& d, double v) { d.m_rotation = readRotation(v); })
            .opt(0.0)
            .r12(),
        TextRows::field(41, &OdDbTextImpl::m_widthFactor).opt(1.0).r12(),
        TextRows::field(51, &OdDbTextImpl::m_obliqueAngle).opt(0.0).r12(),
        TextRows::custom(7, readStyleName,
                         [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
                           odDbWriteTextStyleName(filer, styleToWrite(d), d.database());
                         }),
        // R12 leaves out the drawing's first style.
        TextRows::custom(7, readStyleName,
                         [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
                           if (styleToWrite(d) != firstStyleOf(d)) writeStyleName(filer, d);
                         })
            .r12Only(),
        TextRows::prop<int>(
            71, [](const OdDbTextImpl& d) { return int(d.m_generationFlags & 6); },
            [](OdDbTextImpl& d, int v) { setGeneration(d, v); })
            .opt(0)
            .r12(),
        TextRows::field(72, &OdDbTextImpl::m_horizontalMode).opt(0).r12(),
        TextRows::custom(
            11,
            [](OdDbDxfFiler* filer, OdDbTextImpl& d, OdDbObject*) {
              OdGePoint3d p;
              filer->readPoint3d(p);
              d.m_alignmentPoint.set(p.x, p.y);
              // The result-buffer filer takes the elevation from group 10 alone.
              if (filer->filerKind() != OdDbFiler::kBagFiler) d.m_elevation = p.z;
            },
            [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
              if (d.m_horizontalMode == 0 && d.m_verticalMode == 0 && filer->filerKind() != OdDbFiler::kBagFiler)
                return;
              filer->writePoint3d(11, OdGePoint3d(d.m_alignmentPoint.x, d.m_alignmentPoint.y, d.m_elevation));
            }),
        // R12: the alignment point when the text is aligned horizontally, else (after version
        // 13) when it is aligned vertically.
        TextRows::custom(11, nullptr,
                         [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
                           if (d.m_horizontalMode != 0)
                             writeR12Point(filer, d, 11, d.m_alignmentPoint);
                           else if (d.m_verticalMode != 0 && filer->fileVersion() > kDbRelease10)
                             filer->writePoint3d(
                                 11, OdGePoint3d(d.m_alignmentPoint.x, d.m_alignmentPoint.y, d.m_elevation));
                         })
            .r12Only(),
        TextRows::field(11, &OdDbTextImpl::m_alignmentPoint).r12Only().readOnly(),
        TextRows::normal(210, &OdDbTextImpl::m_normal).r12().since(12),
        // The vertical mode also comes with the first marker from some writers.
        TextRows::field(73, &OdDbTextImpl::m_verticalMode).readOnly().r12(),
        // R12 after version 13: the vertical mode of a class that writes the text's tail.
        TextRows::custom(73, nullptr,
                         [](OdDbDxfFiler* filer, const OdDbTextImpl& d, const OdDbObject*) {
                           if (d.writesTextTail() && (filer->includesDefaults() || d.m_verticalMode != 0))
                             filer->writeInt16(73, d.m_verticalMode);
                         })
            .r12Only()
            .since(14),
    },
    [](OdDbDxfFiler* filer, OdDbTextImpl&, OdDbObject* text, int code) {
      odDbEntityDxfGroup(filer, text, code);
    });

// The second marker of the class and the vertical mode after it.
const DxfTable<OdDbTextImpl> kTextDxfTail(OD_T("AcDbText"),
                                          {TextRows::field(73, &OdDbTextImpl::m_verticalMode).opt(0)},
                                          [](OdDbDxfFiler* filer, OdDbTextImpl&, OdDbObject* text, int code) {
                                            odDbEntityDxfGroup(filer, text, code);
                                          });

// A height not above 0 read from a file takes the drawing's TEXTSIZE.
void defaultHeight(OdDbDxfFiler* filer, OdDbTextImpl& d)
{
  if (d.m_height > 0.0 || filer->filerKind() != OdDbFiler::kFileFiler) return;
  OdDbDatabase* db = d.database() ? d.database() : filer->database();
  if (db) d.m_height = db->getTEXTSIZE();
}
}  // namespace

OdDbR12DwgTextFields odDbR12DwgTextFieldsOf(const OdDbText& text)
{
  OdDbR12DwgTextFields f;
  f.position = text.position();
  f.alignment = text.alignmentPoint();
  f.height = text.height();
  f.rotation = text.rotation();
  f.widthFactor = text.widthFactor();
  f.oblique = text.oblique();
  f.thickness = text.thickness();
  f.style = text.textStyle();
  f.horizontal = int(text.horizontalMode());
  f.vertical = int(text.verticalMode());
  f.normal = text.normal();
  return f;
}

void odDbR12DwgSetTextFields(OdDbText& text, const OdDbR12DwgTextFields& f, OdDbDatabase* database)
{
  text.setNormal(f.normal);
  text.setPosition(f.position);
  text.setAlignmentPoint(f.alignment);
  text.setHeight(f.height);
  text.setRotation(f.rotation);
  if (f.widthFactor > 0) text.setWidthFactor(f.widthFactor);
  text.setOblique(f.oblique);
  if (f.horizontal <= 5) text.setHorizontalMode(OdDb::TextHorzMode(f.horizontal));
  if (f.vertical <= 3) text.setVerticalMode(OdDb::TextVertMode(f.vertical));
  text.setThickness(f.thickness);
  text.setTextStyle(f.style.isNull() ? OdDbAccess::textStyleId(database) : f.style);
}

namespace
{
// R12 DWG: the text's record, its optional fields from bit 0x01 on.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbTextImpl> fileR12Dwg(Io& io, Self& d, OdDbText* text)
{
  odDbFileR12DwgText(io, d, text, 0x01, [](Io&) {});
}
}  // namespace

ODDB_DEFINE_R12_DWG_OBJECT(OdDbText)

// By hand: the DXF reading (the default height before the tail's table), the DXF writing (the
// tail only where a text needs it) and R12 reading (its elevation and height defaults).
ODDB_DEFINE_FILING_FORMS(OdDbText, OdDbEntity, kTextDxf, DEF, DEF, OWN, OWN, OWN, DEF)

OdResult OdDbText::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(kTextDxf.subclassName())) return eOk;
  OdDbTextImpl* impl = implOf(this);
  const OdResult rows = kTextDxf.readRows(filer, *impl, this);
  if (rows != eOk) return rows;
  defaultHeight(filer, *impl);
  return kTextDxfTail.read(filer, *impl, this);
}

void OdDbText::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbTextImpl* impl = readImpl(this);
  OdDbEntity::writeDxfFields(filer);
  kTextDxf.write(filer, *impl, this);
  if (impl->writesTextTail()) kTextDxfTail.write(filer, *impl, this);
}

// The common entity groups come among the text's own: each goes to the entity's group reader.
OdResult OdDbText::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbTextImpl* impl = implOf(this);
  impl->m_elevation = 0.0;
  const OdResult result = kTextDxf.readR12(filer, *impl, this);
  if (!(impl->m_height > 0.0)) {
    OdDbDatabase* db = impl->database() ? impl->database() : filer->database();
    if (db) impl->m_height = db->getTEXTSIZE();
  }
  return result;
}
