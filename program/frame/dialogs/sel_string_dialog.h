#pragma once
// ZSelString: one choice from a sorted list of strings.
#include "dialog.h"


#include <string>
#include <vector>

class QListWidget;

class ZSelString : public ZDialog {
    Q_OBJECT
public:
    // On OK the chosen string is appended to result; on Cancel result is emptied.
    ZSelString(const std::string& title, const std::vector<std::string>* choices, std::vector<std::string>* result,
               QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    void accept() override;
    void reject() override;

private:
    const std::vector<std::string>* m_choices;
    std::vector<std::string>* m_result;
    QListWidget* m_list;
};
