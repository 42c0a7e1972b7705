// The runs of multiline-text contents: the contents read code by code into fragments of one
// format each (TextProps), cut after the blanks that end a word, with the break, tab and
// stacked-fraction fragments between them, and the paragraph properties of each paragraph.
// What the layout of the multiline text starts from. Internal to database/.
#pragma once
#include <vector>
#include "database/mtext/OdMTextIterator.h"
#include "database/mtext/TextProps.h"
#include "runtime/OdArray.h"

class OdDbDatabase;

// A list that grows by blocks of a fixed count: adding an element never moves or copies those
// before it, so a long text's many runs are held once, with no room beyond the last block.
template <class T>
class MTextBlockList
{
public:
  static const unsigned kBlock = 256;

  template <class List, class Element>
  class Iterator
  {
  public:
    Iterator(List* list, unsigned index) : m_list(list), m_index(index) {}
    Element& operator*() const { return (*m_list)[m_index]; }
    Element* operator->() const { return &(*m_list)[m_index]; }
    Iterator& operator++()
    {
      ++m_index;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

  private:
    List* m_list;
    unsigned m_index;
  };
  using iterator = Iterator<MTextBlockList, T>;
  using const_iterator = Iterator<const MTextBlockList, const T>;

  unsigned size() const { return m_size; }
  bool isEmpty() const { return m_size == 0; }
  T& operator[](unsigned i) { return m_blocks[i / kBlock][i % kBlock]; }
  const T& operator[](unsigned i) const { return m_blocks[i / kBlock][i % kBlock]; }
  T& last() { return (*this)[m_size - 1]; }
  const T& last() const { return (*this)[m_size - 1]; }
  // value may be an element of the list: a block never grows beyond the room it was given.
  void append(const T& value)
  {
    if (m_blocks.empty() || m_blocks.back().size() == kBlock) {
      m_blocks.emplace_back();
      m_blocks.back().reserve(kBlock);
    }
    m_blocks.back().push_back(value);
    ++m_size;
  }
  void removeLast()
  {
    m_blocks.back().pop_back();
    if (m_blocks.back().empty()) m_blocks.pop_back();
    --m_size;
  }
  void clear()
  {
    m_blocks.clear();
    m_size = 0;
  }
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, m_size); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, m_size); }

private:
  std::vector<std::vector<T>> m_blocks;
  unsigned m_size = 0;
};

// A format state of the contents: what the runs read between two format codes have in common.
struct MTextFormat
{
  MTextSharedPart<OdGiTextStyle> style;
  OdUInt32 color = 0;
  OdInt32 colorGiven = 0;
  OdInt32 verticalAlignment = 0;
};

// One run of the contents: its text and flags, the index of its format among the formats of
// the contents, and what measuring gives it. A run without text holds its flags, its format
// index and its source range only.
struct MTextRunEntry
{
  OdString text;  // the output text; a stacked fraction's upper part, then its lower part
  // Written when the run is measured (or given a tab's width); a run without text reads zeros.
  MTextSharedPart<MTextMeasures> measures;
  MTextSharedPart<MTextStack> stack;
  MTextSharedPart<MTextDecoration> decoration;  // the under- and overline ranges measured
  OdInt32 sourceStart = -1;  // as TextProps::sourceStart
  OdInt32 sourceLength = 0;
  unsigned format = 0;       // in MTextRuns::formats
  OdUInt8 fragmentFlags = 0;  // TextProps::FragmentFlags
  OdUInt8 builderFlags = 0;   // TextProps::BuilderFlags

  bool isStacked() const { return (builderFlags & TextProps::kStacked) != 0; }
  // Stacked: a part of the fraction has characters; else the text is not empty.
  bool hasText() const
  {
    return isStacked() ? stack->upper.length > 0 || stack->lower.length > 0 : !text.isEmpty();
  }
};

struct MTextRuns
{
  // Each format once, in the order the runs first use them.
  MTextBlockList<MTextFormat> formats;
  MTextBlockList<MTextRunEntry> runs;
  // The paragraph properties, each once: a paragraph that changes none shares those of the
  // one before.
  MTextBlockList<MTextParagraph> paragraphProps;
  // One entry per paragraph, in order (an index into paragraphProps); a paragraph-end run moves
  // on to the next one.
  MTextBlockList<unsigned> paragraphs;
  // A zero character inside the contents was met (read only with kMTextRunSegments).
  bool zeroMet = false;

  const MTextFormat& formatOf(const MTextRunEntry& run) const { return formats[run.format]; }
  const OdGiTextStyle& styleOf(const MTextRunEntry& run) const { return formats[run.format].style.get(); }
  const MTextParagraph& paragraph(unsigned index) const { return paragraphProps[paragraphs[index]]; }
  // The run as a fragment of its own, in its format (not placed).
  TextProps fragment(const MTextRunEntry& run) const;
  // Measures the run in its format (TextProps::measure). A measure that changes the style
  // (a font loaded in it, a vertical text's lines taken off) gives the run a format of its own.
  void measure(MTextRunEntry& run, OdRxObject* database);
  // Stacked: the fraction's height; else the format's text size (TextProps::nominalHeight).
  double nominalHeight(const MTextRunEntry& run) const;
  // A cache item of the run, in its format, not placed.
  MTextItem item(const MTextRunEntry& run) const;
};

// Options of odMTextBuildRuns. kMTextRunSources: each run records its source range, and each
// paragraph-properties code gives a run without text that holds the code's range.
// kMTextRunPerCharacter: every character other than a blank is a run of its own, marked
// TextProps::kPerCharacter. kMTextRunSegments: the contents are read to their full length;
// a zero character inside them ends the run before it and gives a run without text marked
// TextProps::kEndOfSegment, and the reading goes on after it. kMTextRunBoundaries: runs are
// marked TextProps::kBoundary and TextProps::kColorOnly as odMTextBuildRuns says.
enum MTextRunOptions : OdUInt8
{
  kMTextRunSources = 1,
  kMTextRunPerCharacter = 2,
  kMTextRunSegments = 4,
  kMTextRunBoundaries = 8
};

// Reads the contents with the start style (its size also sets the default tab interval of 4
// sizes). plain: backslashes, braces and tabs are ordinary characters. Malformed codes end
// quietly (an unknown code keeps its backslash and letter as text, an unbalanced "}" is
// dropped); the run texts are the decoded characters. fields: each "%<" ... ">%" is one run
// of its own, marked TextProps::kFieldText, holding the characters between the markers.
// cells (the text of a feature control frame): each "%%v" (either case) ends a cell; it gives
// no character but one run without text marked TextProps::kCellBreak. With
// kMTextRunBoundaries, runs after a format code or a group edge, and runs ending at a tab, are
// marked TextProps::kBoundary (except after a colour code that repeats the colour of the run
// it ended, when that run ended at a colour code too), and a run ended by a colour code is
// marked TextProps::kColorOnly. options: the MTextRunOptions above.
void odMTextBuildRuns(OdDbDatabase* database, const OdString& contents, OdInt32 codePage,
                      const OdGiTextStyle& style, bool plain, MTextRuns& out, bool fields = false,
                      bool cells = false, OdUInt8 options = 0);

// The words of a non-breaking fragment of vertical text (measured and placed before), each a
// fragment of its own in the fragment's format (its text read again, plain or not), measured
// and appended to out one below the other from the fragment's position: the first at it, the
// others with their left edges on the fragment's, each lower by the vertical advance of the
// one before. Returns the x of the last one placed (the fragment's x when none is).
double layoutVerticalWords(const TextProps& fragment, OdDbDatabase* database, OdArray<TextProps>& out, bool plain);

// How far a measured fragment of vertical text hangs below the place the layout gives it: the
// top of its ink when its glyphs advance across rather than down (a face without vertical
// forms, as a TrueType face), so that its ink fills the step it takes down the column as the
// glyphs of a vertical shape font do; 0 for glyphs that run down.
double odMTextVerticalHang(const TextProps& fragment);

// Points the text run (and the stack parts) of a fragment at its own text again, after a copy.
void odMTextBindRun(TextProps& run);
