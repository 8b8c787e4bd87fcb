/*
 * Turns a mail and its body into the text sent after DATA. BuildContent drives the rest: it tests
 * the body for ASCII, has BuildHeader write the header with that same result, adds the body and
 * the attachments as MIME parts, and runs the whole through SmtpDataLines last. Attachments must
 * come with their contents already in base64, as BuildContent appends that text as it stands. The
 * functions share constant tables and keep nothing between calls.
 */
#include "smtp_message.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kBoundary = "#BOUNDARY#";

bool IsAscii(std::string_view text)
{
    // Read as unsigned: where char is signed, 0xC3 would be negative and pass for ASCII.
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

std::string Join(const std::vector<std::string>& list)
{
    std::string out;
    for (const auto& item : list) {
        if (!out.empty())
            out += ',';
        out += item;
    }
    return out;
}

// The attachment's name as a MIME parameter: as it is when it is a plain
// token, quoted when it holds blanks or separators, and in RFC 2231 form
// ("name*=UTF-8''...") when it is not ASCII.
std::string NameParameter(const char* parameter, std::string_view name)
{
    if (!IsAscii(name)) {
        std::string out = std::string(parameter) + "*=UTF-8''";
        // Bytes are escaped, not characters: é is C3 A9 in UTF-8 and becomes %C3%A9, a blank
        // becomes %20.
        for (unsigned char c : name) {
            if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
                out += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
        return out;
    }
    // An empty name goes on to the quoted form, since a parameter needs a value.
    if (name.find_first_of(" ()<>@,;:\\\"/[]?=\t") == std::string_view::npos && !name.empty())
        return std::string(parameter) + "=" + std::string(name);
    std::string out = std::string(parameter) + "=\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string Base64Lines(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / 57 * 2 + 3);
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    int groups = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
        // Three bytes give four characters, so 19 groups fill 76 characters from 57 bytes.
        if (++groups % 19 == 0)
            out += "\r\n";
    }
    const std::size_t rest = bytes.size() - i;
    // The 8 bits left are filled with zeros to 12, for two characters: 'a' (0x61) gives 24 and 16,
    // so YQ==.
    if (rest == 1) {
        const unsigned v = at(i) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v = (at(i) << 16) | (at(i + 1) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out + "\r\n";
}

std::string MailDate(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    // Seconds east of UTC to minutes: -12600 gives -210. The sign is printed apart, as -210 / 60
    // and -210 % 60 would each carry a minus of their own.
    const long offset = local.tm_gmtoff / 60;
    const long magnitude = offset < 0 ? -offset : offset;
    char text[64];
    // The names come from the tables, as those of strftime would follow the locale.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday],
                  local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, offset >= 0 ? '+' : '-', magnitude / 60, magnitude % 60);
    return text;
}

std::string MailFooter(std::time_t when, int milliseconds)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[80];
    // The milliseconds are not padded: 7 prints as ":7".
    std::snprintf(text, sizeof text, "\n\n\nVerzonden op %02d-%02d-%04d  %02d:%02d:%02d:%d", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, milliseconds);
    return text;
}

bool IsSafeHeaderText(std::string_view text)
{
    // The length of 3 is needed: a view made from the literal alone would end before the CR LF's
    // NUL and never look for it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string HeaderWord(std::string_view text)
{
    if (IsAscii(text))
        return std::string(text);
    std::string encoded = Base64Lines(text);
    // Base64Lines breaks after 76 characters and at the end; left in, a break would cut the header
    // line in two.
    std::erase(encoded, '\r');
    std::erase(encoded, '\n');
    return "=?UTF-8?B?" + encoded + "?=";
}

std::string BuildHeader(const ZSmtpEnvelope& mail, std::time_t when, bool asciiBody)
{
    // The bcc addresses are not written, so the other recipients do not see them in the mail.
    std::string header = "From: " + mail.from + "\r\nTo: " + Join(mail.to) + "\r\n";
    if (!mail.cc.empty())
        header += "Cc: " + Join(mail.cc) + "\r\n";
    header += "Subject: " + HeaderWord(mail.subject) + "\r\nDate: " + MailDate(when) + "\r\nX-Mailer: Netserv\r\n";
    if (!mail.replyTo.empty())
        header += "Reply-To: " + mail.replyTo + "\r\n";
    // With attachments the header stops short of its blank line; the CR LF that BuildContent
    // writes before the first boundary supplies it. asciiBody then has no effect, as the body part
    // declares its own charset.
    header += "MIME-Version: 1.0\r\n";
    if (!mail.attachments.empty())
        header += "Content-type: multipart/mixed; boundary=\"" + std::string(kBoundary) + "\"\r\n";
    else if (asciiBody)
        header += "Content-type: text/plain; charset=US-ASCII\r\n\r\n";
    else
        header += "Content-type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
    return header;
}

std::string QuotedPrintable(std::string_view text)
{
    std::string out;
    std::size_t lineLength = 0;
    // Adds a piece whole, so a soft break never splits an =XX. 75 characters and the '=' of the
    // break make 76: of 100 times 'a', 75 stand on the first line and 25 on the next.
    const auto put = [&](std::string_view piece) {
        // A soft break keeps encoded lines within 76 characters.
        if (lineLength + piece.size() > 75) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += piece.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // A blank at the end of a line would be lost on the way.
            if (!out.empty() && (out.back() == ' ' || out.back() == '\t') && lineLength > 0) {
                // The blank grows to three characters and may need a soft break: with 75 on the
                // line, 74 + 3 is over 75, so =20 moves to a new line.
                const char blank = out.back();
                out.pop_back();
                --lineLength;
                put(blank == ' ' ? "=20" : "=09");
            }
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        // A '.' starting a line is encoded, so no dot-stuffing touches the text.
        const bool plain = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && lineLength == 0)) || c == ' ' ||
                           c == '\t';
        if (plain) {
            const char ch = static_cast<char>(c);
            put(std::string_view(&ch, 1));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "=%02X", c);
            put(hex);
        }
    }
    // The last line may have no break after it, so its closing blank is encoded here.
    if (!out.empty() && (out.back() == ' ' || out.back() == '\t')) {
        const char blank = out.back();
        out.pop_back();
        out += blank == ' ' ? "=20" : "=09";
    }
    return out;
}

std::string SmtpDataLines(std::string_view content)
{
    std::string out;
    out.reserve(content.size() + content.size() / 32);
    // True at the start, so a '.' as the very first character is doubled too. A line of just '.'
    // would end the mail at the server.
    bool lineStart = true;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
            out += "\r\n";
            lineStart = true;
            continue;
        }
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = false;
    }
    return out;
}

std::string BuildContent(const ZSmtpEnvelope& mail, std::string_view bodyWithFooter, std::time_t when)
{
    // One flag picks both the declaration in the header and the form of the body; if they
    // differed, the reader would decode wrongly.
    const bool ascii = IsAscii(bodyWithFooter);
    std::string content = BuildHeader(mail, when, ascii);
    if (mail.attachments.empty()) {
        content += ascii ? std::string(bodyWithFooter) : QuotedPrintable(bodyWithFooter);
        return SmtpDataLines(content);
    }
    const std::string boundary(kBoundary);
    content += "\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=" + (ascii ? "us-ascii" : "UTF-8") +
               "\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
    content += QuotedPrintable(bodyWithFooter);
    for (const ZSmtpAttachment& attachment : mail.attachments) {
        content += "\r\n\r\n--" + boundary + "\r\nContent-Type: application/octet-stream; " +
                   NameParameter("name", attachment.name) +
                   "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; " +
                   NameParameter("filename", attachment.name) + "\r\n\r\n";
        content += attachment.base64;
    }
    content += "\r\n--" + boundary + "--";
    // The encoded parts go through as well: a '.' that a soft break moves to the start of a line
    // is doubled here.
    return SmtpDataLines(content);
}
