// Proxy objects of sample drawings through files of R14 and older: a save wraps each proxy of a
// newer class with its class number in "ACAD" extended data, and the load takes that record
// back, so that the proxy names its own class again.
#include <map>
#include <string>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbProxyObject.h"
#include "runtime/OdRxClass.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace proxyObjectReleaseTripTestFile {

namespace {
// Each proxy object of the drawing by handle: the class it stands for, the release and form of
// its data, and "+ round trip" when its extended data still holds a round-trip record.
std::map<std::string, std::string> proxyObjects(OdDbDatabase* db)
{
  std::map<std::string, std::string> proxies;
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) { ids.push_back(OdDbObjectId(stub)); });
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    const OdDbProxyObject* proxy = dynamic_cast<const OdDbProxyObject*>(object.get());
    if (!proxy) continue;
    // The class, the release of the data (data of R14 and older takes the release of the file
    // it is read from) and its form.
    const OdProxyStuff* data = proxy->proxyStuff();
    const OdUInt32 release = data->m_versionWord & 0xFFFF;
    std::string text = dwgNarrow(proxy->originalClassName()) +
                       (release > 21 ? " of " + std::to_string(release) : std::string(" of R14 or older")) +
                       (data->m_bDataIsDxf ? " as DXF" : " as DWG");
    for (OdResBufPtr rb = proxy->xData(OD_T("ACAD")); !rb.isNull(); rb = rb->next())
      if (rb->restype() == 1000 && rb->getString() == OdString(OD_T("AcadProxyRoundTripData"))) text += " + round trip";
    proxies[dwgNarrow(id.getHandle().ascii())] = text;
  }
  return proxies;
}
}  // namespace

using ProxyObjectReleaseTrip = DwgWriterTest;

// r2000/Arc.dwg holds two proxies of 2013 classes (a section and a detail view style) in
// dictionaries of the named-objects dictionary; r13/example_r13.dwg holds proxies that the
// program which wrote it wrapped with their round-trip record, some of them owned by a proxy
// entity (a solid's history) that no walk of the save reaches.
TEST_F(ProxyObjectReleaseTrip, AProxyReadBackFromR14AndOlderNamesItsOwnClass)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    size_t proxies;  // at least
  } cases[] = {{"r2000/Arc.dwg", 2}, {"r13/example_r13.dwg", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = mc_data_path(std::string("dwg/") + c.file);
    DwgBytes bytes = dwgFileBytes(path);
    if (bytes.empty()) GTEST_SKIP() << path << " absent";
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    const auto before = proxyObjects(loaded.db());
    EXPECT_LE(c.proxies, before.size());
    for (const auto& proxy : before) {
      EXPECT_EQ(std::string::npos, proxy.second.find("round trip")) << proxy.first << " " << proxy.second;
      EXPECT_EQ(std::string::npos, proxy.second.find("Wrapper")) << proxy.first << " " << proxy.second;
    }
    for (const OdInt32 release : {21, 19}) {
      SCOPED_TRACE(release);
      DwgBytes saved = dwgSave(loaded.db(), release);
      RealDb reread(false);
      ASSERT_EQ(eOk, dwgReadInto(reread.db(), saved));
      EXPECT_EQ(before, proxyObjects(reread.db()));
    }
  }
}

}  // namespace proxyObjectReleaseTripTestFile
}  // namespace
