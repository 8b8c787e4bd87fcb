#pragma once
// ZAbout: the component's about box.
#include "dialog.h"

namespace quoteserv {

class ZAbout final : public ZDialog {
    Q_OBJECT
public:
    explicit ZAbout(QWidget* owner);
};

} // namespace quoteserv
