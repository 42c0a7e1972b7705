// Multiline text save preparation for older releases: columns split into texts of their own,
// round-trip blocks for line spacing, background, columns and defined height, and contents
// flattened (indents, tab stops and wrapping turned into blanks and breaks) for R2000 and
// older, with the text as it was kept in a round-trip text record; for R12, the single-line
// texts that stand in for it.
#include <cmath>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbExplode.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/mtext/TextProps.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/table/OdDbRecomposeData.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"

namespace
{

// The round-trip text record under the key: the checksum, then the text in chunks of whole
// codes.
void writeTextRecord(OdDbObject* object, const OdString& key, double checksum, const OdString& text)
{
  OdDbXrecordPtr record = object->getOrCreateXrecord(key, 1);
  OdResBufPtr head = OdResBuf::newRb(40);
  head->setDouble(checksum);
  OdResBufPtr tail = head;
  OdArray<OdString> chunks;
  if (text.getLength() > 249) odMTextChunks(text, 250, chunks);
  else chunks.append(text);
  for (const OdString& chunk : chunks) {
    OdResBufPtr rb = OdResBuf::newRb(1);
    rb->setString(chunk);
    tail->setNext(rb.get());
    tail = rb;
  }
  record->setFromRbChain(head.get());
}

// The tab stop after x: the paragraph's stops, then multiples of its default interval.
double saveNextTabStop(const MTextParagraph& paragraph, double x)
{
  for (double stop : paragraph.tabs)
    if (stop > x + 1e-10) return stop;
  const double interval = paragraph.defaultTab > 1e-10 ? paragraph.defaultTab : 1.0;
  return (std::floor(x / interval + 1e-10) + 1.0) * interval;
}

// A run of the contents for the flattening: its source (characters and codes) and its kind.
struct FlatRun
{
  enum Kind { kText, kTab, kLineEnd, kParagraphEnd };
  Kind kind = kText;
  OdString source;  // as written
  OdString text;    // the characters it shows
};

// Cuts the contents into words (a word keeps the blanks after it), tabs, line ends and
// paragraph ends; paragraph codes go into the paragraph records instead of any run.
void cutRuns(const OdString& contents, double baseHeight, OdArray<FlatRun>& runs, OdArray<MTextParagraph>& paragraphs)
{
  OdArray<MTextToken> tokens;
  odMTextTokens(contents, tokens);
  MTextParagraph current;
  current.defaultTab = 4.0 * baseHeight;
  paragraphs.append(current);
  FlatRun run;
  bool blanks = false;
  auto close = [&]() {
    if (!run.source.isEmpty()) runs.append(run);
    run = FlatRun();
    blanks = false;
  };
  for (const MTextToken& token : tokens) {
    if (token.kind == MTextToken::kCode && token.letter == 'p') {
      OdMTextIterator it(nullptr, token.argument + OD_T(";"), 0, nullptr, nullptr);
      it.setBaseHeight(baseHeight);
      it.readParagraph(paragraphs.last());
      continue;
    }
    const bool paragraphEnd = token.kind == MTextToken::kCode && token.letter == 'P';
    const bool lineEnd = token.kind == MTextToken::kChar && token.letter == '\n';
    const bool tab = token.kind == MTextToken::kChar && token.letter == '\t';
    if (paragraphEnd || lineEnd || tab) {
      close();
      run.kind = paragraphEnd ? FlatRun::kParagraphEnd : lineEnd ? FlatRun::kLineEnd : FlatRun::kTab;
      if (!tab) run.source = token.source;
      else run.source = OD_T(" ");  // stands for the tab until it is replaced by blanks
      runs.append(run);
      run = FlatRun();
      if (paragraphEnd) paragraphs.append(paragraphs.last());
      continue;
    }
    const bool blank = token.kind == MTextToken::kChar && token.letter == ' ';
    if (!blank && blanks && token.kind == MTextToken::kChar) close();
    if (blank) blanks = true;
    run.source += token.source;
    if (token.kind == MTextToken::kChar) run.text += token.letter;
    else if (token.kind == MTextToken::kEscape) run.text += OdChar('?');
    else if (token.kind == MTextToken::kCode && (token.letter == '~' || token.letter == '\\' || token.letter == '{' ||
                                                 token.letter == '}'))
      run.text += token.letter == '~' ? OdChar(' ') : token.letter;
  }
  close();
}

void trimBlanks(OdString& text)
{
  int n = text.getLength();
  while (n > 0 && text[n - 1] == ' ') --n;
  text = text.left(n);
}
}  // namespace

OdString OdDbMTextImpl::flattenParagraphFormatting()
{
  OdGiTextStyle style;
  odDbGetGiTextStyle(textStyleId(), style);
  style.setBackward(false);
  style.setUpsideDown(false);
  style.setVertical(false);
  if (std::fabs(m_textHeight) > 1e-10) style.setTextSize(m_textHeight);
  const OdString& source = m_priorContents.isEmpty() ? m_contents : m_priorContents;
  OdArray<FlatRun> runs;
  OdArray<MTextParagraph> paragraphs;
  cutRuns(source, style.textSize(), runs, paragraphs);

  OdString out;
  double x = 0.0;
  bool paragraphStart = true, lineStart = true;
  unsigned paragraph = 0;
  auto spaces = [&](double width) { return odMTextBlankFill(style, width, database()); };
  for (FlatRun& run : runs) {
    const MTextParagraph& p = paragraphs[std::min<unsigned>(paragraph, paragraphs.size() - 1)];
    const bool lineEnd = run.kind == FlatRun::kLineEnd || run.kind == FlatRun::kParagraphEnd;
    if (lineEnd) {
      out += run.source;
      if (run.kind == FlatRun::kParagraphEnd) {
        ++paragraph;
        paragraphStart = true;
      }
      lineStart = true;
      x = 0.0;
      continue;
    }
    if (paragraphStart) {
      const double f = p.leftIndent + p.firstIndent;
      if (f >= 0.0 && std::fabs(f) > 1e-10) {
        out += spaces(f);
        x += f;
      }
      paragraphStart = false;
    } else if (lineStart) {
      const double f = p.leftIndent;
      if (f >= 0.0 && std::fabs(f) > 1e-10) {
        out += spaces(f);
        x += f;
      }
    }
    double advance = 0.0, ink = 0.0, trailing = 0.0;
    if (run.kind == FlatRun::kTab) {
      const double w = saveNextTabStop(p, x) - x;
      run.source = spaces(w);
      advance = ink = trailing = w;
    } else {
      TextProps measured;
      measured.style.set(style);
      measured.text = run.text;
      measured.textRun.text = measured.text.c_str();
      measured.textRun.length = measured.text.getLength();
      measured.measure(database());
      advance = measured.measures->advance;
      ink = measured.measures->inkAdvance;
      trailing = measured.measures->trailingBlankWidth;
    }
    const bool overflow = m_definedWidth > 0.0 && ink + x - trailing >= m_definedWidth;
    if (overflow && x > 0.0) {
      trimBlanks(out);
      out += OD_T("\\P");
      const double indent = std::max(p.leftIndent, 0.0);
      x = 0.0;
      if (std::fabs(indent) > 1e-10) {
        out += spaces(indent);
        x = indent;
      }
    }
    out += run.source;
    lineStart = false;
    x += advance;
  }
  return out;
}

void OdDbMTextImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbMTextPtr text = OdDbMText::castFrom(object);
  if (text.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  // R12 holds no multiline text: its single-line texts (one a run of like characters on a
  // line), in an anonymous block whose reference takes its place, stand in for it there.
  if (version <= kDbRelease12) {
    odDbExplodeToAnonymousBlock(text.get(), version, true);
    return;
  }
  if (m_id.isNull()) return;

  OdResBufPtr chain;
  if (m_columns.type != 0) {
    appendColumnInfoBlock(chain);
    if (!m_columns.columnContents.isEmpty()) splitColumns(text.get());
    if (!m_columns.columnIds.isEmpty()) {
      appendColumnsBlock(chain);
      m_columns.columnIds.clear();
    }
  }
  if (version <= kDbRelease14 && (m_lineSpacingFactor != 1.0 || m_lineSpacingStyle != 1)) appendLineSpacingBlock(chain);
  // The newer record keeps the contents as they are now: the flattening below must not reach it.
  const OdString current = m_contents;
  bool oldRecordWritten = false;
  if (version <= kDbRelease2000) {
    if (m_background.flags & 1) appendBackgroundBlock(chain);
    if (odMTextNeedsFlattening(m_contents, database())) {
      const OdString old = m_priorContents.isEmpty() ? odMTextToCodePageForm(m_contents, database()) : m_priorContents;
      m_contents = flattenParagraphFormatting();
      const double checksum = odMTextByteChecksum(odMTextToCodePageForm(m_contents, database()), database(), false);
      writeTextRecord(object, OD_T("ACAD_MTEXT_RT"), checksum, old);
      oldRecordWritten = true;
      // The text whose contents are kept in that record is listed for the next reader to put
      // together again, as the original program's R13 and R2000 files list theirs.
      odMarkForRecompose(database(), m_id);
    }
  }
  if (version <= kDbRelease2004 && !m_priorContents.isEmpty()) {
    const double checksum = odMTextByteChecksum(m_priorContents, database(), false);
    // Prior contents read from the older record go back under its key, unless that record is
    // written above.
    const bool oldKey = m_priorFromOldRecord && !oldRecordWritten;
    writeTextRecord(object, oldKey ? OD_T("ACAD_MTEXT_RT") : OD_T("ACAD_MTEXT_2008_RT"), checksum, current);
    m_contents = m_priorContents;
  }
  if (std::fabs(m_definedHeight) > 1e-10) appendDefinedHeightBlock(chain);
  if (!chain.isNull()) setXData(chain.get(), false, 16384);
  m_fragmentCache.clear();
  setFlag(kOdDbImplGraphicsModified, false);
}

void OdDbMTextImpl::splitColumns(OdDbMText* text)
{
  const double n = m_columns.count, w = m_columns.width, g = m_columns.gutter;
  const double total = g * (n - 1.0) + w * n;
  OdGeVector3d along = m_xDirection;
  along.normalize();
  OdGePoint3d p = m_location;
  const int horizontal = (m_attachment - 1) % 3;
  if (horizontal == 1) p += along * (w / 2.0 - total / 2.0);
  else if (horizontal == 2) p += along * (w - total);
  m_location = p;
  OdDbBlockTableRecordPtr owner =
      OdDbBlockTableRecord::castFrom(text->ownerId().openObject(OdDbObject::kForWrite).get());
  for (unsigned i = 1; i < m_columns.columnContents.size(); ++i) {
    p += along * (g + w);
    OdDbMTextPtr column = OdDbMText::castFrom(text->clone().get());
    if (column.isNull() || owner.isNull()) break;
    OdDbMTextImpl* columnImpl = static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(column.get()));
    columnImpl->m_location = p;
    columnImpl->m_contents = m_columns.columnContents[i];
    columnImpl->m_columns.columnContents.clear();
    columnImpl->m_columns.columnIds.clear();
    m_columns.columnIds.append(owner->appendEntity(column.get()));
  }
  m_contents = m_columns.columnContents[0];
}
