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
using Impl = OdDbArcAlignedTextImpl;
const OdUInt32 kBold = OdTrueTypeFontDescriptor::kBold;
const OdUInt32 kItalic = OdTrueTypeFontDescriptor::kItalic;

OdUInt32 descriptor(const Impl& d) { return d.m_fontStyle.ttfDescriptor().flags(); }
void setDescriptorBits(Impl& d, OdUInt32 mask, OdUInt32 bits)
{
  OdTrueTypeFontDescriptor& font = d.m_fontStyle.ttfDescriptor();
  font.setFlags((font.flags() & ~mask) | (bits & mask));
}
void setCharset(Impl& d, int charset) { setDescriptorBits(d, 0xFF00u, OdUInt32(charset & 0xFF) << 8); }
void setPitchAndFamily(Impl& d, int pitch) { setDescriptorBits(d, 0xFFu, OdUInt32(pitch & 0xFF)); }
void setFlagBit(Impl& d, OdUInt32 bit, bool on) { setDescriptorBits(d, bit, on ? bit : 0u); }

// A size filed as text: the general form with seven significant digits.
template <class Io>
void number(Io& io, double& value)
{
  OdString text;
  io.text(text);
  value = odStringToDouble(text);
}
void number(DwgWriter& io, double value) { io.text(odFormatDouble(value, 'g', 7, 0)); }

// A 0/1 flag filed as a 16-bit value; any non-zero value reads as set.
template <class Io, class Get, class Set>
void flag16(Io& io, Impl& d, Get, Set set)
{
  OdInt16 v = 0;
  io.int16(v);
  set(d, v != 0);
}
template <class Get, class Set>
void flag16(DwgWriter& io, const Impl& d, Get get, Set)
{
  io.int16(OdInt16(get(d) ? 1 : 0));
}

bool bold(const Impl& d) { return (descriptor(d) & kBold) != 0; }
bool italic(const Impl& d) { return (descriptor(d) & kItalic) != 0; }
bool underlined(const Impl& d) { return d.m_fontStyle.isUnderlined(); }
bool shx(const Impl& d) { return d.m_fontStyle.isShxFont(); }

// Reading starts the cache over and needs a drawing to find the style by its name.
template <class Io, class Self>
void fileDwg(Io& io, Self& d)
{
  io.onRead(d, [](auto& read) { read.m_cache.clear(); });
  double size = io.written([&d] { return d.m_fontStyle.textSize(); }, 0.0);
  double factor = io.written([&d] { return d.m_fontStyle.xScale(); }, 1.0);
  number(io, size);
  number(io, factor);
  io.onRead(d, [&](auto& read) {
    read.m_fontStyle.setTextSize(size);
    read.m_fontStyle.setXScale(factor);
  });
  number(io, d.m_charSpacing);
  OdString style = io.written([&d] { return const_cast<Impl&>(d).textStyleName(); });
  io.text(style);
  io.onRead(d, [&](auto& read) {
    if (!read.database() && !io.database()) io.fail(eNoDatabase, __LINE__);
    else read.setTextStyleByName(style, io.database());
  });
  if (io.status() != eOk) return;
  OdString fontName = io.written([&d] { return OdString(d.fontName()); });
  OdString bigFont = io.written([&d] { return OdString(d.m_fontStyle.bigFontFileName()); });
  io.text(fontName);
  io.text(bigFont);
  io.onRead(d, [&](auto& read) {
    read.setFontName(fontName);
    read.m_fontStyle.setBigFontFileName(bigFont);
  });
  io.text(d.m_textString);
  number(io, d.m_offsetFromArc);
  number(io, d.m_rightOffset);
  number(io, d.m_leftOffset);
  io.point3d(d.m_center);
  io.real(d.m_radius);
  io.real(d.m_startAngle);
  io.real(d.m_endAngle);
  io.vector3d(d.m_normal);
  OdInt32 index = io.written([&d] { return OdInt32(d.m_textColor.colorIndex()); });
  io.int32(index);
  io.onRead(d, [&](auto& read) {
    if (index > 257) io.fail(eInvalidInput, __LINE__);
    else read.m_textColor.setColorIndex(OdInt16(index));
  });
  if (io.status() != eOk) return;
  OdInt16 charset = io.written([&d] { return OdInt16((descriptor(d) >> 8) & 0xFF); });
  OdInt16 pitch = io.written([&d] { return OdInt16(descriptor(d) & 0xFF); });
  io.int16(charset);
  io.int16(pitch);
  io.onRead(d, [&](auto& read) {
    setCharset(read, charset);
    setPitchAndFamily(read, pitch);
  });
  flag16(io, d, shx, [](Impl& i, bool on) { i.m_fontStyle.setShxFont(on); });
  flag16(io, d, bold, [](Impl& i, bool on) { setFlagBit(i, kBold, on); });
  flag16(io, d, italic, [](Impl& i, bool on) { setFlagBit(i, kItalic, on); });
  flag16(io, d, underlined, [](Impl& i, bool on) { i.m_fontStyle.setUnderlined(on); });
  io.int16(d.m_alignment);
  io.int16(d.m_reversedCharOrder);
  io.int16(d.m_extraFlag);
  io.int16(d.m_textPosition);
  io.int16(d.m_textDirection);
  io.softPointer(d.m_arcId);
}

// ---- DXF -------------------------------------------------------------------------------------

template <OdUInt32 kBit>
DxfRow descriptorFlag(int code)
{
  return DxfRows<Impl>::prop<int>(
      code, [](const Impl& d) { return (descriptor(d) & kBit) != 0 ? 1 : 0; },
      [](Impl& d, int v) { setFlagBit(d, kBit, v != 0); });
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kArcTextDxf(
    OD_T("AcDbArcAlignedText"),
    {
        R::field(1, &Impl::m_textString),
        R::prop<OdString>(2, [](const Impl& d) { return d.fontName(); }, [](Impl& d, OdString v) { d.setFontName(v); }),
        R::prop<OdString>(3, [](const Impl& d) { return d.m_fontStyle.bigFontFileName(); },
                          [](Impl& d, OdString v) { d.m_fontStyle.setBigFontFileName(v); }),
        R::custom(
            7,
            [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) {
              OdString name;
              filer->readString(name);
              d.setTextStyleByName(name, filer->database());
            },
            [](OdDbDxfFiler* filer, const Impl& d, const OdDbObject*) {
              filer->writeString(7, const_cast<Impl&>(d).textStyleName());
            }),
        R::field(10, &Impl::m_center),
        R::field(40, &Impl::m_radius),
        R::prop<double>(41, [](const Impl& d) { return d.m_fontStyle.xScale(); },
                        [](Impl& d, double v) { d.m_fontStyle.setXScale(v); }),
        R::prop<double>(42, [](const Impl& d) { return d.m_fontStyle.textSize(); },
                        [](Impl& d, double v) { d.m_fontStyle.setTextSize(v); }),
        R::field(43, &Impl::m_charSpacing),
        R::field(44, &Impl::m_offsetFromArc),
        R::field(45, &Impl::m_rightOffset),
        R::field(46, &Impl::m_leftOffset),
        R::field(50, &Impl::m_startAngle),
        R::field(51, &Impl::m_endAngle),
        R::field(70, &Impl::m_reversedCharOrder),
        R::field(71, &Impl::m_textDirection),
        R::field(72, &Impl::m_alignment),
        R::field(73, &Impl::m_textPosition),
        descriptorFlag<kBold>(74),
        descriptorFlag<kItalic>(75),
        R::prop<int>(76, [](const Impl& d) { return underlined(d) ? 1 : 0; },
                     [](Impl& d, int v) { d.m_fontStyle.setUnderlined(v != 0); }),
        R::prop<int>(77, [](const Impl& d) { return int((descriptor(d) >> 8) & 0xFF); }, &setCharset),
        R::prop<int>(78, [](const Impl& d) { return int(descriptor(d) & 0xFF); }, &setPitchAndFamily),
        R::prop<int>(79, [](const Impl& d) { return shx(d) ? 1 : 0; },
                     [](Impl& d, int v) { d.m_fontStyle.setShxFont(v != 0); }),
        // An index above 257 raises OdError eInvalidInput, which the reader returns.
        R::prop<int>(90, [](const Impl& d) { return int(d.m_textColor.colorIndex()); },
                     [](Impl& d, int v) {
                       if (v > 257) throw OdError(eInvalidInput);
                       d.m_textColor.setColorIndex(OdInt16(v));
                     }),
        R::custom(
            210,
            [](OdDbDxfFiler* filer, Impl& d, OdDbObject* text) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), text->objectId());
            },
            [](OdDbDxfFiler* filer, const Impl& d, const OdDbObject*) { filer->writeVector3d(210, d.m_normal, 16); }),
        R::prop<int>(280, [](const Impl& d) { return int(d.m_extraFlag); },
                     [](Impl& d, int v) { d.m_extraFlag = OdInt16(v & 0xFF); }),
        R::field(330, &Impl::m_arcId).opt(),
    },
    [](OdDbDxfFiler* filer, Impl& d, OdDbObject*, int code) { d.readUnknownDxfGroup(filer, code, 0); });
}  // namespace

// DXF reading turns a bad value's error into the result.
ODDB_DEFINE_FILING_FORMS(OdDbArcAlignedText, OdDbEntity, kArcTextDxf, DEF, DEF, OWN, DEF, NONE, NONE)

OdResult OdDbArcAlignedText::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  try {
    return kArcTextDxf.read(filer, *implOf(this), this);
  } catch (const OdError& error) {
    return error.code();
  }
}
