// Helpers of the DXF writer tests.
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// Moves drawings between memory, DXF or DWG bytes and an outside reader, so that the writer's
// output can be checked from several sides. A database saved through dbSaveBytes becomes a string,
// which dbReadBytes turns into a new drawing, dxfGroupsOfFile splits into groups for dxfSection
// and dxfHeaderVar to narrow, or the ezdxf functions write to disk for a Python script. The
// fixture brackets the base setup with attaching and detaching the filers. The disk files share
// one folder per process, and the script's printed report comes back parsed into an EzdxfReport.
void DxfWriterTest::SetUp()
{
  odDwgFilersAttach();
  DbModuleTest::SetUp();
}

void DxfWriterTest::TearDown()
{
  // The reverse of the setup order: the base fixture tears down while the filers are still
  // attached.
  DbModuleTest::TearDown();
  odDwgFilersDetach();
}

std::string dxfSave(OdDbDatabase* db, OdInt32 release, bool binary, int precision, bool preview)
{
  return dbSaveBytes(db, binary ? kDbSaveBinaryDxf : kDbSaveDxf, release, precision, preview);
}

// Returns null when the read throws an OdError, with its code in *code if the caller passed a
// pointer; other exceptions go through. On success *code is 0. A negative plinetype leaves the
// host's setting alone.
std::unique_ptr<RealDb> dbReadBytes(const std::string& bytes, int* code, OdInt16 plinetype)
{
  std::unique_ptr<RealDb> drawing(new RealDb(false));
  // Set ahead of readStream, so that the value is in force while the file loads.
  if (plinetype >= 0) drawing->host()->setPLINETYPE(plinetype);
  // The extra byte keeps the requested size above zero for an empty string.
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(bytes.size() + 1);
  stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  // Writing left the position at the end, and the read has to start from the first byte.
  stream->seek(0, kOdSeekFromStart);
  if (code) *code = 0;
  try {
    drawing->db()->readStream(stream.get(), false, nullptr);
  } catch (const OdError& e) {
    if (code) *code = int(e.code());
    return nullptr;
  }
  return drawing;
}

// An OdError from writeStream is not caught here: tests of failing saves see it themselves.
std::string dbSaveBytes(OdDbDatabase* db, int saveType, OdInt32 release, int precision, bool preview)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  db->writeStream(stream.get(), saveType, release, preview, precision);
  const OdUInt64 length = stream->length();
  std::string bytes(static_cast<size_t>(length), '\0');
  stream->seek(0, kOdSeekFromStart);
  // Skipped for an empty stream, which gives an empty string.
  if (length) stream->getBytes(&bytes[0], OdUInt32(length));
  return bytes;
}

namespace {
// The block is held open for write only until the function returns, so calls can follow one
// another on the same block.
void addTo(const OdDbObjectId& blockId, OdDbEntity* entity)
{
  OdSmartPtr<OdDbBlockTableRecord> block = blockId.openObject(OdDbObject::kForWrite);
  block->appendEntity(entity);
}

// The line runs from (x, 0, 0) to (x + 1, 2, 0): x = 5 gives (5, 0, 0) to (6, 2, 0).
OdSmartPtr<OdDbLine> spaceLine(double x)
{
  OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(x, 0, 0));
  l->setEndPoint(OdGePoint3d(x + 1, 2, 0));
  return l;
}
}  // namespace

void dxfSampleDrawing(OdDbDatabase* db)
{
  addTo(db->getModelSpaceId(), spaceLine(0).get());
  addTo(db->getModelSpaceId(), spaceLine(5).get());
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(3, 3, 0));
  circle->setRadius(2);
  addTo(db->getModelSpaceId(), circle.get());
  addTo(db->getPaperSpaceId(), spaceLine(1).get());
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"PART"));
  OdSmartPtr<OdDbSymbolTable> table = db->getBlockTableId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId id = table->add(block.get());
  // The block and its table are closed first, because addTo opens the same block for write again
  // through its id.
  block.release();
  table.release();
  addTo(id, spaceLine(3).get());
}

// Model space and paper space are records of this table too, so they count along with named blocks
// such as PART.
int dxfBlockRecordCount(OdDbDatabase* db)
{
  OdSmartPtr<OdDbSymbolTable> table = db->getBlockTableId().openObject(OdDbObject::kForRead);
  int n = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++n;
  return n;
}

std::vector<DxfGroup> dxfGroupsOfFile(const std::string& bytes)
{
  // A string shorter than the 18 characters compares unequal instead of throwing, so empty or
  // cut-off input is taken as text.
  if (bytes.compare(0, 18, "AutoCAD Binary DXF") == 0) {
    // The references read from the file become ids of a database of their own.
    TestDatabase handles;
    return dxfGroupsOfBinary(bytes);
  }
  return dxfGroupsOfText(bytes);
}

// Gives the groups strictly between the section's name and its ENDSEC. For SECTION, ENTITIES,
// LINE, ENDSEC at indexes 0 to 3, the body starts at 2 and holds LINE alone. A section that is
// missing and one that is empty both give an empty vector.
std::vector<DxfGroup> dxfSection(const std::vector<DxfGroup>& groups, const std::string& name)
{
  for (size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != "SECTION" || groups[i + 1].value != name) continue;
    std::vector<DxfGroup> body;
    // The code is compared as well, so a text value "ENDSEC" under another code does not end the
    // body. Without an ENDSEC the body runs to the last group.
    for (size_t j = i + 2; j < groups.size() && !(groups[j].code == 0 && groups[j].value == "ENDSEC"); ++j)
      body.push_back(groups[j]);
    return body;
  }
  return {};
}

std::vector<std::string> dxfSectionNames(const std::vector<DxfGroup>& groups)
{
  std::vector<std::string> names;
  for (size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code == 0 && groups[i].value == "SECTION" && groups[i + 1].code == 2)
      names.push_back(groups[i + 1].value);
  return names;
}

// Takes the body of the HEADER section. A group 9 names a variable and the groups up to the next 9
// are its value, so a point comes back as several groups.
std::vector<DxfGroup> dxfHeaderVar(const std::vector<DxfGroup>& header, const std::string& name)
{
  for (size_t i = 0; i < header.size(); ++i) {
    if (header[i].code != 9 || header[i].value != name) continue;
    std::vector<DxfGroup> value;
    for (size_t j = i + 1; j < header.size() && header[j].code != 9; ++j) value.push_back(header[j]);
    return value;
  }
  return {};
}

namespace {
// A folder of the run's own for the reader's input and output, removed when the run ends (by the
// process that made it, not by a forked child).
std::filesystem::path ezdxfFolder()
{
  struct RunFolder {
    pid_t owner = getpid();
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("mc_dxfwriter_" + std::to_string(getpid()));
    ~RunFolder()
    {
      // The error_code overload keeps a failed removal from throwing out of a destructor.
      std::error_code ignored;
      if (getpid() == owner) std::filesystem::remove_all(path, ignored);
    }
  };
  // Made on the first call and destroyed at normal process exit; the process id in the path keeps
  // parallel runs apart.
  static const RunFolder folder;
  std::filesystem::create_directories(folder.path);
  return folder.path;
}

// Binary mode keeps the bytes unchanged, and the stream is closed on return, before the reader
// opens the file.
void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
  std::ofstream stream(file, std::ios::binary);
  stream.write(bytes.data(), std::streamsize(bytes.size()));
}

// The reader run over the files with its output in out (through the script, a path below the
// source tree, ezdxf_report.py beside this file when empty); the exit status as std::system gives it.
int runEzdxf(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out,
             const std::string& script = std::string())
{
  const std::string reader = script.empty() ? std::string("tests/filers/dxf/writer/ezdxf_report.py") : script;
  std::vector<std::string> args;
  for (const std::filesystem::path& file : files) args.push_back(file.string());
  return mc_python(mc_source_dir() + "/" + reader, args, out.string());
}

// A file that cannot be opened gives an empty string, not an exception.
std::string fileText(const std::filesystem::path& file)
{
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The values of one report's lines into the report.
void parseReport(EzdxfReport& report)
{
  std::istringstream lines(report.text);
  std::string word;
  while (lines >> word) {
    if (word == "ERRORS") {
      lines >> report.errors;
    } else if (word == "FIXES") {
      lines >> report.fixes;
    } else if (word == "COUNT") {
      std::string space, type;
      int n = 0;
      lines >> space >> type >> n;
      report.counts[space + " " + type] = n;
    } else {
      std::string rest;
      // Drops the rest of an unknown line, so that a word inside it is not mistaken for a keyword.
      std::getline(lines, rest);
    }
  }
}
}  // namespace

// The name becomes the file name of both input and output. The text is filled in even when the run
// fails, so a test can show what the reader printed; ran is set only after exit status 0.
EzdxfReport ezdxfRead(const std::string& bytes, const std::string& name)
{
  EzdxfReport report;
  const std::filesystem::path folder = ezdxfFolder();
  const std::filesystem::path file = folder / (name + ".dxf");
  const std::filesystem::path out = folder / (name + ".txt");
  writeBytes(file, bytes);
  const int status = runEzdxf({file}, out);
  report.text = fileText(out);
  std::filesystem::remove(file);
  std::filesystem::remove(out);
  // The -1 of a run that could not start is tested before the wait macros interpret the status.
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return report;
  report.ran = true;
  parseReport(report);
  return report;
}

// One run of the script covers all the files. A failed run gives an empty map, and a file without
// a "FILE" line in the output has no entry.
std::map<std::string, EzdxfReport> ezdxfReadAll(const std::map<std::string, std::string>& files,
                                                const std::string& script)
{
  std::map<std::string, EzdxfReport> reports;
  // ezdxf_report.py reports a single file without its "FILE" line (the other scripts always
  // write it).
  if (files.size() == 1 && script.empty()) {
    reports[files.begin()->first] = ezdxfRead(files.begin()->second, files.begin()->first);
    return reports;
  }
  const std::filesystem::path folder = ezdxfFolder();
  std::vector<std::filesystem::path> paths;
  std::map<std::string, std::string> nameOfPath;
  for (const auto& entry : files) {
    paths.push_back(folder / (entry.first + ".dxf"));
    // The key is the same string that runEzdxf passes to the script, since the "FILE" lines are
    // matched against it exactly.
    nameOfPath[paths.back().string()] = entry.first;
    writeBytes(paths.back(), entry.second);
  }
  const std::filesystem::path out = folder / "all.txt";
  const int status = runEzdxf(paths, out, script);
  const std::string text = fileText(out);
  // MC_EZDXF_KEEP=1 leaves the files for a look at what the reader refused.
  const char* keep = std::getenv("MC_EZDXF_KEEP");
  if (!keep || std::string(keep) != "1") {
    for (const std::filesystem::path& path : paths) std::filesystem::remove(path);
    std::filesystem::remove(out);
  }
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return reports;
  // Each report runs from its "FILE" line to the next.
  std::istringstream lines(text);
  std::string line;
  EzdxfReport* current = nullptr;
  while (std::getline(lines, line)) {
    if (line.compare(0, 5, "FILE ") == 0) {
      auto found = nameOfPath.find(line.substr(5));
      // An unknown path sets current to null, and its lines are skipped until the next known one.
      // The pointer stays valid as reports grows, because std::map does not move its elements.
      current = found == nameOfPath.end() ? nullptr : &reports[found->second];
      if (current) current->ran = true;
      continue;
    }
    if (!current) continue;
    current->text += line + "\n";
    // The reader ran but refused this file: its report stays in the map with the message in its
    // text.
    if (line.compare(0, 9, "READFAIL ") == 0) current->ran = false;
  }
  for (auto& entry : reports) parseReport(entry.second);
  return reports;
}
