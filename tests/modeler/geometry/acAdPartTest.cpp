// The solids of "AcAdPart" proxy entities: the ACIS data set at the start of the proxy's data
// read into a modeler body and given as SAT text of version 400; proxies of other classes, and
// data without a data set, give nothing; the edit of stored SAT text for version 400.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdDbDwgFiler.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/objects/OdDbProxyData.h"
#include "database/modeler/OdDbAcAdPart.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "frontend/kit.h"
#include "tests/modeler/acis/acisGeneratedBody.h"

namespace acadpart_tests
{

class AcAdPart : public testing::Test
{
protected:
  FrontEndKit kit;
  // A proxy entity of the class whose data begins with the data set, then a few more bits.
  static OdDbProxyEntityPtr partOf(const OdChar* className, const OdDbAcisBlock& block)
  {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
    OdProxyStuff* record = proxy->proxyStuff();
    record->m_pOriginalClass = OdProxyClass::create(className, OD_T("ACAD_PART"), OD_T("Parts"), 0, true).get();
    record->m_versionWord = 25;
    const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
    EXPECT_NE(nullptr, services);
    if (!services) return proxy;
    OdSmartPtr<OdDbDwgFiler> filer(services->createProxyFiler(nullptr, record), kOdRxObjAttach);
    services->openProxyFilerForWrite(filer.get(), record->m_data, nullptr);
    odDbWriteAcisBlock(filer.get(), block);
    filer->writeInt32(77);
    services->endProxyFiler(filer.get(), &record->m_dataBits, nullptr);
    return proxy;
  }
};

TEST_F(AcAdPart, ThePartsSolidIsReadAndGivenAsSatTextOfVersion400)
{
  OdDbProxyEntityPtr part = partOf(u"AcAdPart", OdDbAcisBlock{true, false, acisGeneratedSheet(1, 1), {}});
  OdDbAcisBlock data;
  ASSERT_TRUE(odDbReadAcAdPartData(part.get(), data));
  EXPECT_EQ(acisGeneratedSheet(1, 1), data.data);
  OdModelerGeometryPtr body;
  ASSERT_TRUE(odDbReadAcAdPartModeler(part.get(), body));
  OdArray<OdModelerEdge> edges;
  EXPECT_EQ(0, body->edges(edges));
  EXPECT_EQ(4u, edges.size());
  std::string text;
  ASSERT_TRUE(odDbAcAdPartSatText(part.get(), text));
  EXPECT_EQ("400 ", text.substr(0, 4)) << text;
  EXPECT_NE(std::string::npos, text.find("straight-curve")) << text;
}

// Only the class "AcAdPart" (as written, case and all) is read; data without a data set gives
// nothing.
TEST_F(AcAdPart, OtherClassesAndEmptyDataGiveNothing)
{
  const struct
  {
    const OdChar* className;
    const char* name;
    bool present;
  } cases[] = {{u"AcadPart", "AcadPart", true}, {u"AcDbCustomPart", "AcDbCustomPart", true}, {u"AcAdPart", "AcAdPart", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.present ? " with data" : " without data"));
    OdDbProxyEntityPtr part = partOf(c.className, OdDbAcisBlock{c.present, false, c.present ? acisGeneratedSheet(1, 1) : std::string(), {}});
    OdDbAcisBlock data;
    OdModelerGeometryPtr body;
    std::string text;
    EXPECT_FALSE(odDbReadAcAdPartData(part.get(), data));
    EXPECT_FALSE(odDbReadAcAdPartModeler(part.get(), body));
    EXPECT_TRUE(body.isNull());
    EXPECT_FALSE(odDbAcAdPartSatText(part.get(), text));
  }
}

// Without a modeler the stored text is edited: each "point " record loses the token after the
// fourth blank behind its first "$", each "-curve " and "-surface " record the token after the
// first blank; a record without enough blanks is left as it is, and the edit ends.
TEST_F(AcAdPart, StoredSatTextLosesTheTokensVersion400HasNoPlaceFor)
{
  const struct
  {
    std::string in, out;
  } cases[] = {
      {"point $-1 -1 $-1 2 0 0 #\n", "point $-1 -1 $-1 2 0 #\n"},
      {"ellipse-curve $-1 -1 $-1 0 0 0 #\n", "ellipse-curve $-1 $-1 0 0 0 #\n"},
      {"plane-surface $-1 -1 $-1 0 0 #\n", "plane-surface $-1 $-1 0 0 #\n"},
      {"point $-1 -1 $-1 2 0 0 #\npoint $-1 -1 $-1 5 6 7 #\n", "point $-1 -1 $-1 2 0 #\npoint $-1 -1 $-1 5 7 #\n"},
      {"point $-1 -1", "point $-1 -1"},
      {"point no dollar", "point no dollar"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    odDbTrimSatForVersion400(text);
    EXPECT_EQ(c.out, text);
  }
}

}  // namespace acadpart_tests
