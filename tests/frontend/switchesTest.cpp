// Tests of the command line: splitting, file names and every switch.
#include "frontend/switches.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "frontend/text_utf8.h"

namespace
{
std::vector<OdString> split(const std::string& line, int* count = nullptr, std::vector<bool>* quoted = nullptr)
{
  std::vector<OdString> argv;
  int n = split_command_line(from_utf8(line), argv, quoted);
  if (count) *count = n;
  return argv;
}

ConversionOptions parse(const std::string& line, int* rc = nullptr)
{
  ConversionOptions o;
  std::vector<bool> quoted;
  std::vector<OdString> argv = split(line, nullptr, &quoted);
  int result = parse_arguments(argv, o, &quoted);
  if (rc) *rc = result;
  return o;
}
}  // namespace

TEST(CommandLine, SplitsAtBlanksAndKeepsQuotedBlanks)
{
  struct Case
  {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {" a.dwg b.dxf /AUDIT", {"a.dwg", "b.dxf", "/AUDIT"}},
      {" \"my file.dwg\" \"out dir/x.dxf\" /0 /REPLACE /X=16", {"my file.dwg", "out dir/x.dxf", "/0", "/REPLACE", "/X=16"}},
      {"\"\" b", {"", "b"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"unterminated name", {"unterminated name"}},
  };
  for (const Case& c : cases) {
    int n = 0;
    std::vector<OdString> argv = split(c.line, &n);
    ASSERT_EQ(int(c.args.size()) + 1, n) << c.line;
    EXPECT_EQ("sheetmill.dll", to_utf8(argv[0]));
    for (size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(c.args[i], to_utf8(argv[i + 1])) << c.line;
  }
}

TEST(CommandLine, HoldsAtMost64ArgumentsWithTheProductWord)
{
  std::string line;
  for (int i = 0; i < 63; ++i) line += " /AUDIT";
  int n = 0;
  split(line, &n);
  EXPECT_EQ(64, n);
  split(line + " /AUDIT", &n);
  EXPECT_EQ(-6, n);
}

TEST(CommandLine, FileNamesAreTheFirstTwoArgumentsThatAreNoSwitch)
{
  int rc = 0;
  ConversionOptions o = parse(" /AUDIT \"/tmp/in put.dwg\" /2000 /tmp/out.dxf", &rc);
  EXPECT_EQ(0, rc);
  EXPECT_EQ("/tmp/in put.dwg", o.input);
  EXPECT_EQ("/tmp/out.dxf", o.output);
  EXPECT_TRUE(o.audit);
  EXPECT_EQ(23, o.release);
  // A third file name refuses the command line, whatever it looks like.
  for (const char* third : {"c.dxf", "-12", "/"}) {
    o = parse(std::string("a.dwg b.dxf ") + third, &rc);
    EXPECT_EQ(0, rc);
    ASSERT_EQ(1u, o.refused.size()) << third;
    EXPECT_EQ(std::string("Error: ") + third + " is a third file name: a run takes one input and one output", o.refused[0]);
  }
  // An argument that starts with "/" and is no switch or path is reported, not a name.
  o = parse("a.dwg /NOSUCH b.dxf", &rc);
  EXPECT_EQ(0, rc);
  EXPECT_EQ("b.dxf", o.output);
  ASSERT_EQ(1u, o.unknown.size());
  EXPECT_EQ("/NOSUCH", to_utf8(o.unknown[0]));
  // In double quotes such an argument is a name (a file in the root folder); a switch in
  // quotes stays a switch.
  o = parse(" \"/in.dwg\" \"/out.dxf\" \"/AUDIT\" /NOSUCH", &rc);
  EXPECT_EQ(0, rc);
  EXPECT_EQ("/in.dwg", o.input);
  EXPECT_EQ("/out.dxf", o.output);
  EXPECT_TRUE(o.audit);
  ASSERT_EQ(1u, o.unknown.size());
}

TEST(CommandLine, ReleaseSwitches)
{
  struct Case
  {
    const char* sw;
    int release;
  } cases[] = {{"/0", -1},   {"/9", 16},    {"/12", 16},   {"/13", 19},  {"/14", 21},
               {"/2000", 23}, {"/2004", 25}, {"/2007", 27}, {"/2010", 29}};
  for (const Case& c : cases) {
    ConversionOptions o = parse(std::string("a.dwg b.dxf ") + c.sw + " " + c.sw);
    EXPECT_EQ(c.release, o.release) << c.sw;
    EXPECT_TRUE(o.releaseGiven);
    EXPECT_TRUE(o.refused.empty()) << c.sw;
  }
  EXPECT_FALSE(parse("a.dwg b.dxf").releaseGiven);
  EXPECT_EQ(-1, parse("a.dwg b.dxf").release);
}

TEST(CommandLine, FlagAndValueSwitches)
{
  ConversionOptions o = parse(
      "a.dwg b.dxf /binary /REPLACE /AUDIT /RECOVER /INFO /INFOFILTER=7 /CVP /TAG_MTEXT /XHD /E /MT2T /AT /RGB "
      "/X=11617 /PURGE=2 /LOG=run.log /UNITS=4 /INVIS=2 /XSR=12 /XP=5 /ENTS=6 /XENTS=8 /RG=1,2,3.5,4 "
      "/RG_FLAGS=2 /EXTRACTOLE=7 /RL=old=new=x /SCALE=2.5");
  EXPECT_TRUE(o.binary && o.replace && o.audit && o.recover && o.info && o.cv && o.tagMtext);
  EXPECT_TRUE(o.keepHatchDots && o.extents && o.mtextToText && o.attributesAsText && o.rgb);
  EXPECT_EQ(7, o.infoFilter);
  EXPECT_EQ(11617, o.explode);
  EXPECT_EQ(2, o.purge);
  EXPECT_EQ("run.log", o.logFile);
  EXPECT_EQ(4, o.units);
  EXPECT_EQ(2, o.invisible);
  EXPECT_EQ(12, o.splineRes);
  EXPECT_TRUE(o.polylineToLines);
  EXPECT_EQ(5, o.polylineMaxVerts);
  EXPECT_EQ(6, o.includeMask);
  EXPECT_EQ(8, o.excludeMask);
  EXPECT_TRUE(o.regionGiven);
  EXPECT_DOUBLE_EQ(3.5, o.region[2]);
  EXPECT_EQ(2, o.regionFlags);
  EXPECT_TRUE(o.extractOle);
  EXPECT_EQ(7, o.extractOleGroup);
  EXPECT_EQ("old", to_utf8(o.renameLayerOld));
  EXPECT_EQ("new=x", to_utf8(o.renameLayerNew));
  EXPECT_TRUE(o.scaleGiven);
  EXPECT_DOUBLE_EQ(2.5, o.scale);
  EXPECT_TRUE(o.unknown.empty());

  EXPECT_EQ(1, parse("a b /PURGE").purge);
  EXPECT_EQ(0, parse("a b /PURGE=5 /NOPURGE").purge);
  EXPECT_TRUE(parse("a b /CV").cv);
  EXPECT_TRUE(parse("a b /CVP").cv);
  EXPECT_TRUE(parse("a b /EXTRACTOLE").extractOle);
  EXPECT_EQ(0, parse("a b /EXTRACTOLE").extractOleGroup);
}

TEST(CommandLine, ValuesOutOfRangeAreIgnored)
{
  ConversionOptions o = parse("a b /RG_FLAGS=11 /SCALE=0.0000001 /UNITS=9");
  EXPECT_TRUE(o.refused.empty());
  // Each one ignored on purpose says so in a line.
  ASSERT_EQ(3u, o.badValues.size());
  EXPECT_EQ("Warning: /SCALE=0.0000001 is 1e-6 or less in size and ignored: the drawing is not scaled", o.badValues[1]);
  EXPECT_EQ("Warning: /UNITS=9 is out of range (1 to 5) and ignored", o.badValues[2]);
  EXPECT_EQ(0, o.regionFlags);
  EXPECT_FALSE(o.scaleGiven);
  EXPECT_EQ(-1, o.units);
  // Within one line the last value wins; a negative scale is accepted.
  o = parse("a b /UNITS=2 /UNITS=5 /SCALE=-2");
  EXPECT_EQ(5, o.units);
  EXPECT_TRUE(o.scaleGiven);
  // Layer names are cut at 255 characters.
  o = parse("a b /RL=" + std::string(300, 'L') + "=n");
  EXPECT_EQ(255, o.renameLayerOld.getLength());
}

// A value that does not parse refuses the whole command line with a line naming the switch
// as given; the setting keeps what it had.
TEST(CommandLine, ValuesThatDoNotParseRefuseTheRun)
{
  struct Case
  {
    const char* switches;
    const char* line;
  } cases[] = {
      {"/SCALE=abc", "Error: /SCALE=abc is not a number"},
      {"/SCALE=", "Error: /SCALE= is not a number"},
      {"/SCALE=inf", "Error: /SCALE=inf is not a number"},
      {"/ENTS=-1", "Error: /ENTS=-1 is no mask of bits (0 or more)"},
      {"/X=-8", "Error: /X=-8 is no mask of bits (0 or more)"},
      {"/X=abc", "Error: /X=abc is not a whole number"},
      {"/UNITS=", "Error: /UNITS= is not a whole number"},
      {"/XENTS=1.5", "Error: /XENTS=1.5 is not a whole number"},
      {"/RG_FLAGS=two", "Error: /RG_FLAGS=two is not a whole number"},
      {"/XP=x", "Error: /XP=x is not a whole number"},
      {"/EXTRACTOLE=", "Error: /EXTRACTOLE= is not a whole number"},
      {"/RG=1,2,3", "Error: /RG=1,2,3 does not give four numbers x1,y1,x2,y2"},
      {"/LOG=", "Error: /LOG= names no log file (/LOG=FILE)"},
      {"/12 /13", "Error: /13 names a second release: one release switch a run"},
      {"/2000 /0", "Error: /0 names a second release: one release switch a run"},
      // A region of a number that is none, or of five numbers.
      {"/RG=nan,0,1,1", "Error: /RG=nan,0,1,1 does not give four numbers x1,y1,x2,y2"},
      {"/RG=inf,0,1,1", "Error: /RG=inf,0,1,1 does not give four numbers x1,y1,x2,y2"},
      {"/RG=0,0,1,-inf", "Error: /RG=0,0,1,-inf does not give four numbers x1,y1,x2,y2"},
      {"/RG=1,2,3,4,5", "Error: /RG=1,2,3,4,5 does not give four numbers x1,y1,x2,y2"},
      {"/RG=1,2,3,4x", "Error: /RG=1,2,3,4x does not give four numbers x1,y1,x2,y2"},
      // Words of bits and group numbers are not negative.
      {"/PURGE=-1", "Error: /PURGE=-1 is no mask of bits (0 or more)"},
      {"/INFOFILTER=-1", "Error: /INFOFILTER=-1 is no mask of bits (0 or more)"},
      {"/EXTRACTOLE=-1", "Error: /EXTRACTOLE=-1 is out of range (a group number, 0 or more)"},
      // A rename names a layer and its new name.
      {"/RL=", "Error: /RL= does not name a layer and its new name (/RL=OLD=NEW)"},
      {"/RL=abc", "Error: /RL=abc does not name a layer and its new name (/RL=OLD=NEW)"},
      {"/RL==b", "Error: /RL==b does not name a layer and its new name (/RL=OLD=NEW)"},
      {"/RL=0=", "Error: /RL=0= does not name a layer and its new name (/RL=OLD=NEW)"},
      {"/RL", "Error: /RL needs a value (/RL=...)"},
      // A switch of one use a run, given again.
      {"/BINARY /BINARY", "Error: /BINARY: /BINARY is given a second time (once a run)"},
      {"/LOG=a.log /LOG=b.log", "Error: /LOG=b.log: /LOG is given a second time (once a run)"},
  };
  for (const Case& c : cases) {
    ConversionOptions o = parse(std::string("a.dwg b.dxf ") + c.switches);
    ASSERT_EQ(1u, o.refused.size()) << c.switches;
    EXPECT_EQ(c.line, o.refused[0]) << c.switches;
    EXPECT_EQ(0, o.explode) << c.switches;
    EXPECT_EQ(0, o.includeMask) << c.switches;
    EXPECT_FALSE(o.scaleGiven) << c.switches;
    EXPECT_FALSE(o.regionGiven) << c.switches;
    EXPECT_TRUE(o.renameLayerNew.isEmpty()) << c.switches;
  }
}

TEST(CommandLine, NamedSwitchesWithoutBehaviourAreKept)
{
  ConversionOptions o = parse("a b /TEST /LISTLAYOUTS /LISTSTYLES /EXTRACTBLOCKS /EXTRACTTEXT /INSERT=x.dwg "
                              "/INFOXREFS /LAYOUT=L1 /NDEC=6 /42A /60B");
  EXPECT_EQ(8u, o.kept.size());
  EXPECT_EQ(6, o.dxfPrecision);
  EXPECT_TRUE(o.unknown.empty());
  EXPECT_EQ("/INFOXREFS", to_utf8(o.kept[5]));
  // "/LAYOUT=" names one layout to export each time, in order; a bare one names none.
  ASSERT_EQ(1u, o.layouts.size());
  EXPECT_EQ("L1", to_utf8(o.layouts[0]));
  const ConversionOptions two = parse("a b /LAYOUT=Model \"/LAYOUT=Sheet 2\" /LAYOUT");
  ASSERT_EQ(2u, two.layouts.size());
  EXPECT_EQ("Sheet 2", to_utf8(two.layouts[1]));
  EXPECT_EQ(1u, parse("a b /61A").unknown.size());
  // "/INSERT=" names the drawing to insert; the last one wins, a bare one names none.
  EXPECT_TRUE(o.insertGiven);
  EXPECT_EQ("x.dwg", o.insertFile);
  o = parse("a b /INSERT=x.dwg /insert");
  EXPECT_TRUE(o.insertGiven);
  EXPECT_EQ("", o.insertFile);
  EXPECT_FALSE(parse("a b").insertGiven);
}

TEST(CommandLine, OutputKindsAndInputExtensions)
{
  struct Kind
  {
    const char* name;
    bool binary;
    OutputKind kind;
  } kinds[] = {{"x.dwg", false, kOutputDwg}, {"X.DXF", false, kOutputDxf}, {"x.dxf", true, kOutputDxb},
               {"x.dxb", false, kOutputDxb}, {"x.pdf", false, kOutputPdf}, {"x.dwf", false, kOutputDwf},
               {"x.DWFX", false, kOutputDwf}, {"x.W2D", false, kOutputDwf}, {"x.txt", false, kOutputUnknown}, {"x", false, kOutputUnknown},
               {"a.dwg/x", false, kOutputUnknown}};
  for (const Kind& k : kinds) EXPECT_EQ(k.kind, output_kind_of(k.name, k.binary)) << k.name;

  for (const char* ok : {"a.dxf", "a.DXB", "a.dwg", "a.dwf", "a.dwfx", "a.W2D", "a.gl", "a.hp", "a.hpg", "a.HPGL",
                         "a.hgl", "a.plt", "dir.x/*.dwg"})
    EXPECT_TRUE(is_admitted_input(ok)) << ok;
  for (const char* bad : {"a.txt", "a", "a.dwgx", "a.pl", "a.w2dx", "a.dwg/b"}) EXPECT_FALSE(is_admitted_input(bad)) << bad;
  EXPECT_TRUE(is_hpgl_name("a.HPGL"));
  EXPECT_TRUE(is_hpgl_name("a.hgx"));
  EXPECT_FALSE(is_hpgl_name("a.dwg"));
}

TEST(CommandLine, ReleaseTexts)
{
  struct Case
  {
    int release;
    const char* text;
  } cases[] = {{9, "2.5"},   {10, "2.6"},   {11, "9"},     {13, "10"},    {16, "12"}, {19, "13"},
               {21, "14"},   {23, "2000"},  {25, "2004"},  {27, "2007"},  {29, "2010"}, {-1, "?"}};
  for (const Case& c : cases) EXPECT_STREQ(c.text, release_text(c.release)) << c.release;
}

// Allocations through operator new, counted while s_counting is on (the whole test program
// uses this operator new; it is the ordinary one otherwise).
namespace {
std::atomic<bool> s_counting{false};
std::atomic<long> s_allocations{0};
}  // namespace

// Every plain form is replaced, so that what one form allocates another can free.
static void* countedAllocation(std::size_t size) noexcept
{
  if (s_counting.load(std::memory_order_relaxed)) s_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size)
{
  if (void* p = countedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
  if (void* p = countedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// A long argument is made in one piece: the allocations grow with the logarithm of its
// length at most, not with the length (one new string per character made the split
// quadratic: a 1 MB line took 47 s).
TEST(CommandLine, TheSplitMakesEachArgumentInOnePiece)
{
  for (size_t length : {1000u, 20000u}) {
    const OdString line = from_utf8(" \"" + std::string(length, 'n') + ".dwg\" out.dxf /AUDIT");
    std::vector<OdString> argv;
    argv.reserve(8);
    s_allocations = 0;
    s_counting = true;
    const int n = split_command_line(line, argv);
    s_counting = false;
    ASSERT_EQ(4, n);
    EXPECT_EQ(int(length) + 4, argv[1].getLength());
    EXPECT_LT(s_allocations.load(), 64) << length;
  }
}

// A release switch of no release refuses the command line as a switch without meaning does.
TEST(CommandLine, AReleaseSwitchOfNoReleaseIsRefused)
{
  for (const char* word : {"/11", "/2001", "/15", "/1", "/2013"}) {
    ConversionOptions o = parse(std::string("a.dwg b.dxf ") + word);
    ASSERT_EQ(1u, o.refused.size()) << word;
    EXPECT_EQ(std::string("Error: ") + word +
                  " is no release; the releases are /0 (the input's own), /9, /12, /13, /14, /2000, /2004, /2007 and "
                  "/2010",
              o.refused[0]);
    EXPECT_TRUE(o.unknown.empty()) << word;
  }
  EXPECT_TRUE(parse("a.dwg b.dxf /2000").refused.empty());
}

// The switches of the pass this build does not apply are noted as given; a later one of the
// same switch replaces the earlier one, and a setting of the file goes when its switch comes.
// "/X=" is noted with the explode bits left alone (0x10000, which no converter has), and not
// at all when none is.
TEST(CommandLine, SwitchesOfThePassAreNotedAsGiven)
{
  ConversionOptions o;
  o.explode = 64;
  note_setting_not_applied(o, "/X", "Explode", 64);
  std::vector<bool> quoted;
  std::vector<OdString> argv =
      split("a b /X=65537 /X=66113 /AUDIT /PURGE=3 /XHD /XP=4 /RL=a=b /EXTRACTOLE=2", nullptr, &quoted);
  ASSERT_EQ(0, parse_arguments(argv, o, &quoted));
  std::vector<std::string> texts;
  for (const ConversionOptions::NotApplied& entry : o.notApplied) texts.push_back(entry.text);
  EXPECT_EQ((std::vector<std::string>{"Switch /X=66113 for bit(s) 0x10000"}), texts) << "/EXTRACTOLE= is applied";
  EXPECT_TRUE(parse("a b /X=16 /X=9792 /PURGE=7 /PURGE /NOPURGE /AUDIT /2000 /SCALE=2 /RGB /MT2T /XHD")
                  .notApplied.empty());
}

// A switch the run would not carry out refuses the command line with a line naming it: an
// unknown one, a switch given without the value it needs or with a value it does not take, a
// value out of the switch's range, and a switch of another output kind than the output's.
TEST(CommandLine, SwitchesTheRunWouldNotCarryOutAreRefused)
{
  const struct
  {
    const char* line;
    const char* refusal;  // the first line
  } cases[] = {
      {"a.dwg b.dwg /INFO=1", "Error: /INFO=1: /INFO takes no value"},
      {"a.dwg b.dwg /AUDTI", "Error: unknown switch /AUDTI (sheetmill --help lists the switches)"},
      {"a.dwg b.dwg /2O00", "Error: unknown switch /2O00 (sheetmill --help lists the switches)"},
      {"a.dwg b.dwg /R2000", "Error: unknown switch /R2000 (sheetmill --help lists the switches)"},
      {"a.dwg b.dwg /12x", "Error: unknown switch /12x (sheetmill --help lists the switches)"},
      {"a.dwg b.dwg /RECOVERY", "Error: unknown switch /RECOVERY (sheetmill --help lists the switches)"},
      {"a.dwg b.dwg /43B", "Error: unknown switch /43B (sheetmill --help lists the switches)"},
      {"a.dwg b.dwg /SCALE", "Error: /SCALE needs a value (/SCALE=...)"},
      {"a.dwg b.dwg /LOG", "Error: /LOG needs a value (/LOG=...)"},
      {"a.dwg b.dwg /X", "Error: /X needs a value (/X=N)"},
      {"a.pdf b.pdf /LAYOUT", "Error: /LAYOUT names no layout (/LAYOUT=NAME)"},
      {"a.dwg b.dwg /INVIS=3", "Error: /INVIS=3 is out of range (0, 1 or 2)"},
      {"a.dwg b.dwg /XP=-5", "Error: /XP=-5 is out of range (a vertex count, 0 or more)"},
      {"a.dwg b.dxf /NDEC=17", "Error: /NDEC=17 is out of range (0 to 16 digits)"},
      {"a.dwg b.pdf /12", "Error: /12 is a DWG or DXF release, and the output is a PDF: the run would not carry it out"},
      {"a.dwg b.dwf /2000", "Error: /2000 is a DWG or DXF release, and the output is a DWF: the run would not carry it out"},
      {"a.dwg b.pdf /42A", "Error: /42A is a DWF release, and the output is no DWF: the run would not carry it out"},
      {"a.dwg b.dwf /60D",
       "Error: /60D is the DWFx release, and the output is a .dwf (a DWFx is written to .dwfx): the run would not carry "
       "it out"},
      {"a.dwg b.dwg /BINARY", "Error: /BINARY makes a DXF output binary, and the output is no DXF: the run would not carry it out"},
      {"a.dwg b.dwg /LAYOUT=L1",
       "Error: /LAYOUT chooses the layouts of a PDF or DWF, and the output is neither: the run would not carry it out"},
      {"a.dwg b.dxb /NDEC=3",
       "Error: /NDEC sets the digits of a text DXF, and the output is no text DXF: the run would not carry it out"},
      {"a.dwg b.dwg /INFOFILTER=3",
       "Error: /INFOFILTER chooses the sections of the /INFO report, and no /INFO is given: the run would not carry it "
       "out"},
      {"a.dwg b.dwg /UNITS=4",
       "Error: /UNITS sets LUNITS of a drawing scaled by /SCALE=, and no /SCALE= is given: the run would not carry it out"},
      {"a.dwg r.txt /INFO /INSERT=c.dwg",
       "Error: /INSERT is a switch of a conversion, and /INFO writes a report instead: the run would not carry it out"},
      {"a.dwg r.txt /INFO /X=16",
       "Error: /X is a switch of a conversion, and /INFO writes a report instead: the run would not carry it out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ConversionOptions o = parse(c.line);
    check_switches_for_output(o, output_kind_of(o.output, o.binary), o.output);
    ASSERT_FALSE(o.refused.empty());
    EXPECT_EQ(c.refusal, o.refused[0]);
  }
  // What each output carries out passes.
  for (const char* line : {"a.dwg b.dxf /12 /BINARY", "a.dwg b.dxf /NDEC=6", "a.dwg b.pdf /LAYOUT=Model", "a.dwg b.dwf /60B /LAYOUT=L",
                           "a.dwg b.dwfx /60D", "a.dwg b.dwg /SCALE=2 /UNITS=4 /X=16 /AUDIT",
                           "a.dwg r.txt /INFO /INFOFILTER=5 /AUDIT /RECOVER", "a.dwg b.dwg /SCALE=0 /UNITS=9 /RG_FLAGS=11"}) {
    SCOPED_TRACE(line);
    ConversionOptions o = parse(line);
    check_switches_for_output(o, output_kind_of(o.output, o.binary), o.output);
    EXPECT_TRUE(o.refused.empty()) << o.refused[0];
  }
}
