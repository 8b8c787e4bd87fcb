#pragma once
// The printf-style boxes and a capture for tests, on the platform's one
// replaceable message-box handler (message_seam.h).
#include "message_seam.h"

#include <string>
#include <vector>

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
