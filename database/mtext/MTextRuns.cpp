// The runs of multiline-text contents, read with the contents parser code by code.
#include "database/mtext/MTextRuns.h"
#include <vector>
#include "runtime/color/OdCmEntityColor.h"

namespace
{
const double kPi = 3.14159265358979323846;

class RunBuilder
{
public:
  RunBuilder(OdDbDatabase* database, const OdString& contents, OdInt32 codePage, const OdGiTextStyle& style,
             bool plain, bool fields, bool cells, MTextRuns& out)
      : m_it(database, contents, codePage, style.getFont(), style.getBigFont()), m_plain(plain), m_cells(cells),
        m_out(out)
  {
    m_it.setFieldRecognition(fields);
    TextProps start;
    start.style = style;
    m_states.push_back(start);
    m_it.setBaseHeight(style.textSize());
    // The runs keep characters, not font codes: the %% codes stay as typed (the symbols among
    // them become their characters) and nothing is mapped through a font.
    m_it.setRaw(true);
    m_it.clearFonts();
    MTextParagraph first;
    first.defaultTab = 4.0 * style.textSize();
    m_out.paragraphs.append(first);
  }

  void run()
  {
    for (;;) {
      const OdUInt16 c = m_it.nextChar();
      if (c == 0) break;
      if (c == '%' && m_it.fieldRecognition() && field()) continue;
      if (c == '%' && m_cells && cellBreak()) continue;
      if (m_plain) {
        if (c == 10) mark(TextProps::kLineBreak);
        else if (c != 13) character(c);
        continue;
      }
      switch (c) {
        case '\\': code(); break;
        case '{': flush(); m_states.push_back(m_states.back()); break;
        case '}':
          flush();
          if (m_states.size() > 1) m_states.pop_back();
          break;
        case 9: mark(TextProps::kTab); break;
        case 10: mark(TextProps::kLineBreak); break;
        case 13: flush(); break;
        default: character(c); break;
      }
    }
    flush();
  }

private:
  TextProps& state() { return m_states.back(); }

  void character(OdUInt16 c)
  {
    if (c == ' ') {
      m_text += OdChar(' ');
      m_blankAtEnd = true;
      return;
    }
    if (m_blankAtEnd) flush();
    m_text += OdChar(c);
  }

  // The pending characters become a run of the current format.
  void flush()
  {
    if (m_text.isEmpty()) return;
    TextProps run = state();
    run.text = m_text;
    OdMTextIterator::convertSpecialSymbols(run.text);
    run.fragmentFlags = 0;
    if (m_nonBreaking) run.builderFlags |= TextProps::kNonBreaking;
    odMTextBindRun(run);
    m_out.runs.append(run);
    m_text.empty();
    m_blankAtEnd = false;
    m_nonBreaking = false;
  }

  // A run without text that carries only its mark.
  void mark(OdUInt8 flag)
  {
    flush();
    TextProps run = state();
    run.text.empty();
    run.fragmentFlags = flag;
    odMTextBindRun(run);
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
    TextProps run = state();
    run.text = value;
    OdMTextIterator::convertSpecialSymbols(run.text);
    run.fragmentFlags = TextProps::kFieldText;
    odMTextBindRun(run);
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

  void code()
  {
    const OdChar letter = OdChar(m_it.nextRawChar());
    switch (letter) {
      case 0: character('\\'); return;
      case 'P':
      {
        mark(TextProps::kParagraphEnd | TextProps::kLineBreak);
        const MTextParagraph next = m_out.paragraphs.last();
        m_out.paragraphs.append(next);
        return;
      }
      case 'N': mark(TextProps::kColumnBreak | TextProps::kLineBreak); return;
      case 'L': case 'l': flush(); state().style.setUnderlined(letter == 'L'); return;
      case 'O': case 'o': flush(); state().style.setOverlined(letter == 'O'); return;
      case 'A': case 'a': flush(); state().verticalAlignment = m_it.readInteger(); return;
      case 'C': {
        flush();
        const OdInt32 index = m_it.readInteger();
        if (index >= 0 && index <= 257) {
          state().color = OdCmEntityColor::fromIndex(OdInt16(index)).color();
          state().colorGiven = 1;
        }
        return;
      }
      case 'c': {
        flush();
        const OdUInt32 value = OdUInt32(m_it.readInteger());
        const OdUInt32 r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
        state().color = (OdUInt32(OdCmColorValue::kByColor) << 24) | (r << 16) | (g << 8) | b;
        state().colorGiven = 1;
        return;
      }
      case 'F': case 'f':
        flush();
        m_it.processFont(state());
        m_it.clearFonts();
        return;
      case 'H': case 'h': flush(); m_it.processHeight(state()); return;
      case 'W': case 'w': flush(); m_it.processWidth(state()); return;
      case 'Q': case 'q': flush(); state().style.setObliquingAngle(m_it.readDouble() * kPi / 180.0); return;
      case 'T': case 't': {
        flush();
        double tracking = m_it.readDouble();
        if (tracking < 0.75) tracking = 1.0;
        if (tracking > 4.0) tracking = 4.0;
        state().style.setTrackingPercent(tracking);
        return;
      }
      case 'p': flush(); m_it.readParagraph(m_out.paragraphs.last()); return;
      case 'S': case 's': {
        flush();
        TextProps run = state();
        run.fragmentFlags = 0;
        m_it.readStack(run);
        odMTextBindRun(run);
        m_out.runs.append(run);
        return;
      }
      case '~':
        // A blank that binds the next word to this one.
        if (m_blankAtEnd) flush();
        m_text += OdChar(' ');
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

  OdMTextIterator m_it;
  bool m_plain;
  bool m_cells;
  MTextRuns& m_out;
  std::vector<TextProps> m_states;
  OdString m_text;
  bool m_blankAtEnd = false;
  bool m_nonBreaking = false;
};
}  // namespace

void odMTextBindRun(TextProps& run)
{
  const OdChar* text = run.text.c_str();
  if (run.isStacked()) {
    const OdInt32 upper = run.stack.upper.length;
    run.stack.upper.text = text;
    run.stack.lower.text = text + upper;
    run.textRun.text = text;
    run.textRun.length = 0;
    return;
  }
  run.textRun.text = text;
  run.textRun.length = run.text.getLength();
  run.rawRun = run.textRun;
}

void odMTextBuildRuns(OdDbDatabase* database, const OdString& contents, OdInt32 codePage,
                      const OdGiTextStyle& style, bool plain, MTextRuns& out, bool fields, bool cells)
{
  out.runs.clear();
  out.paragraphs.clear();
  RunBuilder builder(database, contents, codePage, style, plain, fields, cells, out);
  builder.run();
}
