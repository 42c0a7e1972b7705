// ConvertAcAdParts through the scripted host: "AcAdPart" proxies in the model space and in a
// block definition become 3D solids under their own handles, holding the proxy's body; a proxy
// of a class named otherwise stays.
#include "database/filing/OdDbDwgFiler.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeExtents3d.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace acAdPartCommandTestFile
{
class AcAdPartCommandTest : public ExCustObjsTest
{
public:
  // A proxy of the class whose data begins with the data set.
  static OdDbProxyEntityPtr partOf(const OdChar* className, const std::string& sat)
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
    odDbWriteAcisBlock(filer.get(), OdDbAcisBlock{true, false, sat, {}});
    services->endProxyFiler(filer.get(), &record->m_dataBits, nullptr);
    return proxy;
  }
  static double volumeOf(const OdDbObjectId& id)
  {
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(id.openObject().get());
    if (solid.isNull()) return -1.0;
    double volume = 0.0, moments[3], products[3], principal[3], radii[3];
    OdGePoint3d at;
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    solid->massProperties(volume, at, moments, products, principal, axes, radii, extents);
    return volume;
  }
};

TEST_F(AcAdPartCommandTest, PartProxiesBecomeSolidsUnderTheirHandles)
{
  // The SAT text of a box of edge 2.
  run("Box", {"0,0,0", "1"});
  const OdDbObjectId box = modelSpaceIds().back();
  OdDbObjectPtr opened = box.openObject();
  const OdDbModelerGeometryImpl* impl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(opened.get()));
  ASSERT_NE(nullptr, impl);
  const std::string sat = impl->acisData().data;
  opened.release();
  ASSERT_FALSE(sat.empty());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"PARTS"));
  const OdDbObjectId blockId =
      OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  block.release();
  const OdDbObjectId inModel = append(partOf(u"AcAdPart", sat).get(), db->getModelSpaceId());
  const OdDbObjectId inBlock = append(partOf(u"AcAdPart", sat).get(), blockId);
  const OdDbObjectId otherCase = append(partOf(u"AcadPart", sat).get(), db->getModelSpaceId());
  const OdDbHandle handle = inModel.getHandle();
  EXPECT_TRUE(run("ConvertAcAdParts").empty());
  EXPECT_NEAR(8.0, volumeOf(inModel), 1e-9);
  EXPECT_NEAR(8.0, volumeOf(inBlock), 1e-9);
  EXPECT_EQ(handle, inModel.getHandle());
  EXPECT_FALSE(OdDbProxyEntity::castFrom(otherCase.openObject().get()).isNull());
  // A second run finds no part left.
  EXPECT_TRUE(run("ConvertAcAdParts").empty());
  EXPECT_EQ(3u, modelSpaceIds().size());
}
}  // namespace acAdPartCommandTestFile
}  // namespace
