// Test support of the graphics tests: a kit started for the test with the graphics interfaces
// registered.
#pragma once

// Starts the kit and registers the graphics interfaces; the destructor takes both down.
class GraphicsKitScope
{
public:
  GraphicsKitScope();
  ~GraphicsKitScope();
  GraphicsKitScope(const GraphicsKitScope&) = delete;
  GraphicsKitScope& operator=(const GraphicsKitScope&) = delete;
};
