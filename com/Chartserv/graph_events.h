#pragma once

#include <string>

// What a chart hands to its host: label texts it asks for and the host's own
// context-menu commands. The component object connects it to IGraphSink.
class ZGraphEvents {
public:
    virtual ~ZGraphEvents() = default;
    // The host's text for an axis value; empty lets the chart format it.
    virtual std::string FireFormatLabel(int pane, int axis, double value) = 0;
    virtual void FireCommand(int id) = 0;
};
