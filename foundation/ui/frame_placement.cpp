/*
 * Reads a window's opening place from the profile once, at construction, and applies the minimised
 * or maximised state later. The caller takes the stored rectangle itself from Geometry().
 */
#include "frame_placement.h"

#include "profile.h"

#include <QTimer>
#include <QWidget>

namespace {

constexpr const char* kSection = "LocSize";
// These numbers are what the profile holds under "type", so they must keep their values.
enum PlacementType { kStored = 0, kMinimised = 1, kMaximised = 2, kDefault = 3 };

}  // namespace

ZFramePlacement::ZFramePlacement(const std::string& keyPrefix)
    : m_type(GetProfileInt(kSection, (keyPrefix + "type").c_str(), kDefault))
{
    const auto setting = [&](const char* key, int fallback) {
        return GetProfileInt(kSection, (keyPrefix + key).c_str(), fallback);
    };
    // Only the stored type reads a rectangle; a missing key falls back on its own, so with only
    // "left" = 50 it is (50, 10) sized 500 by 400.
    if (m_type == kStored)
        m_geometry = QRect(setting("left", 10), setting("top", 10), setting("width", 500), setting("height", 400));
}

void ZFramePlacement::ShowPlaced(QWidget* window) const
{
    if (m_type != kMinimised && m_type != kMaximised)
        return;
    // Once the window exists and has been placed inside the main frame.
    QTimer::singleShot(10, window, [window, minimise = m_type == kMinimised] {
        if (minimise)
            window->showMinimized();
        else
            window->showMaximized();
    });
}
