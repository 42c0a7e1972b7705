// OdGiTextStyle: the text style as drawing code uses it: fonts, size, width factor, slant,
// tracking and mirroring. A plain value; it holds one reference to each of its two fonts, which it
// gets through the font services registered under "OdDbFontServices".
#pragma once
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdFont;
class OdFontServices;

// The TrueType font description: flags (bits 0-7 pitch and family, 8-15 character set, 24 italic,
// 25 bold), the font file name and the typeface name.
class OdTrueTypeFontDescriptor
{
public:
  enum { kBold = 0x2000000, kItalic = 0x1000000 };
  OdUInt32 flags() const { return m_flags; }
  void setFlags(OdUInt32 flags) { m_flags = flags; }
  const OdString& fileName() const { return m_fileName; }
  void setFileName(const OdString& fileName) { m_fileName = fileName; }
  const OdString& typeface() const { return m_typeface; }
  void setTypeface(const OdString& typeface) { m_typeface = typeface; }
  bool isBold() const { return (m_flags & kBold) != 0; }
  bool isItalic() const { return (m_flags & kItalic) != 0; }
  int characterSet() const { return int((m_flags >> 8) & 0xff); }
  int pitchAndFamily() const { return int(m_flags & 0xff); }
  void clearFileName() { m_fileName.empty(); }
  void clearTypeface() { m_typeface.empty(); }

private:
  OdUInt32 m_flags = 0;
  OdString m_fileName;
  OdString m_typeface;
};
typedef OdTrueTypeFontDescriptor OdTrueTypeFontSpec;

class OdGiTextStyle
{
public:
  enum Flags : OdUInt16 {
    kShape = 0x0001,            // the style names a file of shapes, not a text font
    kUpsideDown = 0x0002,
    kVertical = 0x0004,
    kUnderlined = 0x0008,
    kOverlined = 0x0010,
    kShxFont = 0x0020,          // the fonts are SHX fonts
    kFontsLoaded = 0x0040,      // font references and resolved paths are current
    kBackward = 0x0080,
    kShapeFontLoaded = 0x0100   // the shape file of a shape style is loaded
  };

  // Text size 0.2, width factor 1, no slant, tracking 1, no flags; the font services' default font
  // (none when no font services are registered).
  OdGiTextStyle();
  ~OdGiTextStyle();
  // Copies every field; the copy holds its own references to the same fonts.
  OdGiTextStyle(const OdGiTextStyle& other);
  OdGiTextStyle& operator=(const OdGiTextStyle& other);

  // Each argument goes through its setter; finally the fonts count as not loaded.
  void set(const OdString& fontFileName, const OdString& bigFontFileName, double textSize, double xScale,
           double obliquingAngle, double trackingPercent, bool isBackward, bool isUpsideDown, bool isVertical,
           bool isOverlined, bool isUnderlined);

  void setTextSize(double size) { m_textSize = size; }
  // Values not above 0 (and NaN) become 1.
  void setXScale(double xScale);
  // Radians, brought into [0, 2pi); angles strictly between 85 and 275 degrees become 0.
  void setObliquingAngle(double obliquingAngle);
  // Below 0.75 becomes 1, above 4 becomes 4.
  void setTrackingPercent(double trackingPercent);
  void setBackward(bool on) { setFlag(kBackward, on); }
  void setUpsideDown(bool on) { setFlag(kUpsideDown, on); }
  void setVertical(bool on) { setFlag(kVertical, on); }
  void setUnderlined(bool on) { setFlag(kUnderlined, on); }
  void setOverlined(bool on) { setFlag(kOverlined, on); }
  void setShapeFile(bool on) { setFlag(kShape, on); }
  void setFontsLoaded(bool on) { setFlag(kFontsLoaded, on); }
  void setShxFont(bool on) { setFlag(kShxFont, on); }
  void setShapeFontLoaded(bool on) { setFlag(kShapeFontLoaded, on); }
  // Empties the typeface and the descriptor flags; SHX font, not loaded.
  void setFileName(const OdString& fontFileName);
  // SHX font, not loaded.
  void setBigFontFileName(const OdString& bigFontFileName);
  // Empties both file names; not SHX, not loaded.
  void setTrueTypeFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  void trueTypeFont(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

  double textSize() const { return m_textSize; }
  double xScale() const { return m_xScale; }
  double obliquingAngle() const { return m_obliquingAngle; }
  double trackingPercent() const { return m_trackingPercent; }
  OdUInt16 flags() const { return m_flags; }
  bool isBackward() const { return (m_flags & kBackward) != 0; }
  bool isUpsideDown() const { return (m_flags & kUpsideDown) != 0; }
  bool isVertical() const { return (m_flags & kVertical) != 0; }
  bool isUnderlined() const { return (m_flags & kUnderlined) != 0; }
  bool isOverlined() const { return (m_flags & kOverlined) != 0; }
  bool isShape() const { return (m_flags & kShape) != 0; }
  bool isShxFont() const { return (m_flags & kShxFont) != 0; }
  bool isTtfFont() const { return !isShxFont(); }
  bool fontsLoaded() const { return (m_flags & kFontsLoaded) != 0; }
  bool isShapeFontLoaded() const { return (m_flags & kShapeFontLoaded) != 0; }

  const OdTrueTypeFontDescriptor& ttfDescriptor() const { return m_descriptor; }
  OdTrueTypeFontDescriptor& ttfDescriptor() { return m_descriptor; }
  const OdString& fileName() const { return m_descriptor.fileName(); }
  const OdString& typeface() const { return m_descriptor.typeface(); }
  const OdString& bigFontFileName() const { return m_bigFontFileName; }

  // The loaded fonts (borrowed), or null.
  OdFont* getFont() const { return m_font.get(); }
  OdFont* getBigFont() const { return m_bigFont.get(); }
  // Holds a reference to the font; the previous one is released.
  void setFont(OdFont* font);
  void setBigFont(OdFont* font);

  // Cached full paths of the loaded font files.
  const OdString& resolvedFontPath() const { return m_resolvedFontPath; }
  void setResolvedFontPath(const OdString& path) { m_resolvedFontPath = path; }
  const OdString& resolvedBigFontPath() const { return m_resolvedBigFontPath; }
  void setResolvedBigFontPath(const OdString& path) { m_resolvedBigFontPath = path; }
  // The cached path when the fonts are loaded; otherwise the font services' answer, cached.
  OdString fontFilePath(OdRxObject* database);
  OdString bigFontFilePath(OdRxObject* database);
  // Loads the fonts through the font services unless they are loaded; afterwards the SHX flag
  // tells whether the main font is a shape font. `database` is the drawing of the style or null.
  // OdError_NotThatKindOfClass when the registered service is no font services object.
  void loadFonts(OdRxObject* database);
  // The font services loadFonts loads through now (null: none are registered); their lookup
  // stamp tells how long fonts loaded through them may be kept.
  static OdSmartPtr<OdFontServices> fontServicesInForce();

  OdInt32 codePage() const { return m_codePage; }
  void setCodePage(OdInt32 codePage) { m_codePage = codePage; }
  const OdString& styleName() const { return m_styleName; }
  void setStyleName(const OdString& name) { m_styleName = name; }

private:
  void setFlag(OdUInt16 flag, bool on) { m_flags = on ? OdUInt16(m_flags | flag) : OdUInt16(m_flags & ~flag); }

  OdTrueTypeFontDescriptor m_descriptor;
  OdSmartPtr<OdFont> m_font;
  OdSmartPtr<OdFont> m_bigFont;
  OdString m_resolvedFontPath;
  OdString m_resolvedBigFontPath;
  OdString m_bigFontFileName;
  double m_textSize = 0.2;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_trackingPercent = 1.0;
  OdUInt16 m_flags = 0;
  OdInt32 m_codePage = 0;
  OdString m_styleName;
};
