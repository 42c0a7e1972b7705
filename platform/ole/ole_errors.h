// The system's message texts for the OLE and structured-storage result codes this system raises
// (the texts a Windows message lookup gives for them); an empty text for any other code.
#pragma once
#include <cstdint>
#include <string>

const std::uint32_t kOleErrorPointer = 0x80004003;      // E_POINTER
const std::uint32_t kOleErrorNoInterface = 0x80004002;  // E_NOINTERFACE
const std::uint32_t kOleErrorFail = 0x80004005;         // E_FAIL
const std::uint32_t kOleErrorInvalidHeader = 0x800300FB; // STG_E_INVALIDHEADER
const std::uint32_t kOleErrorFileNotFound = 0x80030002; // STG_E_FILENOTFOUND

std::string ole_system_message(std::uint32_t result);
