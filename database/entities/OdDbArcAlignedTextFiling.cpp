// Arc-aligned text filing: DWG (the sizes as numbers in text, the style by name) and DXF.
#include "database/entities/OdDbArcAlignedText.h"
#include "database/entities/OdDbArcAlignedTextImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "runtime/OdError.h"
#include "runtime/OdNumberText.h"

namespace
{
// DWG reading and writing share one template, fileDwg, so the order of its calls is the file
// layout for both directions and must not be changed on one side alone. Values that sit behind
// accessors pass through locals: they are filled from the entity when writing and stored back in
// onRead blocks when reading. DXF uses a table that binds group codes to members or accessor
// pairs. Both paths find the text style by name, and both pack the character set, pitch and style
// flags into one descriptor word.
const OdUInt32 kBold = OdTrueTypeFontDescriptor::kBold;
const OdUInt32 kItalic = OdTrueTypeFontDescriptor::kItalic;

// The word holds pitch and family in bits 0 to 7 and the character set in bits 8 to 15, with the
// bold and italic flags in the same word.
OdUInt32 descriptor(const OdDbArcAlignedTextImpl& d) { return d.m_fontStyle.ttfDescriptor().flags(); }
void setDescriptorBits(OdDbArcAlignedTextImpl& d, OdUInt32 mask, OdUInt32 bits)
{
  OdTrueTypeFontDescriptor& font = d.m_fontStyle.ttfDescriptor();
  // Only the bits under the mask are replaced: flags 0x0022 with mask 0xFF00 and bits 0x8000
  // become 0x8022. The fields can therefore be set one by one without disturbing each other.
  font.setFlags((font.flags() & ~mask) | (bits & mask));
}
void setCharset(OdDbArcAlignedTextImpl& d, int charset)
{
  // Cut to one byte before the shift, so that a larger value cannot spill into the flags above:
  // 0x186 is stored as 0x86.
  setDescriptorBits(d, 0xFF00u, OdUInt32(charset & 0xFF) << 8);
}
void setPitchAndFamily(OdDbArcAlignedTextImpl& d, int pitch)
{
  setDescriptorBits(d, 0xFFu, OdUInt32(pitch & 0xFF));
}
void setFlagBit(OdDbArcAlignedTextImpl& d, OdUInt32 bit, bool on)
{
  // The bit itself serves as the mask, so clearing one flag leaves the others alone.
  setDescriptorBits(d, bit, on ? bit : 0u);
}

// A size filed as text: the general form with seven significant digits.
template <class Io>
void arcTextNumber(Io& io, double& value)
{
  // The form used for reading; for a DwgWriter the plain overload below is the better match.
  OdString text;
  io.text(text);
  value = odStringToDouble(text);
}
// Digits beyond the seventh are lost on the way through a file: 1.23456789 comes back as 1.234568.
// The radius and the angles are filed as reals instead.
void arcTextNumber(DwgWriter& io, double value) { io.text(odFormatDouble(value, 'g', 7, 0)); }

// A 0/1 flag filed as a 16-bit value; any non-zero value reads as set.
template <class Io, class Get, class Set>
void flag16(Io& io, OdDbArcAlignedTextImpl& d, Get, Set set)
{
  // The getter is unused when reading and the setter when writing; both overloads take the two so
  // that fileDwg can make the same call either way.
  OdInt16 v = 0;
  io.int16(v);
  set(d, v != 0);
}
template <class Get, class Set>
void flag16(DwgWriter& io, const OdDbArcAlignedTextImpl& d, Get get, Set)
{
  io.int16(OdInt16(get(d) ? 1 : 0));
}

// These four readers are passed to flag16 by name; the DXF rows use some of them too.
bool bold(const OdDbArcAlignedTextImpl& d) { return (descriptor(d) & kBold) != 0; }
bool italic(const OdDbArcAlignedTextImpl& d) { return (descriptor(d) & kItalic) != 0; }
bool underlined(const OdDbArcAlignedTextImpl& d) { return d.m_fontStyle.isUnderlined(); }
bool shx(const OdDbArcAlignedTextImpl& d) { return d.m_fontStyle.isShxFont(); }

// Reading starts the cache over and needs a drawing to find the style by its name.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbArcAlignedTextImpl> fileDwg(Io& io, Self& d)
{
  io.onRead(d, [](auto& read) { read.m_cache.clear(); });
  // The defaults apply only when reading, until the filed numbers replace them.
  double size = io.written([&d] { return d.m_fontStyle.textSize(); }, 0.0);
  double factor = io.written([&d] { return d.m_fontStyle.xScale(); }, 1.0);
  arcTextNumber(io, size);
  arcTextNumber(io, factor);
  io.onRead(d, [&](auto& read) {
    read.m_fontStyle.setTextSize(size);
    read.m_fontStyle.setXScale(factor);
  });
  arcTextNumber(io, d.m_charSpacing);
  // The cast is needed because looking up the name may store the first text style in the entity,
  // even while it is being written.
  OdString style = io.written([&d] { return const_cast<OdDbArcAlignedTextImpl&>(d).textStyleName(); });
  io.text(style);
  io.onRead(d, [&](auto& read) {
    // A style name means nothing without a database, so reading fails if neither the entity nor
    // the filer has one. A name that is not found is no failure: the style id stays as it was.
    if (!read.database() && !io.database()) io.fail(eNoDatabase, __LINE__);
    else read.setTextStyleByName(style, io.database());
  });
  // Nothing more is filed after a failure, here or at the second check below.
  if (io.status() != eOk) return;
  OdString fontName = io.written([&d] { return OdString(d.fontName()); });
  OdString bigFont = io.written([&d] { return OdString(d.m_fontStyle.bigFontFileName()); });
  io.text(fontName);
  io.text(bigFont);
  io.onRead(d, [&](auto& read) {
    // The names from the file are stored as they are, whatever fonts the style found above has.
    read.setFontName(fontName);
    read.m_fontStyle.setBigFontFileName(bigFont);
  });
  io.text(d.m_textString);
  arcTextNumber(io, d.m_offsetFromArc);
  arcTextNumber(io, d.m_rightOffset);
  arcTextNumber(io, d.m_leftOffset);
  io.point3d(d.m_center);
  io.real(d.m_radius);
  io.real(d.m_startAngle);
  io.real(d.m_endAngle);
  io.vector3d(d.m_normal);
  // Only the colour's index is filed.
  OdInt32 index = io.written([&d] { return OdInt32(d.m_textColor.colorIndex()); });
  io.int32(index);
  io.onRead(d, [&](auto& read) {
    // Tested while the value still has 32 bits: narrowed to 16 bits first, 70000 would turn into
    // 4464 and be refused for the wrong number, and 65537 would pass as 1.
    if (index > 257) io.fail(eInvalidInput, __LINE__);
    else read.m_textColor.setColorIndex(OdInt16(index));
  });
  if (io.status() != eOk) return;
  // Both values are masked to a byte, so they are written as 0 to 255 and never negative.
  OdInt16 charset = io.written([&d] { return OdInt16((descriptor(d) >> 8) & 0xFF); });
  OdInt16 pitch = io.written([&d] { return OdInt16(descriptor(d) & 0xFF); });
  io.int16(charset);
  io.int16(pitch);
  io.onRead(d, [&](auto& read) {
    setCharset(read, charset);
    setPitchAndFamily(read, pitch);
  });
  // From here on each flag takes a 16-bit value of its own. Bold and italic go back into the
  // descriptor word, while SHX and underline are set on the font style.
  flag16(io, d, shx, [](OdDbArcAlignedTextImpl& i, bool on) { i.m_fontStyle.setShxFont(on); });
  flag16(io, d, bold, [](OdDbArcAlignedTextImpl& i, bool on) { setFlagBit(i, kBold, on); });
  flag16(io, d, italic, [](OdDbArcAlignedTextImpl& i, bool on) { setFlagBit(i, kItalic, on); });
  flag16(io, d, underlined, [](OdDbArcAlignedTextImpl& i, bool on) { i.m_fontStyle.setUnderlined(on); });
  // These five are filed raw, so values other than the usual ones survive a round trip.
  io.int16(d.m_alignment);
  io.int16(d.m_reversedCharOrder);
  io.int16(d.m_extraFlag);
  io.int16(d.m_textPosition);
  io.int16(d.m_textDirection);
  // A soft pointer does not own the arc. The geometry is filed above as well, so the text can be
  // drawn without opening the arc.
  io.softPointer(d.m_arcId);
}

// ---- DXF -------------------------------------------------------------------------------------

template <OdUInt32 kBit>
DxfRow descriptorFlag(int code)
{
  // The bit is a template argument, so the lambdas need no capture and one function serves both
  // the bold and the italic row. Any non-zero value reads as set.
  return DxfRows<OdDbArcAlignedTextImpl>::prop<int>(
      code, [](const OdDbArcAlignedTextImpl& d) { return (descriptor(d) & kBit) != 0 ? 1 : 0; },
      [](OdDbArcAlignedTextImpl& d, int v) { setFlagBit(d, kBit, v != 0); });
}

using ArcAlignedTextRows = DxfRows<OdDbArcAlignedTextImpl>;
// Rows made with field store the value directly, and rows made with prop go through an accessor
// pair. The custom rows need the filer itself, for its database or its audit information. Group
// 330 is marked optional.
const DxfTable<OdDbArcAlignedTextImpl> kArcTextDxf(
    OD_T("AcDbArcAlignedText"),
    {
        ArcAlignedTextRows::field(1, &OdDbArcAlignedTextImpl::m_textString),
        ArcAlignedTextRows::prop<OdString>(
            2, [](const OdDbArcAlignedTextImpl& d) { return d.fontName(); },
            [](OdDbArcAlignedTextImpl& d, OdString v) { d.setFontName(v); }),
        ArcAlignedTextRows::prop<OdString>(
            3, [](const OdDbArcAlignedTextImpl& d) { return d.m_fontStyle.bigFontFileName(); },
            [](OdDbArcAlignedTextImpl& d, OdString v) { d.m_fontStyle.setBigFontFileName(v); }),
        ArcAlignedTextRows::custom(
            7,
            [](OdDbDxfFiler* filer, OdDbArcAlignedTextImpl& d, OdDbObject*) {
              OdString name;
              filer->readString(name);
              // An unknown name leaves the style id unchanged. With no database on either side
              // this throws eNoDatabase, which readDxfFields returns as its result.
              d.setTextStyleByName(name, filer->database());
            },
            [](OdDbDxfFiler* filer, const OdDbArcAlignedTextImpl& d, const OdDbObject*) {
              // As in fileDwg, asking for the name may store the first text style, hence the cast.
              filer->writeString(7, const_cast<OdDbArcAlignedTextImpl&>(d).textStyleName());
            }),
        ArcAlignedTextRows::field(10, &OdDbArcAlignedTextImpl::m_center),
        ArcAlignedTextRows::field(40, &OdDbArcAlignedTextImpl::m_radius),
        ArcAlignedTextRows::prop<double>(
            41, [](const OdDbArcAlignedTextImpl& d) { return d.m_fontStyle.xScale(); },
            [](OdDbArcAlignedTextImpl& d, double v) { d.m_fontStyle.setXScale(v); }),
        ArcAlignedTextRows::prop<double>(
            42, [](const OdDbArcAlignedTextImpl& d) { return d.m_fontStyle.textSize(); },
            [](OdDbArcAlignedTextImpl& d, double v) { d.m_fontStyle.setTextSize(v); }),
        ArcAlignedTextRows::field(43, &OdDbArcAlignedTextImpl::m_charSpacing),
        ArcAlignedTextRows::field(44, &OdDbArcAlignedTextImpl::m_offsetFromArc),
        ArcAlignedTextRows::field(45, &OdDbArcAlignedTextImpl::m_rightOffset),
        ArcAlignedTextRows::field(46, &OdDbArcAlignedTextImpl::m_leftOffset),
        ArcAlignedTextRows::field(50, &OdDbArcAlignedTextImpl::m_startAngle),
        ArcAlignedTextRows::field(51, &OdDbArcAlignedTextImpl::m_endAngle),
        ArcAlignedTextRows::field(70, &OdDbArcAlignedTextImpl::m_reversedCharOrder),
        ArcAlignedTextRows::field(71, &OdDbArcAlignedTextImpl::m_textDirection),
        ArcAlignedTextRows::field(72, &OdDbArcAlignedTextImpl::m_alignment),
        ArcAlignedTextRows::field(73, &OdDbArcAlignedTextImpl::m_textPosition),
        descriptorFlag<kBold>(74),
        descriptorFlag<kItalic>(75),
        ArcAlignedTextRows::prop<int>(
            76, [](const OdDbArcAlignedTextImpl& d) { return underlined(d) ? 1 : 0; },
            [](OdDbArcAlignedTextImpl& d, int v) { d.m_fontStyle.setUnderlined(v != 0); }),
        ArcAlignedTextRows::prop<int>(
            77, [](const OdDbArcAlignedTextImpl& d) { return int((descriptor(d) >> 8) & 0xFF); },
            &setCharset),
        ArcAlignedTextRows::prop<int>(
            78, [](const OdDbArcAlignedTextImpl& d) { return int(descriptor(d) & 0xFF); },
            &setPitchAndFamily),
        ArcAlignedTextRows::prop<int>(
            79, [](const OdDbArcAlignedTextImpl& d) { return shx(d) ? 1 : 0; },
            [](OdDbArcAlignedTextImpl& d, int v) { d.m_fontStyle.setShxFont(v != 0); }),
        // An index above 257 raises OdError eInvalidInput, which the reader returns.
        ArcAlignedTextRows::prop<int>(
            90, [](const OdDbArcAlignedTextImpl& d) { return int(d.m_textColor.colorIndex()); },
            [](OdDbArcAlignedTextImpl& d, int v) {
              // The test comes before the cast to 16 bits, as in the DWG form, so that a large
              // index cannot wrap round into the accepted range.
              if (v > 257) throw OdError(eInvalidInput);
              d.m_textColor.setColorIndex(OdInt16(v));
            }),
        ArcAlignedTextRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbArcAlignedTextImpl& d, OdDbObject* text) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              // Unlike the DWG form, which stores the vector as read, this passes it through a
              // check that is given the audit information and the object's id.
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), text->objectId());
            },
            [](OdDbDxfFiler* filer, const OdDbArcAlignedTextImpl& d, const OdDbObject*) {
              filer->writeVector3d(210, d.m_normal, 16);
            }),
        ArcAlignedTextRows::prop<int>(
            280, [](const OdDbArcAlignedTextImpl& d) { return int(d.m_extraFlag); },
            [](OdDbArcAlignedTextImpl& d, int v) { d.m_extraFlag = OdInt16(v & 0xFF); }),
        ArcAlignedTextRows::field(330, &OdDbArcAlignedTextImpl::m_arcId).opt(),
    },
    [](OdDbDxfFiler* filer, OdDbArcAlignedTextImpl& d, OdDbObject*, int code) {
      // Group codes without a row are handed to the implementation instead of ending the read.
      d.readUnknownDxfGroup(filer, code, 0);
    });
}  // namespace

// DXF reading turns a bad value's error into the result.
ODDB_DEFINE_FILING_FORMS(OdDbArcAlignedText, OdDbEntity, kArcTextDxf, DEF, DEF, OWN, DEF, NONE, NONE)

OdResult OdDbArcAlignedText::readDxfFields(OdDbDxfFiler* filer)
{
  // The base class's groups come first in the file, and a failure there ends the reading before
  // any field of this class is touched.
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  try {
    // The rows write straight into the implementation, so fields read before an error keep their
    // new values.
    return kArcTextDxf.read(filer, *implOf(this), this);
  } catch (const OdError& error) {
    return error.code();
  }
}
