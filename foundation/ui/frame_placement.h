#pragma once
// ZFramePlacement: where a document window opens, as the LocSize settings
// under its key prefix ("K_type", "K_left", ...) say: a stored rectangle,
// minimised, maximised or the default place. The windows never store it.
#include <QRect>

#include <optional>
#include <string>

class QWidget;

class ZFramePlacement {
public:
    explicit ZFramePlacement(const std::string& keyPrefix);

    // The rectangle to open at; none unless the settings keep one.
    const std::optional<QRect>& Geometry() const { return m_geometry; }
    // Minimises or maximises the window when asked to, once it has been placed.
    void ShowPlaced(QWidget* window) const;

private:
    int m_type;
    std::optional<QRect> m_geometry;
};
