// OdMTextIterator: the reader of multiline-text contents, whose format codes stand inline
// (a backslash, a letter and for most codes an argument ended by ";"). It reads characters
// raw or decoded, reads code arguments, applies the height, width and font codes to a format
// state, reads paragraph properties and stacked fractions, and splits contents into tokens
// (one character or one whole code). Also the checks and conversions over the same syntax.
// Malformed arguments end quietly: a reader stops at the first unexpected character and
// leaves it for the next read; nothing reads past the end of the text.
#pragma once
#include "database/text/OdTextIterator.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbObjectId;
struct TextProps;

// The paragraph properties of a "\p" code.
struct MTextParagraph
{
  double firstIndent = 0.0;
  double leftIndent = 0.0;
  double rightIndent = 0.0;
  double defaultTab = 0.0;
  OdArray<double> tabs;
  OdUInt8 extended = 0;   // the extended form was switched on
  OdInt32 alignment = 0;  // 1 left, 2 centre, 3 right, 4 justified, 5 distributed
  double spaceBefore = 0.0;
  double spaceAfter = 0.0;
  OdInt32 spacingKind = 0;  // 1 exactly, 2 at least, 3 multiple
  double spacingFactor = 0.0;
  OdUInt8 alignmentSet = 0;
  OdUInt8 spaceBeforeSet = 0;
  OdUInt8 spaceAfterSet = 0;
  OdUInt8 spacingSet = 0;
};

// One token of the contents: a character, a whole format code or an escape.
struct MTextToken
{
  enum Kind { kChar, kCode, kEscape };
  Kind kind = kChar;
  OdChar letter = 0;     // the code letter (kCode), or the character (kChar)
  OdString argument;     // the argument of a code, without its terminator
  OdChar terminator = 0;  // the ";" (or "|" of an integer) that ended the argument, or 0
  OdString source;       // the characters the token was read from
};

class OdMTextIterator : public OdTextIterator
{
public:
  // Reads the wide text up to its zero with the %% codes decoded; the fonts are borrowed.
  OdMTextIterator(OdDbDatabase* database, const OdString& contents, OdInt32 codePage, const OdFont* font,
                  const OdFont* bigFont);

  static void degreeSymbol(OdString& out);
  static void plusMinusSymbol(OdString& out);
  static void diameterSymbol(OdString& out);
  // Replaces %%c, %%d and %%p (either case) by their symbols.
  static void convertSpecialSymbols(OdString& text);

  // A number with an optional sign, digits, one ".", one exponent and one "x" suffix; a ";"
  // after it is consumed, anything else is left.
  void readNumber(OdString& out);
  // Digits, "-" and one "."; the terminator (";" included) is left.
  void readSimpleNumber(OdString& out);
  double readDouble();
  double readSimpleDouble();
  // Decimal digits; ";" and "|" after them are consumed. No digits give 0.
  OdInt32 readInteger();

  // The "\H", "\W" and "\F" codes (the letter already read) on the format state.
  void processHeight(TextProps& state);
  void processWidth(TextProps& state);
  // Returns the last character read (";" or 0).
  OdChar processFont(TextProps& state);
  // The "\p" argument (the letter already read) up to its ";".
  void readParagraph(MTextParagraph& paragraph);
  // The "\S" argument (the letter already read) up to its ";": the parts and the kind go into
  // the state's stack and it is marked stacked.
  void readStack(TextProps& state);

  // True when the rest of the contents hold no tab and no paragraph code with a body.
  bool isPlainParagraphText();
  // The next token; false at the end of the text. Unknown codes are one backslash token.
  bool nextToken(MTextToken& token);

  OdUInt16 nextRawChar() override;
  const OdChar* previousPosition() const { return m_previous; }
  // Steps back to where the last raw read started.
  void putBack();
  // Steps over the zero character at the cursor, for a reader that goes on past it.
  void skipZero() { setCursor(cursor() + 1); }

  double baseHeight() const { return m_baseHeight; }
  void setBaseHeight(double height) { m_baseHeight = height; }
  bool fieldRecognition() const { return m_fieldRecognition; }
  void setFieldRecognition(bool on) { m_fieldRecognition = on; }
  OdDbDatabase* database() const { return m_database; }
  // Decoded reads without fonts from here on: characters come back as themselves, not as the
  // codes of a font.
  void clearFonts() { setFonts(nullptr, nullptr); }

private:
  OdChar peekRaw() const;
  void readUpTo(OdString& out, const char* stops, OdChar& stop, bool skipBreaks);

  OdDbDatabase* m_database;
  OdString m_contents;  // keeps the text alive
  const OdChar* m_previous = nullptr;
  double m_baseHeight = 0.0;
  bool m_fieldRecognition = false;
};

// The code page named by the character-set field ("|c...") of the font code at the start of
// the narrow text; 0 when it has none.
OdInt32 odFontCodeCodepage(const char* fontCode);
// The contents, held in the narrow form of older files, as wide text: plain runs with the
// drawing's code page, the runs of font codes with their own character set's code page, or
// the whole text with the style's big-font code page.
void odMTextContentsToUnicode(OdString& out, const OdString& contents, OdDbDatabase* database,
                              const OdDbObjectId& textStyle);
// True when the contents hold a tab or a paragraph code whose argument is not empty.
bool odMTextNeedsFlattening(const OdString& contents, OdDbDatabase* database);
// The contents cut into tokens; joining the tokens' sources gives the contents.
void odMTextTokens(const OdString& contents, OdArray<MTextToken>& tokens);
// A token written back: a code as backslash, letter, argument and its terminator.
OdString odMTextEncodeToken(const MTextToken& token);
// Chunks of whole tokens, each the shortest run that reaches size characters (the last one
// the rest); at most size - 1 characters give one chunk.
void odMTextChunks(const OdString& contents, int size, OdArray<OdString>& chunks);
// The contents in the form of files older than 2007: the characters the drawing's code page
// holds as they are (escapes in the contents included), the others as \U+ escapes.
OdString odMTextToCodePageForm(const OdString& contents, OdDbDatabase* database);
// The contents in the narrow form of files older than 2007 for a text of the style (one that
// does not open: the drawing's first text style): the bytes of its font's code page (the big
// font's for the whole text, each font code's character set for its run) as the drawing's code
// page reads them, so that odMTextContentsToUnicode gives the contents back; without such a
// font the form above. Where the font's code page lacks a character, every character past
// ASCII goes as a \U+ escape. Empty contents give an empty out.
void toCodePageText(OdString& out, const OdString& contents, OdDbDatabase* database, const OdDbObjectId& textStyle);
// The sum of each character code times its position from 1: over the 16-bit units (wide), or
// over the bytes of the contents in the drawing's code page.
double odMTextByteChecksum(const OdString& contents, OdDbDatabase* database, bool wide);
