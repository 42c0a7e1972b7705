// The /INFO report of one drawing.
#include "frontend/info/info_report.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "database/core/io/OdDbWriteDriver.h"
#include "frontend/info/DbDumper.h"
#include "frontend/info/ExProtocolExtension.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// Builds the report in memory and saves it in one go at the end. DbDumper prints into the memory
// stream of a MemoryReport; closing that stream settles the buffer and its size, and a ReportText
// then carries both to writeReportText, which the file writer calls with the output stream.
struct ReportText
{
  const char* data;
  size_t size;
};

// putBytes takes a 32-bit count, so a long text goes out in parts of at most 0x40000000 bytes (1
// GiB): 2.5 GiB makes parts of 1, 1 and 0.5 GiB. An empty text writes nothing.
void writeReportText(OdStreamBuf* stream, void* context)
{
  const ReportText& text = *static_cast<const ReportText*>(context);
  for (size_t at = 0; at < text.size;) {
    const size_t part = text.size - at < 0x40000000u ? text.size - at : 0x40000000u;
    stream->putBytes(text.data + at, OdUInt32(part));
    at += part;
  }
}

// The memory the report is written into before it goes to the output.
struct MemoryReport
{
  char* data = nullptr;
  size_t size = 0;
  FILE* file = nullptr;
  // The stream keeps the addresses of data and size, so the object must stay where it is. Both are
  // declared before file, so their initial values are set before open_memstream can store into
  // them.
  MemoryReport() : file(open_memstream(&data, &size)) {}
  ~MemoryReport()
  {
    if (file) std::fclose(file);
    std::free(data);
  }
  // Ends the writing; false when the memory ran out.
  bool close()
  {
    // The error flag has to be read before fclose, which ends the stream.
    const bool whole = std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    // Keeps the destructor from closing the stream a second time; the buffer stays until the
    // destructor frees it.
    file = nullptr;
    return whole && closed;
  }
};
}  // namespace

int write_info_report(OdDbDatabase* database, const std::string& output, int flags, OdRxSystemServices* services)
{
  int unread = 0;
  MemoryReport report;
  if (!report.file) throw OdError(eOutOfMemory);
  std::exception_ptr failure;
  {
    // Outside the inner try: an error while setting up the dumpers leaves at once and no output is
    // written.
    ExProtocolExtension dumpers;
    dumpers.initialize();
    try {
      DbDumper dumper;
      try {
        dumper.dump(database, flags, report.file);
      } catch (...) {
        unread = dumper.unreadParts();
        throw;
      }
      unread = dumper.unreadParts();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (!report.close()) throw OdError(eOutOfMemory);
  ReportText text = {report.data, report.size};
  odWriteFileThroughTemporary(from_utf8(output), services, writeReportText, &text);
  // Raised only after the write, so an error from the write itself comes out in place of this one.
  if (failure) std::rethrow_exception(failure);
  return unread;
}
