// Test support of the graphics tests.
#include "tests/graphics/GraphicsTestSupport.h"
#include <cstdarg>
#include "graphics/gi/OdGiInterfaces.h"
#include "runtime/OdError.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// Host services without files: the graphics tests read none.
class NoFileServices : public OdRxSystemServices
{
public:
  OdStreamBufPtr openFileStream(const OdString&, OdUInt32, OdUInt32, OdUInt32) override
  {
    throw OdError(eNotImplementedYet);
  }
  bool fileAccessible(const OdString&, int) override { return false; }
  OdInt64 fileCreationTime(const OdString&) override { return -1; }
  OdInt64 fileModificationTime(const OdString&) override { return -1; }
  OdInt64 fileLength(const OdString&) override { return -1; }
  OdString messageText(OdResult code, va_list*) override
  {
    const OdChar* text = odResultMessage(code);
    return text ? OdString(text) : OdString();
  }
  int systemCodePage() const override { return 30; }
  int hostQueryA() const override { return 0; }
  int hostQueryB() const override { return 0; }
};

OdStaticRxObject<NoFileServices> s_services;
}  // namespace

GraphicsKitScope::GraphicsKitScope()
{
  odRuntimeStart(&s_services);
  odGiInitializeInterfaces();
}

GraphicsKitScope::~GraphicsKitScope()
{
  odGiUninitializeInterfaces();
  odRuntimeStop();
}
