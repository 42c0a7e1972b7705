// Test fixture of the clipping tests: an orthogonal clipper fed from an entry point and sending
// what it keeps into a sink of the test's kind.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiOrthoClipper.h"
#include "tests/graphics/GraphicsTestSupport.h"

template <class Sink>
class ClipperFixture : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  TestConveyorContext m_context;
  OdGiOrthoClipperPtr m_clipper;
  OdGiConveyorEntryPoint m_entry;
  Sink m_sink;
  void SetUp() override
  {
    m_clipper = OdGiOrthoClipper::createObject();
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.01);
    m_clipper->setDeviation(deviations);
    m_clipper->setDrawContext(&m_context);
    m_clipper->output().setDestination(m_sink);
    m_clipper->input().addSource(m_entry);
  }
  void TearDown() override { m_clipper->input().removeSource(m_entry); }
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
  void boundary(std::initializer_list<OdGePoint2d> points, bool lower = false, double lowerZ = 0.0,
                bool upper = false, double upperZ = 0.0)
  {
    OdGePoint2dArray array;
    for (const OdGePoint2d& p : points) array.append(p);
    m_clipper->setBoundary(array, lower, lowerZ, upper, upperZ);
  }
};
