// ExProtocolExtension: attaches the entity dumpers of the information report to their entity
// classes for the life of one conversion. initialize registers the OdDbEntity_Dumper class
// (code 312 when it is registered already) and attaches every dumper; uninitialize detaches
// them and removes the class (code 254 when the class is gone already). The destructor
// uninitialises an initialised extension and never raises.
#pragma once

class ExProtocolExtension
{
public:
  ExProtocolExtension() = default;
  ~ExProtocolExtension();
  ExProtocolExtension(const ExProtocolExtension&) = delete;
  ExProtocolExtension& operator=(const ExProtocolExtension&) = delete;

  void initialize();
  void uninitialize();

private:
  struct DumperSet;
  DumperSet* m_dumpers = nullptr;  // owned; null while not initialised
};
