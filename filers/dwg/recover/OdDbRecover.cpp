// OdDbRecover: reports, closing lines and the sentinel search of the recovery readers.
#include "filers/dwg/recover/OdDbRecover.h"
#include <algorithm>
#include <cstdarg>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"

OdDbRecover::~OdDbRecover() = default;

OdString OdDbRecover::message(OdResult code, ...) const
{
  // The further arguments go to the pattern unchecked, so they must match its placeholders in
  // number, order and type. Until startRecover() has supplied a host, the built-in texts are used.
  const OdString pattern = m_pHost ? m_pHost->formatMessage(code) : odErrorMessageText(code);
  va_list args;
  va_start(args, code);
  OdString out;
  out.formatV(pattern.c_str(), args);
  va_end(args);
  return out;
}

void OdDbRecover::reportDefect(const OdString& value, const OdString& validation, const OdString& defaultValue)
{
  // The defect counts for the closing total even without an audit; the audit's own counter moves
  // only when m_countsInAudit is set.
  ++m_errorCount;
  if (!m_pAudit) return;
  if (m_countsInAudit) m_pAudit->errorsFound(1);
  m_pAudit->printError(message(eDwgFile), value, validation, defaultValue);
}

void OdDbRecover::reportDefect(const OdString& value, OdResult action)
{
  reportDefect(value, OdString(), message(action));
  // A defect recovery goes on past is repaired: rebuilt, skipped, replaced or made again.
  if (m_countsInAudit && m_pAudit && action != eFailed) m_pAudit->errorsFixed(1);
}

void OdDbRecover::printInfo(const OdString& text) const
{
  if (m_pAudit) m_pAudit->printInfo(text);
}

void OdDbRecover::startRecover(OdDbDatabase* database)
{
  m_pHost = database ? database->appServices() : nullptr;
  // The opening line "Recover .dwg file." is the loader's, printed when it attaches.
  if (m_pAudit) m_pAudit->setFixErrors(true);
}

void OdDbRecover::endRecover()
{
  int loaded = 0, loadedWithErrors = 0, invalid = 0;
  // An entry loaded with an error counts in both of the first two sums, and one neither loaded nor
  // in error only in the overall total. Of 10 entries, 7 loaded (2 with errors), 1 failed and 2
  // untouched give 7, 2 and 1.
  for (const OdDwgRecoverEntry& entry : m_entries) {
    if (entry.loaded) {
      ++loaded;
      if (entry.error) ++loadedWithErrors;
    } else if (entry.error) {
      ++invalid;
    }
  }
  printInfo(message(eTotalObjectsInTheHandleTableFound, int(m_entries.size())));
  printInfo(message(eLoadedObjectsWithErrorsInvalidObjects, loaded, loadedWithErrors, invalid));
  printInfo(message(eTotalErrorsFoundDuringRecover, m_errorCount));
}

OdUInt64 OdDbRecover::findSentinel(OdStreamBuf& stream, const OdUInt8* pattern, OdUInt32 length)
{
  if (!m_haveCopy) {
    const OdUInt64 size = stream.length();
    // An input above 2,147,483,647 bytes is refused just like an empty one, before anything is
    // allocated.
    if (size == 0 || size > 0x7FFFFFFFu) {
      reportDefect(message(eFileTooShort), eFailed);
      throw OdError(eRecoveryFailed);
    }
    const OdUInt64 at = stream.tell();
    m_fileCopy.resize(OdUInt32(size));
    stream.seek(0, kOdSeekFromStart);
    stream.getBytes(m_fileCopy.mutableData(), OdUInt32(size));
    // The caller's position is restored, except that one at or past the end becomes 0.
    stream.seek(at < size ? OdInt64(at) : 0, kOdSeekFromStart);
    m_haveCopy = true;
  }
  const OdUInt8* begin = m_fileCopy.getPtr();
  const OdUInt8* end = begin + m_fileCopy.length();
  const OdUInt8* found = std::search(begin, end, pattern, pattern + length);
  // 0 means not found, so a pattern at the very start of the file cannot be told from a missing
  // one.
  return found == end ? 0 : OdUInt64(found - begin);
}
