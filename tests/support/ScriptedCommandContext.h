// A scripted host for the editor commands: a drawing command context whose user input and
// output answers every request from a list of typed texts and records what the command
// asks and prints. Tests of commands hold one per run.
//
// Answers are read as a user types them: "" is an empty answer (OdEdEmptyInput under the
// option 0x80000000, else the request's default), "<cancel>" cancels (OdEdCancel, also when
// no answer is left), a word of the request's keyword list (whole, its capital letters, or
// a prefix holding its leading capitals, any case) chooses that keyword, anything else is the value (numbers as
// numbers, points as "x,y[,z]", colours by index). A value that does not read as the
// request's type is refused and the next answer is taken, as a user types again. A selection
// is the next queued set, less what the request's selection filter refuses; when the request
// offers keywords and the next answer names one, that keyword is chosen instead. A real
// tracker of a number request is given the number read, and a point tracker the point read
// when showPointsToTrackers is set.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/OdStaticRxObject.h"

class ScriptedUserIO : public OdDbUserIO
{
public:
  std::deque<std::string> answers;                // consumed front first
  std::deque<OdDbSelectionSetPtr> selections;     // what select returns, front first (else an empty set)
  std::vector<std::string> prompts;               // every request's prompt, in order
  std::vector<std::string> printed;               // every putString line, in order
  OdDbDatabase* database = nullptr;               // for empty selections; borrowed
  int refused = 0;                                // ids a selection filter kept out
  bool showPointsToTrackers = false;              // a point tracker is given the point typed
  std::vector<OdDbObjectId> refusedIds;           // those ids, in order

  OdInt32 getKeyword(const OdString& prompt, const OdString& keywords, OdInt32 defaultValue = 0, int options = 0,
                     OdEdInputTracker* tracker = nullptr) override;
  int getInt(const OdString& prompt, int options = 0, int defaultValue = 0, const OdString& keywords = OdString(),
             OdEdInputTracker* tracker = nullptr) override;
  double getReal(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                 const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) override;
  OdString getString(const OdString& prompt, int options = 0, const OdString& defaultValue = OdString(),
                     const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) override;
  void putString(const OdString& text) override;
  double getDistance(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                     const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) override;
  double getAngle(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                  const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) override;
  OdGePoint3d getPoint(const OdString& prompt, int options = 0, const OdGePoint3d* defaultValue = nullptr,
                       const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) override;
  OdCmColor getColor(const OdString& prompt, int options = 0, const OdCmColor* defaultValue = nullptr,
                     const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) override;
  OdDbSelectionSetPtr select(const OdString& prompt = OdString(), int options = 0,
                             const OdDbSelectionSet* defaultValue = nullptr, const OdString& keywords = OdString(),
                             OdEdInputTracker* filter = nullptr) override;

private:
  // The next answer to the prompt (recorded): OdEdCancel for "<cancel>" or when none is left,
  // OdEdEmptyInput for an empty one under the option 0x80000000; empty tells an empty one.
  std::string take(const OdString& prompt, int options, bool& empty);
  // OdEdKeyword when the answer names a word of the list.
  static void raiseKeyword(const std::string& answer, const OdString& keywords);
};

class ScriptedCommandContext : public OdDbCommandContext
{
public:
  explicit ScriptedCommandContext(OdDbDatabase* database);

  OdRxObject* databaseObject() const override;
  OdEdUserIO* userIO() override { return &io; }
  void setNamedData(const OdString& key, OdRxObject* data) override;
  OdRxObjectPtr namedData(const OdString& key) const override;

  // Runs the command through the command stack with these answers (named data and answers
  // live for one run: a later SETVAR does not run an earlier variable's sub-command); the printed lines of
  // this run are returned (they stay in io.printed too).
  std::vector<std::string> run(const char* command, std::initializer_list<const char*> answers = {});
  // The same with the answers in a list a table of cases holds.
  std::vector<std::string> run(const char* command, const std::vector<std::string>& answers);

  OdStaticRxObject<ScriptedUserIO> io;
  // Named data kept from run to run, as a host that keeps one context across commands does.
  bool keepNamedData = false;

private:
  OdDbDatabase* m_database;  // borrowed
  std::map<std::u16string, OdRxObjectPtr> m_named;
};

// ASCII text of a kit string (other characters as '?').
std::string scriptedText(const OdString& text);
