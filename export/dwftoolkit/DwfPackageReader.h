// DwfPackageReader: reads a DWF 6 or a DWFx package and lists what it holds: its sections with
// their titles, papers, properties and resources (each checked to be in the archive), and for
// each W2D stream what the W2D reader finds in it. For DWFx it also checks that every part that
// the content types or a relationship names exists, and collects the text strings of each
// fixed page. Every member is read under a size limit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfW2dReader.h"
#include "export/dwftoolkit/DwfZipReader.h"

class DwfPackageReader
{
public:
  struct Resource
  {
    std::string role, mime, href, element;  // element: the descriptor's element name
    std::uint64_t size = 0;
    bool present = false;
    bool hasW2d = false;
    DwfW2dReader::Result w2d;
  };
  struct Section
  {
    std::string name, type, title;
    std::string paperUnits;
    double paperWidth = 0, paperHeight = 0;
    bool hasPaper = false;
    std::uint32_t paperColor = 0xFFFFFF;       // 0x00RRGGBB
    size_t properties = 0;
    std::vector<std::pair<std::string, std::string>> propertyValues;
    std::vector<Resource> resources;           // the manifest's list, with what the descriptor adds
    std::vector<std::u16string> pageTexts;     // DWFx: the Glyphs strings of its fixed page
    double pageWidth = 0, pageHeight = 0;      // DWFx: its fixed page, 1/96 inch
  };
  struct Package
  {
    bool ok = false;
    std::string error;
    bool archive = false;                      // the file opened as a ZIP archive
    bool dwfx = false;
    std::string header;                        // DWF 6: "(DWF V06.00)"
    std::vector<std::string> members;
    std::vector<Section> sections;
    std::vector<std::string> missingParts;     // named but not in the archive
    std::vector<std::string> problems;         // any other fault found
    bool passwordRefused = false;              // a protected member the password did not open
    bool tooManySections = false;              // the manifest lists more than kMaxSections
    bool budgetSpent = false;                  // a member would pass the budget of inflated bytes
    DwfZipReader zip;                          // the archive, open: members are read through it
  };
  // The sections a package may hold; a manifest that lists more is refused whole.
  static const std::size_t kMaxSections = 4096;
  // The bytes all reads of one package may inflate together: 64 times the package's size, at
  // least 64 MiB (DwfZipReader::inflationBudgetFor); the package's own reading counts.
  static Package read(const std::string& path, std::uint64_t maxMemberBytes = 512u << 20,
                      const std::string& password = std::string());
  // One member of the package by its name in the manifest ('\\' and '/' alike); false with
  // `error` when it is missing, damaged or larger than maxBytes.
  static bool member(const std::string& path, const std::string& href, std::string& bytes,
                     std::uint64_t maxBytes, std::string& error, const std::string& password = std::string());
  // One member of a package read before, through its open archive and under its budget.
  static bool member(const Package& package, const std::string& href, std::string& bytes, std::uint64_t maxBytes,
                     std::string& error);
  // The archive's name of the member an href names (empty when absent): one key per member.
  static std::string memberName(const Package& package, const std::string& href);
  // The member a part names from within another part: an absolute name as it is, a relative one
  // against the folder of `source`, "." and ".." folded.
  static std::string partName(const std::string& source, const std::string& target);
  // A listing of the package, one line per section and resource.
  static std::string describe(const Package& package);
};
