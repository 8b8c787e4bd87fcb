#include "print_layout.h"

#include "registry_helpers.h"

#include <cctype>
#include <climits>

std::string ItemKey(int place)
{
    return "I" + std::to_string(place + 2);
}

std::string MatrixGridKey(const std::string& itemKey, int table, int columns)
{
    return itemKey + "-" + std::to_string(table) + "-" + std::to_string(columns);
}

long LeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value > (LONG_MAX - 9) / 10)
            break;  // a longer number saturates rather than overflows
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

void ZPrintLayout::SetNames(const std::string& application, const std::string& document)
{
    m_application = application;
    m_document = document;
}

std::string ZPrintLayout::section() const
{
    return "Printserv\\" + m_document;
}

std::string ZPrintLayout::ReadLayoutValue(const std::string& name, const std::string& defaultText) const
{
    std::string text;
    return RegReadString(m_application, section(), name, &text) == 0 ? text : defaultText;
}

void ZPrintLayout::WriteLayoutValue(const std::string& name, const std::string& text) const
{
    RegWriteString(m_application, section(), name, text);
}

std::string ZPrintLayout::ReadItemValue(const std::string& key, const std::string& name,
                                        const std::string& defaultText) const
{
    std::string text;
    return RegReadString(m_application, section() + "\\" + key, name, &text) == 0 ? text : defaultText;
}

void ZPrintLayout::WriteItemValue(const std::string& key, const std::string& name, const std::string& text) const
{
    RegWriteString(m_application, section() + "\\" + key, name, text);
}
