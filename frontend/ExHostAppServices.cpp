// ExHostAppServices: the host application services of a conversion run.
#include "frontend/ExHostAppServices.h"

#include <cstdarg>
#include <cstdio>

#include "frontend/ExPageController.h"
#include "frontend/text_utf8.h"
#include "runtime/OdRxObjectImpl.h"

void ExProgressMeter::line(const char* format, ...)
{
  if (m_quiet) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
}

void ExProgressMeter::start(const OdString& displayString)
{
  m_prefix = displayString;
  m_count = 0;
  m_lastShown = -1.0;
  line("%sProgress started\n", to_utf8(m_prefix).c_str());
}

void ExProgressMeter::stop()
{
  line("%sProgress stopped\n", to_utf8(m_prefix).c_str());
}

void ExProgressMeter::setLimit(int max)
{
  m_limit = max;
  line("%sProgress limit %d\n", to_utf8(m_prefix).c_str(), max);
}

void ExProgressMeter::meterProgress()
{
  ++m_count;
  if (m_limit <= 0) return;
  double percent = 100.0 * double(m_count) / double(m_limit);
  if (m_lastShown >= 0.0 && percent - m_lastShown <= 0.7) return;
  m_lastShown = percent;
  line("%sProgress: %2.2lf%%\n", to_utf8(m_prefix).c_str(), percent);
}

ExHostAppServices::ExHostAppServices() = default;
ExHostAppServices::~ExHostAppServices() = default;

OdDbHostAppProgressMeter* ExHostAppServices::newProgressMeter()
{
  return &m_meter;
}

void ExHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter*) {}

void ExHostAppServices::warningText(const OdString&) {}

void ExHostAppServices::setInputLength(long long length, long long pagingLimit)
{
  m_inputLength = length;
  m_pagingLimit = pagingLimit;
}

OdRxObject* ExHostAppServices::pageController()
{
  if (m_inputLength <= m_pagingLimit) return nullptr;
  if (m_pageController.isNull()) m_pageController = OdRxObjectImpl<ExPageController>::createObject();
  return m_pageController.get();
}
