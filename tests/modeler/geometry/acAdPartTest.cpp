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

namespace acadpart_tests
{

const char kPartDisc[] =
    "700 11 1 0 \n@4 test @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2026 \n1 9.9999999999999995e-007 1e-010 \n"
    "body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\n"
    "loop $-1 -1 $-1 $-1 $6 $3 #\n"
    "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
    "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $10 forward @7 unknown #\n"
    "vertex $-1 -1 $-1 $7 $9 #\n"
    "point $-1 -1 $-1 2 0 0 #\n"
    "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I #\n"
    "End-of-ACIS-data\n";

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
  OdDbProxyEntityPtr part = partOf(u"AcAdPart", OdDbAcisBlock{true, false, kPartDisc, {}});
  OdDbAcisBlock data;
  ASSERT_TRUE(odDbReadAcAdPartData(part.get(), data));
  EXPECT_EQ(kPartDisc, data.data);
  OdModelerGeometryPtr body;
  ASSERT_TRUE(odDbReadAcAdPartModeler(part.get(), body));
  OdArray<OdModelerEdge> edges;
  EXPECT_EQ(0, body->edges(edges));
  EXPECT_EQ(1u, edges.size());
  std::string text;
  ASSERT_TRUE(odDbAcAdPartSatText(part.get(), text));
  EXPECT_EQ("400 ", text.substr(0, 4)) << text;
  EXPECT_NE(std::string::npos, text.find("ellipse-curve")) << text;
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
    OdDbProxyEntityPtr part = partOf(c.className, OdDbAcisBlock{c.present, false, c.present ? kPartDisc : "", {}});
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
