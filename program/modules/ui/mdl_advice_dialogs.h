#pragma once
// The two editors of a portfolio node's advice settings: the advice method
// ("Advies": name LF label,minimum,<selection><ratio>) and the combined
// signal thresholds ("CombiSignaal": name LF six whole numbers). Each reads
// the caller's text when it opens and writes it only on OK.
#include "dialog.h"

#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ZModule;

class ZMdlAdvMethod : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 295;

    ZMdlAdvMethod(const ZModule& root, std::string* text, QWidget* owner);
    void accept() override;

private:
    void fillLabels(const ZModule& node);
    void updateRatios();

    std::string* m_text;
    QLineEdit* m_name;
    QComboBox* m_label;
    QLineEdit* m_minimum;
    QRadioButton* m_best;
    QRadioButton* m_combined;
    QRadioButton* m_fixed;
    QRadioButton* m_weighted;
};

class ZMdlCombiSig : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 297;

    ZMdlCombiSig(std::string* text, QWidget* owner);
    void accept() override;

private:
    void setDefaults();

    std::string* m_text;
    QLineEdit* m_name;
    QLineEdit* m_thresholds[6];
};
