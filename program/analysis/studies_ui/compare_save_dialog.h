#pragma once
// ZCVSave: asks the name under which the comparison is saved, offering the
// saved names so that one can be overwritten by picking it.
#include "dialog.h"

#include <string>

class QLineEdit;
class QListWidget;

class ZCVSave : public ZDialog {
    Q_OBJECT
public:
    // After OK, *out holds a name that may be used.
    explicit ZCVSave(std::string* out, QWidget* owner = nullptr);

    // Refuses (with a message, the dialog staying open) an empty name, one
    // with '|' and the store's own names.
    void accept() override;

private:
    std::string* m_out;
    QListWidget* m_names;
    QLineEdit* m_name;
};
