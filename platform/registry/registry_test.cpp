/*
 * Tests the registry calls and the ZRegistryKey wrapper against real hive files in temporary
 * folders. Each fixture points XDG_CONFIG_HOME at a folder before the test body runs, and the
 * tests then create keys, write values and read them back, often under another spelling or through
 * another handle. Several also look past the calls at the INI file itself, at its text or its
 * inode, to prove when it is written, when it is left alone and when it is read again.
 */
#include "registry.h"
#include "registry_key.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Shared helpers for the raw calls. Those that return a value check with EXPECT, since gtest
// allows ASSERT only in void functions; after a failure they carry on with a null handle or empty
// data.
class RegistryTest : public ::testing::Test {
protected:
    // setenv copies the string, so the temporary path may go at the end of the statement.
    void SetUp() override { setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("reg").c_str(), 1); }

    static HKEY create(const char* path, HKEY parent = HKEY_CURRENT_USER)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(parent, path, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS);
        return key;
    }

    // The size counts the closing NUL, so "AEX" is written as four bytes. A failed ASSERT leaves
    // only this helper, not the calling test.
    static void setText(HKEY key, const char* name, const std::string& text)
    {
        ASSERT_EQ(RegSetValueEx(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }

    // Asks twice: a null buffer first to learn the size, then a vector of just that size. An empty
    // value comes back as an empty vector.
    static std::vector<BYTE> read(HKEY key, const char* name, DWORD* type = nullptr)
    {
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueEx(key, name, type, nullptr, &size), ERROR_SUCCESS);
        std::vector<BYTE> data(size);
        EXPECT_EQ(RegQueryValueEx(key, name, type, data.data(), &size), ERROR_SUCCESS);
        return data;
    }

    static std::vector<std::string> subkeys(HKEY key)
    {
        std::vector<std::string> names;
        char name[512];
        for (DWORD i = 0;; ++i) {
            // Set anew each round, because the call replaces the buffer size with the length of
            // the name it found.
            DWORD size = sizeof name;
            if (RegEnumKeyEx(key, i, name, &size) != ERROR_SUCCESS)
                break;
            names.emplace_back(name, size);
        }
        return names;
    }
};

// Reaches one key by three spellings; only the first may create it, and that first spelling is the
// one enumeration must report.
TEST_F(RegistryTest, CreateOpenAndNamesCompareCaseInsensitively)
{
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vendrel\\Quorin", 0, KEY_ALL_ACCESS, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    setText(key, "StartStock", "AEX");
    RegCloseKey(key);

    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\vendrel\\QUORIN", 0, KEY_ALL_ACCESS, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    const auto data = read(key, "startstock");
    EXPECT_STREQ(reinterpret_cast<const char*>(data.data()), "AEX");
    RegCloseKey(key);

    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\VENDREL", 0, KEY_READ, &parent), ERROR_SUCCESS);
    EXPECT_EQ(subkeys(parent), std::vector<std::string>{"Quorin"}); // the spelling it was created with
    RegCloseKey(parent);

    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The variable still held the handle closed above, so null here shows that a failed open
    // overwrites it.
    EXPECT_EQ(key, nullptr);
    // The hives are separate files.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

// Writes one value of each awkward kind, closes the key and reads them back through a second
// handle, using other spellings for some names.
TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytes)
{
    HKEY key = create("Software\\Test");
    // All 256 byte values, among them NUL and sequences that are not valid UTF-8, which only a
    // byte-exact store returns unchanged.
    std::vector<BYTE> everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.push_back(static_cast<BYTE>(i));
    const DWORD number = 0xFFFFFFFE;
    // Seven bytes with the literal's own NUL: 'a', 0, 'b', ',', 'c', 0, 0. The inner NUL and the
    // comma would each break a store that treats this as simple text.
    const char multi[] = "a\0b,c\0";
    ASSERT_EQ(RegSetValueEx(key, "bin", REG_BINARY, everyByte.data(), 256), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "num", REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "multi", REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi), ERROR_SUCCESS);
    // A null name writes the default value; the read below asks for it as "", so both must mean
    // the same entry.
    setText(key, nullptr, "default, with comma and ü");
    // The backslash belongs to the value name here and must not be taken for a key separator.
    setText(key, "a/b%c\\d", "odd name");
    ASSERT_EQ(RegSetValueEx(key, "empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    // Must come back as written, with %HOME% not expanded.
    const char expand[] = "%HOME%\\x";
    ASSERT_EQ(RegSetValueEx(key, "exp", REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(read(key, "BIN", &type), everyByte);
    EXPECT_EQ(type, REG_BINARY);
    const auto num = read(key, "num", &type);
    EXPECT_EQ(type, REG_DWORD);
    DWORD back = 0;
    // Copied out because a byte vector does not promise the type a DWORD read needs.
    std::memcpy(&back, num.data(), 4);
    EXPECT_EQ(back, number);
    EXPECT_EQ(read(key, "multi", &type), std::vector<BYTE>(multi, multi + sizeof multi));
    EXPECT_EQ(type, REG_MULTI_SZ);
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "").data()), "default, with comma and ü");
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "A/B%C\\D").data()), "odd name");
    EXPECT_TRUE(read(key, "empty").empty());
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "exp", &type).data()), expand);
    EXPECT_EQ(type, REG_EXPAND_SZ);

    // A short buffer reports the size needed; a missing value is not found.
    BYTE small[10];
    // Ten bytes are offered for a value of 256, and the call must leave the full 256 in size.
    DWORD size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "bin", nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(RegQueryValueEx(key, "nothing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A key opened for reading refuses writes.
    EXPECT_EQ(RegSetValueEx(key, "num", REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(key, "num"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

// Creates subkeys and values out of order and expects them sorted without regard to case, through
// both the single-step calls and SubkeyNames.
TEST_F(RegistryTest, EnumerationInNameOrder)
{
    HKEY key = create("Software\\Enum");
    for (const char* name : {"beta", "Alpha", "gamma"}) {
        HKEY sub = create(name, key);
        RegCloseKey(sub);
        setText(key, name, name);
    }
    EXPECT_EQ(subkeys(key), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(ZRegistryKey::Open(HKEY_CURRENT_USER, "Software\\Enum").SubkeyNames(), subkeys(key))
        << "all at once, in the same order";

    char name[512];
    // No data buffer is passed, so dataSize only receives the size: six for "Alpha" with its NUL,
    // while nameSize gives five without it.
    DWORD nameSize = sizeof name, type = 0, dataSize = 0;
    ASSERT_EQ(RegEnumValue(key, 0, name, &nameSize, &type, nullptr, &dataSize), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Alpha");
    EXPECT_EQ(nameSize, 5u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(dataSize, 6u);
    // The call before left 5 here, so the full buffer size is restored.
    nameSize = sizeof name;
    // Three entries have the indexes 0 to 2, so 3 is the first one past the end, for values and
    // subkeys alike.
    EXPECT_EQ(RegEnumValue(key, 3, name, &nameSize, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumKeyEx(key, 3, name, &nameSize), ERROR_NO_MORE_ITEMS);
    char tiny[5];
    DWORD tinySize = sizeof tiny;
    EXPECT_EQ(RegEnumKeyEx(key, 0, tiny, &tinySize), ERROR_MORE_DATA); // "Alpha" needs six with its NUL
    RegCloseKey(key);
}

// Sets the single-key delete, which refuses a key with subkeys, against the tree delete, which
// takes everything below.
TEST_F(RegistryTest, DeletingValuesKeysAndTrees)
{
    HKEY key = create("Software\\Del\\Child\\Grandchild");
    setText(key, "v", "x");
    RegCloseKey(key);
    key = create("Software\\Del");
    setText(key, "keep", "y");

    EXPECT_EQ(RegDeleteKey(key, "Child"), ERROR_ACCESS_DENIED); // still has a subkey
    // The path is relative to the open handle and may cross several levels; only the last one is
    // deleted, as Child can still be deleted two lines on.
    EXPECT_EQ(RegDeleteKey(key, "child\\grandchild"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(key, "Child\\Grandchild"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(key, "Child"), ERROR_SUCCESS);
    EXPECT_TRUE(subkeys(key).empty());

    HKEY sub = create("a\\b", key);
    RegCloseKey(sub);
    EXPECT_EQ(RegDeleteTree(key, nullptr), ERROR_SUCCESS); // empties the key, keeps it
    EXPECT_TRUE(subkeys(key).empty());
    DWORD size = 0;
    // The tree delete with a null path took the values along with the subkeys.
    EXPECT_EQ(RegQueryValueEx(key, "keep", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Del", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    // With a path given, the named key goes too, unlike the null form above; a second delete then
    // finds nothing.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "software\\del"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Del", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Del"), ERROR_FILE_NOT_FOUND);

    key = create("Software\\Val");
    EXPECT_EQ(RegDeleteValue(key, "none"), ERROR_FILE_NOT_FOUND);
    setText(key, "gone", "x");
    EXPECT_EQ(RegDeleteValue(key, "GONE"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "gone", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// Two handles to one key see each other's writes, so a handle keeps no copy of the values.
TEST_F(RegistryTest, AHandleOnlyNamesItsKey)
{
    HKEY key = create("Software\\Handle");
    HKEY other = create("Software\\Handle");
    setText(other, "v", "from the other handle");
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "v").data()), "from the other handle");
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Handle"), ERROR_SUCCESS);
    // The key is gone below an open handle: the handle reports it.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // Writing through the stale handle must fail and not bring the deleted key back.
    EXPECT_EQ(RegSetValueEx(key, "v", REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_FILE_NOT_FOUND);
    RegCloseKey(other);
    RegCloseKey(key);
}

// Changes a value from a forked child and expects the parent's handle to see it.
TEST_F(RegistryTest, AnotherProcessSeesTheWrites)
{
    HKEY key = create("Software\\Shared");
    setText(key, "v", "before");
    // Read once before the fork, so the parent has already seen the old content and must notice
    // that the file changed. The child's g_writes is a copy in its own memory, so that count
    // cannot tell the parent.
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "v").data()), "before");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child makes no gtest checks, since their results would stay in its own process; its exit
    // code carries the outcome.
    if (child == 0) {
        HKEY own = nullptr;
        bool ok = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &own) == ERROR_SUCCESS;
        const char text[] = "written by the other process";
        ok = ok && RegSetValueEx(own, "v", REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text) == ERROR_SUCCESS;
        // _exit skips the exit handlers and stream flushing inherited from the parent, which would
        // otherwise run twice.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "v").data()), "written by the other process");
    RegCloseKey(key);
}

TEST_F(RegistryTest, AnUnwritableFolderIsReported)
{
    const auto dir = quorin::testing::makeTempDir("ro");
    // The config path names a regular file, so no folder can be made below it. Unlike permission
    // bits, this also stops a test run as root.
    setenv("XDG_CONFIG_HOME", (dir / "file-not-folder").c_str(), 1);
    { FILE* f = std::fopen((dir / "file-not-folder").c_str(), "w"); std::fclose(f); }
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\X", 0, KEY_ALL_ACCESS, &key, nullptr), ERROR_CANTWRITE);
    EXPECT_EQ(key, nullptr);
}

// The hive file as it stands on disk.
std::string hiveFileText()
{
    // A file that cannot be opened gives an empty string, so a search in it finds nothing.
    std::ifstream in(RegistryFolder() / "HKEY_CURRENT_USER.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The hive file's identity on disk: a rewrite replaces the file.
ino_t hiveFileInode()
{
    struct stat info {};
    EXPECT_EQ(stat((RegistryFolder() / "HKEY_CURRENT_USER.ini").c_str(), &info), 0);
    return info.st_ino;
}

// Tells a skipped write from a real one by the inode, which stays when nothing is written and
// changes when the file is replaced.
TEST_F(RegistryTest, WritingTheStoredValueAgainLeavesTheFileAlone)
{
    HKEY key = create("Software\\Same");
    setText(key, "Language", "2");
    const ino_t written = hiveFileInode();
    setText(key, "Language", "2");
    EXPECT_EQ(hiveFileInode(), written) << "nothing changed, nothing written";

    // Any difference is written: the bytes, the type, the name's spelling.
    const struct {
        // Each row differs from the state before it in one respect: the text goes from "2" to "3",
        // then the type changes, then the spelling. The rows therefore depend on their order.
        const char* name;
        DWORD type;
        const char* text;
    } changes[] = {{"Language", REG_SZ, "3"}, {"Language", REG_EXPAND_SZ, "3"}, {"LANGUAGE", REG_EXPAND_SZ, "3"}};
    for (const auto& change : changes) {
        // Taken anew each round, since a freed inode number may come back after several rewrites.
        const ino_t before = hiveFileInode();
        ASSERT_EQ(RegSetValueEx(key, change.name, change.type, reinterpret_cast<const BYTE*>(change.text),
                                static_cast<DWORD>(std::strlen(change.text) + 1)),
                  ERROR_SUCCESS);
        EXPECT_NE(hiveFileInode(), before) << change.name << " " << change.type << " " << change.text;
    }
    char name[32];
    DWORD size = sizeof name;
    // The key holds a single value throughout, so index 0 must show its latest spelling.
    ASSERT_EQ(RegEnumValue(key, 0, name, &size, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "LANGUAGE");
    RegCloseKey(key);
}

// Pins the exact text of the file: a change in folding, escaping or entry names would leave
// existing hive files unreadable, even if fresh writes still read back.
TEST_F(RegistryTest, TheHiveFileKeepsItsLayout)
{
    // Names that fold and escape: mixed case, the escape characters, and
    // letters beyond ASCII whose lower case QString gives.
    HKEY key = create("Software\\MiXeD\\50%/Off\\\xc3\x84rger \xc4\xb2ssel \xce\xa3\xce\x91\xce\xa3");
    setText(key, "Name/With%Escapes\\Too", "text");
    setText(key, "\xc3\x9c", "\xc3\xbc");
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueEx(key, "Count", REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    // Two layers of escaping meet here. The store turns "50%/Off" into "50%25%2Foff", and
    // QSettings then encodes each '%' again, giving "50%2525%252Foff". The '@' of the marker and
    // the ':' of the value prefix become %40 and %3A. A capital sigma folds to U+03C3 even at the
    // end of a word, while the marker lines keep the original spelling.
    EXPECT_EQ(hiveFileText(), "[software]\n"
        "%40k=Software\n"
        "mixed\\50%2525%252Foff\\%40k=50%/Off\n"
        "mixed\\50%2525%252Foff\\%E4rger%20%U0133ssel%20%U03C3%U03B1%U03C3\\%40k=\xc3\x84rger \xc4\xb2ssel \xce\xa3\xce\x91\xce\xa3\n"
        "mixed\\50%2525%252Foff\\%E4rger%20%U0133ssel%20%U03C3%U03B1%U03C3\\v%3Acount=4, nCount, x:07000000\n"
        "mixed\\50%2525%252Foff\\%E4rger%20%U0133ssel%20%U03C3%U03B1%U03C3\\v%3Aname%252Fwith%2525escapes%255Ctoo=1, nName/With%Escapes\\\\Too, s:text\n"
        "mixed\\50%2525%252Foff\\%E4rger%20%U0133ssel%20%U03C3%U03B1%U03C3\\v%3A%FC=1, n\xc3\x9c, s:\xc3\xbc\n"
        "mixed\\%40k=MiXeD\n");

    // Any spelling finds them again.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\mixed\\50%/OFF\\\xc3\xa4RGER \xc4\xb3SSEL \xcf\x83\xce\xb1\xcf\x83", 0,
                           KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "name/with%escapes\\TOO").data()), "text");
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "\xc3\xbc").data()), "\xc3\xbc");
    // The 7 was stored as "x:07000000", its bytes in little-endian order.
    EXPECT_EQ(read(key, "COUNT"), std::vector<BYTE>({7, 0, 0, 0}));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AFileEditedInPlaceIsReadAgain)
{
    HKEY key = create("Software\\Edited");
    setText(key, "v", "before");
    // Read before the edit, so that the later read has to notice the change and not merely read
    // for the first time.
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "v").data()), "before");
    const ino_t inode = hiveFileInode();
    std::string text = hiveFileText();
    // 8 is the length of "s:before". The new text is nine characters longer, so writing it over
    // the old file leaves no tail behind.
    text.replace(text.find("s:before"), 8, "s:changed by hand");
    {
        // Opened for reading and writing, the file is neither truncated nor replaced. The
        // enclosing block closes the stream, which flushes it before the checks.
        std::fstream out(RegistryFolder() / "HKEY_CURRENT_USER.ini", std::ios::in | std::ios::out | std::ios::binary);
        out << text;
    }
    ASSERT_EQ(hiveFileInode(), inode) << "the same file, written in place";
    EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "v").data()), "changed by hand");
    RegCloseKey(key);
}

// Follows the file's text through a nested batch, an early commit and the final end, while reads
// inside the batch already see the new values.
TEST_F(RegistryTest, ABatchWritesItsChangesBackWhenTheOutermostBatchEnds)
{
    HKEY key = create("Software\\Batch");
    setText(key, "v", "before");
    {
        RegistryBatch outer;
        // Made inside the batch, so the key itself, and not only its value, exists just in memory
        // for now.
        HKEY inner = create("Software\\Batch\\Deep\\Er");
        setText(inner, "w", "new key");
        {
            RegistryBatch nested;
            setText(key, "v", "changed");
        }
        // Calls inside the batch see its changes; the file does not hold them yet.
        EXPECT_STREQ(reinterpret_cast<const char*>(read(key, "v").data()), "changed");
        EXPECT_STREQ(reinterpret_cast<const char*>(read(inner, "w").data()), "new key");
        // The nested batch has ended by now, yet the old text is still on disk: an inner end
        // writes nothing.
        EXPECT_NE(hiveFileText().find("before"), std::string::npos);
        EXPECT_EQ(hiveFileText().find("changed"), std::string::npos);
        EXPECT_EQ(hiveFileText().find("new key"), std::string::npos);

        setText(key, "x", "committed early");
        // Commit writes at once and leaves the batch open, so the "last" set next waits for the
        // end of the block.
        EXPECT_TRUE(outer.Commit());
        EXPECT_NE(hiveFileText().find("committed early"), std::string::npos);
        setText(key, "v", "last");
        RegCloseKey(inner);
    }
    EXPECT_NE(hiveFileText().find("last"), std::string::npos);
    EXPECT_NE(hiveFileText().find("new key"), std::string::npos);
    RegCloseKey(key);
}

} // namespace

namespace {

// Tests the owning wrapper in a folder of its own, so the keys it expects to be missing are not
// left over from other tests.
class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("regkey").c_str(), 1); }
};

// Runs one key through the wrapper's life: a failed open, creation, a move, reads through a second
// handle and reassignment.
TEST_F(RegistryKeyTest, OpensCreatesReadsTextAndClosesOnce)
{
    ZRegistryKey missing = ZRegistryKey::Open(HKEY_CURRENT_USER, "Software\\Vendrel\\Geen");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.result(), ERROR_FILE_NOT_FOUND);

    // The key does not exist yet, so this takes the path that creates it.
    ZRegistryKey written = ZRegistryKey::OpenForWriting(HKEY_CURRENT_USER, "Software\\Vendrel\\Quorin");
    ASSERT_TRUE(written);
    const std::string text = "/home/data";
    ASSERT_EQ(RegSetValueEx(written.get(), "Directory", REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
    const DWORD number = 7;
    RegSetValueEx(written.get(), "Count", REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);

    ZRegistryKey moved = std::move(written);
    // The move has to empty its source; otherwise both destructors would close the same handle.
    EXPECT_FALSE(written);
    const ZRegistryKey read = ZRegistryKey::Open(HKEY_CURRENT_USER, "software\\vendrel\\quorin");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Text("Directory"), text);
    // Written after the read handle was opened, and still visible through it. With its NUL the
    // text takes 301 bytes.
    const std::string longText(300, 'y');
    ASSERT_EQ(RegSetValueEx(moved.get(), "Long", REG_SZ, reinterpret_cast<const BYTE*>(longText.c_str()),
                            static_cast<DWORD>(longText.size() + 1)),
              ERROR_SUCCESS);
    EXPECT_EQ(read.Text("Long"), longText);
    EXPECT_EQ(read.Text("Count"), std::nullopt) << "not a text";
    EXPECT_EQ(read.Text("Missing"), std::nullopt);
    // The default value was never set, so null finds nothing here.
    EXPECT_EQ(read.Text(nullptr), std::nullopt);
    // Assigning over an open key closes the old handle first; the read handle on the same key is a
    // separate one and stays usable below.
    moved = ZRegistryKey::Create(HKEY_CURRENT_USER, "Software\\Vendrel\\Quorin\\Nieuw");
    EXPECT_TRUE(moved);
    EXPECT_EQ(read.SubkeyNames(), std::vector<std::string>{"Nieuw"});
    EXPECT_TRUE(missing.SubkeyNames().empty());
}

} // namespace
