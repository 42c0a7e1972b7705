// One call of the front end.
#include "frontend/conversion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <map>
#include <exception>
#include <new>
#include <utility>

#include "commands/presave/presave_pass.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/hatches/OdDbHatchNotes.h"
#include "database/modeler/OdDbAcisDataNotes.h"
#include "database/layouts/OdDbLayoutLeftOutNote.h"
#include "database/objects/OdDbSaveLosses.h"
#include "database/xref/OdDbXrefResolution.h"
#include "runtime/raster/OdGiPixelBudget.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/core/paging/OdDbPageController.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbObjectTexts.h"
#include "frontend/ExHostAppServices.h"
#include "frontend/ExSystemServices.h"
#include "frontend/helpers.h"
#include "frontend/command/sheetmill_help.h"
#include "frontend/info/info_report.h"
#include "frontend/kit.h"
#include "frontend/log.h"
#include "frontend/dwf_export.h"
#include "frontend/pdf_export.h"
#include "frontend/insert.h"
#include "import/dwf/DwfImportModule.h"
#include "frontend/presave_call.h"
#include "frontend/proxy_count.h"
#include "frontend/purge.h"
#include "frontend/scale.h"
#include "frontend/settings.h"
#include "frontend/switches.h"
#include "frontend/text_utf8.h"
#include "frontend/version_probe.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_side.h"
#include "platform/fs/fs_query.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/variant/OdRxVariant.h"
#include "runtime/util/OdFrontUtil.h"

namespace
{
FrontEndState s_state;
ConversionOptions s_options;
// The viewports the file's R12 DWG save wrote into the blocks of layouts (said after the save).
int s_blockViewports = 0;

const OdUInt32 kRead = 0x80000000u;
const OdUInt32 kWrite = 0x40000000u;
const OdUInt32 kShareReadWrite = 0x40;

struct FilePair
{
  std::string input, output;
  std::string clash;  // an earlier input of the run that makes the same output
};

// The result of a drawing that loaded only through recovery: it was converted, but what
// the recovery could not bring back is not in the output.
const int kResultRecovered = kSheetmillResultRecovered;

// The number of records of the kind (entities, proxy objects) a load left out as unreadable
// among the warnings: each came as "Object CLASS(HANDLE) has invalid data". Other records left
// out (the block records and dictionaries an R12 file brings, made anew) are not losses of the
// drawing; a proxy object's data is the input's alone.
int recordsLeftOut(const std::vector<std::pair<OdString, int>>& warnings, const OdRxClass* kind)
{
  const OdString marked = odDbFormatMessage(eObjectHasInvalidData, u"\x01");
  const int at = marked.find(u'\x01');
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  if (at < 0 || classes.isNull() || !kind) return 0;
  const OdString head = marked.left(at), tail = marked.mid(at + 1);
  int count = 0;
  for (const auto& warning : warnings) {
    const OdString& text = warning.first;
    const int named = text.getLength() - head.getLength() - tail.getLength();
    if (named <= 0 || text.left(head.getLength()) != head || text.mid(text.getLength() - tail.getLength()) != tail)
      continue;
    const OdString name = text.mid(head.getLength(), named);
    const int paren = name.find(u'(');
    OdRxClassPtr cls = OdRxClass::castFrom(classes->valueByKey(paren < 0 ? name : name.left(paren)).get());
    if (!cls.isNull() && cls->isDerivedFrom(kind)) count += warning.second;
  }
  return count;
}

std::string nowText()
{
  std::time_t now = std::time(nullptr);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  return text;
}

bool hasWildcard(const std::string& name)
{
  size_t slash = name.find_last_of("/\\");
  return name.find_first_of("*?", slash == std::string::npos ? 0 : slash) != std::string::npos;
}

std::string folderOf(const std::string& path)
{
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path)
{
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string baseNameOf(const std::string& path)
{
  std::string name = fileNameOf(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string conversionHostPath(const std::string& path)
{
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// True when both names lead to one file.
bool sameFile(const std::string& a, const std::string& b)
{
  struct stat sa, sb;
  if (stat(conversionHostPath(a).c_str(), &sa) != 0 || stat(conversionHostPath(b).c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// True when both names lead to one file, or would once made: the same folder and name.
bool sameTarget(const std::string& a, const std::string& b)
{
  if (sameFile(a, b)) return true;
  struct stat sa, sb;
  if (stat(conversionHostPath(a).c_str(), &sa) == 0 || stat(conversionHostPath(b).c_str(), &sb) == 0) return false;
  return fileNameOf(a) == fileNameOf(b) && sameFile(folderOf(a), folderOf(b));
}

int fail(int code, const char* format, const std::string& detail)
{
  report_line(format, detail.c_str());
  return code;
}

// What no part of this build does yet; the call answers with a clear code.
int notAvailable(const char* what)
{
  report_line("0:Error: (%d) %s is not available in this build", int(eNotImplementedYet), what);
  return -100 - int(eNotImplementedYet);
}

int checkAvailable(const ConversionOptions& o, OutputKind kind)
{
  if (is_hpgl_name(o.input)) return notAvailable("HPGL input");
  for (const OdString& kept : o.kept) {
    std::string name = to_utf8(kept);
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const char* missing : {"/INFOXREFS", "/EXTRACTBLOCKS", "/EXTRACTTEXT", "/LISTLAYOUTS",
                                "/LISTSTYLES", "/TEST"})
      if (name.compare(0, std::string(missing).size(), missing) == 0 &&
          (name.size() == std::string(missing).size() || name[std::string(missing).size()] == '='))
        return notAvailable(missing);
  }
  return 0;
}

// The output name of one input: a "*" in the output's file name stands for the input's
// base name.
std::string outputFor(const std::string& input, const std::string& output)
{
  std::string name = fileNameOf(output);
  size_t star = name.find('*');
  if (star == std::string::npos) return output;
  std::string base = baseNameOf(input);
  std::string made;
  for (char c : name) made += c == '*' ? base : std::string(1, c);
  size_t slash = output.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : output.substr(0, slash + 1)) + made;
}

// An input (the drawing to convert or to insert) must be a regular file, by a link or not: a
// FIFO or a device would block the read or never end it. Returns 0, or -19 (reported).
int checkInputSource(const std::string& input, const char* role)
{
  const char* what = fs_not_regular_kind(conversionHostPath(input).c_str(), 1);
  if (!what) return 0;
  report_line("Error: the %s %s is %s and is not read", role, input.c_str(), what);
  return -19;
}

// The names to convert. Returns 0 or a code.
int collectFiles(const ConversionOptions& o, std::vector<FilePair>& files)
{
  if (!hasWildcard(o.input)) {
    std::string in = conversionHostPath(o.input);
    if (fs_is_folder(in.c_str())) return fail(-19, "Error: the input %s is a folder, not a file", o.input);
    if (!fs_is_file(in.c_str())) return fail(-19, "Error: the input file %s does not exist", o.input);
    if (int rc = checkInputSource(o.input, "input")) return rc;
    files.push_back({o.input, outputFor(o.input, o.output), {}});
    return 0;
  }
  std::string folder = folderOf(o.input);
  fs_find_data found;
  fs_find_handle walk = fs_find_first(conversionHostPath(o.input).c_str(), &found);
  if (walk) {
    do {
      if (found.is_folder) continue;
      std::string in = (o.input.find_last_of("/\\") == std::string::npos ? std::string() : folder) + found.name;
      files.push_back({in, outputFor(in, o.output), {}});
    } while (fs_find_next(walk, &found));
    fs_find_close(walk);
  }
  if (files.empty()) return fail(-19, "Error: no file matches %s", o.input);
  if (files.size() > 1 && fileNameOf(o.output).find('*') == std::string::npos)
    return fail(-37, "Error: %s matches several files; the output name needs a \"*\" for each file's name",
                o.input);
  // In name order; of inputs that make one output ("a.dwg" and "a.DWG") the first is converted.
  std::sort(files.begin(), files.end(),
            [](const FilePair& a, const FilePair& b) { return a.input < b.input; });
  std::map<std::string, std::string> firstInput;
  for (FilePair& file : files) {
    auto made = firstInput.emplace(file.output, file.input);
    if (!made.second) file.clash = made.first->second;
  }
  return 0;
}

// A DWG or DXF name, the drawings the read driver takes.
bool isDrawingName(const std::string& name)
{
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  for (const char* ext : {".dwg", ".dxf", ".dxb"})
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ext) == 0) return true;
  return false;
}

// An existing output must be a regular file: a device, a FIFO, a folder or a symbolic link
// at its place is left as it is. Returns 0, or -16 (reported).
int checkOutputTarget(const std::string& output)
{
  const char* what = fs_not_regular_kind(conversionHostPath(output).c_str(), 0);
  if (!what) return 0;
  report_line("Error: the output %s is %s and is not replaced", output.c_str(), what);
  return -16;
}


// Checks the names and switches before the kit starts. Returns 0 or a code.
int checkRequest(ConversionOptions& o, OutputKind& kind, std::vector<FilePair>& files)
{
  // What is not built answers -103 before anything else is judged.
  if (int rc = checkAvailable(o, kind)) return rc;
  kind = output_kind_of(o.output, o.binary);
  if (!o.output.empty()) check_switches_for_output(o, kind, o.output);
  for (const std::string& bad : o.badValues) report_line("%s", bad.c_str());
  if (!o.refused.empty()) {
    for (const std::string& line : o.refused) report_line("%s", line.c_str());
    return kSheetmillSwitchRefused;
  }
  if (o.input.empty()) return fail(-19, "Error: no input file given%s", "");
  if (!is_admitted_input(o.input)) return fail(-33, "Error: wrong input extension: %s", o.input);
  if (o.output.empty()) return fail(-16, "Error: no output file given%s", "");
  // With /INFO the output is the report, whatever its name.
  if (kind == kOutputUnknown && !o.info) return fail(-16, "Error: wrong output type: %s", o.output);
  if (o.insertGiven) {
    if (!isDrawingName(o.insertFile))
      return fail(-33, "Error: wrong extension of the drawing to insert: %s", o.insertFile);
    if (!fs_is_file(conversionHostPath(o.insertFile).c_str()))
      return fail(-19, "Error: the drawing to insert %s does not exist", o.insertFile);
    if (int rc = checkInputSource(o.insertFile, "drawing to insert")) return rc;
  }
  if (o.replace && hasWildcard(o.input)) return fail(-37, "Error: /REPLACE cannot be used with the wildcard %s", o.input);
  if (int rc = checkOutputTarget(o.output)) return rc;
  std::string folder = folderOf(o.output);
  if (!fs_is_folder(conversionHostPath(folder).c_str()))
    return fail(-27, "Error: the output folder %s does not exist", folder);
  if (!is_folder_writable(folder)) return fail(-36, "Error: the output folder %s cannot be written", folder);
  return collectFiles(o, files);
}

int kitFailure(const OdError& error)
{
  report_line("0:Error: (%d) %s", int(error.code()), to_utf8(error.description()).c_str());
  return -100 - int(error.code());
}


bool recoverable(OdResult code)
{
  // A protected drawing without its password is no damage recovery could mend.
  return code != eCantOpenFile && code != eNoFilename && code != eUnknownFileType && code != eFileNotFound &&
         code != eUnexpectedEndOfFile && code != eInvalidFileVersion && code != eDwgFileIsEncrypted &&
         code != eThePasswordIsIncorrect;
}

// The line of a file whose release the read driver does not take: its version string and
// the releases this build reads.
void reportVersionRefused(const std::string& input)
{
  char version[8];
  if (get_version_string(conversionHostPath(input).c_str(), version) != 0) {
    report_line("%s: no release this build reads (R2.5 to 2010), not read", input.c_str());
    return;
  }
  const bool newer = std::strlen(version) == 6 && std::strncmp(version, "AC", 2) == 0 &&
                     std::strcmp(version, "AC1024") > 0 && std::strcmp(version, "AC1999") < 0;
  if (newer)
    report_line("%s: newer than 2010, not read (this build reads R2.5 to 2010)", version);
  else
    report_line("%s: no release this build reads (R2.5 to 2010), not read", version);
}

// The release of a DWG version string older than R2.5 ("AC1.40" R1.4), or null for another string.
const char* earlyDwgRelease(const char* version)
{
  static const struct
  {
    const char* version;
    const char* release;
  } kEarly[] = {{"AC1.2", "R1.2"},   {"AC1.40", "R1.4"},  {"AC1.50", "R2.0"},
                {"AC2.10", "R2.10"}, {"AC2.21", "R2.21"}, {"AC2.22", "R2.22"}};
  for (const auto& e : kEarly)
    if (std::strncmp(version, e.version, std::strlen(e.version)) == 0) return e.release;
  return nullptr;
}

// The line after the refusal of a DWG older than R2.5: its version and release as the file
// gives them, and the releases read.
void reportEarlyDwgRefused(const std::string& input)
{
  char version[8];
  if (get_version_string(conversionHostPath(input).c_str(), version) != 0) version[0] = '\0';
  const char* release = earlyDwgRelease(version);
  if (release)
    report_line("%s: %s, older than R2.5, not read (this build reads R2.5 to 2010)", version, release);
  else
    report_line("%s: older than R2.5, not read (this build reads R2.5 to 2010)", *version ? version : input.c_str());
}

// The line after the refusal of a DXF whose groups do not read: for the interchange file of the
// releases before R2.5 (lines of a name, a comma and a count, no group codes; it does not give
// its release) it says so, with the releases read.
void reportGroupsRefused(const std::string& input)
{
  std::FILE* file = std::fopen(conversionHostPath(input).c_str(), "rb");
  if (!file) return;
  char line[64] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  if (!read) return;
  // The binary drawing interchange file (DXB, "AutoCAD DXB 1.0"), which is no binary DXF.
  if (std::strncmp(line, "AutoCAD DXB 1.0", 15) == 0) {
    report_line("%s: a DXB file (the binary drawing interchange format, not binary DXF), which this build does not read",
                input.c_str());
    return;
  }
  size_t n = 0;
  while (line[n] >= 'A' && line[n] <= 'Z') ++n;
  size_t digits = n + 1;
  while (line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (n == 0 || line[n] != ',' || digits == n + 1) return;
  report_line(
      "%s: an interchange file of the form before R2.5 (it does not state its release), not read (this build "
      "reads DXF of R2.5 to 2010)",
      input.c_str());
}

// A DWF package, a DWFx package or a W2D stream, by its name.
bool isDwfName(const std::string& name)
{
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  for (const char* ext : {".dwf", ".dwfx", ".w2d"})
    if (lower.size() > std::strlen(ext) && lower.compare(lower.size() - std::strlen(ext), std::strlen(ext), ext) == 0)
      return true;
  return false;
}

// A new drawing made of a DWF input through the DWF importer; what it could not bring in is
// reported as warnings and makes the result say so. Null after a failure (reported).
OdDbDatabasePtr importDwf(FrontEndKit& kit, const std::string& input, int& code, bool& leftOut)
{
  static const char* const kWhy[] = {"", "the package cannot be read", "the password does not open the package",
                                     "the input cannot be read", "no drawing to import into",
                                     "its graphics are in a form that is not read",
                                     "the package holds more work than its size allows"};
  OdDwfImportPtr importer = odDwfCreateImporter();
  if (importer.isNull()) {
    code = notAvailable("DWF input");
    return OdDbDatabasePtr();
  }
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdRxDictionaryPtr props = importer->properties();
  OdRxVariantPtr path = OdRxObjectImpl<OdRxVariant>::createObject();
  *path = OdVariant(from_utf8(conversionHostPath(input)));
  props->insertOrReplace(OD_T("DwfPath"), path.get());
  props->insertOrReplace(OD_T("Database"), db.get());
  OdInt32 result = importer->import();
  OdString password;
  // A protected package: the host services are asked for its password, and it is read again.
  if (result == kDwfImportBadPassword && kit.host().getPassword(from_utf8(input), false, password) && !password.isEmpty()) {
    db = kit.host().createDatabase(true, 1);
    OdRxVariantPtr given = OdRxObjectImpl<OdRxVariant>::createObject();
    *given = OdVariant(password);
    props->insertOrReplace(OD_T("Password"), given.get());
    props->insertOrReplace(OD_T("Database"), db.get());
    result = importer->import();
  }
  for (const OdString& problem : importer->problems()) report_line("Warning: %s", to_utf8(problem).c_str());
  leftOut = !importer->problems().isEmpty();
  if (result != kDwfImportOk) {
    report_line("Loading Error...Translation aborted.");
    report_line("0:Error: DWF import result %d: %s", int(result), kWhy[result >= 0 && result <= 6 ? result : 1]);
    code = kSheetmillDwfImportFailed;
    return OdDbDatabasePtr();
  }
  return db;
}

// Audit information that puts each repair into the log as a line of its own: the object, what
// was found, what it should be and what was done. A lead line given (why the repair runs) comes
// before the first of them. Past kMaxLines the rest are only counted and their number is given
// by finish().
class LoggedAuditInfo : public OdDbAuditInfo
{
public:
  explicit LoggedAuditInfo(const char* step, std::string lead = std::string()) : m_step(step), m_lead(std::move(lead)) {}
  using OdDbAuditInfo::printError;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    if (count())
      say(std::string(m_step) + ": " + to_utf8(name) + ": " + to_utf8(value) + " (" + to_utf8(validation) + "; " +
          to_utf8(defaultValue) + ")");
  }
  void printInfo(const OdString& text) override
  {
    if (count()) say(std::string(m_step) + ": " + to_utf8(text));
  }
  void finish()
  {
    lead();
    if (m_lines > kMaxLines) say(std::string(m_step) + ": " + std::to_string(m_lines - kMaxLines) + " more repair line(s) not shown");
  }
  // Keeps the lines from now on until sayHeld (a recovery that may turn out not to apply).
  void hold() { m_holding = true; }
  void sayHeld()
  {
    m_holding = false;
    for (const std::string& line : m_held) report_line("%s", line.c_str());
    m_held.clear();
  }

private:
  void say(const std::string& line)
  {
    if (m_holding) m_held.push_back(line);
    else report_line("%s", line.c_str());
  }
  void lead()
  {
    if (!m_lead.empty()) say(m_lead);
    m_lead.clear();
  }
  // True while the line is to be printed.
  bool count()
  {
    lead();
    return ++m_lines <= kMaxLines;
  }
  static const int kMaxLines = 200;
  const char* m_step;
  std::string m_lead;
  int m_lines = 0;
  bool m_holding = false;
  std::vector<std::string> m_held;
};

// Loads the drawing, recovering it when the load fails (recovered then says so, after the
// load's own error and each repair). Null after a failure (reported).
OdDbDatabasePtr loadDrawing(FrontEndKit& kit, const std::string& input, const ConversionOptions& o, int& code,
                            bool& recovered)
{
  recovered = false;
  OdString name = from_utf8(input);
  kit.host().setInputLength(fs_query_size(conversionHostPath(input).c_str()), frontend_settings().fileLengthPagingDwg);
  OdResult first = eOk;
  OdString firstText;
  if (!o.recover) {
    try {
      OdDbDatabasePtr db = kit.host().createDatabase(false);
      db->setRetainOriginalPreview(true);
      db->readFile(name, false, kShareReadWrite);
      // What the read repaired on its own is logged; a later audit reports it again.
      LoggedAuditInfo repairs("Load");
      odDbAuditLoadRepairs(db.get(), &repairs);
      return db;
    } catch (const OdError& e) {
      first = e.code();
      firstText = e.description();
    }
  }
  // The lines of a /RECOVER that failed wait until the drawing is known not to be protected:
  // recovery does not read a protected drawing, and its attempt is then no news.
  LoggedAuditInfo info("Recover", first == eOk ? std::string()
                                               : "Load failed: (" + std::to_string(int(first)) + ") " +
                                                     to_utf8(firstText) + "; recovering");
  if (o.recover) info.hold();
  if (o.recover || recoverable(first)) {
    try {
      OdStreamBufPtr stream = kit.system().openFileStream(name, kRead, kShareReadWrite, 3);
      info.setFixErrors(true);
      OdDbDatabasePtr db = kit.host().recoverStream(stream.get(), &info);
      info.finish();
      info.sayHeld();
      report_line("Recover found %d error(s)", info.numErrors());
      report_line("Recover fixed %d error(s)", info.numFixes());
      // A drawing that loads only through recovery was damaged, whatever the counts say.
      recovered = !o.recover || info.numErrors() > 0;
      if (recovered)
        report_line(
            "Recovered: the drawing was repaired (%d error(s) fixed); what could not be read is not "
            "in the output",
            info.numFixes());
      return db;
    } catch (const OdError& e) {
      if (first == eOk) {
        first = e.code();
        firstText = e.description();
      }
    }
  }
  // Recovery does not decrypt: a protected drawing asked for through /RECOVER is read with its
  // password, or fails with the reason (no password, a wrong one) instead of recovery's.
  if (o.recover && first != eDwgFileIsEncrypted && first != eThePasswordIsIncorrect) {
    try {
      OdDbDatabasePtr db = kit.host().createDatabase(false);
      db->setRetainOriginalPreview(true);
      db->readFile(name, false, kShareReadWrite);
      report_line("Recover: the drawing is protected and recovery does not read it: read with its password");
      return db;
    } catch (const OdError& e) {
      if (e.code() == eDwgFileIsEncrypted || e.code() == eThePasswordIsIncorrect) {
        first = e.code();
        firstText = e.description();
      }
    }
  }
  // A drawing that is not protected: what its recovery met is said before the failure.
  if (first != eDwgFileIsEncrypted && first != eThePasswordIsIncorrect) info.sayHeld();
  report_line("Loading Error...Translation aborted.");
  report_line("0:Error: (%d) %s", int(first), to_utf8(firstText).c_str());
  if (first == eInvalidFileVersion) reportVersionRefused(input);
  if (first == eUnsupportedEarlyDwgFileVersion) reportEarlyDwgRefused(input);
  if (first == eInvalidGroupCode) reportGroupsRefused(input);
  code = -100 - int(first);
  return OdDbDatabasePtr();
}

// The release to write, or -34 when the output kind cannot be of that release. A PDF has no
// release; a DXF of its own release of a drawing older than the oldest DXF written (R2.10 to
// R2.22) is that oldest one, R2.5, which holds all such a drawing can.
int releaseToWrite(const OdDbDatabase* db, const ConversionOptions& o, OutputKind kind, int& release)
{
  release = o.release < 0 ? db->originalFileVersion() : o.release;
  if (kind == kOutputPdf) return 0;
  if (kind != kOutputDwg && o.release < 0 && release >= kDbRelease210 && release < kDbRelease25) release = kDbRelease25;
  if (kind == kOutputDwg && !odDbDwgWriterClassName(release)) return -34;
  if (kind != kOutputDwg && (release < kDbRelease25 || release > kDbRelease2010)) return -34;
  return 0;
}

// The save of the output: its format by the output kind, the release, the preview of a DWG and
// the digits of a text DXF's reals as the switches give them.
OdDbSaveOptions saveOptionsOf(const ConversionOptions& o, OutputKind kind, int release)
{
  OdDbSaveOptions save;
  save.saveType = kind == kOutputDwg ? kDbSaveDwg : kind == kOutputDxb ? kDbSaveBinaryDxf : kDbSaveDxf;
  save.release = release;
  save.preview = kind == kOutputDwg;
  save.dxfPrecision = o.dxfPrecision;
  return save;
}

// Writes through a temporary file beside the target (made exclusively, flushed to the disk)
// renamed over the target; a failure removes the temporary file and leaves the target as it was.
void saveDrawing(FrontEndKit& kit, OdDbDatabase* db, const std::string& output, const OdDbSaveOptions& save)
{
  // The drawing is dropped after its one save: the save's conversion is not recorded to be taken back.
  odDbSetDiscardedAfterSave(db, true);
  odDbWriteFile(db, from_utf8(output), save, &kit.system());
}

void purgeStep(OdDbDatabase* db, const char* name, const char*& step)
{
  step = name;
  const int erased = purge_drawing(db);
  report_line("%s: %d unreferenced record(s) erased", name, erased);
}

void reportTimeTaken(std::chrono::steady_clock::time_point started)
{
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  report_line("Time taken = %.02lf seconds", seconds);
}

// The pixels the pictures of one conversion may decode together: 16 per byte of the input, at
// least 32 million, which every output writes within some 5 s and 500 MB (a picture decoded is
// held whole, some 4 bytes a pixel, while a page or a package encodes it again).
std::uint64_t pixelBudget(std::int64_t inputBytes)
{
  return std::max<std::uint64_t>(std::uint64_t(32) << 20, inputBytes > 0 ? std::uint64_t(inputBytes) * 16 : 0);
}

int convertFile(FrontEndKit& kit, const FilePair& file, const ConversionOptions& o, OutputKind kind)
{
  auto started = std::chrono::steady_clock::now();
  report_line("\n%s -> %s", file.input.c_str(), file.output.c_str());
  if (!file.clash.empty())
    return fail(-37, "Error: the output is made from %s already; this file is not converted", file.clash);
  if (int rc = checkOutputTarget(file.output)) return rc;
  if (int rc = checkInputSource(file.input, "input")) return rc;
  if (!o.replace && sameFile(file.input, file.output))
    return fail(-37, "Error: the output %s is the input; /REPLACE is needed to replace it", file.output);
  // The drawing to insert is read as the input is: the output may replace it only by /REPLACE.
  if (!o.replace && o.insertGiven && sameFile(o.insertFile, file.output))
    return fail(-37, "Error: the output %s is the drawing to insert; /REPLACE is needed to replace it", file.output);
  const FrontEndSettings& settings = frontend_settings();
  s_state = FrontEndState();
  s_state.ignoreExplodeShx = settings.ignoreExplodeShx;
  s_state.ellipseRes = settings.ellipseRes;
  s_state.recalcDxfTextAlignment = settings.recalcDxfTextAlignment;
  s_state.cv = o.cv;
  s_state.inputSize = fs_query_size(conversionHostPath(file.input).c_str());
  odGiSetPixelBudget(pixelBudget(s_state.inputSize));
  s_state.tagMtext = o.tagMtext;
  s_state.extractOleGroup = o.extractOleGroup;
  int code = 0;
  bool recovered = false;
  bool dwfLeftOut = false;  // the DWF import could not bring in everything
  bool pdfLost = false;     // the PDF pages lack entities or glyphs (reported)
  bool auditErased = false; // the audit's fixes erased entities (reported by kind)
  const char* step = "Load";
  int insertFailure = 0;
  try {
    frontend_touch_optional_modules();
    // A DWF export draws the records of drawing views, whose classes that module brings.
    if (kind == kOutputDwf && odRuntimeLinker()->acquireModule(OD_T("AcIdViewObj"), true).isNull())
      return fail(kDwfExportFailed, "Error: DWF export: the module %s is not available", std::string("AcIdViewObj"));
    const bool dwf = isDwfName(file.input);
    OdDbDatabasePtr db = dwf ? importDwf(kit, file.input, code, dwfLeftOut) : loadDrawing(kit, file.input, o, code, recovered);
    if (db.isNull()) return code;
    if (dwf) report_line("Load: ok (DWF import%s)", dwfLeftOut ? ", not everything brought in" : "");
    else report_line("Load: ok (Rel. %s)", release_text(db->originalFileVersion()));
    page_objects_if_large(db.get());
    step = "Audit";
    if (o.audit) {
      LoggedAuditInfo info("Audit");
      info.setFixErrors(true);
      const std::map<std::string, long> before = entity_kind_census(db.get());
      db->audit(&info);
      info.finish();
      report_line("Audit: %d error(s) found, %d fixed", info.numErrors(), info.numFixes());
      // A fix that erases an entity is a loss the log names by kind.
      if (info.numFixes() > 0) {
        const std::map<std::string, long> after = entity_kind_census(db.get());
        for (const auto& kind : before) {
          auto found = after.find(kind.first);
          const long left = found == after.end() ? 0 : found->second;
          if (left >= kind.second) continue;
          report_line("%ld entities of kind %s erased by the audit", kind.second - left, kind.first.c_str());
          auditErased = true;
        }
      }
    }
    if (o.info) {
      // The report describes the drawing as it was read; nothing of the conversion runs.
      step = "Report";
      const int unread = write_info_report(db.get(), file.output, o.infoFilter, &kit.system());
      report_line("Report: ok (sections 0x%X)", unsigned(o.infoFilter));
      reportTimeTaken(started);
      if (unread > 0) {
        // Written, but not whole: the run says so as a load that left entities out does.
        report_line("%d entities could not be read for the report (\"Not Read\" in their place)", unread);
        return kSheetmillResultRecordsLeftOut;
      }
      // A DWF brought in only in part is reported as its conversions are: not whole.
      if (dwfLeftOut) return kSheetmillResultRecordsLeftOut;
      return recovered ? kResultRecovered : 0;
    }
    // Dimensions that came without their block (or with an empty one) get it built.
    step = "Dimension blocks";
    const int dimensionBlocks = odDimRecomputeMissingBlocks(db.get());
    if (dimensionBlocks > 0) report_line("Dimension blocks: %d rebuilt", dimensionBlocks);
    int release = 0;
    if (releaseToWrite(db.get(), o, kind, release) < 0) {
      // A drawing older than R12 kept in its own release has no DWG form: R12 holds all it can.
      if (kind == kOutputDwg && !o.releaseGiven && release < kDbRelease12)
        return fail(-34,
                    "Error: a DWG is written for R12 to 2010, and the drawing is of release %s: add /12 (or "
                    "another release switch) to write it",
                    release_text(release));
      return fail(-34, "Error: the output kind cannot be of release %s", release_text(release));
    }
    // The purge before, the pre-save pass, the drawing scale and the purge after.
    if (o.purge & 0x4) purgeStep(db.get(), "Purge before", step);
    step = "Pre-save pass";
    run_presave_pass(db.get(), o, kind == kOutputDxf || kind == kOutputDxb, release, file.input, file.output,
                     kind == kOutputPdf || kind == kOutputDwf);
    if (o.scaleGiven) {
      step = "Scale";
      scale_drawing(db.get(), o.scale, o.units);
      report_line("Scale: model space by %g", o.scale);
    }
    if (o.purge & 0x1) purgeStep(db.get(), "Purge after", step);
    if (o.insertGiven) {
      step = "Insert";
      int insertCode = 0;
      bool insertRecovered = false;
      OdDbDatabasePtr inserted =
          loadDrawing(kit, o.insertFile, ConversionOptions(), insertCode, insertRecovered);
      if (insertRecovered) recovered = true;
      if (inserted.isNull()) return insertCode;
      try {
        const int added = insert_drawing(db.get(), inserted.get());
        report_line("Insert: %s ok, %d entities", o.insertFile.c_str(), added);
      } catch (const OdError& e) {
        // The insert took back everything it had merged: the drawing is saved as it was,
        // and the conversion counts as failed.
        report_line("Insert: %s failed, nothing of it is kept", o.insertFile.c_str());
        insertFailure = kitFailure(e);
      }
    }
    if (kind == kOutputPdf) {
      step = "Export";
      int pages = 0;
      if (int rc = export_pdf_file(db.get(), file.input, file.output, o, &kit.system(), pages, pdfLost)) {
        report_line("Export: failed");
        return rc;
      }
      report_line("Export: ok (PDF, %d page(s))", pages);
    } else if (kind == kOutputDwf) {
      step = "Export";
      int layouts = 0;
      std::string what;
      if (int rc = export_dwf_file(db.get(), file.output, o, &kit.system(), layouts, what)) {
        report_line("Export: failed");
        return rc;
      }
      report_line("Export: ok (%s, %d layout(s))", what.c_str(), layouts);
    } else {
      step = "Save";
      // What goes out as proxy records is said per kind: a reader that does not know proxies
      // draws nothing of them.
      const std::map<std::string, int> proxies =
          proxies_of_save(db.get(), kind == kOutputDwg ? kDbSaveDwg : kDbSaveDxf, release);
      const std::map<std::string, int> wires = wire_forms_of_save(db.get(), release);
      // An R12 DXF leaves the other layouts out (and says so); an R12 DWG keeps them as blocks.
      const int blockViewports = kind == kOutputDwg ? viewports_in_layout_blocks_of_save(db.get(), release) : 0;
      saveDrawing(kit, db.get(), file.output, saveOptionsOf(o, kind, release));
      report_line("Save: ok (Rel. %s)", release_text(release));
      s_blockViewports = blockViewports;
      for (const auto& each : proxies)
        report_line("%d entities of kind %s kept as proxies", each.second, each.first.c_str());
      for (const auto& each : wires)
        report_line("%d entities of kind %s saved as blocks of their wire form", each.second, each.first.c_str());
    }
    if (insertFailure) return insertFailure;
  } catch (const OdError& e) {
    report_line("%s: failed", step);
    return kitFailure(e);
  } catch (const std::bad_alloc&) {
    return kitFailure(OdError(eOutOfMemory));
  }
  reportTimeTaken(started);
  // Entities the audit erased are not in the output: the run says so as for a load's losses.
  if (dwfLeftOut || pdfLost || auditErased) return kSheetmillResultRecordsLeftOut;
  return recovered ? kResultRecovered : 0;
}

// One file's conversion; when it made its output, the warnings the kit gave on the way follow
// (what a save left out, values it could not keep), so that nothing goes missing without a
// word. A failed file's error line says what matters.
int convertOne(FrontEndKit& kit, const FilePair& file, const ConversionOptions& o, OutputKind kind)
{
  kit.host().takeWarnings();
  fs_side_take_refused();
  s_blockViewports = 0;
  const int result = convertFile(kit, file, o, kind);
  // Side files still waiting had no output to go with (the file failed before its save).
  fs_side_abandon_all();
  const int sideRefused = fs_side_take_refused();
  const auto warnings = kit.host().takeWarnings();
  // A conversion that made its output, whole or not, says what its save met.
  if (result != 0 && result != kResultRecovered && result != kSheetmillResultRecordsLeftOut) return result;
  for (const auto& warning : warnings) {
    if (warning.second > 1)
      report_line("Warning: %s (%d times)", to_utf8(warning.first).c_str(), warning.second);
    else
      report_line("Warning: %s", to_utf8(warning.first).c_str());
  }
  // What went missing on the way is named, each kind once, and the result says so.
  const auto noted = [&](const char* note) {
    int count = 0;
    for (const auto& warning : warnings)
      if (warning.first.find(from_utf8(note)) >= 0) count += warning.second;
    return count;
  };
  bool lost = false;
  // Images beside the output that were not written (their place holds a link, a FIFO ...).
  if (sideRefused > 0) {
    report_line("%d file(s) beside the output not written", sideRefused);
    lost = true;
  }
  // Entities the load could not read are not in the output.
  if (const int leftOut = recordsLeftOut(warnings, OdDbEntity::desc())) {
    report_line("%d entities could not be read and are left out", leftOut);
    lost = true;
  }
  if (const int leftOut = recordsLeftOut(warnings, OdDbProxyObject::desc())) {
    report_line("%d proxy objects could not be read and are left out", leftOut);
    lost = true;
  }
  // Viewports of the layouts an R12 DWG keeps as blocks do not show there.
  if (s_blockViewports > 0) {
    report_line(
        "%d viewports of layouts other than the current one written into the blocks of their layouts, where R12 "
        "does not show them as viewports",
        s_blockViewports);
    lost = true;
  }
  // Layouts the release written cannot hold went with their entities.
  if (const int layouts = noted(odDbLayoutLeftOutNote())) {
    report_line("%d layouts left out with their entities", layouts);
    lost = true;
  }
  // Solids written without their ACIS data (it has no form the output holds) lost it.
  if (const int withoutData = noted(odDbAcisDataLeftOutNote())) {
    report_line("%d solids, regions or bodies written without their ACIS data", withoutData);
    lost = true;
  }
  // Hatches whose patterns the budget cut to their outlines lost their pattern lines.
  if (const int cutHatches = noted(odDbHatchCutToOutlineNote())) {
    report_line("%d hatches drawn as their outlines: their patterns pass the budget of hatch patterns", cutHatches);
    lost = true;
  }
  // Pictures the budget of decoded pixels refused are not in the output.
  if (const OdUInt32 pictures = odGiPicturesRefused()) {
    report_line("%u pictures left out: decoding them would pass %llu pixels, the budget of decoded pixels of an "
                "input of its size",
                unsigned(pictures), static_cast<unsigned long long>(odGiPixelBudget()));
    lost = true;
  }
  odGiSetPixelBudget(kOdGiNoPixelBudget);
  // References refused (a loop, or nested too deep; each named above) draw nothing of theirs.
  if (noted(odDbXrefLeftUnresolvedNote())) lost = true;
  // Texts cut to what their record holds (an R12 DWG's record or field) lost their ends.
  if (noted("String too long")) lost = true;
  // Records whose handle an earlier record held were given new handles (each named above):
  // what named them by the file's handle names the other record now.
  if (noted(to_utf8(odDbFormatMessage(eHandleInUse) + OD_T(" - ")).c_str())) lost = true;
  // Records the save left out (a warning per kind, printed above) are not in the output either.
  if (noted(odDbSaveLeftOutNote()) || noted("left out of the save")) lost = true;
  if (lost && result == 0) return kSheetmillResultRecordsLeftOut;
  return result;
}

int finish(int result, int converted, int failed, int repaired = 0)
{
  if (repaired)
    report_line("\n%d file(s) converted (%d repaired by recovery), %d failed, result %d", converted, repaired,
                failed, result);
  else
    report_line("\n%d file(s) converted, %d failed, result %d", converted, failed, result);
  report_line("End Translation.");
  report_line("End: %s", nowText().c_str());
  log_close();
  fs_side_protect(nullptr);
  // A log asked for and not written whole is said where it can be read, and the run is not
  // plain success.
  if (!log_lost().empty()) {
    std::fprintf(stderr, "sheetmill: the log file is not written whole: %s\n", log_lost().c_str());
    if (result == 0) result = kSheetmillResultRecordsLeftOut;
  }
  // Nothing switches tracing on yet; a trace file opened during the call ends with it.
  closeTraceFile();
  return result;
}
// Opens the "/LOG=" file once the names are checked, unless it is an input or an output
// of the run (by any name), which it would replace. Returns 0, or -37 (reported).
int openLog(const ConversionOptions& o, const std::vector<FilePair>& files)
{
  if (o.logFile.empty()) {
    log_close();
    return 0;
  }
  std::vector<std::string> names = {o.input, o.output, o.insertFile};
  for (const FilePair& file : files) {
    names.push_back(file.input);
    names.push_back(file.output);
  }
  for (const std::string& name : names)
    if (!name.empty() && !hasWildcard(name) && sameTarget(o.logFile, name)) {
      log_close();
      return fail(-37, "Error: the log file %s is a file of the conversion and is not written", o.logFile);
    }
  if (log_open(conversionHostPath(o.logFile)) < 0)
    report_line("Warning: the log file %s: %s", o.logFile.c_str(), log_lost().c_str());
  // A side file of a save (an image beside the output) named as the log does not replace it.
  else
    fs_side_protect(conversionHostPath(o.logFile).c_str());
  return 0;
}
}  // namespace

const FrontEndState& frontend_state()
{
  return s_state;
}

const ConversionOptions& frontend_options()
{
  return s_options;
}

void page_objects_if_large(OdDbDatabase* database)
{
  if (database && s_state.inputSize > frontend_settings().fileLengthPagingDwg) odDbPageObjects(database);
}

std::string millcore_version_text()
{
  return std::string(kMillcoreVersion) + " " + kMillcoreRevision;
}

int sheetmill_run(const OdString& commandLine, const std::string& refusal)
{
  std::vector<OdString> argv;
  std::vector<bool> quoted;
  bool tooMany = split_command_line(commandLine, argv, &quoted) < 0;
  return sheetmill_main(argv, tooMany, &quoted, refusal);
}

int sheetmill_main(const std::vector<OdString>& argv, bool tooMany, const std::vector<bool>* quoted,
                   const std::string& refusal)
{
  // The switches start again from the settings at every call.
  ConversionOptions& o = s_options;
  o = ConversionOptions();
  int settings = locate_settings();
  // A settings file that is a FIFO or a device (by a link or not) would block the read or never
  // end it: it is not read, and the run is refused as for such an input.
  const char* settingsKind = settings == 0 ? fs_not_regular_kind(settings_file().c_str(), 1) : nullptr;
  if (settings == 0 && !settingsKind) read_settings(settings_file(), o, frontend_settings());
  parse_arguments(argv, o, quoted);
  if (!refusal.empty()) o.refused.push_back(refusal);
  // The log opens only once the names are checked: until then its lines are held.
  log_hold();
  log_printf("Start: %s", nowText().c_str());
  log_printf("%s", millcore_version_text().c_str());
  OutputKind kind = kOutputUnknown;
  std::vector<FilePair> files;
  int rc = 0;
  if (settings < 0)
    rc = fail(-9, "Error: no settings folder%s", "");
  else if (settingsKind)
    rc = fail(-9, "Error: the settings file %s and is not read", settings_file() + " is " + settingsKind);
  else if (tooMany)
    rc = fail(-6, "Error: more than %s arguments", std::to_string(kMaxArguments - 1));
  else
    rc = checkRequest(o, kind, files);
  if (int logRc = openLog(o, files)) rc = rc ? rc : logRc;
  if (rc) {
    report_line("Result: %d", rc);
    return finish(rc, 0, 1);
  }
  for (const ConversionOptions::NotApplied& entry : o.notApplied)
    report_line("%s is not applied by this build", entry.text.c_str());
  for (const std::string& entry : frontend_settings().pdf.unparsed)
    report_line("Warning: setting [PDF] %s does not parse: its default is kept", entry.c_str());

  int converted = 0, failed = 0, repaired = 0, leftOut = 0, result = 0;
  {
    FrontEndKit kit;
    for (const FilePair& file : files) {
      int code = convertOne(kit, file, o, kind);
      report_line("Result: %d", code);
      if (code < 0) {
        ++failed;
        if (result == 0) result = code;
      } else {
        ++converted;
        if (code == kSheetmillResultRecordsLeftOut) ++leftOut;
        else if (code > 0) ++repaired;
      }
    }
  }
  // The first failure, else the mark of a repaired drawing; a wildcard run goes on after a
  // failure and says -44 at the end.
  if (result == 0 && repaired) result = kResultRecovered;
  if (result == 0 && leftOut) result = kSheetmillResultRecordsLeftOut;
  if (failed && hasWildcard(o.input)) result = -44;
  return finish(result, converted, failed, repaired);
}
