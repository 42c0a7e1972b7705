// The placeholder modeler bodies: the kept ACIS bytes of a read (SAB up to its end marker, SAT
// to the end), their write, the on-demand body's answers without a modeler, and the classes'
// registration with the database module.
#include <gtest/gtest.h>
#include <string>

#include "database/modeler/OdDummyModelerGeometry.h"
#include "database/modeler/OdModelerGeometryOnDemand.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "tests/database/module/DbModuleTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odModelerGeometryOnDemandTestFile {

class ModelerPlaceholderTest : public DbModuleTest
{
};

OdMemoryStreamPtr streamOf(const std::string& bytes)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  stream->rewind();
  return stream;
}

std::string bytesOf(OdMemoryStream* stream)
{
  std::string out(size_t(stream->length()), '\0');
  stream->rewind();
  if (!out.empty()) stream->getBytes(&out[0], OdUInt32(out.size()));
  return out;
}

// "ACIS BinaryFile", the version 21500 as four little-endian bytes, some body bytes, then the
// marker and what follows it.
std::string sab(const std::string& marker, const std::string& after)
{
  std::string bytes = "ACIS BinaryFile";
  bytes += std::string("\xFC\x53\x00\x00", 4);  // 21500
  bytes += std::string("\x0D\x04" "body\x06\x01\x02", 9);
  return bytes + marker + after;
}

const std::string kLengthMarker = "\x0D\x03" "End\x0E\x02" "of\x0E\x04" "ACIS\x0D\x04" "data";

OdDummyModelerGeometryPtr newPlaceholder()
{
  OdDummyModelerGeometryPtr made = OdDummyModelerGeometry::createObject();
  EXPECT_FALSE(made.isNull());
  return made;
}

TEST_F(ModelerPlaceholderTest, AReadKeepsTheBodysBytesAndTellsItsFormAndVersion)
{
  struct Case
  {
    const char* name;
    std::string input;
    size_t kept;  // bytes kept (and read) from the start
    OdInt32 typeVersion;
  };
  const std::string textMarker = sab("End-of-ACIS-data", "");
  const std::string sat = "700 0 1 0\n@7 unknown 0 0 0\nbody $-1 -1 $-1 $1 $-1 $2 #\nEnd-of-ACIS-data\n";
  const Case cases[] = {
      {"SAB, the marker after length bytes", sab(kLengthMarker, "NEXT"), sab(kLengthMarker, "").size(),
       OdInt32(0x2000000 | 21500)},
      {"SAB, the marker as text", sab("End-of-ACIS-data", "tail"), textMarker.size(), OdInt32(0x2000000 | 21500)},
      {"SAT, the whole stream", sat, sat.size(), OdInt32(0x1000000 | 700)},
      {"SAT without a version number", "no number here, some text", 25, OdInt32(0x1000000 | 0xFFFFFF)},
      {"14 bytes", "12345678901234", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDummyModelerGeometryPtr body = newPlaceholder();
    EXPECT_EQ(-1, body->typeVersion());
    OdMemoryStreamPtr stream = streamOf(c.input);
    OdInt32 typeVersion = 12345;
    ASSERT_EQ(eOk, body->in(stream.get(), &typeVersion, true));
    EXPECT_EQ(c.typeVersion, typeVersion);
    EXPECT_EQ(c.typeVersion, body->typeVersion());
    EXPECT_EQ(c.input.substr(0, c.kept), body->rawData());
    if (c.kept > 0) {
      EXPECT_EQ(OdUInt64(c.kept), stream->tell()) << "nothing after the body is read";
    }
    // Written back with no particular form asked: the bytes as read (none for 14 bytes).
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    EXPECT_EQ(eOk, body->out(out.get(), 0, true));
    EXPECT_EQ(c.input.substr(0, c.kept), bytesOf(out.get()));
  }
}

TEST_F(ModelerPlaceholderTest, SabWithoutItsEndMarkerIsImproperlyRead)
{
  const std::string cut = sab("\x0D\x03" "End\x0E\x02" "of\x0E\x04" "ACIS\x0D\x04" "dat", "");
  OdDummyModelerGeometryPtr body = newPlaceholder();
  OdMemoryStreamPtr stream = streamOf(cut);
  OdInt32 typeVersion = 7;
  try {
    body->in(stream.get(), &typeVersion, true);
    ADD_FAILURE() << "a body without its end marker";
  } catch (const OdError& error) {
    EXPECT_EQ(eObjectImproperlyRead, error.code());
  }
  EXPECT_EQ(0, typeVersion);
  EXPECT_EQ(cut, body->rawData()) << "what was copied before the stream ended is kept";
  // A separator that is none of "-", 13 and 14 starts the search again: this marker is no end.
  const std::string broken = sab("End+of-ACIS-data", "");
  EXPECT_THROW(newPlaceholder()->in(streamOf(broken).get(), nullptr, true), OdError);
}

TEST_F(ModelerPlaceholderTest, AWriteOfAnotherFormWritesNothing)
{
  OdDummyModelerGeometryPtr body = newPlaceholder();
  const std::string sat = "700 0 1 0\nbody #\nEnd-of-ACIS-data\n";
  ASSERT_EQ(eOk, body->in(streamOf(sat).get(), nullptr, false));
  struct Case
  {
    OdInt32 typeVersion;
    bool written;
  };
  const Case cases[] = {{0, true}, {0x1000000, true}, {0x1000000 | 700, true}, {0x2000000, false}, {0x2000000 | 700, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeVersion);
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    EXPECT_EQ(eOk, body->out(out.get(), c.typeVersion, false));
    EXPECT_EQ(c.written ? sat : std::string(), bytesOf(out.get()));
  }
  // The body's own ACIS answers: the kept version, the kept bytes for their own form only.
  EXPECT_EQ(700, body->acisVersion());
  std::string bytes, reason;
  EXPECT_TRUE(body->writeAcis(OdModelerGeometry::kSat, bytes, reason));
  EXPECT_EQ(sat, bytes);
  EXPECT_FALSE(body->writeAcis(OdModelerGeometry::kSab, bytes, reason));
  EXPECT_FALSE(body->writeAcis(OdModelerGeometry::kSat | 21500, bytes, reason));
  // Every geometric operation answers as for no body.
  double area = 1.0;
  EXPECT_EQ(eNotImplementedYet, body->getArea(area));
  EXPECT_EQ(0, body->bodyKind());
  OdArray<OdModelerEdge> edges;
  EXPECT_EQ(0, body->edges(edges));
  EXPECT_EQ(eNotImplementedYet, body->dropObject(OdRxObjectPtr(body.get())));
}

// Without a solid modeler an on-demand body keeps answering as the placeholder: its owner's
// field keeps it, writes fall back to the kept bytes, and a raw write sets its flag.
TEST_F(ModelerPlaceholderTest, WithoutAModelerTheOnDemandBodyAnswersAsThePlaceholder)
{
  OdModelerGeometryPtr field;
  field = odCreateModelerGeometryOnDemand(&field);
  OdModelerGeometryOnDemandPtr onDemand = OdModelerGeometryOnDemand::castFrom(field.get());
  ASSERT_FALSE(onDemand.isNull());
  EXPECT_EQ(&field, onDemand->ownerSlot());
  EXPECT_TRUE(onDemand->modelerFlag());
  EXPECT_EQ(-1, onDemand->typeVersion());
  EXPECT_TRUE(onDemand->rawData().empty());

  const std::string sat = "700 0 1 0\nbody #\nEnd-of-ACIS-data\n";
  ASSERT_EQ(eOk, onDemand->in(streamOf(sat).get(), nullptr, false));
  EXPECT_FALSE(onDemand->modelerFlag());
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  EXPECT_EQ(eOk, onDemand->out(out.get(), 0, false));
  EXPECT_EQ(sat, bytesOf(out.get()));
  EXPECT_TRUE(onDemand->modelerFlag()) << "a raw write sets the flag";
  // SAB asked of a SAT body needs the modeler: without one nothing is written.
  OdMemoryStreamPtr sabOut = OdMemoryStream::createNew();
  EXPECT_EQ(eOk, onDemand->out(sabOut.get(), 0x2000000, true));
  EXPECT_EQ(0u, sabOut->length());
  double area = 1.0;
  EXPECT_EQ(eNotImplementedYet, onDemand->getArea(area));
  EXPECT_EQ(eNotImplementedYet, onDemand->clear());
  onDemand->loadNow();
  EXPECT_EQ(field.get(), onDemand.get()) << "no body was made: the field keeps the placeholder";
}

TEST_F(ModelerPlaceholderTest, BothClassesAreRegisteredWhileTheModuleRuns)
{
  for (OdRxClass* cls : {OdDummyModelerGeometry::desc(), OdModelerGeometryOnDemand::desc()}) {
    ASSERT_NE(nullptr, cls);
    OdRxObjectPtr made = cls->createInstance();
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(-1, OdDummyModelerGeometry::castFrom(made.get())->typeVersion());
  }
  EXPECT_EQ(OdString(OD_T("OdDummyModelerGeometry")), OdDummyModelerGeometry::desc()->getClassName());
  EXPECT_EQ(OdString(OD_T("OdModelerGeometryOnDemand")), OdModelerGeometryOnDemand::desc()->getClassName());
  EXPECT_EQ(OdDummyModelerGeometry::desc(), OdModelerGeometryOnDemand::desc()->getParentClass());
  stopModule();
  EXPECT_EQ(nullptr, OdDummyModelerGeometry::desc());
  EXPECT_EQ(nullptr, OdModelerGeometryOnDemand::desc());
  OdModelerGeometryPtr field;
  try {
    odCreateModelerGeometryOnDemand(&field);
    ADD_FAILURE() << "no class to make it";
  } catch (const OdError& error) {
    EXPECT_EQ(eNotInitializedYet, error.code());
  }
}

}  // namespace odModelerGeometryOnDemandTestFile
}  // namespace
