// ACIS::FileReader: reads one SAT or SAB data set into a File: the token lexers of both
// formats, the layouts of the record classes the model reads field by field, the resolution
// of references by record number and the checks that the references form a sound model.
// Internal to modeler/acis/.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisKeywordRegistry.h"
#include "modeler/acis/AcisRecordLayout.h"

namespace ACIS {

class FileReader
{
public:
  FileReader(File& file, bool singleBody) : m_file(file), m_singleBody(singleBody) {}
  // Reads m_file.m_source; throws ABException.
  void read();

  // A layout field's reference read from a record: the slot it fills and the index read.
  struct PendingRef
  {
    Entity** slot;
    std::int32_t index;
    std::uint8_t expected;  // a RecordKind, or one of the kExpect values below
    std::uint32_t offset;   // of the token, for the message
  };
  static const std::uint8_t kExpectAny = RecordLayout::kExpectAny;
  static const std::uint8_t kExpectCurve = RecordLayout::kExpectCurve;
  static const std::uint8_t kExpectSurface = RecordLayout::kExpectSurface;
  static const std::uint8_t kExpectLoopOrWire = RecordLayout::kExpectLoopOrWire;

private:
  // Lexing.
  void readHeader();
  bool lexSatRecord();  // false at the end marker
  bool lexSabRecord();
  void lexSatField();
  void lexSabField();
  std::uint32_t skipBlanks();
  std::uint32_t satWordEnd(std::uint32_t from, bool stopAtHash) const;
  std::string satHeaderWord(std::size_t maxLength);
  std::string satHeaderString();
  double satHeaderReal();
  std::string sabHeaderString();
  double sabHeaderReal();
  // Refuses a read of that many bytes from the cursor when the data ends before them.
  void need(std::uint64_t bytes, const char* what) const
  {
    if (std::uint64_t(m_pos) + bytes > m_size) runsPast(bytes, what);
  }
  [[noreturn]] void runsPast(std::uint64_t bytes, const char* what) const;
  void addToken(std::uint8_t kind, std::uint32_t offset, std::uint32_t length);
  bool isEndKeyword(const std::string& lower);
  // Refuses a keyword the text form could not give back as it is.
  void checkKeyword(const std::string& keyword, std::uint32_t start) const;
  void endRecords(const std::string& keyword, std::uint32_t keywordStart);
  void matchHistoryEnd(std::uint32_t at) const;
  // Parsing and resolution.
  void readLayout(Entity& entity);
  void resolve();
  void checkChains();
  void normalise();

  File& m_file;
  bool m_singleBody;
  const char* m_data = nullptr;
  std::uint32_t m_size = 0;
  std::uint32_t m_pos = 0;
  std::vector<PendingRef> m_pending;
  std::int32_t m_maxNumber = -1;
  std::uint32_t m_historyBegin = 0;  // past "Begin-of-ACIS-History-Data", 0 without a history section
  int m_bodies = 0;
  // The registry's answer for each keyword met so far (a data set holds few keywords, each of
  // them many times), and the layout of a record of it before its fields are read.
  struct KnownKeyword
  {
    KeywordRegistry::Match match;
    const FieldSpec* fields = nullptr;
    int count = 0;
    bool complete = false;
    bool layoutKnown = false;
  };
  std::unordered_map<std::string, KnownKeyword> m_matches;
};

}  // namespace ACIS
