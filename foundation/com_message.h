#pragma once
// The component framework's messages to the user (an OK box), shown through
// the program's one replaceable message-box function.
#include <string>

void ShowComMessage(const std::string& text);
