// showPdfGrips through the scripted host: without the module "PdfModuleVI" it says so; with a
// module of that name, the PDF underlays of the current space are made monochrome when asked
// and their failures are printed one by one.
#include <string>
#include <vector>
#include "database/entities/OdDbUnderlayReference.h"
#include "runtime/OdRxStaticModule.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace pdfUnderlayCommandsTestFile
{
using Lines = std::vector<std::string>;
class PdfUnderlayCommandsTest : public ExCustObjsTest
{
};

// A module that only answers to its name.
class NamedModule : public OdRxModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
};

TEST_F(PdfUnderlayCommandsTest, ShowPdfGripsNeedsTheModule)
{
  EXPECT_EQ(Lines{"PdfUnderlay support module missed."}, run("showPdfGrips", {"Y"}));
  EXPECT_TRUE(host->io.prompts.empty());
}

TEST_F(PdfUnderlayCommandsTest, ShowPdfGripsMakesTheUnderlaysMonochrome)
{
  ASSERT_NE(nullptr, odRuntimeLinker()->registerModule(OdRxStaticModule<NamedModule>::createModule(OdString(u"PdfModuleVI"))));
  OdDbPdfReferencePtr underlay = OdDbPdfReference::createObject();
  underlay->setContrast(70);
  const OdDbObjectId id = append(underlay.get(), db->getModelSpaceId());
  underlay.release();
  const Lines printed = run("showPdfGrips", {"Y"});
  underlay = OdDbPdfReference::castFrom(id.openObject().get());
  EXPECT_EQ(0, underlay->contrast());
  EXPECT_TRUE(underlay->isMonochrome());
  // An underlay without its file has no extents: its grips are not marked.
  ASSERT_EQ(1u, printed.size());
  EXPECT_EQ(0u, printed[0].find("pPdfRef->")) << printed[0];
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"PdfModuleVI")));
}
}  // namespace pdfUnderlayCommandsTestFile
}  // namespace
