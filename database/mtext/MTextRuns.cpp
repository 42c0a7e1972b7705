// The runs of multiline-text contents, read with the contents parser code by code.
#include "database/mtext/MTextRuns.h"
#include <cmath>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
const double kPi = 3.14159265358979323846;

class RunBuilder
{
public:
  RunBuilder(OdDbDatabase* database, const OdString& contents, OdInt32 codePage, const TextProps& start,
             bool plain, bool fields, bool cells, OdUInt8 options, MTextRuns& out)
      : m_it(database, contents, codePage, start.style->getFont(), start.style->getBigFont()), m_plain(plain),
        m_cells(cells),
        m_sources((options & kMTextRunSources) != 0), m_perCharacter((options & kMTextRunPerCharacter) != 0),
        m_segments((options & kMTextRunSegments) != 0), m_boundaries((options & kMTextRunBoundaries) != 0),
        m_out(out)
  {
    m_base = m_runStart = m_at = m_it.cursor();
    m_end = m_base ? m_base + contents.getLength() : m_base;
    m_it.setFieldRecognition(fields);
    const OdGiTextStyle& style = start.style.get();
    m_states.push_back(start);
    m_stateFormats.push_back(-1);
    m_it.setBaseHeight(style.textSize());
    // The runs keep characters, not font codes: the %% codes stay as typed (the symbols among
    // them become their characters) and nothing is mapped through a font.
    m_it.setRaw(true);
    m_it.clearFonts();
    MTextParagraph first;
    first.defaultTab = 4.0 * style.textSize();
    m_out.paragraphProps.append(first);
    m_out.paragraphs.append(0);
  }

  void run()
  {
    for (;;) {
      // Where the character starts: only source ranges and segments ask.
      if (m_sources || m_segments) m_at = m_it.cursor();
      const OdUInt16 c = m_it.nextChar();
      if (c == 0) {
        // A zero character inside the contents ends a segment; the reading goes on after it.
        if (!m_segments || !m_at || m_at >= m_end) break;
        m_out.zeroMet = true;
        m_it.skipZero();
        mark(TextProps::kEndOfSegment);
        continue;
      }
      if (c == '%' && m_it.fieldRecognition() && field()) continue;
      if (c == '%' && m_cells && cellBreak()) continue;
      if (m_plain) {
        if (c == 10) mark(TextProps::kLineBreak);
        else if (c != 13) character(c);
        continue;
      }
      switch (c) {
        case '\\': code(); break;
        case '{':
          boundary();
          m_states.push_back(m_states.back());
          m_stateFormats.push_back(m_stateFormats.back());
          break;
        case '}':
          boundary();
          if (m_states.size() > 1) {
            m_states.pop_back();
            m_stateFormats.pop_back();
          }
          break;
        case 9:
          // The run before a tab ends at a boundary.
          flush(TextProps::kBoundary);
          mark(TextProps::kTab);
          break;
        case 10: mark(TextProps::kLineBreak); break;
        case 13: flush(); break;
        default: character(c); break;
      }
    }
    flush();
  }

private:
  const TextProps& state() const { return m_states.back(); }
  // The current format, to be changed: the runs after the change get a format entry of their
  // own.
  TextProps& editState()
  {
    m_stateFormats.back() = -1;
    return m_states.back();
  }

  // The index of the current format among the formats of the contents, entered at its first
  // run.
  unsigned formatIndex()
  {
    int& index = m_stateFormats.back();
    if (index < 0) {
      const TextProps& current = state();
      MTextFormat format;
      format.style = current.style;
      format.color = current.color;
      format.colorGiven = current.colorGiven;
      format.verticalAlignment = current.verticalAlignment;
      m_out.formats.append(format);
      index = int(m_out.formats.size() - 1);
    }
    return unsigned(index);
  }

  // A run of the current format with the given text and fragment flags.
  MTextRunEntry entry(const OdString& text, OdUInt8 fragmentFlags)
  {
    MTextRunEntry run;
    run.text = text;
    run.fragmentFlags = fragmentFlags;
    run.format = formatIndex();
    return run;
  }

  // The properties of the last paragraph, to be changed: its own copy when it shares them with
  // the paragraph before (only neighbours share).
  MTextParagraph& editParagraph()
  {
    const unsigned n = m_out.paragraphs.size();
    unsigned& index = m_out.paragraphs.last();
    if (n > 1 && m_out.paragraphs[n - 2] == index) {
      m_out.paragraphProps.append(m_out.paragraphProps[index]);
      index = m_out.paragraphProps.size() - 1;
    }
    return m_out.paragraphProps[index];
  }

  void character(OdUInt16 c)
  {
    if (c == ' ') {
      m_text.push_back(u' ');
      m_blankAtEnd = true;
      return;
    }
    if (m_blankAtEnd) flush();
    // A zero code adds nothing (as a string append of it does).
    if (c) m_text.push_back(OdChar(c));
    if (m_perCharacter) flush(TextProps::kPerCharacter);
  }

  // The source from the end of the last run to the cursor (to the start of the character
  // being read when upToCurrent is set) goes to the run when sources are recorded; the next
  // run starts there.
  void takeSource(MTextRunEntry& run, bool upToCurrent)
  {
    if (!m_sources) return;
    const OdChar* end = upToCurrent ? m_at : m_it.cursor();
    if (m_base && end) {
      run.sourceStart = OdInt32(m_runStart - m_base);
      run.sourceLength = OdInt32(end - m_runStart);
    }
    if (end) m_runStart = end;
  }

  // The pending characters become a run of the current format, with the given builder flags.
  void flush(OdUInt8 builderFlags = 0)
  {
    if (m_text.empty()) return;
    MTextRunEntry run = entry(OdString(m_text.data(), int(m_text.size())), 0);
    OdMTextIterator::convertSpecialSymbols(run.text);
    if (m_nonBreaking) run.builderFlags |= TextProps::kNonBreaking;
    if (m_boundaries) {
      if (m_boundary) run.builderFlags |= TextProps::kBoundary;
      run.builderFlags |= builderFlags;
    } else {
      run.builderFlags |= OdUInt8(builderFlags & TextProps::kPerCharacter);
    }
    takeSource(run, true);
    m_out.runs.append(run);
    m_text.clear();
    m_blankAtEnd = false;
    m_nonBreaking = false;
    m_boundary = false;
  }

  // The pending characters end at a format code or a group edge: the next run starts at a
  // boundary.
  void boundary()
  {
    flush();
    m_boundary = true;
  }

  // A run without text that carries only its mark and the source up to the cursor.
  void mark(OdUInt8 flag)
  {
    flush();
    append(flag);
  }

  void append(OdUInt8 flag)
  {
    MTextRunEntry run = entry(OdString(), flag);
    takeSource(run, false);
    m_out.runs.append(run);
  }

  // After a "%": a "%<" starts a field value, which runs to the first ">%" (or the end) and
  // becomes one run of its own. False, with nothing read, when no "<" follows.
  bool field()
  {
    if (m_it.nextRawChar() != '<') {
      m_it.putBack();
      return false;
    }
    flush();
    OdString value;
    for (;;) {
      const OdUInt16 c = m_it.nextRawChar();
      if (c == 0) {
        m_it.putBack();
        break;
      }
      if (c == '>') {
        if (m_it.nextRawChar() == '%') break;
        m_it.putBack();
      }
      value += OdChar(c);
    }
    MTextRunEntry run = entry(value, TextProps::kFieldText);
    OdMTextIterator::convertSpecialSymbols(run.text);
    takeSource(run, false);
    m_out.runs.append(run);
    return true;
  }

  // After a "%": "%v" or "%V" follows, read here, and the cell ends. False, with nothing
  // read, otherwise.
  bool cellBreak()
  {
    const OdChar* p = m_it.cursor();
    if (!p || p[0] != '%' || (p[1] != 'v' && p[1] != 'V')) return false;
    m_it.nextRawChar();
    m_it.nextRawChar();
    mark(TextProps::kCellBreak);
    return true;
  }

  // A format code; each but the paragraph end, the colour codes (which decide for themselves),
  // the non-breaking blank and the escaped characters marks the next run as a boundary.
  void code()
  {
    const OdChar letter = OdChar(m_it.nextRawChar());
    switch (letter) {
      case 0: character('\\'); return;
      case 'P':
      {
        mark(TextProps::kParagraphEnd | TextProps::kLineBreak);
        // The next paragraph shares these properties until a code changes them.
        m_out.paragraphs.append(m_out.paragraphs.last());
        return;
      }
      case 'N':
        boundary();
        append(TextProps::kColumnBreak | TextProps::kLineBreak);
        return;
      case 'L': case 'l': boundary(); editState().style.edit().setUnderlined(letter == 'L'); return;
      case 'O': case 'o': boundary(); editState().style.edit().setOverlined(letter == 'O'); return;
      case 'A': case 'a': boundary(); editState().verticalAlignment = m_it.readInteger(); return;
      case 'C': {
        flush(TextProps::kColorOnly);
        const OdInt32 index = m_it.readInteger();
        if (index >= 0 && index <= 257) {
          TextProps& format = editState();
          format.color = OdCmEntityColor::fromIndex(OdInt16(index)).color();
          format.colorGiven = 1;
        }
        colorBoundary();
        return;
      }
      case 'c': {
        flush(TextProps::kColorOnly);
        const OdUInt32 value = OdUInt32(m_it.readInteger());
        const OdUInt32 r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
        TextProps& format = editState();
        format.color = (OdUInt32(OdCmColorValue::kByColor) << 24) | (r << 16) | (g << 8) | b;
        format.colorGiven = 1;
        colorBoundary();
        return;
      }
      case 'F': case 'f':
        boundary();
        m_it.processFont(editState());
        m_it.clearFonts();
        return;
      case 'H': case 'h': boundary(); m_it.processHeight(editState()); return;
      case 'W': case 'w': boundary(); m_it.processWidth(editState()); return;
      case 'Q': case 'q': boundary(); editState().style.edit().setObliquingAngle(m_it.readDouble() * kPi / 180.0); return;
      case 'T': case 't': {
        boundary();
        double tracking = m_it.readDouble();
        if (tracking < 0.75) tracking = 1.0;
        if (tracking > 4.0) tracking = 4.0;
        editState().style.edit().setTrackingPercent(tracking);
        return;
      }
      case 'p':
        boundary();
        m_it.readParagraph(editParagraph());
        // The code's range, kept in a run without text of its own.
        if (m_sources) append(0);
        return;
      case 'S': case 's': {
        boundary();
        TextProps fraction = state();
        m_it.readStack(fraction);
        MTextRunEntry run = entry(fraction.text, 0);
        run.stack = fraction.stack;
        run.builderFlags = fraction.builderFlags;
        takeSource(run, false);
        m_out.runs.append(run);
        return;
      }
      case '~':
        // A blank that binds the next word to this one.
        if (m_blankAtEnd) flush();
        m_text.push_back(u' ');
        m_nonBreaking = true;
        return;
      case '\\': case '{': case '}': character(letter); return;
      default:
        // Not a code: the backslash is text and the letter is read again.
        character('\\');
        m_it.putBack();
        return;
    }
  }

  // After a colour code: the next run is a boundary unless the last run ended at a colour code
  // and already has this colour.
  void colorBoundary()
  {
    if (!m_boundaries) return;
    const bool same = !m_out.runs.isEmpty() && (m_out.runs.last().builderFlags & TextProps::kColorOnly) != 0 &&
                      m_out.formatOf(m_out.runs.last()).color == state().color;
    if (!same) m_boundary = true;
  }

  OdMTextIterator m_it;
  bool m_plain;
  bool m_cells;
  bool m_sources;
  bool m_perCharacter;
  bool m_segments;
  bool m_boundaries;
  MTextRuns& m_out;
  const OdChar* m_base = nullptr;      // the start of the contents
  const OdChar* m_end = nullptr;       // their end by length
  const OdChar* m_runStart = nullptr;  // where the source of the next run starts
  const OdChar* m_at = nullptr;        // where the character being read starts
  bool m_boundary = false;             // the next run starts at a boundary
  std::vector<TextProps> m_states;  // the format of each open group
  std::vector<int> m_stateFormats;  // their indices among the formats, -1 before their first run
  std::u16string m_text;  // the pending characters, one buffer for every run
  bool m_blankAtEnd = false;
  bool m_nonBreaking = false;
};
}  // namespace

void odMTextBindRun(TextProps& run)
{
  const OdChar* text = run.text.c_str();
  if (run.isStacked()) {
    MTextStack& fraction = run.stack.edit();
    const OdInt32 upper = fraction.upper.length;
    fraction.upper.text = text;
    fraction.lower.text = text + upper;
    run.textRun.text = text;
    run.textRun.length = 0;
    return;
  }
  run.textRun.text = text;
  run.textRun.length = run.text.getLength();
}

void odMTextBuildRuns(OdDbDatabase* database, const OdString& contents, OdInt32 codePage,
                      const OdGiTextStyle& style, bool plain, MTextRuns& out, bool fields, bool cells,
                      OdUInt8 options)
{
  out.formats.clear();
  out.runs.clear();
  out.paragraphProps.clear();
  out.paragraphs.clear();
  out.zeroMet = false;
  TextProps start;
  start.style.set(style);
  RunBuilder builder(database, contents, codePage, start, plain, fields, cells, options, out);
  builder.run();
}

double layoutVerticalWords(const TextProps& fragment, OdDbDatabase* database, OdArray<TextProps>& out, bool plain)
{
  // The words of the fragment's own text, in the fragment's format.
  TextProps start;
  start.style = fragment.style;
  start.color = fragment.color;
  start.colorGiven = fragment.colorGiven;
  start.verticalAlignment = fragment.verticalAlignment;
  MTextRuns words;
  RunBuilder builder(database, fragment.text, OdDbAccess::codePage(database), start, plain, false, false, 0, words);
  builder.run();
  // One below the other from the fragment's place, their left edges on the fragment's.
  OdGePoint3d at = fragment.position;
  const double left = fragment.position.x + fragment.measures->minimum.x;
  bool first = true;
  for (const MTextRunEntry& run : words.runs) {
    TextProps word = words.fragment(run);
    if (!word.hasContent()) continue;
    word.measure(database);
    if (!first) at.x = left - word.measures->minimum.x;
    first = false;
    word.position = at;
    out.append(word);
    odMTextBindRun(out.last());
    // Downward by the vertical advance, or by the ink length where the measure gives none,
    // as the vertical layout steps.
    at.y -= std::fabs(word.measures->advance) > 1e-10 ? std::fabs(word.measures->advance) : word.measures->inkAdvance;
  }
  return at.x;
}

double odMTextVerticalHang(const TextProps& fragment)
{
  const MTextMeasures& m = fragment.measures.get();
  return std::fabs(m.advance) > 1e-10 ? 0.0 : m.maximum.y;
}

TextProps MTextRuns::fragment(const MTextRunEntry& run) const
{
  const MTextFormat& format = formats[run.format];
  TextProps out;
  out.style = format.style;
  out.color = format.color;
  out.colorGiven = format.colorGiven;
  out.verticalAlignment = format.verticalAlignment;
  out.text = run.text;
  out.measures = run.measures;
  out.stack = run.stack;
  out.decoration = run.decoration;
  out.sourceStart = run.sourceStart;
  out.sourceLength = run.sourceLength;
  out.fragmentFlags = run.fragmentFlags;
  out.builderFlags = run.builderFlags;
  odMTextBindRun(out);
  return out;
}

void MTextRuns::measure(MTextRunEntry& run, OdRxObject* database)
{
  TextProps measured = fragment(run);
  measured.measure(database);
  run.measures = measured.measures;
  run.stack = measured.stack;
  run.decoration = measured.decoration;
  run.builderFlags = measured.builderFlags;
  if (!measured.style.isSameAs(formats[run.format].style)) {
    MTextFormat own = formats[run.format];
    own.style = measured.style;
    formats.append(own);
    run.format = formats.size() - 1;
  }
}

double MTextRuns::nominalHeight(const MTextRunEntry& run) const
{
  if (run.isStacked()) return run.stack->stackHeight;
  return styleOf(run).textSize();
}

MTextItem MTextRuns::item(const MTextRunEntry& run) const
{
  const MTextFormat& format = formats[run.format];
  MTextItem out;
  out.style = format.style;
  out.text = run.text;
  out.decoration = run.decoration;
  out.color = format.color;
  out.colorGiven = OdUInt8(format.colorGiven != 0);
  out.fragmentFlags = run.fragmentFlags;
  return out;
}
