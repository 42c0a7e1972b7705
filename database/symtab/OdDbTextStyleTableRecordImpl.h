// The implementation of a text style record: the graphics style values that text is drawn
// with, and the height last used. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdString.h"
#include "runtime/font/OdFontServices.h"

#include <cstdint>
#include <memory>

// The values of a text style as the graphics system draws them, with the normalising setters.
struct OdDbTextStyleGraphics
{
  enum Flags : OdUInt16
  {
    kShapeFile = 0x1,
    kUpsideDown = 0x2,
    kVertical = 0x4,
    kBackward = 0x8,
    kFontsLoaded = 0x10,
    kReloadNeeded = 0x20,
  };

  // Stores the name, clears the TrueType description and asks for the fonts again.
  void setFileName(const OdString& name);
  void setBigFontFileName(const OdString& name);
  // A value not above 0 becomes 1.0.
  void setXScale(double factor);
  // Into [0, 2pi); results strictly between 85 and 275 degrees become 0.
  void setObliquingAngle(double angle);
  bool flag(OdUInt16 bit) const { return (m_flags & bit) != 0; }
  void setFlag(OdUInt16 bit, bool on) { m_flags = OdUInt16(on ? (m_flags | bit) : (m_flags & ~bit)); }

  OdUInt32 m_trueTypeFlags = 0;  // pitch and family 0-7, character set 8-15, italic, bold
  OdString m_fileName;
  OdString m_typeface;
  OdString m_bigFontFileName;
  double m_textSize = 0.2;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_tracking = 1.0;
  OdUInt16 m_flags = 0;
  int m_codePage = 0;
  OdString m_styleName;
};

class OdDbTextStyleTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  static constexpr OdUInt32 kBold = 0x2000000;
  static constexpr OdUInt32 kItalic = 0x1000000;

  // The DXF 70 value: vertical 0x4 and shape file 0x1 live in the graphics style.
  OdUInt16 flags() const override;
  void setFlags(OdUInt16 value) override;
  bool isShapeFile() const { return m_style.flag(OdDbTextStyleGraphics::kShapeFile); }
  // Generation flags of files: 0x2 backward, 0x4 upside down.
  OdUInt8 generationFlags() const;
  void setGenerationFlags(OdUInt8 value);
  // Every change raises the change counter, so that texts laid out in the style see it.
  void setModified(bool modified) override;

  // Shape files have no name: no name rules, no empty-name finding.
  void validateName(const OdString& name) const override;
  void auditName(OdDbAuditInfo* info) override;
  // The name written to DXF: empty for a shape file.
  OdString nameForFiling() const override;

  // The dependency names of the font and big-font files ("txt" gives "txt.shx"; a TrueType
  // description gives the file the host finds for it, else the font file name).
  OdString fontDependencyName() const;
  OdString bigFontDependencyName() const;
  // The drawing's entries follow the current names: each holder moves to its name.
  void moveDependencies();
  // Each holder not registered yet registers its current name.
  void registerDependencies();

  // The TrueType description as the "ACAD" extended data chain, or null when there is none
  // to keep; and the description taken from such a chain.
  OdResBufPtr trueTypeXData() const;
  void takeTrueTypeXData(const OdResBuf* chain);

  OdDbTextStyleGraphics m_style;
  OdFileDependencyHolder m_fontDependency{OD_T("Acad:Text")};
  OdFileDependencyHolder m_bigFontDependency{OD_T("Acad:Text")};
  double m_lastHeight = 0.2;
  OdUInt32 m_changeCounter = 0;  // raised by each change

  // The graphics style last made of the record with its fonts loaded: it serves again while no
  // database has changed (odDbChangeStamp) and the same font services give the same lookup
  // stamp, for a style is made for every text drawn and loading its fonts is most of that.
  // Never copied with the record.
  struct KeptGiStyle
  {
    OdGiTextStyle style;
    std::uint64_t changeStamp = 0;
    OdUInt64 lookupStamp = 0;
    OdFontServicesPtr services;
  };
  struct KeptGiStyleHolder
  {
    KeptGiStyleHolder() = default;
    KeptGiStyleHolder(const KeptGiStyleHolder&) {}
    KeptGiStyleHolder& operator=(const KeptGiStyleHolder&)
    {
      kept.reset();
      return *this;
    }
    std::unique_ptr<KeptGiStyle> kept;
  };
  mutable KeptGiStyleHolder m_keptGiStyle;
};
ODDB_IMPL_OF(OdDbTextStyleTableRecord, OdDbTextStyleTableRecordImpl);

// The name of a font file for the drawing's file dependencies: ".shx" appended unless the
// name already ends in a dot and a three-letter extension; empty stays empty.
OdString odDbShxDependencyName(const OdString& fileName);
