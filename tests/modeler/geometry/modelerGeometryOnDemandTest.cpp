// The on-demand modeler body with the module "ModelerGeometry" there: the first operation that
// needs a body has the modeler make it from the kept bytes, in the owner's field.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "database/modeler/OdModelerGeometryOnDemand.h"
#include "frontend/kit.h"
#include "runtime/OdMemoryStream.h"
#include "tests/modeler/geometry/modelerTestBodies.h"

namespace {
namespace modelerGeometryOnDemandTestFile {

class ModelerOnDemand : public testing::Test
{
protected:
  FrontEndKit kit;
  // A new on-demand body in the field that has read the disc's SAT text.
  OdModelerGeometryOnDemandPtr readDisc(OdModelerGeometryPtr& field)
  {
    field = odCreateModelerGeometryOnDemand(&field);
    OdModelerGeometryOnDemandPtr onDemand = OdModelerGeometryOnDemand::castFrom(field.get());
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    const std::string text = kModelerDisc;
    stream->putBytes(text.data(), OdUInt32(text.size()));
    stream->rewind();
    EXPECT_EQ(eOk, onDemand->in(stream.get(), nullptr, true));
    return onDemand;
  }
};

TEST_F(ModelerOnDemand, TheFirstOperationThatNeedsABodyPutsTheModelersBodyInTheField)
{
  OdModelerGeometryPtr field;
  OdModelerGeometryOnDemandPtr onDemand = readDisc(field);
  ASSERT_FALSE(onDemand.isNull());
  EXPECT_EQ(0x1000000 | 700, onDemand->typeVersion());
  // What needs no body leaves the field alone: the version, the kept bytes, clear.
  EXPECT_EQ(700, onDemand->acisVersion());
  std::string bytes, reason;
  ASSERT_TRUE(onDemand->writeAcis(OdModelerGeometry::kSat, bytes, reason)) << reason;
  EXPECT_EQ(std::string(kModelerDisc), bytes);
  EXPECT_EQ(eNotImplementedYet, onDemand->clear());
  EXPECT_EQ(field.get(), onDemand.get());

  // The disc's area is the modeler's answer, and the field now holds the modeler's body.
  double area = 0.0;
  ASSERT_EQ(eOk, onDemand->getArea(area));
  EXPECT_NEAR(4 * std::acos(-1.0), area, 1e-6);
  ASSERT_FALSE(field.isNull());
  EXPECT_NE(field.get(), onDemand.get());
  EXPECT_TRUE(OdModelerGeometryOnDemand::castFrom(field.get()).isNull());
  EXPECT_EQ(area, [&] {
    double own = 0.0;
    field->getArea(own);
    return own;
  }());

  // SAB asked of the SAT body: the modeler's body writes it.
  OdModelerGeometryPtr second;
  OdModelerGeometryOnDemandPtr again = readDisc(second);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  EXPECT_EQ(eOk, again->out(out.get(), OdInt32(OdModelerGeometry::kSab), true));
  std::string written(size_t(out->length()), '\0');
  out->rewind();
  if (!written.empty()) out->getBytes(&written[0], OdUInt32(written.size()));
  EXPECT_EQ(0u, written.find("ACIS BinaryFile"));
  EXPECT_TRUE(OdModelerGeometryOnDemand::castFrom(second.get()).isNull()) << "the body took the placeholder's place";
}

}  // namespace modelerGeometryOnDemandTestFile
}  // namespace
