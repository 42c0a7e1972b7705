// An audit information object that keeps every reported error as one line of its four texts,
// "name|value|validation|repair", for tests of the audits.
#pragma once
#include <string>
#include <vector>

#include "database/core/audit/OdDbAuditInfo.h"
#include "runtime/OdAnsiString.h"

inline std::string auditText(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

class AuditLines : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(auditText(name) + "|" + auditText(value) + "|" + auditText(validation) + "|" +
                    auditText(defaultValue));
  }
  // The lines holding the text.
  std::vector<std::string> containing(const std::string& part) const
  {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }
  std::vector<std::string> lines;
};
