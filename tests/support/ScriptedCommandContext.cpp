// The scripted host of the command tests: answers from a list, records prompts and lines.
#include "tests/support/ScriptedCommandContext.h"

#include <cstdlib>
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdSSetTracker.h"
#include "database/objects/OdCmColor.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "runtime/edit/OdEdException.h"
#include "runtime/edit/OdEdPointTracker.h"
#include "runtime/edit/OdEdRealTracker.h"

std::string scriptedText(const OdString& text)
{
  std::string out;
  // Works by code unit: one character of the string gives one character of the result, so the
  // lengths stay equal.
  for (int i = 0; i < text.getLength(); ++i) out += text[i] < 0x80 ? char(text[i]) : '?';
  return out;
}

namespace
{
OdString wide(const std::string& text)
{
  // Each byte becomes one character with no decoding, so typed answers and keywords are expected
  // to be ASCII.
  std::u16string out(text.begin(), text.end());
  return OdString(out.c_str());
}

std::string lower(std::string text)
{
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// The index of the keyword the answer names, any case: the whole word, its capital letters
// ("A" for "lAyer", "ST" for "textSTyles"), or a prefix holding at least its leading capitals
// ("LA" or "LAY" for "LAyers"); -1 for none.
int keywordIndex(const std::string& answer, const std::string& list)
{
  if (answer.empty()) return -1;
  const std::string typed = lower(answer);
  int index = 0;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(' ', at);
    if (end == std::string::npos) end = list.size();
    const std::string word = list.substr(at, end - at);
    if (!word.empty()) {
      std::string capitals;
      for (char c : word)
        if (c >= 'A' && c <= 'Z') capitals += c;
      // Counts everything before the first small letter, digits and signs included. "LAyers" gives
      // 2, "2Points" also gives 2, and "lAyer" gives 0, which rules out the prefix form for it.
      size_t leading = 0;
      while (leading < word.size() && !(word[leading] >= 'a' && word[leading] <= 'z')) ++leading;
      // For "LAyers", "la" and "laye" match, "l" is too short and "lays" differs from the word.
      // For "lAyer" only "a" and "layer" match. The first word that fits wins, so an answer that
      // suits two keywords chooses the earlier one.
      if (typed == lower(word) || (!capitals.empty() && typed == lower(capitals)) ||
          (leading > 0 && typed.size() >= leading && typed.size() <= word.size() &&
           lower(word.substr(0, typed.size())) == typed))
        return index;
      // Only real words are counted, so doubled spaces do not shift the index. keywordAt skips
      // runs of spaces too; the two must go on counting alike, or the wrong word would be raised.
      ++index;
    }
    at = end + 1;
  }
  return -1;
}

// Reads up to count numbers parted by commas and tells in read how many it got; fewer than count
// is still a success. "1,2" for three gives true with read 2, while "1,,2" and "1 2" give false.
// On failure the values already read stay written.
bool readNumbers(const std::string& text, double* values, int count, int& read)
{
  read = 0;
  const char* at = text.c_str();
  while (read < count) {
    char* end = nullptr;
    values[read] = std::strtod(at, &end);
    // strtod leaves end at the start when there is no number, as for a word, an empty text or a
    // comma with nothing after it.
    if (end == at) return false;
    ++read;
    at = end;
    if (*at == 0) return true;
    if (*at != ',') return false;
    ++at;
  }
  // Reached only after count numbers with a comma behind the last one. "1,2,3,4" for three leaves
  // "4" unread and fails.
  return *at == 0;
}
}  // namespace

// The word of the list at the index.
static std::string keywordAt(const std::string& list, int index)
{
  // The index must be one that keywordIndex returned for the same list; past the last word substr
  // would throw. In "A  B", index 1 steps over "A" and both spaces and gives "B".
  size_t at = 0;
  for (int i = 0; i < index; ++i) {
    at = list.find_first_not_of(' ', at);
    at = list.find(' ', at);
  }
  at = list.find_first_not_of(' ', at);
  const size_t end = list.find(' ', at);
  return list.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::string ScriptedUserIO::take(const OdString& prompt, int options, bool& empty)
{
  // Recorded before anything can throw, so a request that ends in a cancel still shows among the
  // prompts. A refused answer makes the getter call again, which records the same prompt once
  // more.
  prompts.push_back(scriptedText(prompt));
  // This also ends the retry loops of the getters: once the unreadable answers are used up the
  // request is cancelled instead of looping forever.
  if (answers.empty()) throw OdEdCancel();
  const std::string answer = answers.front();
  answers.pop_front();
  if (answer == "<cancel>") throw OdEdCancel();
  empty = answer.empty();
  if (empty && (options & int(0x80000000))) throw OdEdEmptyInput();
  return answer;
}

// Returns quietly when nothing matches, and the caller then reads the answer as a value. As the
// getters call it first, a keyword wins over a value that is spelled the same.
void ScriptedUserIO::raiseKeyword(const std::string& answer, const OdString& keywords)
{
  const std::string list = scriptedText(keywords);
  const int index = keywordIndex(answer, list);
  if (index >= 0) throw OdEdKeyword(index, wide(keywordAt(list, index)));
}

OdInt32 ScriptedUserIO::getKeyword(const OdString& prompt, const OdString& keywords, OdInt32 defaultValue, int options,
                                   OdEdInputTracker*)
{
  for (;;) {
    bool empty = false;
    const std::string answer = take(prompt, options, empty);
    if (empty) {
      // A negative default means there is none; an empty answer then raises even without the
      // option that take() checks.
      if (defaultValue >= 0) return defaultValue;
      throw OdEdEmptyInput();
    }
    // Here the keyword is the result, so its index is returned and not thrown as OdEdKeyword.
    const int index = keywordIndex(answer, scriptedText(keywords));
    if (index >= 0) return index;
  }
}

int ScriptedUserIO::getInt(const OdString& prompt, int options, int defaultValue, const OdString& keywords,
                           OdEdInputTracker*)
{
  for (;;) {
    bool empty = false;
    const std::string answer = take(prompt, options, empty);
    if (empty) return defaultValue;
    raiseKeyword(answer, keywords);
    char* end = nullptr;
    const long value = std::strtol(answer.c_str(), &end, 10);
    // The whole answer must be read: "12" is taken, while "12a" and "2.5" are refused and the next
    // answer is tried.
    if (*end == 0) return int(value);
  }
}

double ScriptedUserIO::getReal(const OdString& prompt, int options, double defaultValue, const OdString& keywords,
                               OdEdInputTracker* tracker)
{
  for (;;) {
    bool empty = false;
    const std::string answer = take(prompt, options, empty);
    // The default goes straight back; a tracker is not told of it, only of numbers that were
    // typed.
    if (empty) return defaultValue;
    raiseKeyword(answer, keywords);
    double value = 0;
    int read = 0;
    if (!readNumbers(answer, &value, 1, read)) continue;
    // The value typed is shown to a real tracker, as the cursor of a host does.
    if (OdEdRealTracker* real = dynamic_cast<OdEdRealTracker*>(tracker)) real->setValue(value);
    return value;
  }
}

double ScriptedUserIO::getDistance(const OdString& prompt, int options, double defaultValue, const OdString& keywords,
                                   OdEdInputTracker* tracker)
{
  // A distance is one typed number, not two points. Angles are handled likewise: the number is
  // returned as typed, with no conversion of units.
  return getReal(prompt, options, defaultValue, keywords, tracker);
}

double ScriptedUserIO::getAngle(const OdString& prompt, int options, double defaultValue, const OdString& keywords,
                                OdEdInputTracker* tracker)
{
  return getReal(prompt, options, defaultValue, keywords, tracker);
}

OdString ScriptedUserIO::getString(const OdString& prompt, int options, const OdString& defaultValue,
                                   const OdString& keywords, OdEdInputTracker*)
{
  bool empty = false;
  // There is no loop here, since any text is a valid string; only an empty answer or a keyword is
  // treated apart.
  const std::string answer = take(prompt, options, empty);
  if (empty) return defaultValue;
  raiseKeyword(answer, keywords);
  return wide(answer);
}

void ScriptedUserIO::putString(const OdString& text) { printed.push_back(scriptedText(text)); }

OdGePoint3d ScriptedUserIO::getPoint(const OdString& prompt, int options, const OdGePoint3d* defaultValue,
                                     const OdString& keywords, OdEdInputTracker* tracker)
{
  for (;;) {
    bool empty = false;
    const std::string answer = take(prompt, options, empty);
    if (empty) {
      if (defaultValue) return *defaultValue;
      throw OdEdEmptyInput();
    }
    raiseKeyword(answer, keywords);
    double xyz[3] = {0, 0, 0};
    int read = 0;
    // A point needs at least two numbers: "5" is refused. "1,2" becomes (1,2,0), as the third
    // value keeps its initial zero.
    if (!readNumbers(answer, xyz, 3, read) || read < 2) continue;
    const OdGePoint3d point(xyz[0], xyz[1], xyz[2]);
    // On request the point typed is shown to a point tracker, as the cursor of a host does
    // (a tracker that moves its entity by each point it is shown would move it twice else).
    OdEdPointTracker* follower = showPointsToTrackers ? dynamic_cast<OdEdPointTracker*>(tracker) : nullptr;
    if (follower) follower->setValue(point);
    return point;
  }
}

OdCmColor ScriptedUserIO::getColor(const OdString& prompt, int options, const OdCmColor* defaultValue,
                                   const OdString& keywords, OdEdInputTracker*)
{
  for (;;) {
    bool empty = false;
    const std::string answer = take(prompt, options, empty);
    if (empty) {
      if (defaultValue) return *defaultValue;
      throw OdEdEmptyInput();
    }
    raiseKeyword(answer, keywords);
    char* end = nullptr;
    const long index = std::strtol(answer.c_str(), &end, 10);
    // An index from 0 to 256 is accepted; "300", "-1" or a word that is no offered keyword moves
    // on to the next answer.
    if (*end == 0 && index >= 0 && index <= 256) {
      OdCmColor color;
      color.setColorIndex(OdInt16(index));
      return color;
    }
  }
}

OdDbSelectionSetPtr ScriptedUserIO::select(const OdString& prompt, int, const OdDbSelectionSet*, const OdString& keywords,
                                           OdEdInputTracker* filter)
{
  // select() does not go through take(): the queue of answers is touched only for a keyword. A
  // waiting "<cancel>" or empty text is left for the next request.
  prompts.push_back(scriptedText(prompt));
  // A keyword the request offers, typed instead of picking.
  if (!keywords.isEmpty() && !answers.empty() && keywordIndex(answers.front(), scriptedText(keywords)) >= 0) {
    const std::string answer = answers.front();
    // Removed before the throw below, or the next request would read the same keyword again. That
    // throw is certain, as the test above found the answer in the same list.
    answers.pop_front();
    raiseKeyword(answer, keywords);
  }
  if (selections.empty()) return OdDbSelectionSet::createObject(database);
  OdDbSelectionSetPtr chosen = selections.front();
  selections.pop_front();
  // A null pointer in the queue stands for a cancelled selection, whereas an empty queue gives an
  // empty set.
  if (chosen.isNull()) throw OdEdCancel();
  OdSSetTrackerPtr tracker = OdSSetTracker::castFrom(filter);
  // Without a selection filter the queued set itself is returned, not a copy, so changes the
  // command makes to it are seen by a test that still holds it.
  if (tracker.isNull()) return chosen;
  // As a user's picks: what the filter refuses stays out.
  OdDbSelectionSetPtr accepted = OdDbSelectionSet::createObject(chosen->database());
  for (const OdDbObjectId& id : chosen->objectIdArray()) {
    // Asked one id at a time, in the set's order. Refused ids add to refused and refusedIds, which
    // are not reset between requests or runs.
    if (tracker->acceptsAppendId(id, nullptr)) accepted->append(id);
    else ++refused, refusedIds.push_back(id);
  }
  return accepted;
}

ScriptedCommandContext::ScriptedCommandContext(OdDbDatabase* database) : m_database(database)
{
  io.database = database;
}

OdRxObject* ScriptedCommandContext::databaseObject() const { return m_database; }

void ScriptedCommandContext::setNamedData(const OdString& key, OdRxObject* data)
{
  const std::u16string name(key.c_str());
  // The map holds a smart pointer, so the data stays alive until it is replaced, erased with a
  // null, or cleared by the next run.
  if (data) m_named[name] = data;
  else m_named.erase(name);
}

OdRxObjectPtr ScriptedCommandContext::namedData(const OdString& key) const
{
  auto found = m_named.find(std::u16string(key.c_str()));
  return found == m_named.end() ? OdRxObjectPtr() : found->second;
}

std::vector<std::string> ScriptedCommandContext::run(const char* command, std::initializer_list<const char*> typed)
{
  return run(command, std::vector<std::string>(typed.begin(), typed.end()));
}

std::vector<std::string> ScriptedCommandContext::run(const char* command, const std::vector<std::string>& typed)
{
  // Cleared before the command and not after it, so a test can look at named data once the run is
  // over. Data set ahead of a run survives only with keepNamedData.
  if (!keepNamedData) m_named.clear();
  io.answers.assign(typed.begin(), typed.end());  // answers a run left unread are not typed into the next one
  // The printed lines pile up over all runs, so this marks where the present run begins. Queued
  // selections are not reset here: they are set up before the call, and any left over serve the
  // next run.
  const size_t before = io.printed.size();
  // If an exception leaves the command stack, no list is returned, but the lines printed so far
  // can still be read from io.printed.
  odedCommandStack()->executeCommand(OdString(command), this);
  return std::vector<std::string>(io.printed.begin() + long(before), io.printed.end());
}
