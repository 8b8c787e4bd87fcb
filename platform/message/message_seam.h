#pragma once
// Message and question boxes. Every box goes through one replaceable handler:
// the program installs the one that shows a real box, tests and unattended
// runs install one that captures or logs the text and answers at once.
// Without an installed handler the text goes to standard error and every
// question gets the answer that changes nothing (No, or Cancel where offered).
#include <functional>
#include <mutex>
#include <string>
#include <vector>

enum class MessageBoxKind {
    Alert,       // an OK button, no icon
    YesNo,       // Yes and No buttons
    YesNoCancel, // Yes, No and Cancel buttons; Escape and closing mean Cancel
};

inline constexpr int kAnswerNo = 0;
inline constexpr int kAnswerYes = 1;
inline constexpr int kAnswerCancel = 2;

// Returns kAnswerYes, kAnswerNo or kAnswerCancel (an Alert's answer is ignored).
using MessageBoxHandler = std::function<int(MessageBoxKind kind, const std::string& caption, const std::string& text)>;

// Installs handler (an empty one restores the default) and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The handler in use while none is installed: writes the text to standard
// error and answers No, or Cancel to a question that offers it.
int StderrMessageBoxHandler(MessageBoxKind kind, const std::string& caption, const std::string& text);

// Hands one box to the current handler and returns its answer.
int ShowMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text);

// While it lives, Alerts are kept instead of shown: at start-up a box shown
// before the main window would end up behind it, unseen. Questions still go
// to the handler before it, since they need their answer now. Release
// restores that handler and hands back what was kept, in order, to be shown
// once the main window is up.
class DeferredAlerts {
public:
    struct Kept {
        std::string caption;
        std::string text;
    };

    DeferredAlerts();
    ~DeferredAlerts() { Release(); }
    DeferredAlerts(const DeferredAlerts&) = delete;
    DeferredAlerts& operator=(const DeferredAlerts&) = delete;

    std::vector<Kept> Release();

private:
    MessageBoxHandler m_previous;
    std::mutex m_mutex;  // a worker thread may raise an Alert too
    std::vector<Kept> m_kept;
    bool m_active = true;
};
