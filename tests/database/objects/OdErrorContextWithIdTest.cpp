// OdErrorContextWithId: the object's handle in the error text, through redirections.
#include <gtest/gtest.h>

#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorContextWithId.h"
#include "tests/database/support/DbTestSupport.h"

// Checks that the text of an error made for an object ends with the object's handle in
// hexadecimal, and that a null id shows as 0. In the second case a stub with handle 2 redirects to
// one with handle 1F, and the text has to name 1F.
TEST(OdErrorContextWithId, DescriptionNamesTheHandle)
{
  OdError nullId = odErrorWithId(eWasOpenForWrite, OdDbObjectId());
  EXPECT_EQ(OdString(u"Was open for write object: (0)"), nullId.description());
  EXPECT_EQ(eWasOpenForWrite, nullId.code());

  TestDatabase otherDb;
  OdDbDatabase* other = otherDb.database();
  OdDbStub target(other, OdDbHandle(0x1F));
  OdDbStub forward(nullptr, OdDbHandle(0x2));
  forward.setFlags(kOdDbStubRedirected, true);
  forward.setItem(kOdDbStubRedirectItem, &target);
  OdError_DuplicateRecordName duplicate{OdDbObjectId(&forward)};
  EXPECT_EQ(OdString(u"Duplicate Record name object: (1F)"), duplicate.description());
  EXPECT_EQ(eDuplicateRecordName, duplicate.code());
}
