#pragma once
// The stored print layout of one document kind of one application:
// HKEY_CURRENT_USER\Software\Vendrel\<application>\Printserv\<document>, with
// the page values directly under it and one subkey per header, footer, item
// or matrix table. Every value is a text; a value that is missing or not a
// text reads as the caller's default.
#include <string>

// The item keys.
inline constexpr const char* kFooterKey = "I0";
inline constexpr const char* kHeaderKey = "I1";
inline constexpr const char* kDefaultFont = "MS Sans Serif,8,400,1,34,0";
inline constexpr int kItemPlaces = 100;

// "I%d" with place + 2 (the header is place -1, the footer -2).
std::string ItemKey(int place);
// "%s-%d-%d": the key of the table column of a matrix item's grid.
std::string MatrixGridKey(const std::string& itemKey, int table, int columns);

// The leading decimal number of text (optional sign); 0 without digits.
long LeadingNumber(const std::string& text);

class ZPrintLayout {
public:
    void SetNames(const std::string& application, const std::string& document);

    std::string ReadLayoutValue(const std::string& name, const std::string& defaultText) const;
    void WriteLayoutValue(const std::string& name, const std::string& text) const;
    std::string ReadItemValue(const std::string& key, const std::string& name, const std::string& defaultText) const;
    void WriteItemValue(const std::string& key, const std::string& name, const std::string& text) const;

private:
    std::string section() const;

    std::string m_application;
    std::string m_document;
};

// The twelve page values in the order of the print dialog's rows, with their defaults.
struct ZPageValue {
    const char* name;
    const char* defaultText;
};
inline constexpr ZPageValue kPageValues[] = {
    {"MarginTop", "1080"}, {"MarginLeft", "300"}, {"MarginBottom", "1080"}, {"MarginRight", "300"},
    {"WindowX", "30"},     {"WindowY", "30"},     {"WindowCX", "550"},      {"WindowCY", "435"},
    {"Zoom", "120"},       {"ZoomStep", "20"},    {"Format", "9"},          {"Orientation", "0"},
};
