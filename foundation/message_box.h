#pragma once
// Message and question boxes. Every box goes through one replaceable handler:
// the program installs the one that shows a real box (foundation_ui), tests
// and unattended runs install one that captures or logs the text and answers
// at once. Without an installed handler the text goes to standard error and
// every question is answered No.
#include <functional>
#include <string>
#include <vector>

enum class MessageBoxKind {
    Alert, // caption the program's name, an OK button, no icon
    YesNo, // empty caption, Yes and No buttons
};

// Returns 1 for Yes, 0 for No (an Alert's answer is ignored).
using MessageBoxHandler = std::function<int(MessageBoxKind kind, const std::string& caption, const std::string& text)>;

// Installs handler (an empty one restores the default) and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The handler in use while none is installed: writes the text to standard
// error and answers 0 (No).
int StderrMessageBoxHandler(MessageBoxKind kind, const std::string& caption, const std::string& text);

// Hands one box to the current handler; its answer (1 Yes, 0 No).
int ShowMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text);

// printf-style; texts are UTF-8.
void Alert(const char* format, ...) __attribute__((format(printf, 1, 2)));
// 1 when the answer is Yes, else 0.
int AskYesNo(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Collects every box shown while it lives and answers questions with a fixed
// answer; restores the previous handler when it goes.
class MessageCapture {
public:
    struct Message {
        MessageBoxKind kind;
        std::string caption;
        std::string text;
    };

    explicit MessageCapture(int answer = 0);
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    void setAnswer(int answer) { m_answer = answer; }
    const std::vector<Message>& messages() const { return m_messages; }
    // The texts alone, in order.
    std::vector<std::string> texts() const;
    void clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
    int m_answer;
    MessageBoxHandler m_previous;
};
