// ExHostAppServices: the host application services of a conversion run.
#include "frontend/ExHostAppServices.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/ExPageController.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsDevice.h"
#include "platform/registry/registry.h"
#include "platform/ui/ui_prompt.h"
#include "platform/ui/ui_terminal.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

ExProgressMeter::ExProgressMeter() : m_out(stderr), m_terminal(isatty(fileno(stderr)) == 1) {}

void ExProgressMeter::setOutput(std::FILE* out, bool terminal)
{
  m_out = out;
  m_terminal = terminal;
}

void ExProgressMeter::show(const char* format, ...)
{
  if (m_quiet || !m_terminal || !m_out) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(m_out, format, args);
  va_end(args);
  std::fflush(m_out);
}

void ExProgressMeter::start(const OdString& displayString)
{
  // Kept in the form it is printed in: the line may be redrawn many times.
  m_prefix = to_utf8(displayString);
  m_count = 0;
  m_lastShown = -1.0;
}

void ExProgressMeter::stop()
{
  // The line goes; what follows on the terminal starts at its place.
  if (m_shown) show("\r\x1b[K");
  m_shown = false;
}

void ExProgressMeter::setLimit(int max) { m_limit = max; }

void ExProgressMeter::meterProgress()
{
  ++m_count;
  if (m_limit <= 0) return;
  double percent = 100.0 * double(m_count) / double(m_limit);
  if (m_lastShown >= 0.0 && percent - m_lastShown <= 0.7) return;
  m_lastShown = percent;
  show("\r%sProgress: %2.2lf%%\x1b[K", m_prefix.c_str(), percent);
  m_shown = m_shown || (m_terminal && !m_quiet && m_out);
}

ExHostAppServices::ExHostAppServices() = default;
ExHostAppServices::~ExHostAppServices() = default;

OdDbHostAppProgressMeter* ExHostAppServices::newProgressMeter()
{
  return &m_meter;
}

void ExHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter*) {}

void ExHostAppServices::warningText(const OdString& message)
{
  // An object's warning adds its description on further lines: the first line names the fault.
  const int end = message.find(u'\n');
  const OdString first = end < 0 ? message : message.left(end);
  for (auto& kept : m_warnings)
    if (kept.first == first) {
      ++kept.second;
      return;
    }
  // A bound on distinct messages, so that a damaged file cannot grow the list without end.
  if (m_warnings.size() < 100)
    m_warnings.emplace_back(first, 1);
  else if (m_warnings.size() == 100)
    m_warnings.emplace_back(OdString(u"further warnings not shown"), 1);
  else
    ++m_warnings.back().second;
}

std::vector<std::pair<OdString, int>> ExHostAppServices::takeWarnings()
{
  std::vector<std::pair<OdString, int>> taken;
  taken.swap(m_warnings);
  return taken;
}

void ExHostAppServices::setInputLength(long long length, long long pagingLimit)
{
  m_inputLength = length;
  m_pagingLimit = pagingLimit;
  m_passwordAnswers = 0;
  m_passwordRefused = false;
}

OdRxObjectPtr ExHostAppServices::gsBitmapDevice()
{
  if (!odRuntimeIsRunning()) return OdRxObjectPtr();
  OdRxModulePtr module = odRuntimeLinker()->acquireModule(OD_T("WinBitmap.txv"), true);
  if (module.isNull()) return OdRxObjectPtr();
  OdGsModule* graphics = dynamic_cast<OdGsModule*>(module.get());
  if (!graphics) throw OdError_NotThatKindOfClass(module->isA(), OdGsModule::desc());
  OdGsDevicePtr device = graphics->createBitmapDevice();
  return OdRxObjectPtr(device.get());
}

OdRxObject* ExHostAppServices::pageController()
{
  if (m_inputLength <= m_pagingLimit) return nullptr;
  if (m_pageController.isNull()) m_pageController = OdRxObjectImpl<ExPageController>::createObject();
  return m_pageController.get();
}

bool ExHostAppServices::getPassword(const OdString& fileName, bool isXref, OdString& password)
{
  if (m_passwordAnswers >= kPasswordAnswers || m_passwordRefused) return false;
  OdString answer;
  if (ui_has_prompter()) {
    if (!OdDbHostAppServices2::getPassword(fileName, isXref, answer)) return !(m_passwordRefused = true);
  } else {
    char typed[512];
    const std::string request = "Password of " + to_utf8(fileName);
    if (!ui_terminal_prompter("", request.c_str(), typed, int(sizeof typed), 1, nullptr)) return !(m_passwordRefused = true);
    answer = from_utf8(typed);
    std::memset(typed, 0, sizeof typed);
  }
  ++m_passwordAnswers;
  answer.makeUpper();
  password = answer;
  return !password.isEmpty();
}

namespace
{
const char16_t kFontsKey[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const char16_t kSubstitutesKey[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

// A text value of a key under the local machine, or empty.
OdString registryText(const char16_t* keyName, const OdString& valueName)
{
  platform::RegistryKey* key = nullptr;
  if (platform::registryOpenKey(platform::kRegLocalMachine, keyName, &key) != platform::kRegSuccess) return OdString();
  char16_t buffer[1024];
  std::uint32_t size = sizeof buffer;
  std::uint32_t type = platform::kRegNone;
  long result = platform::registryQueryValue(key, valueName.c_str(), &type, buffer, &size);
  platform::registryCloseKey(key);
  if (result != platform::kRegSuccess || type != platform::kRegSz) return OdString();
  return OdString(buffer);
}
}  // namespace

bool ExHostAppServices::ttfFileNameByDescriptor(const OdString& faceName, int style, OdString& fileName)
{
  fileName.empty();
  if (faceName.isEmpty()) return false;
  OdString face = faceName;
  OdString substitute = registryText(kSubstitutesKey, face);
  if (!substitute.isEmpty()) face = substitute;
  OdString styled = face;
  if (style & 1) styled += u" Bold";
  if (style & 2) styled += u" Italic";
  fileName = registryText(kFontsKey, styled + u" (TrueType)");
  if (fileName.isEmpty() && (style & 3)) fileName = registryText(kFontsKey, face + u" (TrueType)");
  return !fileName.isEmpty();
}

