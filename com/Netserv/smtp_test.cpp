// Mail as the component writes it: the encodings on their own, and whole
// mails sent to a real SMTP server (aiosmtpd) and read back by Python's
// email package; a scripted peer for wrong replies.
#include "com_ptr.h"
#include "com_runtime.h"
#include "log_file.h"
#include "netserv_interfaces.h"
#include "netserv_test_peers.h"
#include "smtp_message.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

using namespace netserv_test;
namespace fs = std::filesystem;

namespace {

// TZ for one scope.
class Zone {
public:
    // TZ belongs to the whole process, and localtime_r need not notice a change by itself, so
    // tzset must follow setenv. The old value is copied first, as the pointer from getenv may not
    // survive the setenv.
    explicit Zone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // An empty m_old stands for no TZ, and the variable is then removed rather than set to
    // nothing.
    ~Zone()
    {
        if (m_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

} // namespace

TEST(SmtpMessage, Base64LinesOf76)
{
    // The 57-byte case is the edge: 19 full groups end a line of 76, and the closing CR LF then
    // adds an empty one. Its expected text is a filler, as the loop checks that size by length and
    // position instead.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\r\n"},
        {std::string(1, '\0'), "AA==\r\n"},
        {"ab", "YWI=\r\n"},
        {"abc", "YWJj\r\n"},
        {std::string(57, 'a'), std::string("YWFh").append(72, '\0') + "\r\n\r\n"},
    };
    for (const auto& [bytes, text] : cases) {
        if (bytes.size() == 57) {
            const std::string lines = Base64Lines(bytes);
            ASSERT_EQ(lines.size(), 76u + 4u);
            EXPECT_TRUE(lines.ends_with("\r\n\r\n"));
            EXPECT_EQ(lines.find("\r\n"), 76u);
            continue;
        }
        EXPECT_EQ(Base64Lines(bytes), text) << bytes.size();
    }
    // The 58th byte starts a second line of its own, padded to YQ==.
    EXPECT_EQ(Base64Lines(std::string(58, 'a')).substr(76), "\r\nYQ==\r\n");
}

TEST(SmtpMessage, DateZoneFollowsTheLocalOffset)
{
    const std::time_t winter = 1768478400; // 2026-01-15 12:00:00 UTC
    // St. John's covers a negative offset with odd minutes: -12600 seconds must give -0330.
    const std::pair<const char*, const char*> cases[] = {
        {"Asia/Kolkata", "Thu, 15 Jan 2026 17:30:00 +0530"},
        {"America/St_Johns", "Thu, 15 Jan 2026 08:30:00 -0330"},
        {"UTC", "Thu, 15 Jan 2026 12:00:00 +0000"},
        {"Europe/Amsterdam", "Thu, 15 Jan 2026 13:00:00 +0100"},
    };
    for (const auto& [zone, date] : cases) {
        // Built inside the loop, so one zone is undone before the next is set.
        Zone local(zone);
        EXPECT_EQ(MailDate(winter), date) << zone;
    }
    Zone local("Europe/Amsterdam");
    EXPECT_EQ(MailFooter(winter, 7), "\n\n\nVerzonden op 15-01-2026  13:00:00:7");
}

TEST(SmtpMessage, DataLinesAndQuotedPrintableKeepEveryByte)
{
    // A lone '.' becomes '..' and '..x' becomes '...x', while LF, CR LF and a bare CR each give
    // one CR LF.
    EXPECT_EQ(SmtpDataLines(".\n..x\r\ny\rz"), "..\r\n...x\r\ny\r\nz");
    EXPECT_EQ(QuotedPrintable("=41 \xC3\xA9\n.x"), "=3D41 =C3=A9\r\n=2Ex");
    EXPECT_EQ(QuotedPrintable("trailing \nend"), "trailing=20\r\nend");
    const std::string longLine(100, 'a');
    const std::string encoded = QuotedPrintable(longLine);
    // The '=' of the soft break is the 76th character, at index 75.
    EXPECT_EQ(encoded.find("=\r\n"), 75u);
    EXPECT_EQ(HeaderWord("Koers"), "Koers");
    EXPECT_EQ(HeaderWord("K\xC3\xB6rs"), "=?UTF-8?B?S8O2cnM=?=");
    EXPECT_FALSE(IsSafeHeaderText("a\r\nBcc: b"));
    // The length keeps the NUL; from the literal alone the string would be just "a" and would
    // pass.
    EXPECT_FALSE(IsSafeHeaderText(std::string("a\0b", 3)));
    EXPECT_TRUE(IsSafeHeaderText("Jan <jan@example.org>"));
}

namespace {

// Gives each test a new folder, a Python SMTP server that leaves its summaries there, and a mail
// object not yet connected. Members are destroyed in reverse order, so m_smtp is released while
// its server still exists.
class MailObject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
    }

    void SetUp() override
    {
        m_folder = quorin::testing::makeTempDir("mail");
        m_peer = std::make_unique<PythonPeer>("smtp_peer.py", std::vector<std::string>{m_folder.string()});
        ASSERT_TRUE(m_peer->started()) << m_peer->error();
        m_smtp = NewMail();
    }

    static ZComPtr<ISmtp> NewMail()
    {
        ZComPtr<ISmtp> smtp;
        // EXPECT, as ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(CoCreateInstance(CLSID_ComSmtp, nullptr, CLSCTX_INPROC_SERVER, IID_ISmtp, smtp.putVoid()), S_OK);
        return smtp;
    }

    // The summary of mail n, as key -> values (repr texts).
    std::multimap<std::string, std::string> Received(int n)
    {
        // Polls for up to 300 * 10 ms = 3 seconds, as the summary may be written after Send has
        // returned. If none comes, the stream does not open and the map stays empty.
        const fs::path path = m_folder / (std::to_string(n) + ".txt");
        for (int i = 0; i < 300 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(10ms);
        std::multimap<std::string, std::string> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            // The first '=' parts key from value, so a value may hold more of them, as the bodies
            // with =41 do. Equal keys keep the order of the file, which the check of the
            // attachments' order relies on.
            const std::size_t eq = line.find('=');
            out.emplace(line.substr(0, eq), line.substr(eq + 1));
        }
        return out;
    }

    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = (m_folder / name).string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path m_folder;
    std::unique_ptr<PythonPeer> m_peer;
    ZComPtr<ISmtp> m_smtp;
};

// A body as read back, its CR LF line ends (the form on the wire) as LF.
std::string Lf(std::string text)
{
    // The text is a Python repr, so a line end is four characters, two backslashes and two
    // letters, not two control bytes.
    for (std::size_t at; (at = text.find("\\r\\n")) != std::string::npos;)
        text.replace(at, 4, "\\n");
    return text;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string AllBytes()
{
    std::string bytes;
    // Every byte value, NUL and line breaks included, then a line with just '.', which would end
    // the mail if sent raw, then 57 more bytes: 256 + 5 + 57 = 318.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes + "\r\n.\r\n" + std::string(57, 'z');
}

} // namespace

TEST_F(MailObject, AttachmentsArriveByteExactInNameOrderWithTheBodyWhole)
{
    ASSERT_EQ(m_smtp->Connect("127.0.0.1", m_peer->port()), S_OK);
    ASSERT_EQ(m_smtp->SetFrom("Quorin <quorin@example.org>"), S_OK);
    ASSERT_EQ(m_smtp->SetReplyTo("reply@example.org"), S_OK);
    ASSERT_EQ(m_smtp->AddRecipient("to1@example.org", ZSmtpTo), S_OK);
    ASSERT_EQ(m_smtp->AddRecipient("to2@example.org", ZSmtpTo), S_OK);
    ASSERT_EQ(m_smtp->AddRecipient("cc@example.org", ZSmtpCc), S_OK);
    ASSERT_EQ(m_smtp->AddRecipient("hidden@example.org", ZSmtpBcc), S_OK);
    ASSERT_EQ(m_smtp->SetSubject("Koersen van vandaag"), S_OK);
    const std::string second = AllBytes();
    // b goes in before a, so the order checked below cannot come from the order of the calls.
    ASSERT_EQ(m_smtp->AddAttachment(File("b.txt", "second file").c_str()), S_OK);
    ASSERT_EQ(m_smtp->AddAttachment(File("a.txt", second).c_str()), S_OK);
    // A refused file leaves nothing behind: two attachments are counted below.
    EXPECT_EQ(m_smtp->AddAttachment((m_folder / "missing.txt").c_str()), E_FAIL);
    // =41 is quoted-printable for 'A', so a body that was decoded but not encoded would change
    // here.
    ASSERT_EQ(m_smtp->Send("Regel een\n.\n=41 blijft =41\n"), S_OK) << ReadFile(LogFilePath());

    const auto mail = Received(1);
    EXPECT_EQ(mail.find("mail_from")->second, "'quorin@example.org'");
    // The hidden recipient is in the envelope, while the mail's own bcc field is empty.
    EXPECT_EQ(mail.find("rcpt")->second, "'to1@example.org,to2@example.org,cc@example.org,hidden@example.org'");
    EXPECT_EQ(mail.find("to")->second, "'to1@example.org, to2@example.org'");
    EXPECT_EQ(mail.find("cc")->second, "'cc@example.org'");
    EXPECT_EQ(mail.find("bcc")->second, "''");
    EXPECT_EQ(mail.find("subject")->second, "'Koersen van vandaag'");
    EXPECT_EQ(mail.find("reply_to")->second, "'reply@example.org'");
    const std::string body = Lf(mail.find("body")->second);
    // One line feed from the body and three from the footer make the four before Verzonden.
    EXPECT_TRUE(body.starts_with("'Regel een\\n.\\n=41 blijft =41\\n\\n\\n\\nVerzonden op ")) << body;
    const auto [first, last] = mail.equal_range("attachment");
    ASSERT_EQ(std::distance(first, last), 2);
    EXPECT_EQ(first->second, "'a.txt' " + Hex(second));
    EXPECT_EQ(std::next(first)->second, "'b.txt' " + Hex("second file"));
}

TEST_F(MailObject, APlainMailKeepsDotsAndEqualSigns)
{
    ASSERT_EQ(m_smtp->Connect("127.0.0.1", m_peer->port()), S_OK);
    ASSERT_EQ(m_smtp->SetFrom("quorin@example.org"), S_OK);
    ASSERT_EQ(m_smtp->AddRecipient("hidden@example.org", ZSmtpBcc), S_OK);
    // With no attachment and only ASCII, BuildContent leaves the body unencoded: the dots rest on
    // dot-stuffing alone, and =41 must not be read as 'A'.
    ASSERT_EQ(m_smtp->Send(".\n..\n=41"), S_OK);
    const auto mail = Received(1);
    EXPECT_EQ(mail.find("to")->second, "''");
    EXPECT_TRUE(Lf(mail.find("body")->second).starts_with("'.\\n..\\n=41\\n\\n\\nVerzonden op "));

    // The object keeps its connection for the next mail; Reset empties the state.
    ASSERT_EQ(m_smtp->Reset(), S_OK);
    // Sender and recipient are both gone; the missing sender is reported first.
    EXPECT_EQ(m_smtp->Send("x"), NETSERV_E_NOSENDER);
    ASSERT_EQ(m_smtp->SetFrom("quorin@example.org"), S_OK);
    EXPECT_EQ(m_smtp->Send("x"), NETSERV_E_NORECIPIENT);
    ASSERT_EQ(m_smtp->AddRecipient("to@example.org", ZSmtpTo), S_OK);
    ASSERT_EQ(m_smtp->SetSubject("Kl\xC3\xA9 \xE2\x82\xAC"), S_OK);
    // The name has non-ASCII letters, so NameParameter gives it the RFC 2231 form:
    // r%C3%A9sum%C3%A9%201.txt.
    ASSERT_EQ(m_smtp->AddAttachment(File("r\xC3\xA9sum\xC3\xA9 1.txt", "x").c_str()), S_OK);
    ASSERT_EQ(m_smtp->Send("caf\xC3\xA9"), S_OK);
    const auto second = Received(2);
    EXPECT_EQ(second.find("subject")->second, "'Klé €'");
    EXPECT_EQ(second.find("attachment")->second, "'résumé 1.txt' 78");
    EXPECT_TRUE(Lf(second.find("body")->second).starts_with("'café\\n\\n\\nVerzonden op "));
}

TEST_F(MailObject, LineBreaksInFieldsAreRefusedAndNothingIsSent)
{
    ASSERT_EQ(m_smtp->Connect("127.0.0.1", m_peer->port()), S_OK);
    EXPECT_EQ(m_smtp->SetFrom("a@example.org\r\nRCPT TO:<x@example.org>"), E_INVALIDARG);
    EXPECT_EQ(m_smtp->SetSubject("Koers\r\nBcc: spy@example.org"), E_INVALIDARG);
    EXPECT_EQ(m_smtp->AddRecipient("b@example.org\nData", ZSmtpTo), E_INVALIDARG);
    EXPECT_EQ(m_smtp->SetReplyTo("c@example.org\r"), E_INVALIDARG);
    // The file does exist, so the refusal comes from its name; a missing one gives E_FAIL.
    EXPECT_EQ(m_smtp->AddAttachment(File("x\ny.txt", "x").c_str()), E_INVALIDARG);
    // The refused SetFrom stored nothing, so there is still no sender.
    EXPECT_EQ(m_smtp->Send("body"), NETSERV_E_NOSENDER);
    m_smtp.reset();
    // Nothing signals a mail that does not come, so a fixed wait gives one time to show up.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(m_folder / "1.eml"));
}

TEST_F(MailObject, ARejectedRecipientEndsTheSendAtOnce)
{
    ASSERT_EQ(m_smtp->Connect("127.0.0.1", m_peer->port()), S_OK);
    ASSERT_EQ(m_smtp->SetFrom("quorin@example.org"), S_OK);
    ASSERT_EQ(m_smtp->AddRecipient("reject@example.org", ZSmtpTo), S_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_smtp->Send("body"), E_FAIL);
    // The bound tells a reply acted on at once from a wait that runs into a timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_NE(ReadFile(LogFilePath()).find("RCPT TO answered with 550"), std::string::npos);
}

TEST_F(MailObject, ConnectionFailuresHaveTheirCodes)
{
    ZComPtr<ISmtp> smtp = NewMail();
    EXPECT_EQ(smtp->Send("x"), NETSERV_E_NOTCONNECTED);
    EXPECT_EQ(smtp->Connect(nullptr, 25), E_POINTER);

    // replies holds the peer's greeting and then its answer to HELO; a refusal at either step must
    // give its own code.
    struct Case {
        std::vector<std::string> replies;
        HRESULT result;
    };
    const Case cases[] = {
        {{"554 go away"}, NETSERV_E_NOGREETING},
        {{"220 hello", "500 what"}, NETSERV_E_HELOREPLY},
        {{"220 hello", "250 fine"}, S_OK},
    };
    for (const Case& c : cases) {
        const std::string log = (m_folder / "script.log").string();
        // The cases use one log path, so the old file goes first and the checks read a single
        // conversation.
        fs::remove(log);
        std::vector<std::string> args{log};
        args.insert(args.end(), c.replies.begin(), c.replies.end());
        PythonPeer peer("smtp_script_peer.py", args);
        ASSERT_TRUE(peer.started()) << peer.error();
        ZComPtr<ISmtp> scripted = NewMail();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(scripted->Connect("127.0.0.1", peer.port()), c.result) << c.replies.back();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        if (c.result == S_OK) {
            ASSERT_EQ(scripted->SetFrom("Jan <jan@example.org>"), S_OK);
            ASSERT_EQ(scripted->AddRecipient("piet@example.org", ZSmtpTo), S_OK);
            EXPECT_EQ(scripted->Send("x"), S_OK);
            // Releasing the object is what brings the QUIT expected at the end of the log, so the
            // log is read after this and a short wait.
            scripted.reset();
            std::this_thread::sleep_for(100ms);
            const std::string said = ReadFile(log);
            EXPECT_TRUE(said.starts_with("HELO ")) << said;
            EXPECT_NE(said.find("\nMAIL FROM:<jan@example.org>\nRCPT TO:<piet@example.org>\nDATA\n"),
                      std::string::npos)
                << said;
            EXPECT_TRUE(said.ends_with("\n.\nQUIT\n")) << said;
        }
    }
    // The port is read while the peer exists; once it is gone nothing listens there, and Connect
    // must report the connection itself, not a missing greeting.
    const int closed = m_peer->port();
    m_peer.reset();
    EXPECT_EQ(smtp->Connect("127.0.0.1", closed), NETSERV_E_CONNECT);
}
