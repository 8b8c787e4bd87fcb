#pragma once
// The text of a mail as the SMTP client sends it: header, body part,
// attachments and footer, with the encodings that keep every byte whole.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct ZSmtpAttachment {
    std::string name;   // the file's name without its folder
    std::string base64; // its contents, 76 characters a line
};

struct ZSmtpEnvelope {
    std::string from;
    std::string replyTo;
    std::string subject;
    std::vector<std::string> to, cc, bcc;
    std::vector<ZSmtpAttachment> attachments; // in ascending order of name
};

// Base64 in lines of 76 characters, each ending in CR LF; the text always
// ends in CR LF (an empty line when the length is a multiple of 57).
std::string Base64Lines(std::string_view bytes);

// The Date header's value: "%a, %d %b %Y %H:%M:%S +hhmm" in English, with
// the zone's offset from UTC in effect at that moment.
std::string MailDate(std::time_t when);
// The footer "\n\n\nVerzonden op dd-mm-yyyy  hh:mm:ss:ms" in local time.
std::string MailFooter(std::time_t when, int milliseconds);

// True when text may stand in a command or header line: no CR, LF or NUL.
bool IsSafeHeaderText(std::string_view text);
// text as a header word: as it is when plain ASCII, else an RFC 2047
// encoded word ("=?UTF-8?B?...?=").
std::string HeaderWord(std::string_view text);

// The header lines through the MIME declaration (and the blank line that
// ends the header when there are no attachments). A non-ASCII body is
// declared UTF-8 and quoted-printable.
std::string BuildHeader(const ZSmtpEnvelope& mail, std::time_t when, bool asciiBody);
// The whole content after DATA: header, body (with footer), attachments,
// line ends as CR LF, every line that begins with '.' given one more.
std::string BuildContent(const ZSmtpEnvelope& mail, std::string_view bodyWithFooter, std::time_t when);

// Quoted-printable (RFC 2045) of text, whose line breaks become CR LF.
std::string QuotedPrintable(std::string_view text);
// LF, CR and CR LF each become CR LF; a line beginning with '.' gets another.
std::string SmtpDataLines(std::string_view content);
