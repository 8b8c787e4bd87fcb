#pragma once
// ZDlgIntro: the introduction shown at start-up while a price document is
// open, until the user ticks "Dit bericht niet meer tonen".
#include "dialog.h"

#include <functional>

class QCheckBox;

class ZDlgIntro : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kUpdatePricesCommand = 32953;
    static constexpr unsigned kQuickStartCommand = 32922;

    // Which of the two commands leads somewhere in this program; a part whose
    // command does not is left out. Without one, both are offered.
    using CommandCheck = std::function<bool(unsigned command)>;

    explicit ZDlgIntro(QWidget* parent = nullptr, const CommandCheck& available = {});

    // The command chosen with one of the two buttons (0: none); the caller
    // runs it once the dialog has closed.
    unsigned ChosenCommand() const { return m_command; }
    void accept() override;

private:
    void choose(unsigned command);

    QCheckBox* m_dontShowAgain;
    unsigned m_command = 0;
};
