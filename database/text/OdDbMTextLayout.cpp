// The layout of multiline text: words, lines, paragraphs and columns, and the cache items.
#include "database/text/OdDbMTextLayout.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/mtext/MTextRuns.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/font/OdFont.h"

namespace
{
const double kTol = 1e-10;

using Run = MTextRunEntry;

bool hasText(const Run& run) { return run.hasText(); }
bool isTab(const Run& run) { return (run.fragmentFlags & TextProps::kTab) != 0; }
bool isParagraphEnd(const Run& run) { return (run.fragmentFlags & TextProps::kParagraphEnd) != 0; }
bool isLineEnd(const Run& run)
{
  return (run.fragmentFlags & TextProps::kLineBreak) != 0 && !isParagraphEnd(run);
}
bool isColumnEnd(const Run& run) { return (run.fragmentFlags & TextProps::kColumnBreak) != 0; }

// Whether a text run joins the item of the text run before it: field values and other text
// make items of their own.
bool joins(const Run& first, const Run& next)
{
  return hasText(next) && !next.isStacked() &&
         (first.fragmentFlags & TextProps::kFieldText) == (next.fragmentFlags & TextProps::kFieldText);
}

// How far a run moves the pen.
double runAdvance(const Run& run)
{
  if (run.isStacked()) return run.measures->inkAdvance;
  if (isTab(run)) return run.measures->advance;
  return run.measures->advance;
}

// How far its ink reaches, blanks at its end left out (the measure keeps the right of the
// glyphs before them).
double runInk(const Run& run)
{
  if (run.isStacked() || isTab(run)) return runAdvance(run);
  return std::max(0.0, run.measures->maximum.x + run.measures->obliqueRight);
}

// The words, lines and paragraphs hold ranges of the layout's shared index arrays: the runs
// of a word, the words of a line and the lines of a paragraph follow each other there, as each
// is made before the next one starts.
struct Word
{
  unsigned firstRun = 0;  // in Layout::m_wordRuns
  unsigned runCount = 0;
  double advance = 0.0;
  double ink = 0.0;
  bool lineEnd = false;
  bool columnEnd = false;
  bool tab = false;
};

struct Line
{
  unsigned firstWord = 0;  // in Layout::m_lineWords
  unsigned wordCount = 0;
  MTextLineMetrics metrics;
  double advance = 0.0;
  double ink = 0.0;
  double bottom = 0.0;
  double pitch = 0.0;
  bool first = false;        // the first line of its paragraph
  bool columnBreak = false;  // a column break follows the line
  int column = 0;
};

struct Paragraph
{
  unsigned props = 0;      // the index of its properties among those the runs give
  unsigned firstLine = 0;  // in Layout::m_lines
  unsigned lineCount = 0;
};

double nextTabStop(const MTextParagraph& props, double x)
{
  for (double stop : props.tabs)
    if (stop > x + 1e-5) return stop;
  if (props.defaultTab > 1e-5) return (std::floor(x / props.defaultTab + 1e-9) + 1.0) * props.defaultTab;
  return x + 1e-5;
}

class Layout
{
public:
  Layout(const MTextLayoutRequest& request, const MTextColumns* columns, OdMTextRendererData& data, MTextRuns& runs)
      : m_request(request), m_columns(columns), m_data(data), m_parsed(runs), m_runs(runs.runs)
  {
    m_width = data.m_definedWidth;
    if (columns && columns->type != 0 && columns->width > kTol) m_width = columns->width;
  }

  void buildParagraphs()
  {
    unsigned paragraph = 0;
    std::vector<Word> words;
    Word word;
    auto close = [&]() {
      if (word.runCount == 0) return;
      words.push_back(word);
      word = Word();
    };
    auto finishParagraph = [&]() {
      Paragraph p;
      p.props = paragraph;
      breakIntoLines(words, p);
      m_paragraphs.push_back(p);
      words.clear();
    };
    for (unsigned i = 0; i < m_runs.size(); ++i) {
      Run& run = m_runs[i];
      if (hasText(run)) {
        m_parsed.measure(run, m_request.database);
        if (run.isStacked()) {
          addRun(word, i);
          continue;
        }
        const bool nonBreaking = (run.builderFlags & TextProps::kNonBreaking) != 0;
        const bool startsBlank = run.text[0] == ' ';
        if (nonBreaking && startsBlank && word.runCount != 0) {
          addRun(word, i);
          continue;
        }
        if (startsBlank) close();
        addRun(word, i);
        const bool endsBlank = run.text[run.text.getLength() - 1] == ' ';
        const bool nextEndsLine = i + 1 < m_runs.size() && isLineEnd(m_runs[i + 1]);
        if (!nonBreaking && (endsBlank || nextEndsLine)) close();
        continue;
      }
      close();
      if (isParagraphEnd(run)) {
        if (words.empty()) {
          addRun(word, i);
          word.lineEnd = true;
          close();
        }
        finishParagraph();
        ++paragraph;
        continue;
      }
      addRun(word, i);
      if (isLineEnd(run)) {
        word.lineEnd = true;
        word.columnEnd = isColumnEnd(run);
        close();
      } else if (isTab(run)) {
        word.tab = true;
      }
    }
    close();
    if (!words.empty()) finishParagraph();
  }

  void measureWord(Word& word) const
  {
    word.advance = 0.0;
    word.ink = 0.0;
    for (unsigned k = 0; k < word.runCount; ++k) {
      const Run& run = m_runs[m_wordRuns[word.firstRun + k]];
      word.ink = word.advance + runInk(run);
      word.advance += runAdvance(run);
    }
  }

  // A copy of a text run holding the first characters of a text, measured, as a new run.
  unsigned pieceOf(unsigned runIndex, const OdString& text)
  {
    Run piece = m_runs[runIndex];
    piece.text = text;
    m_parsed.measure(piece, m_request.database);
    m_runs.append(piece);
    return m_runs.size() - 1;
  }

  // A word wider than the line cut into pieces of whole characters, each piece as wide as fits
  // on a line; the last piece stays on the open line.
  template <class CloseLine>
  void cutLongWord(const Word& word, Line& line, double& x, double available, CloseLine& closeLine)
  {
    auto place = [&](unsigned index) {
      Word piece;
      addRun(piece, index);
      measureWord(piece);
      addWord(line, piece);
      x += piece.advance;
    };
    for (unsigned k = 0; k < word.runCount; ++k) {
      const unsigned index = m_wordRuns[word.firstRun + k];
      const Run& run = m_runs[index];
      if (!hasText(run) || run.isStacked() || run.text.getLength() < 2) {
        if (line.wordCount != 0 && x + runInk(run) > available + kTol && hasText(run)) closeLine();
        place(index);
        continue;
      }
      const double perCharacter = run.measures->advance / run.text.getLength();
      OdString rest = run.text;
      while (!rest.isEmpty()) {
        const double room = available - x;
        int n = perCharacter > 0.0 ? int(1.5 * room / perCharacter) : rest.getLength();
        n = std::max(1, std::min(n, rest.getLength()));
        unsigned piece = pieceOf(index, rest.left(n));
        while (n > 1 && x + runInk(m_runs[piece]) > available + kTol) {
          --n;
          m_runs.removeLast();
          piece = pieceOf(index, rest.left(n));
        }
        if (line.wordCount != 0 && x + runInk(m_runs[piece]) > available + kTol) {
          closeLine();
          m_runs.removeLast();
          continue;
        }
        place(piece);
        rest = rest.mid(n);
        if (!rest.isEmpty()) closeLine();
      }
    }
    if (word.columnEnd) line.columnBreak = true;
    if (word.lineEnd) closeLine();
  }

  // A word of one run of blanks only.
  bool isBlankWord(const Word& word) const
  {
    if (word.runCount != 1) return false;
    const Run& run = m_runs[m_wordRuns[word.firstRun]];
    if (run.isStacked() || run.text.isEmpty()) return false;
    for (int i = 0; i < run.text.getLength(); ++i)
      if (run.text[i] != ' ') return false;
    return true;
  }

  void addWord(Line& line, const Word& word)
  {
    for (unsigned k = 0; k < word.runCount; ++k) {
      const Run& run = m_runs[m_wordRuns[word.firstRun + k]];
      if (!hasText(run)) continue;
      MTextLineMetrics& m = line.metrics;
      const double size = m_parsed.styleOf(run).textSize();
      m.largestSize = std::max(m.largestSize, size);
      if (run.isStacked()) {
        m.stackHeight = std::max(m.stackHeight, run.stack->stackHeight);
      } else {
        line.bottom = std::min(line.bottom, run.measures->minimum.y);
        if (run.measures->maximum.y > m.top) m.topSize = size;
        m.top = std::max(m.top, std::max(size, run.measures->maximum.y));
      }
    }
    line.ink = line.advance + word.ink;
    line.advance += word.advance;
    if (word.columnEnd) line.columnBreak = true;
    if (line.wordCount == 0) line.firstWord = unsigned(m_lineWords.size());
    m_lineWords.append(word);
    ++line.wordCount;
  }

  void breakIntoLines(std::vector<Word>& words, Paragraph& paragraph)
  {
    const MTextParagraph& props = propsOf(paragraph);
    const double h = m_data.m_textHeight;
    const double available = m_width - props.rightIndent;
    const bool wrap = m_width > 0.0 && m_width * 10.0 > h;
    const double restart = std::max(0.0, props.leftIndent);
    double x = std::max(0.0, props.leftIndent + props.firstIndent);
    Line line;
    line.first = true;
    auto closeLine = [&]() {
      addLine(paragraph, line);
      line = Line();
      x = restart;
    };
    for (size_t k = 0; k < words.size();) {
      Word& word = words[k];
      if (word.tab) {
        const double stop = nextTabStop(props, x);
        if (wrap && stop > available && line.wordCount == 0) {
          // A tab beyond the line at its start is dropped.
          ++word.firstRun;
          --word.runCount;
          word.tab = false;
          if (word.runCount == 0) {
            ++k;
            continue;
          }
        } else {
          MTextMeasures& tab = m_runs[m_wordRuns[word.firstRun]].measures.edit();
          tab.advance = tab.inkAdvance = stop - x;
          tab.trailingBlankWidth = 0.0;
        }
      }
      measureWord(word);
      const bool fits = !wrap || word.ink + x <= available + kTol || word.ink <= 0.0;
      if (!fits && line.wordCount == 0 && m_request.cutLongWords) {
        cutLongWord(word, line, x, available, closeLine);
        ++k;
        continue;
      }
      if (fits || line.wordCount == 0) {
        addWord(line, word);
        x += word.advance;
        if (word.lineEnd || !fits) closeLine();
        ++k;
        continue;
      }
      if (paragraph.lineCount != 0 && line.wordCount == 1 && isBlankWord(m_lineWords[line.firstWord])) {
        // Blanks that a wrap left at the start of a line go; the word stands alone there.
        line = Line();
        addWord(line, word);
        closeLine();
        ++k;
        continue;
      }
      closeLine();
    }
    if (line.wordCount != 0) addLine(paragraph, line);
    if (!words.empty()) {
      const Word& last = words.back();
      const bool explicitBreak =
          last.lineEnd && last.runCount != 0 && isLineEnd(m_runs[m_wordRuns[last.firstRun + last.runCount - 1]]);
      if (explicitBreak) addLine(paragraph, Line());
    }
    if (paragraph.lineCount == 0) addLine(paragraph, Line());
    m_lines[paragraph.firstLine].first = true;
  }

  void addRun(Word& word, unsigned run)
  {
    if (word.runCount == 0) word.firstRun = unsigned(m_wordRuns.size());
    m_wordRuns.push_back(run);
    ++word.runCount;
  }

  void addLine(Paragraph& paragraph, const Line& line)
  {
    if (paragraph.lineCount == 0) paragraph.firstLine = unsigned(m_lines.size());
    m_lines.append(line);
    ++paragraph.lineCount;
  }

  // The properties of a paragraph: those of the last one the runs give when they give fewer.
  const MTextParagraph& propsOf(const Paragraph& paragraph) const
  {
    static const MTextParagraph kNone;
    const unsigned count = m_parsed.paragraphs.size();
    if (paragraph.props < count) return m_parsed.paragraph(paragraph.props);
    return count == 0 ? kNone : m_parsed.paragraph(count - 1);
  }

  // An empty line stands as tall as the text height.
  void completeMetrics(Line& line) const
  {
    MTextLineMetrics& m = line.metrics;
    if (line.wordCount == 0 || m.largestSize <= 0.0) {
      const double h = m_data.m_textHeight;
      m.largestSize = std::max(m.largestSize, h);
      if (m.top <= 0.0) {
        m.top = h;
        m.topSize = h;
      }
    }
    m.largestSize2 = m.largestSize;
  }

  double pitchOf(const Line& line, const Line* previous, const MTextParagraph& props) const
  {
    const double h = m_data.m_textHeight;
    const MTextLineMetrics& m = line.metrics;
    const int mode = props.spacingSet ? props.spacingKind : 0;
    const double e = props.spacingFactor;
    if (mode < 1 || mode > 3 || !(e > 0.0))
      return odMTextLinePitch(m, previous ? &previous->metrics : nullptr, m_data.m_lineSpacingStyle,
                              m_data.m_lineSpacingFactor, h);
    const double tallest = std::max(m.top, m.stackHeight);
    if (mode == 1) return previous ? e * h + e * h * 2.0 / 3.0 : e * h;
    if (mode == 3) {
      if (!previous) return tallest;
      return e * (m.largestSize / 3.0 + odMTextLineSpacingTail(previous->metrics, 1.0) + tallest);
    }
    const double t = e * h, top = m.largestSize;
    if (!previous) {
      if (t <= top) return top;
      return h < top ? top + (t - top) * 4.0 / 3.0 : h + (e - 1.0) * h * 4.0 / 3.0;
    }
    const double p = previous->metrics.largestSize;
    double base = t <= p ? p * 2.0 / 3.0 : (h < p ? e * h * 5.0 / 3.0 - p - (t - p) * 4.0 / 3.0 : (e + 1.0) * h / 3.0);
    if (t > top) base += h < top ? (t - top) * 4.0 / 3.0 : (e - 1.0) * h * 4.0 / 3.0;
    return base + std::max(top, m.stackHeight);
  }

  // The space a paragraph keeps above and below its lines; a column that starts at its first
  // line drops the space above.
  static double spaceBefore(const MTextParagraph& props)
  {
    return props.spaceBeforeSet && props.spaceBefore > 0.0 ? props.spaceBefore : 0.0;
  }
  static double spaceAfter(const MTextParagraph& props)
  {
    return props.spaceAfterSet && props.spaceAfter > 0.0 ? props.spaceAfter : 0.0;
  }

  // Pitches of every line; with columns the lines are spread over them.
  void spaceLines()
  {
    const MTextColumns* columns = m_columns;
    const bool flow = columns && columns->type != 0;
    double limit = -1.0;
    int lastIndex = 0;
    if (flow) {
      if (columns->type == 1) {
        limit = m_data.m_definedHeight;
        lastIndex = std::max(0, columns->count - 1);
      } else if (columns->autoHeight) {
        limit = m_data.m_definedHeight;
        lastIndex = 65535;
      } else {
        limit = columns->heights.isEmpty() ? -1.0 : columns->heights[0];
        if (std::fabs(limit) <= kTol) limit = -1.0;
        lastIndex = columns->heights.isEmpty() ? 0 : std::max(0, columns->count - 1);
      }
      if (limit <= kTol) limit = -1.0;
    }
    const double h = m_data.m_textHeight;
    const bool exactly = m_data.m_lineSpacingStyle == 2;
    int column = 0;
    double used = 0.0, previousBottom = 0.0;
    bool breakRequested = false;
    const Line* previous = nullptr;
    bool firstLine = true;
    m_maxWidth = 0.0;
    for (const Paragraph& paragraph : m_paragraphs) {
      const MTextParagraph& props = propsOf(paragraph);
      used += spaceBefore(props);
      for (unsigned l = 0; l < paragraph.lineCount; ++l) {
        Line& line = m_lines[paragraph.firstLine + l];
        completeMetrics(line);
        line.pitch = pitchOf(line, previous, props);
        if (firstLine) m_data.m_renderExtents[0] = line.metrics.top;
        const bool overflow = limit >= -kTol && limit > 0.0 && limit < line.pitch + used - line.bottom;
        if (flow && !firstLine && (breakRequested || overflow) && column < lastIndex) {
          ++column;
          m_columnHeights.push_back(exactly ? used + h / 3.0 : used - std::min(previousBottom, 0.0));
          line.pitch = pitchOf(line, nullptr, props);
          used = 0.0;
          if (columns->type == 2 && !columns->autoHeight && unsigned(column) < columns->heights.size()) {
            limit = columns->heights[unsigned(column)];
            if (limit <= kTol) limit = -1.0;
          }
        }
        line.column = column;
        used += line.pitch;
        breakRequested = line.columnBreak;
        previousBottom = line.bottom;
        m_maxWidth = std::max(m_maxWidth, line.ink);
        previous = &line;
        firstLine = false;
      }
      used += spaceAfter(props);
    }
    m_lastUsed = exactly ? used + h / 3.0 : used - std::min(previousBottom, 0.0);
    m_columnHeights.push_back(m_lastUsed);
    m_data.m_renderExtents[1] = std::fabs(previousBottom);
    m_lastColumn = column;
  }

  void place(OdArray<MTextItem>& cache)
  {
    const MTextColumns* columns = m_columns;
    const bool flow = columns && columns->type != 0;
    const int attachment = std::max(1, std::min(9, int(m_data.m_attachment)));
    const int row = (attachment - 1) / 3, col = (attachment - 1) % 3;
    double height = 0.0;
    for (double used : m_columnHeights) height = std::max(height, used);
    double boxWidth = m_width > kTol ? m_width : m_maxWidth;
    double firstLeft = -boxWidth * col / 2.0;
    if (flow) {
      const int n = std::max(1, columns->count);
      const double total = (n - 1) * columns->gutter + n * columns->width;
      firstLeft = col == 0 ? 0.0 : (col == 1 ? -total / 2.0 : -total);
      boxWidth = columns->width;
      m_data.m_lastColumn = columns->type == 1 ? std::max(0, columns->count - 1) : m_lastColumn;
      if (m_data.m_lastColumn > 0) {
        m_data.m_actualWidth = columns->width * (m_data.m_lastColumn + 1) + columns->gutter * m_data.m_lastColumn;
        m_data.m_actualHeight = std::max(height, m_data.m_definedHeight);
      } else {
        m_data.m_actualWidth = m_maxWidth;
        m_data.m_actualHeight = m_lastUsed;
      }
    } else {
      m_data.m_lastColumn = 1;
      m_data.m_actualWidth = m_maxWidth;
      m_data.m_actualHeight = height;
    }
    // The cache gets exactly the room of its items: it never grows by copies, and the text
    // keeps it as it is.
    cache.reserve(cache.size() + itemCount());
    int currentColumn = 0;
    double y = 0.0, left = firstLeft;
    auto startColumn = [&](int column) {
      currentColumn = column;
      const double columnHeight = unsigned(column) < m_columnHeights.size() ? m_columnHeights[unsigned(column)] : height;
      const double h = flow ? columnHeight : height;
      y = row == 0 ? 0.0 : (row == 1 ? h / 2.0 : h);
      left = firstLeft + (flow ? column * (columns->width + columns->gutter) : 0.0);
    };
    startColumn(0);
    for (const Paragraph& paragraph : m_paragraphs) {
      const MTextParagraph& props = propsOf(paragraph);
      y -= spaceBefore(props);
      for (unsigned l = 0; l < paragraph.lineCount; ++l) {
        const Line& line = m_lines[paragraph.firstLine + l];
        if (line.column != currentColumn) startColumn(line.column);
        y -= line.pitch;
        int align = props.alignmentSet ? props.alignment : 0;
        if (align < 1 || align > 3) align = col + 1;
        const double indent = std::max(0.0, line.first ? props.leftIndent + props.firstIndent : props.leftIndent);
        double x = left + indent;
        if (align == 2) x = left + (boxWidth - line.ink) / 2.0;
        else if (align == 3) x = left + boxWidth - std::max(0.0, props.rightIndent) - line.ink;
        placeLine(line, x, y, cache);
      }
      y -= spaceAfter(props);
    }
    if (!cache.isEmpty()) cache.last().fragmentFlags &= OdUInt8(~TextProps::kLineBreak);
  }

  // The number of items placeLine makes of every line: one for each run without text, one for
  // each part of a stacked fraction that has text, one for each sequence of text runs.
  unsigned itemCount() const
  {
    unsigned count = 0;
    for (const Line& line : m_lines) {
      for (unsigned w = 0; w < line.wordCount; ++w) {
        const Word& word = m_lineWords[line.firstWord + w];
        const unsigned* runs = m_wordRuns.data() + word.firstRun;
        for (unsigned i = 0; i < word.runCount;) {
          const Run& run = m_runs[runs[i++]];
          if (!hasText(run)) {
            ++count;
          } else if (run.isStacked()) {
            count += unsigned(run.stack->upper.length > 0) + unsigned(run.stack->lower.length > 0);
          } else {
            ++count;
            while (i < word.runCount && joins(run, m_runs[runs[i]])) ++i;
          }
        }
      }
    }
    return count;
  }

  void placeLine(const Line& line, double x, double y, OdArray<MTextItem>& cache)
  {
    const double lineHeight = odMTextLineAlignHeight(line.metrics, m_data.m_lineSpacingStyle);
    const unsigned firstItem = cache.size();
    std::vector<double> inkReach;  // per item of the line: where its characters end
    auto appended = [&](double ink) { inkReach.resize(cache.size() - firstItem, 0.0); inkReach.back() = ink; };
    for (unsigned w = 0; w < line.wordCount; ++w) {
      const Word& word = m_lineWords[line.firstWord + w];
      const unsigned* runs = m_wordRuns.data() + word.firstRun;
      unsigned i = 0;
      while (i < word.runCount) {
        const Run& run = m_runs[runs[i]];
        const int alignment = m_parsed.formatOf(run).verticalAlignment;
        const double raise = alignment == 1 ? (lineHeight - m_parsed.nominalHeight(run)) / 2.0
                             : alignment == 2 ? lineHeight - m_parsed.nominalHeight(run) : 0.0;
        if (!hasText(run)) {
          // Breaks and tabs: an item without text, not drawn.
          MTextItem item = m_parsed.item(run);
          item.text.empty();
          item.position.set(x, y, 0.0);
          cache.append(item);
          appended(0.0);
          x += runAdvance(run);
          ++i;
          continue;
        }
        if (run.isStacked()) {
          emitStack(run, x, y + raise, cache);
          if (cache.size() > firstItem + inkReach.size()) appended(0.0);
          x += runAdvance(run);
          ++i;
          continue;
        }
        // The text runs that follow each other make one item; a field value makes one of its own.
        MTextItem item = m_parsed.item(run);
        item.position.set(x, y + raise, 0.0);
        double reach = 0.0, start = x;
        for (; i < word.runCount; ++i) {
          const Run& next = m_runs[runs[i]];
          if (&next != &run && !joins(run, next)) break;
          if (&next != &run) item.text += next.text;
          reach = (x - start) + runInk(next);
          x += runAdvance(next);
        }
        // Under- and overlines run on under the blanks between words; the end of the line
        // trims them below.
        decorate(item, start, y + raise, x - start);
        cache.append(item);
        appended(reach);
      }
    }
    trimLineEnd(cache, firstItem, inkReach);
    if (cache.size() > firstItem) cache.last().fragmentFlags |= TextProps::kLineBreak;
  }

  // At the end of a line, items of blanks only lose their under- and overlines, and the last
  // decorated item with characters loses its trailing blanks, its lines ending where its
  // characters do.
  static void trimLineEnd(OdArray<MTextItem>& cache, unsigned firstItem, const std::vector<double>& inkReach)
  {
    for (unsigned k = cache.size(); k > firstItem; --k) {
      MTextItem& item = cache[k - 1];
      if ((item.fragmentFlags & TextProps::kTab) || item.text.isEmpty()) continue;
      int kept = item.text.getLength();
      while (kept > 0 && item.text[kept - 1] == ' ') --kept;
      if (kept == 0) {
        item.hasUnderline = item.hasOverline = 0;
        continue;
      }
      if (item.hasUnderline || item.hasOverline) {
        if (kept < item.text.getLength()) item.text = item.text.left(kept);
        const unsigned index = k - 1 - firstItem;
        const double ink = index < inkReach.size() ? inkReach[index] : 0.0;
        MTextDecoration& d = item.decoration.edit();
        if (item.hasUnderline) d.underlineEnd.x = d.underlineStart.x + ink;
        if (item.hasOverline) d.overlineEnd.x = d.overlineStart.x + ink;
      }
      return;
    }
  }

  // The underline and overline of an item as segments; the style keeps neither.
  static void decorate(MTextItem& item, double x, double y, double reach)
  {
    const OdGiTextStyle& style = item.style.get();
    const double size = style.textSize();
    const OdFont* font = style.getFont();
    const bool underlined = style.isUnderlined(), overlined = style.isOverlined();
    if (underlined && reach > 0.0) {
      const double offset = font ? font->underlineOffset(size) : -0.2 * size;
      MTextDecoration& d = item.decoration.edit();
      d.underlineStart.set(x, y + offset, 0.0);
      d.underlineEnd.set(x + reach, y + offset, 0.0);
      item.hasUnderline = 1;
    }
    if (overlined && reach > 0.0) {
      const double offset = font ? font->overlineOffset(size) : 1.2 * size;
      MTextDecoration& d = item.decoration.edit();
      d.overlineStart.set(x, y + offset, 0.0);
      d.overlineEnd.set(x + reach, y + offset, 0.0);
      item.hasOverline = 1;
    }
    // Items without lines keep the style they share.
    if (underlined || overlined) {
      OdGiTextStyle& own = item.style.edit();
      own.setUnderlined(false);
      own.setOverlined(false);
    }
  }

  // A stacked fraction as its two parts: the upper one above the lower one, or before it for "#".
  void emitStack(const Run& run, double x, double y, OdArray<MTextItem>& cache) const
  {
    const MTextStack& s = run.stack.get();
    const double size = m_parsed.styleOf(run).textSize();
    // The run's text holds the upper part, then the lower one.
    const OdString upper = run.text.left(int(s.upper.length));
    const OdString lower = run.text.mid(int(s.upper.length), int(s.lower.length));
    auto part = [&](const OdString& text, double px, double py) {
      if (text.isEmpty()) return;
      MTextItem item = m_parsed.item(run);
      item.text = text;
      item.position.set(px, py, 0.0);
      cache.append(item);
    };
    if (s.kind == '#') {
      part(upper, x, y + size / 3.0);
      part(lower, x + s.upperAdvance, y - size / 3.0);
      return;
    }
    const double width = s.combinedWidth;
    part(upper, x + (width - s.upperWidth) / 2.0, y + s.lowerHeight + size / 3.0);
    part(lower, x + (width - s.lowerWidth) / 2.0, y);
  }

  double m_width = 0.0;
  double m_maxWidth = 0.0;
  double m_lastUsed = 0.0;
  int m_lastColumn = 0;
  std::vector<double> m_columnHeights;
  const MTextLayoutRequest& m_request;
  const MTextColumns* m_columns;  // columns to flow into, or none
  OdMTextRendererData& m_data;
  MTextRuns& m_parsed;
  MTextBlockList<Run>& m_runs;
  std::vector<Paragraph> m_paragraphs;
  std::vector<unsigned> m_wordRuns;
  MTextBlockList<Word> m_lineWords;
  MTextBlockList<Line> m_lines;
};

// How far a measured run moves down its column: by its vertical advance, or by the length of
// its ink where its glyphs advance across.
double stepDown(const MTextMeasures& m, double inkLength)
{
  return std::fabs(m.advance) > kTol ? std::fabs(m.advance) : inkLength;
}

// The words of a measured run joined across non-breaking blanks, one below the other from
// (x, y), measured.
OdArray<TextProps> verticalWords(const MTextRuns& parsed, const Run& run, double x, double y,
                                 const MTextLayoutRequest& request)
{
  TextProps item = parsed.fragment(run);
  item.position.set(x, y, 0.0);
  item.builderFlags &= OdUInt8(~TextProps::kStacked);
  odMTextBindRun(item);
  OdArray<TextProps> words;
  layoutVerticalWords(item, request.database, words, request.plain);
  return words;
}

// Top to bottom: the characters of each paragraph run down a column, a column ends at a break
// or when it reaches the defined width, and the columns follow each other to the right.
void layOutVertically(const MTextLayoutRequest& request, OdMTextRendererData& data, MTextRuns& parsed,
                      OdArray<MTextItem>& cache)
{
  struct Column
  {
    std::vector<unsigned> runs;
    std::vector<double> steps;  // how far each run moves down the column
    double length = 0.0;
    double breadth = 0.0;
    double pitch = 0.0;
  };
  const double h = data.m_textHeight, f = data.m_lineSpacingFactor;
  const bool breaking = data.m_definedWidth * 10.0 > h;
  std::vector<Column> columns;
  Column current;
  double tallest = 0.0;
  auto close = [&](bool force) {
    if (current.runs.empty() && !force) return;
    current.pitch = data.m_lineSpacingStyle == 2 ? f * 2.0 * h
                                                 : f * ((std::max(tallest, h) - h) / 3.0 + h + current.breadth);
    columns.push_back(current);
    current = Column();
    tallest = 0.0;
  };
  MTextBlockList<Run>& runs = parsed.runs;
  for (unsigned i = 0; i < runs.size(); ++i) {
    Run& run = runs[i];
    if (!hasText(run)) {
      if (isTab(run)) continue;
      close(current.runs.empty());
      continue;
    }
    parsed.measure(run, request.database);
    double length = run.isStacked() ? run.measures->width : run.measures->inkAdvance;
    double step = stepDown(run.measures.get(), length);
    double breadth = run.measures->height;
    if ((run.builderFlags & TextProps::kNonBreaking) != 0 && std::fabs(run.measures->advance) <= kTol) {
      // Glyphs that advance across: the words go one below the other, each as long as its ink.
      length = step = breadth = 0.0;
      for (const TextProps& word : verticalWords(parsed, run, 0.0, 0.0, request)) {
        step += stepDown(word.measures.get(), word.measures->inkAdvance);
        breadth = std::max(breadth, word.measures->height);
      }
      length = step;
    }
    if (breaking && !current.runs.empty() && current.length + length >= data.m_definedWidth) close(false);
    current.runs.push_back(i);
    current.steps.push_back(step);
    current.length += step;
    current.breadth = std::max(current.breadth, breadth);
    tallest = std::max(tallest, parsed.styleOf(run).textSize());
  }
  close(false);
  double total = 0.0, longest = 0.0;
  for (const Column& c : columns) {
    total += c.pitch;
    longest = std::max(longest, c.length);
  }
  total = std::max(0.0, total - 2.0 / 3.0 * h * f);
  data.m_actualWidth = total;
  data.m_actualHeight = longest;
  data.m_lastColumn = 1;
  const int attachment = std::max(1, std::min(9, int(data.m_attachment)));
  const int row = (attachment - 1) / 3, col = (attachment - 1) % 3;
  double x = col == 0 ? 0.0 : (col == 1 ? -total / 2.0 : -total);
  for (const Column& c : columns) {
    double y = row == 0 ? 0.0 : (row == 1 ? c.length / 2.0 : c.length);
    for (size_t k = 0; k < c.runs.size(); ++k) {
      // Words joined across non-breaking blanks go one below the other, each in its place. A
      // run whose glyphs advance across hangs from its place, its ink in the step it takes.
      if ((runs[c.runs[k]].builderFlags & TextProps::kNonBreaking) != 0) {
        for (TextProps& word : verticalWords(parsed, runs[c.runs[k]], x, y, request)) {
          word.position.y -= odMTextVerticalHang(word);
          cache.append(MTextItem(word));
        }
      } else {
        TextProps item = parsed.fragment(runs[c.runs[k]]);
        item.position.set(x, y - odMTextVerticalHang(item), 0.0);
        item.builderFlags &= OdUInt8(~TextProps::kStacked);
        odMTextBindRun(item);
        cache.append(MTextItem(item));
      }
      y -= c.steps[k];
    }
    if (!cache.isEmpty()) cache.last().fragmentFlags |= TextProps::kLineBreak;
    x += c.pitch;
  }
  data.m_renderExtents[0] = h;
  data.m_renderExtents[1] = 0.0;
}
}  // namespace

bool odMTextUsesVerticalLayout(int flowDirection, bool styleIsVertical)
{
  if (flowDirection == 0 || flowDirection == 3 || flowDirection == 4) return true;
  if (flowDirection == 1 || flowDirection == 2) return false;
  return styleIsVertical;
}

double odMTextLinePitch(const MTextLineMetrics& line, const MTextLineMetrics* previous, int spacingStyle,
                        double factor, double textHeight)
{
  const double tallest = std::max(line.top, line.stackHeight);
  if (spacingStyle == 2) return previous ? factor * 5.0 / 3.0 * textHeight : textHeight;
  if (!previous) return tallest;
  return textHeight * factor / 3.0 + odMTextLineSpacingTail(*previous, factor) + tallest;
}

namespace
{
// The runs of the record's contents, from the request's start format.
void buildRuns(const MTextLayoutRequest& request, const OdMTextRendererData& data, MTextRuns& runs)
{
  odMTextBuildRuns(request.database, data.m_contents, OdDbAccess::codePage(request.database), request.style,
                   request.plain, runs, request.fields);
}

// The horizontal layout, in columns when they are given.
void layOutLines(const MTextLayoutRequest& request, const MTextColumns* columns, OdMTextRendererData& data,
                 OdArray<MTextItem>& cache)
{
  cache.clear();
  MTextRuns runs;
  buildRuns(request, data, runs);
  Layout layout(request, columns, data, runs);
  layout.buildParagraphs();
  layout.spaceLines();
  layout.place(cache);
}

// Into the text's plane: x along the direction, z along the normal, at the location.
void intoPlane(const OdMTextRendererData& data, OdArray<MTextItem>& cache)
{
  OdGeVector3d x = data.m_xDirection, z = data.m_normal;
  if (x.isZeroLength()) x = OdGeVector3d::kXAxis;
  if (z.isZeroLength()) z = OdGeVector3d::kZAxis;
  OdGeVector3d y = z.crossProduct(x);
  if (!y.isZeroLength()) y.normalize();
  OdGeMatrix3d frame;
  frame.setCoordSystem(data.m_location, x, y, z);
  if (frame.isEqualTo(OdGeMatrix3d::kIdentity)) return;
  for (MTextItem& item : cache) item.transformBy(frame);
}
}  // namespace

void layoutVertical(const MTextLayoutRequest& request, OdMTextRendererData& data, OdArray<MTextItem>& cache)
{
  cache.clear();
  MTextRuns runs;
  buildRuns(request, data, runs);
  layOutVertically(request, data, runs, cache);
  intoPlane(data, cache);
}

void layoutTextBox(const MTextLayoutRequest& request, OdMTextRendererData& data, OdArray<MTextItem>& cache)
{
  layOutLines(request, nullptr, data, cache);
  intoPlane(data, cache);
}

void layoutColumns(const MTextLayoutRequest& request, const MTextColumns& columns, OdMTextRendererData& data,
                   OdArray<MTextItem>& cache, double* lastColumnHeight)
{
  layOutLines(request, &columns, data, cache);
  if (lastColumnHeight) *lastColumnHeight = data.m_actualHeight;
  intoPlane(data, cache);
}
