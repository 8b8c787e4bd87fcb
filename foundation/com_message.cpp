#include "com_message.h"

#include <cstdio>

// Until the foundation's message-box function is part of this build, the
// message goes to standard error.
void ShowComMessage(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}
