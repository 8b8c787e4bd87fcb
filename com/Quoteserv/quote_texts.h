#pragma once
// The quote download component's texts: Dutch built in, replaced by the
// English resource module while English is the component's language.
#include "quote_text_ids.h"
#include "resource_table.h"

#include <string>

namespace quoteserv {

const ResourceTable& quoteservBuiltinResources();

// The text with that number from the component's current resources; empty
// when they lack it.
std::string QuoteText(unsigned id);

} // namespace quoteserv
