// The read-only registry: the installed-fonts and font-substitutes keys answered through
// fontconfig.
#include "platform/registry/registry.h"

#include <cstring>
#include <string>

#include "platform/fonts/FontFiles.h"

namespace platform {

struct RegistryKey
{
  int kind;  // only the fonts and the substitutes keys exist
};

namespace {
RegistryKey s_fontsKey{1};
RegistryKey s_substitutesKey{2};

char16_t lowerAscii(char16_t c)
{
  return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

bool sameNoCase(const char16_t* a, const char16_t* b)
{
  for (; *a && *b; ++a, ++b)
    if (lowerAscii(*a) != lowerAscii(*b)) return false;
  return *a == *b;
}

// "Face (TrueType)" -> "Face"; false for names of any other form.
bool faceOfValueName(const char16_t* name, std::u16string& face)
{
  static const char16_t kSuffix[] = u" (TrueType)";
  std::u16string text(name);
  const size_t n = sizeof(kSuffix) / sizeof(kSuffix[0]) - 1;
  if (text.size() <= n || !sameNoCase(text.c_str() + text.size() - n, kSuffix)) return false;
  face = text.substr(0, text.size() - n);
  return true;
}
}  // namespace

long registryOpenKey(std::uint32_t root, const char16_t* subKey, RegistryKey** key)
{
  if (key == nullptr) return kRegInvalidParameter;
  *key = nullptr;
  if (subKey == nullptr) return kRegInvalidParameter;
  if (root == kRegLocalMachine && sameNoCase(subKey, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts")) {
    *key = &s_fontsKey;
    return kRegSuccess;
  }
  if (root == kRegLocalMachine &&
      sameNoCase(subKey, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes")) {
    *key = &s_substitutesKey;
    return kRegSuccess;
  }
  return kRegFileNotFound;
}

void registryCloseKey(RegistryKey*) {}

long registryQueryValue(RegistryKey* key, const char16_t* name, std::uint32_t* type, void* data,
                        std::uint32_t* size)
{
  if ((key != &s_fontsKey && key != &s_substitutesKey) || name == nullptr || size == nullptr)
    return kRegInvalidParameter;
  std::u16string face, file;
  if (key == &s_substitutesKey) {
    // A face that is not installed: the installed family the font configuration puts in its place.
    if (findTrueTypeFontFile(name, file) || !findSubstituteFontFamily(name, file)) return kRegFileNotFound;
  } else if (!faceOfValueName(name, face) || !findTrueTypeFontFile(face.c_str(), file)) {
    return kRegFileNotFound;
  }
  const std::uint32_t needed = std::uint32_t((file.size() + 1) * sizeof(char16_t));
  if (type) *type = kRegSz;
  if (data == nullptr) {
    *size = needed;
    return kRegSuccess;
  }
  if (*size < needed) {
    *size = needed;
    return kRegMoreData;
  }
  std::memcpy(data, file.c_str(), needed);
  *size = needed;
  return kRegSuccess;
}

}  // namespace platform
