// Small routines shared by the front end, the pre-save pass and the information report.
#include "runtime/util/OdFrontUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>

#include "platform/dynlib/dynlib.h"
#include "platform/fonts/FontFiles.h"
#include "platform/registry/registry.h"
#include "platform/text/utf8.h"
#include "platform/ui/ui.h"
#include "runtime/OdNumberText.h"

TraceFileState g_traceFile;

OdString odReportNumber(double value)
{
  std::string t = odFormatDoubleText(value, 'f', 4, 0);
  if (std::fabs(value) < 1000000.0 && t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  return OdString(std::u16string(t.begin(), t.end()).c_str());
}

void writeReportLine(const OdString& key, const OdString& value, bool section, FILE* file)
{
  if (file == nullptr) return;
  if (section) {
    std::fprintf(file, "[%s]\n", key.ansiChars());
  } else if (!value.isEmpty()) {
    std::fprintf(file, "%s=%s\n", key.ansiChars(), value.ansiChars());
  }
}

void writeReportPoint3d(const OdString& key, const double point[3], FILE* file)
{
  OdString text = odReportNumber(point[0]);
  for (int i = 1; i < 3; ++i) {
    text += u",";
    text += odReportNumber(point[i]);
  }
  writeReportLine(key, text, false, file);
}

void writeReportPoint2d(const OdString& key, const double point[2], FILE* file)
{
  OdString text = odReportNumber(point[0]);
  text += u",";
  text += odReportNumber(point[1]);
  writeReportLine(key, text, false, file);
}

bool hasMTextFontSwitch(const OdString& text)
{
  const int n = text.getLength();
  for (int i = 0; i + 1 < n; ++i) {
    if (text.getAt(i) != u'\\') continue;
    if (i > 0 && text.getAt(i - 1) == u'\\') continue;
    const OdChar next = text.getAt(i + 1);
    if (next == u'f' || next == u'F') return true;
  }
  return false;
}

bool samePoint2d(double x1, double y1, double x2, double y2)
{
  return std::fabs(x1 - x2) < 1e-10 && std::fabs(y1 - y2) < 1e-10;
}

static OdChar lowerAscii(OdChar c)
{
  return c >= u'A' && c <= u'Z' ? OdChar(c + 32) : c;
}

bool isHpglFileName(const OdString& fileName)
{
  // The extension starts at the last dot after the last folder separator.
  int dot = fileName.reverseFind(u'.');
  const int slash = std::max(fileName.reverseFind(u'\\'), fileName.reverseFind(u'/'));
  if (dot < 0 || dot < slash) return false;
  std::u16string ext;
  for (int i = dot; i < fileName.getLength(); ++i) ext += lowerAscii(fileName.getAt(i));
  if (ext == u".plt") return true;
  const std::u16string head = ext.substr(0, 3);
  return head == u".hp" || head == u".hg" || head == u".gl";
}

void traceMessage(const char* format, ...)
{
  if (!g_traceFile.enabled || g_traceFile.file == nullptr || format == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_traceFile.file, format, args);
  va_end(args);
  std::fflush(g_traceFile.file);
}

int closeTraceFile()
{
  if (g_traceFile.file == nullptr) return 0;
  const int result = std::fclose(g_traceFile.file);
  g_traceFile.file = nullptr;
  return result;
}

bool findTrueTypeFontFile(const OdString& faceName, OdString& fileName)
{
  fileName.empty();
  if (faceName.isEmpty()) return false;
  std::u16string path;
  if (!platform::findTrueTypeFontFile(faceName.c_str(), path)) return false;
  fileName = OdString(path.c_str());
  return true;
}

void odDoNothing()
{
}

bool openRegistryKey(OdUInt32 root, const OdString& subKey, OdRegistryKey& key)
{
  key = nullptr;
  return platform::registryOpenKey(root, subKey.c_str(), &key) == platform::kRegSuccess;
}

long queryRegistryValue(OdRegistryKey key, const OdString& valueName, OdUInt32& type, OdUInt8 buffer[256])
{
  std::uint32_t size = 256;
  std::uint32_t kind = platform::kRegNone;
  const long result = platform::registryQueryValue(key, valueName.c_str(), &kind, buffer, &size);
  type = kind;
  return result;
}

void closeRegistryKey(OdRegistryKey key)
{
  if (key) platform::registryCloseKey(key);
}

int releaseLibrary(void* libraryHandle)
{
  if (libraryHandle) platform::closeLibrary(libraryHandle);
  return 0;
}

OdChar g_passwordBuffer[kPasswordBufferSize];

long long passwordDialogProc(ui_window dialog, const ui_event* event)
{
  if (event == nullptr) return 0;
  if (event->kind == UI_EV_INIT) {
    g_passwordBuffer[0] = 0;
    ui_item_set_text(dialog, kPasswordEditControl, "");
    return 1;
  }
  if (event->kind != UI_EV_COMMAND) return 0;
  if (event->id == UI_IDOK) {
    // UTF-8 needs at most three bytes per UTF-16 unit of the buffer.
    char text[kPasswordBufferSize * 3 + 1];
    const int length = ui_item_get_text(dialog, kPasswordEditControl, text, int(sizeof text));
    std::u16string wide;
    platform::utf8ToUtf16(text, size_t(length > 0 ? length : 0), wide);
    const size_t kept = std::min(wide.size(), size_t(kPasswordBufferSize - 1));
    std::copy(wide.begin(), wide.begin() + std::ptrdiff_t(kept), g_passwordBuffer);
    g_passwordBuffer[kept] = 0;
    ui_dialog_end(dialog, UI_IDOK);
    return 1;
  }
  if (event->id == UI_IDCANCEL) {
    ui_dialog_end(dialog, UI_IDCANCEL);
    return 1;
  }
  return 0;
}

bool odPromptPassword(OdString& password)
{
  password.empty();
  g_passwordBuffer[0] = 0;
  if (ui_dialog_run(kPasswordDialogId, nullptr, passwordDialogProc, 0) != UI_IDOK) return false;
  password = OdString(g_passwordBuffer);
  return true;
}
