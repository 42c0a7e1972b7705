// TextProps: one format state of multiline-text contents and, once closed, one fragment of
// them: its text style, output text, colour, the measures of its run, its underline and
// overline segments and its stacked fraction. Also the helpers of line spacing that the
// layout reads from the measured fragments of a line.
#pragma once
#include <memory>
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdString.h"

class OdGeMatrix3d;
class OdRxObject;

// A run of the contents: a pointer into them (borrowed) and a length in 16-bit units.
struct MTextRun
{
  const OdChar* text = nullptr;
  OdInt32 length = 0;
};

// The parts of a stacked fraction and their measures.
struct MTextStack
{
  MTextRun upper;
  MTextRun lower;
  OdChar kind = '^';  // '/', '#' or '^'
  double upperWidth = 0.0;
  double lowerWidth = 0.0;
  double upperAdvance = 0.0;
  double lowerAdvance = 0.0;
  double combinedWidth = 0.0;
  double stackHeight = 0.0;
  double lowerHeight = 0.0;
  double upperHeight = 0.0;
  double upperLeft = 0.0;
  double lowerLeft = 0.0;
  double upperRight = 0.0;
};

// The underline and overline of a fragment: the segments of an output fragment and the ranges
// measured on a source fragment.
struct MTextDecoration
{
  OdGePoint3d underlineStart, underlineEnd;
  OdGePoint3d overlineStart, overlineEnd;
  double underlineFrom = 0.0;
  double underlineTo = 0.0;
  double overlineFrom = 0.0;
  double overlineTo = 0.0;
  // The corners of the grey mark behind a field value (an item marked kFieldText).
  OdGePoint3d fieldMark[4];
};

// A part held apart and shared by copies until one of them changes it: the text style, which
// most fragments of a text have in common, and the parts that few fragments have (a stacked
// fraction, an underline or overline). A fragment without it carries a pointer only, and reads
// the part's defaults.
template <class T>
class MTextSharedPart
{
public:
  const T& get() const { return m_part ? *m_part : defaults(); }
  // Both hold the same part (or neither holds one).
  bool isSameAs(const MTextSharedPart& other) const { return m_part == other.m_part; }
  const T* operator->() const { return &get(); }
  // The part given, held for this fragment alone until a copy shares it.
  void set(const T& value) { m_part = std::make_shared<T>(value); }
  // The part, made or copied for this fragment alone first.
  T& edit()
  {
    if (!m_part) m_part = std::make_shared<T>();
    else if (m_part.use_count() > 1) m_part = std::make_shared<T>(*m_part);
    return *m_part;
  }

private:
  static const T& defaults()
  {
    static const T kDefaults;
    return kDefaults;
  }
  std::shared_ptr<T> m_part;
};

// The measures of a fragment's run and of its output text.
struct MTextMeasures
{
  double inkAdvance = 0.0;
  double height = 0.0;
  double width = 0.0;
  double lineHeight = 0.0;
  double trailingBlankWidth = 0.0;
  OdGePoint3d minimum, maximum;
  double secondMinimumX = 0.0;  // vertical text: left of the raw-text measure
  double advance = 0.0;
  double obliqueLeft = 0.0;
  double obliqueRight = 0.0;
};

struct TextProps
{
  // Fragment flags set by the builder.
  // kEndOfSegment: the fragment ends at a zero character inside the contents.
  enum FragmentFlags : OdUInt8
  {
    kLineBreak = 1,
    kTab = 2,
    kParagraphEnd = 4,
    kColumnBreak = 8,
    kFieldText = 16,
    kCellBreak = 32,
    kEndOfSegment = 64
  };
  // Builder flags. kBoundary: the fragment starts after a format code or a group edge, or
  // ends at a tab; kPerCharacter: cut after its one character; kColorOnly: ended at a colour
  // code.
  enum BuilderFlags : OdUInt8
  {
    kStacked = 1,
    kNonBreaking = 2,
    kTextPending = 4,
    kBoundary = 8,
    kPerCharacter = 16,
    kColorOnly = 32
  };

  MTextSharedPart<OdGiTextStyle> style;  // shared with the fragments of the same format
  OdGePoint3d position;
  OdString text;  // the output text
  OdUInt32 color = 0;
  OdUInt8 skipA = 0;  // either set: the output text is not measured
  OdUInt8 skipB = 0;
  OdUInt8 hasUnderline = 0;
  OdUInt8 hasOverline = 0;
  OdUInt8 measured = 0;
  OdUInt8 fragmentFlags = 0;
  OdUInt8 builderFlags = 0;
  OdInt32 verticalAlignment = 0;
  OdInt32 colorGiven = 0;
  // The measures of the output text (measureOwnText).
  double ownWidth = 0.0;
  double ownHeight = 0.0;
  double ownAdvance = 0.0;
  // Written when the fragment is measured (or given a tab's width): a fragment without text
  // carries none and reads zeros.
  MTextSharedPart<MTextMeasures> measures;
  MTextSharedPart<MTextStack> stack;
  MTextSharedPart<MTextDecoration> decoration;
  MTextRun textRun;  // the characters measured
  // The part of the contents (codes included) the fragment came from, in 16-bit units; -1
  // when the sources were not recorded.
  OdInt32 sourceStart = -1;
  OdInt32 sourceLength = 0;

  bool isStacked() const { return (builderFlags & kStacked) != 0; }

  // Measures the text run (raw: control codes are not decoded); a stacked fragment lays out
  // its fraction. database is the drawing whose fonts the style loads, or null. Returns 0.
  int measure(OdRxObject* database, bool raw = true);
  // The oblique reach and the underline and overline ranges after a measure.
  void adjustForObliquing();
  void layoutStack(OdRxObject* database);
  // The segment on this (output) fragment from a measured source that is underlined
  // (overlined); the output's own flag is cleared so the line is drawn once.
  void makeUnderline(const TextProps& source);
  void makeOverline(const TextProps& source);
  // Own width, height and advance of the output text, once.
  void measureOwnText(OdRxObject* database);
  void transformBy(const OdGeMatrix3d& matrix);
  void markLineBreak() { fragmentFlags |= kLineBreak; }

  // Shape fonts: the minimum x; other fonts the minimum x plus the oblique reach to the left.
  double inkLeft() const;
  // 0 for vertical text; else the advance beyond the maximum x, when positive.
  double trailingAdvance() const;
  bool hasContent() const;
  // With the flag the line height; stacked: the stack height; else the larger of the line
  // height and the text size (packHeight) or the text size (nominalHeight).
  double packHeight(bool useLineHeight) const;
  double nominalHeight(bool useLineHeight) const;
};

// One placed item of laid-out multiline text as the text keeps it in its fragment cache: what
// drawing, explode and the fragment records read. The style and the lines are shared with the
// fragment the item was made from.
struct MTextItem
{
  MTextSharedPart<OdGiTextStyle> style;
  OdGePoint3d position;
  OdString text;
  MTextSharedPart<MTextDecoration> decoration;
  OdUInt32 color = 0;
  OdUInt8 colorGiven = 0;  // a colour code set the colour
  OdUInt8 hasUnderline = 0;
  OdUInt8 hasOverline = 0;
  OdUInt8 fragmentFlags = 0;  // TextProps::FragmentFlags

  MTextItem() = default;
  explicit MTextItem(const TextProps& fragment);
  void transformBy(const OdGeMatrix3d& matrix);
};

// The values of one line that the spacing reads, filled while fragments join the line.
struct MTextLineMetrics
{
  double top = 0.0;          // T: the largest text size or extents top
  double topSize = 0.0;      // B: the text size of the fragment that raised the top last
  double stackHeight = 0.0;  // K: the tallest stacked fraction
  double largestSize = 0.0;  // H
  double largestSize2 = 0.0; // H2: the copy kept before the line is spaced
};

// Blanks in the style that fill width w: about w over the width of one blank, halves
// rounded down; empty when a blank has no width or w is below half a blank.
OdString odMTextBlankFill(OdGiTextStyle& style, double width, OdRxObject* database);
// The height fragments of the line align to: spacing style 1 the largest of K, H2 and T,
// else H.
double odMTextLineAlignHeight(const MTextLineMetrics& line, int spacingStyle);
// This line's share of the distance to the next line at spacing factor f (style 1).
double odMTextLineSpacingTail(const MTextLineMetrics& line, double factor);
