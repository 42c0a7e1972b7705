// The rendering records of the ACIS model: rendering history entities with their shaders and
// the render attribute with its transform, read, converted to other versions and formats and
// back with the same values; an unknown shader refused.
#include <gtest/gtest.h>
#include <string>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisRoundTrip.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisRenderRecordTestFile {

namespace {

using ACIS::File;

const char* const kRenderRecords[] = {
    "rh_material-rh_entity $-1 -1 7 @5 phong @14 ambient factor -2 0.5 @14 diffuse factor -2 0.75 @15 specular factor -2 0.25 "
    "@8 exponent -2 10 @14 Specular Color -4 1 0.5 0.25 @5 plain @5 color -4 1 0 0 @6 chrome @4 base -4 0.5 0.5 0.5 @3 vec -5 0 0 1 "
    "@3 mix -2 0.25 @4 none #",
    "rh_light-rh_entity $-1 -1 2 @7 distant @9 intensity -2 1 @5 color -4 1 1 1 @8 location -5 0 0 10 @2 to -5 0 0 0 @7 shadows -6 1 "
    "@17 shadow resolution -1 256 @14 shadow quality -1 2 @15 shadow softness -2 0.5 #",
    "rh_background-rh_entity $-1 -1 0 @6 marble @5 scale -2 2 @6 detail -1 3 @12 ground color -4 1 1 1 @10 vein color -4 0 0 0 "
    "@13 vein contrast -2 0.5 @5 grain -2 0.125 @11 grain scale -2 4 #",
    "rh_entity $-1 -1 5 #",
};

// The generated sheet with the rendering records after its others and a render attribute on
// its first face naming the material and the light, with a transform.
std::string renderedSheet(const std::string& material = kRenderRecords[0])
{
  std::string text = acisGeneratedSheet(1, 1);
  const int records = std::atoi(text.c_str() + 4);
  const std::string r = std::to_string(records);
  const std::size_t face = text.find("\r\nface $-1") + 2;
  text.replace(face, 8, "face $" + r);
  std::string added = "render-rbase-attrib $-1 -1 $-1 $-1 $3 $" + std::to_string(records + 1) + " $" + std::to_string(records + 2) +
                      " 4 1 1 0 0 0 1 0 0 0 1 2 3 4 1 no_rotate no_reflect no_shear #\r\n" + material + "\r\n";
  for (int k = 1; k < 4; ++k) added += std::string(kRenderRecords[k]) + "\r\n";
  text.insert(text.find("End-of-ACIS-data"), added);
  text.replace(4, r.size(), std::to_string(records + 5));
  return text;
}

// The rendering records of a data set (SAT text of version 700), from the render attribute on.
std::string renderPart(const File& file)
{
  std::string out;
  EXPECT_TRUE(file.write(out, 700)) << file.lastError();
  const std::size_t at = out.find("render-rbase-attrib");
  return at == std::string::npos ? std::string() : out.substr(at, out.find("End-of-ACIS-data") - at);
}

TEST(AcisRenderRecords, ShadersAndRenderAttributesTravelToEveryVersionAndFormat)
{
  const std::string text = renderedSheet();
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::string direct;
  const std::string fault = acisEachForm(file, {400u, 21500u}, [&](const File& again, const std::string&, const std::string& form) {
    SCOPED_TRACE(form);
    // Written to 700 from there: the same records whatever the way.
    const std::string part = renderPart(again);
    ASSERT_NE(part, "");
    if (direct.empty()) direct = part;
    EXPECT_EQ(part, direct);
  });
  EXPECT_EQ(fault, "");
  EXPECT_NE(direct.find("@14 Specular Color -4 1 0.5 0.25 "), std::string::npos) << direct;
  EXPECT_NE(direct.find("@17 shadow resolution -1 256 "), std::string::npos) << direct;
  EXPECT_NE(direct.find("4 1 1 0 0 0 1 0 0 0 1 2 3 4 1 no_rotate no_reflect no_shear"), std::string::npos) << direct;
}

// Each shader kind with its named values in a material's first place: read, written in the
// other versions and formats and back with the same values.
TEST(AcisRenderRecords, EveryShaderKindKeepsItsValues)
{
  const char* const shaders[] = {
      "@6 mirror @14 ambient factor -2 0.5 @14 diffuse factor -2 0.75 @15 specular factor -2 0.25 @13 mirror factor -2 0.375 "
      "@9 roughness -2 0.125 ",
      "@9 chrome 2D @14 ambient factor -2 0.5 @14 diffuse factor -2 0.75 @15 specular factor -2 0.25 @13 chrome factor -2 0.375 "
      "@9 roughness -2 0.125 ",
      "@11 simple wood @5 scale -2 2 @16 light wood color -4 1 0.5 0 @15 dark wood color -4 0.5 0.25 0 @13 point on axis -5 1 2 3 "
      "@14 axis direction -5 0 0 1 @5 noise -2 0.25 ",
      "@15 wrapped checker @4 size -2 0.5 @9 odd color -4 1 1 1 @10 even color -4 0 0.5 0 ",
      "@6 marble @5 scale -2 2 @6 detail -1 3 @12 ground color -4 1 1 1 @10 vein color -4 0 0 0 @13 vein contrast -2 0.5 "
      "@5 grain -2 0.125 @11 grain scale -2 4 ",
  };
  for (const char* shader : shaders) {
    SCOPED_TRACE(shader);
    std::string material = kRenderRecords[0];
    const std::size_t phong = material.find("@5 phong"), plain = material.find("@5 plain");
    material.replace(phong, plain - phong, shader);
    const std::string text = renderedSheet(material);
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    const std::string original = renderPart(file);
    EXPECT_NE(original.find(shader), std::string::npos) << original;
    const std::string fault = acisEachForm(file, {400u, 21500u}, [&](const File& again, const std::string&, const std::string& form) {
      SCOPED_TRACE(form);
      EXPECT_EQ(renderPart(again), original);
    });
    EXPECT_EQ(fault, "");
  }
}

TEST(AcisRenderRecords, AShaderOfNoKnownKindIsRefused)
{
  std::string material = kRenderRecords[0];
  material.replace(material.find("@5 phong"), 8, "@5 Phong");
  const std::string text = renderedSheet(material);
  File file;
  EXPECT_FALSE(file.read(text.data(), text.size()));
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInternalError) << file.lastError();
}

}  // namespace

}  // namespace acisRenderRecordTestFile
}  // namespace
