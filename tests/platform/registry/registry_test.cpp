// The read-only registry: the installed-fonts and font-substitutes keys, answered through the font
// configuration.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/fonts/FontFiles.h"
#include "platform/registry/registry.h"

using namespace platform;

// The registry values tested here are answered from the installed fonts. The Fonts key maps a face
// name with a "(TrueType)" suffix to its file, and the FontSubstitutes key maps a face that is not
// installed to the family standing in for it. Since results depend on the machine, the tests first
// ask findTrueTypeFontFile what is there, and skip the checks that cannot hold.
TEST(Registry, KeysAndBadArguments)
{
  // A non-null start value lets the check below prove that a failed open sets the key to null.
  RegistryKey* key = reinterpret_cast<RegistryKey*>(1);
  EXPECT_EQ(kRegFileNotFound, registryOpenKey(kRegLocalMachine, u"SOFTWARE\\Nothing", &key));
  EXPECT_EQ(nullptr, key);
  EXPECT_EQ(kRegInvalidParameter, registryOpenKey(kRegLocalMachine, nullptr, &key));
  EXPECT_EQ(kRegInvalidParameter, registryOpenKey(kRegLocalMachine, u"x", nullptr));
  // The path is spelt in another case on purpose: key names ignore case.
  ASSERT_EQ(kRegSuccess, registryOpenKey(kRegLocalMachine, u"software\\microsoft\\windows nt\\currentversion\\FONTS", &key));
  std::uint32_t size = 0;
  EXPECT_EQ(kRegInvalidParameter, registryQueryValue(nullptr, u"a (TrueType)", nullptr, nullptr, &size));
  EXPECT_EQ(kRegInvalidParameter, registryQueryValue(key, u"a (TrueType)", nullptr, nullptr, nullptr));
  // A suffix without a face name is a value that does not exist, not a bad argument.
  EXPECT_EQ(kRegFileNotFound, registryQueryValue(key, u" (TrueType)", nullptr, nullptr, &size));
  registryCloseKey(key);
}

TEST(Registry, ValueSizesAndShortBuffers)
{
  std::u16string file;
  if (!findTrueTypeFontFile(u"DejaVu Sans", file)) GTEST_SKIP() << "DejaVu Sans not installed";
  RegistryKey* key = nullptr;
  ASSERT_EQ(kRegSuccess, registryOpenKey(kRegLocalMachine, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", &key));
  // Sizes are in bytes and include the terminator, so a path of 10 characters needs 22.
  const std::uint32_t needed = std::uint32_t((file.size() + 1) * 2);
  std::uint32_t size = 0, type = 0;
  EXPECT_EQ(kRegSuccess, registryQueryValue(key, u"DejaVu Sans (TrueType)", &type, nullptr, &size));
  EXPECT_EQ(needed, size);
  char16_t small[4] = {u'k', u'e', u'e', u'p'};
  // The size is the buffer's capacity going in and the bytes needed coming out, so it has to be
  // set again before each query.
  size = sizeof small;
  EXPECT_EQ(kRegMoreData, registryQueryValue(key, u"DejaVu Sans (truetype)", &type, small, &size));
  EXPECT_EQ(needed, size);
  EXPECT_EQ(u'k', small[0]);  // untouched
  // The '?' filling means the comparison below succeeds only if the query wrote the terminator
  // itself.
  std::u16string out(file.size() + 1, u'?');
  size = needed;
  EXPECT_EQ(kRegSuccess, registryQueryValue(key, u"DejaVu Sans (TrueType)", &type, &out[0], &size));
  EXPECT_EQ(kRegSz, type);
  EXPECT_EQ(file, std::u16string(out.c_str()));
}

// The substitutes key names the installed family that stands in for a face that is not
// installed; an installed face and a face without alias rules have no value.
TEST(Registry, SubstitutesOfFacesThatAreNotInstalled)
{
  RegistryKey* key = nullptr;
  ASSERT_EQ(kRegSuccess,
            registryOpenKey(kRegLocalMachine, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", &key));
  char16_t buffer[256];
  std::uint32_t size = sizeof buffer, type = kRegNone;
  EXPECT_EQ(kRegFileNotFound, registryQueryValue(key, u"No Such Face 8f2c", &type, buffer, &size));
  std::u16string file;
  if (findTrueTypeFontFile(u"DejaVu Sans", file)) {
    size = sizeof buffer;
    EXPECT_EQ(kRegFileNotFound, registryQueryValue(key, u"DejaVu Sans", &type, buffer, &size)) << "installed";
  }
  if (findTrueTypeFontFile(u"Arial", file) || !findTrueTypeFontFile(u"Liberation Sans", file)) {
    // The skip returns from the test at once, so the key has to be closed before it.
    registryCloseKey(key);
    GTEST_SKIP() << "Arial is installed or Liberation Sans is not";
  }
  size = sizeof buffer;
  ASSERT_EQ(kRegSuccess, registryQueryValue(key, u"Arial", &type, buffer, &size));
  EXPECT_EQ(kRegSz, type);
  EXPECT_EQ(std::u16string(u"Liberation Sans"), std::u16string(buffer));
  registryCloseKey(key);
}
