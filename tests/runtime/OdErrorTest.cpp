// Tests of OdError and the error contexts of the runtime.
#include <gtest/gtest.h>
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdError_FileNotFound.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdError_InvalidKey.h"

namespace
{
// Known codes take their text from the message table. Code 900 has no entry, so its description is
// built from the number instead.
TEST(OdError, CodeAndDescriptionFromTheMessageTable)
{
  OdError e(eInvalidInput);
  EXPECT_EQ(eInvalidInput, e.code());
  EXPECT_EQ(OdString(OD_T("Invalid input")), e.description());
  EXPECT_EQ(OdString(OD_T("Unknown message (code: 900)")), OdError(OdResult(900)).description());
  EXPECT_EQ(eInvalidIndex, OdError_InvalidIndex().code());
  EXPECT_EQ(eInvalidKey, OdError_InvalidKey().code());
}

TEST(OdError, UserTextHasExtendedErrorCode)
{
  OdError e(OdString(OD_T("something broke")));
  EXPECT_EQ(eExtendedError, e.code());
  EXPECT_EQ(OdString(OD_T("something broke")), e.description());
}

TEST(OdError, FileExceptionQuotesTheName)
{
  OdError_FileNotFound e(OdString(OD_T("abc.dwg")));
  EXPECT_EQ(eFileNotFound, e.code());
  EXPECT_EQ(OdString(OD_T("File not found: \"abc.dwg\"")), e.description());
  EXPECT_EQ(OdString(OD_T("abc.dwg")), e.getFileName());
  // The cast selects the base class assignment, so the object keeps its derived type but now holds
  // the plain error's context. getFileName() has to cope with that and return an empty string.
  static_cast<OdError&>(e) = OdError(eInvalidInput);  // an assigned plain error has no file name
  EXPECT_TRUE(e.getFileName().isEmpty());
}

TEST(OdError, PreviousErrorsChainNewestFirst)
{
  OdError oldest(eOutOfMemory);
  OdError middle(OdString(OD_T("middle")), oldest);
  // Each constructor takes the older error as its second argument, so the description of the
  // newest one walks the whole chain.
  OdError newest(OdString(OD_T("newest")), middle);
  EXPECT_EQ(OdString(OD_T("newest\n Previous error: middle\n Previous error: Out of memory")),
            newest.description());
  OdError e(eInvalidInput);
  // Linking an older error afterwards leaves this error's own code and text in place and only
  // extends the description.
  e.setPreviousError(oldest);
  EXPECT_EQ(eInvalidInput, e.code());
  EXPECT_EQ(OdString(OD_T("Invalid input\n Previous error: Out of memory")), e.description());
}

TEST(OdError, CopiesShareOneContext)
{
  OdErrorContext* context = nullptr;
  {
    OdError a(eNotApplicable);
    context = a.context();
    context->addRef();  // observe the context after the errors are gone
    {
      OdError b = a;
      OdError c(eOk);
      // The assignment gives up the context c was made with and takes a reference on the shared
      // one.
      c = b;
      EXPECT_EQ(context, c.context());
      // The four references are a, b, c and the one the test added itself. Leaving the inner block
      // drops b and c, leaving 2, and the end of a leaves 1.
      EXPECT_EQ(4, context->numRefs());
    }
    EXPECT_EQ(2, context->numRefs());
  }
  EXPECT_EQ(1, context->numRefs());
  // Gives back the test's own reference, the last one; the context must not be used after this.
  context->release();
}

TEST(OdError, ThrownAndCaughtByBase)
{
  try {
    throw OdError_FileNotFound(OdString(OD_T("x")));
  } catch (const OdError& e) {
    EXPECT_EQ(eFileNotFound, e.code());
  }
}
}  // namespace
