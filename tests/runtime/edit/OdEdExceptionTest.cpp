// The input exceptions and the default file-name prompt.
#include <gtest/gtest.h>

#include <string>

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/edit/OdEdException.h"
#include "runtime/edit/OdEdPointDefTracker.h"
#include "runtime/edit/OdEdUserIO.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odEdExceptionTestFile {

static std::string narrow(const OdString& s)
{
  std::string r;
  for (int i = 0; i < s.getLength(); ++i) r += char(s.getAt(i));
  return r;
}

TEST(OdEdException, DescriptionsAndCodes)
{
  OdEdKeyword keyword(2, OdString(u"Undo"));
  EXPECT_EQ("Exception: OdEdKeyword(Undo)", narrow(keyword.description()));
  EXPECT_EQ(eExtendedError, keyword.code());
  EXPECT_EQ(2, keyword.keywordIndex());
  EXPECT_EQ("Undo", narrow(keyword.keyword()));
  OdEdOtherInput other{OdString()};
  EXPECT_EQ("Exception: OdEdOtherInput()", narrow(other.description()));
  EXPECT_EQ("", narrow(other.string()));
  OdEdEmptyInput empty;
  EXPECT_EQ("Exception: OdEdEmptyInput()", narrow(empty.description()));
  EXPECT_EQ(eExtendedError, empty.code());
  EXPECT_EQ("Command canceled.", narrow(OdEdCancel().description()));
}

TEST(OdEdException, EmptyInputIsACancelAndCopiesShareTheContext)
{
  try {
    throw OdEdEmptyInput();
  } catch (const OdEdCancel& cancel) {
    EXPECT_EQ("Exception: OdEdEmptyInput()", narrow(cancel.description()));
    OdError copy = cancel;
    EXPECT_EQ(cancel.context(), copy.context());
  }
  EXPECT_THROW(throw OdEdKeyword(0, OdString(u"x")), OdEdException);
}

namespace {
// Records the prompt and answers with a fixed text.
class ScriptedIO : public OdEdUserIO
{
public:
  OdString answer, prompt, defaultValue;
  int options = -1;
  OdInt32 getKeyword(const OdString&, const OdString&, OdInt32, int, OdEdInputTracker*) override { return 0; }
  int getInt(const OdString&, int, int, const OdString&, OdEdInputTracker*) override { return 0; }
  double getReal(const OdString&, int, double, const OdString&, OdEdInputTracker*) override { return 0; }
  void putString(const OdString&) override {}
  OdString getString(const OdString& p, int o, const OdString& d, const OdString&, OdEdInputTracker*) override
  {
    prompt = p;
    options = o;
    defaultValue = d;
    return answer;
  }
};
}  // namespace

TEST(OdEdUserIO, DefaultFilePathPrompt)
{
  OdRxObjectImpl<ScriptedIO> io;
  io.answer = u"site";
  OdString r = io.getFilePath(OdString(), 0, OdString(), OdString(u"dwg"), OdString(u"plan"));
  EXPECT_EQ("Enter name of file to open<plan.dwg>:", narrow(io.prompt));
  EXPECT_EQ(1, io.options);
  EXPECT_EQ("plan", narrow(io.defaultValue));
  EXPECT_EQ("site.dwg", narrow(r));
  io.answer = u"site.dxf";
  EXPECT_EQ("site.dxf", narrow(io.getFilePath(OdString(), 0, OdString(), OdString(u"dwg"), OdString(u"plan"))));
  io.answer = u"a.b\\c";
  EXPECT_EQ("a.b\\c", narrow(io.getFilePath(OdString(u"Pick:"), 0, OdString(), OdString(u"dwg"))));
  EXPECT_EQ("Pick:", narrow(io.prompt));
  io.answer = u"x";
  EXPECT_EQ("x", narrow(io.getFilePath(OdString())));
  EXPECT_EQ("Enter name of file to open:", narrow(io.prompt));
}

TEST(OdEdInputTracker, DescriptorsChainToTheirParents)
{
  OdEdInputTracker::rxInit();
  OdEdPointTracker::rxInit();
  OdEdPointDefTracker::rxInit();
  EXPECT_TRUE(OdEdPointDefTracker::desc()->isDerivedFrom(OdEdInputTracker::desc()));
  EXPECT_EQ(OdEdPointTracker::desc(), OdEdPointDefTracker::desc()->getParentClass());
  EXPECT_THROW(OdEdPointTracker::rxInit(), OdError);  // twice: code 312
  OdEdPointDefTracker::rxUninit();
  OdEdPointTracker::rxUninit();
  OdEdInputTracker::rxUninit();
  EXPECT_THROW(OdEdInputTracker::rxUninit(), OdError);  // not registered: code 254
}

}  // namespace odEdExceptionTestFile
}  // namespace
