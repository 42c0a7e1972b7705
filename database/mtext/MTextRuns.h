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

struct MTextRuns
{
  MTextBlockList<TextProps> runs;
  // One record per paragraph, in order; a paragraph-end run moves on to the next one.
  MTextBlockList<MTextParagraph> paragraphs;
  // A zero character inside the contents was met (read only with kMTextRunSegments).
  bool zeroMet = false;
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

// Points the text run (and the stack parts) of a run at its own text again, after a copy.
void odMTextBindRun(TextProps& run);
