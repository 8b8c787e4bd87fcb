// The settings component as its hosts see it: registered, created through
// CreateComponent, declared through ISettings and shown; the values reach
// the registry on "&Toepassen" and "&OK".
#include "com_application.h"
#include "com_runtime.h"
#include "create_component.h"
#include "interfaces/aux_sink.h"
#include "interfaces/language.h"
#include "interfaces/settings.h"
#include "modal_test_helper.h"
#include "registry.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

constexpr const char* kRoot = "HKCU|Software|Vendrel|Quorin";
// The registry spelling of kRoot plus "General", the first part of most item names below:
// "General|Autoload" is the value Autoload under this key.
constexpr const char* kKey = "Software\\Vendrel\\Quorin\\General";

class TestApplication final : public ZComApplication {
public:
    int language = kLanguageDutch;
    int ComponentLanguage() const override { return language; }
};

// One registry value as read back. The type decides whether text or number is filled; for other
// types both keep their defaults.
struct Stored {
    DWORD type = REG_NONE;
    std::string text;      // REG_SZ without its NUL
    std::int32_t number = 0;
    // Bytes as the registry reports them, so a text counts its NUL: "8" has size 2.
    std::size_t size = 0;
};

// Gives nullopt when the key is absent as well as when the value is, so a test that must tell
// these apart opens the key itself.
std::optional<Stored> readValue(const char* key, const char* name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    // Zero-filled, so a text shorter than the buffer ends in a NUL whatever was stored. A value
    // over 200 bytes does not fit and comes back as nullopt.
    char data[200] = {};
    DWORD size = sizeof data;
    Stored stored;
    // The size goes in as the buffer's capacity and comes out as the number of bytes stored.
    const LONG result = RegQueryValueEx(handle, name, &stored.type, reinterpret_cast<BYTE*>(data), &size);
    // Closed before the result is checked, so the failure path does not leak the handle.
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    stored.size = size;
    if (stored.type == REG_SZ)
        stored.text = data;
    else if (stored.type == REG_DWORD)
        std::memcpy(&stored.number, data, 4);
    return stored;
}

// Seeds a text value before the component reads it, creating the key if needed. A failing ASSERT
// leaves only this helper; the calling test runs on.
void writeText(const char* key, const char* name, const char* text)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &handle, nullptr), ERROR_SUCCESS);
    // The length includes the NUL, as REG_SZ data should.
    RegSetValueEx(handle, name, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(handle);
}

void writeNumber(const char* key, const char* name, std::int32_t value)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &handle, nullptr), ERROR_SUCCESS);
    RegSetValueEx(handle, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    RegCloseKey(handle);
}

// Each test gets a fresh component on an emptied registry tree, while the server library is
// registered once for the whole suite. Tests declare their items through settings, then drive the
// dialog's real buttons with show().
class PrefservTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        const std::string server = QCoreApplication::applicationDirPath().toStdString() + "/libPrefserv.so";
        ASSERT_EQ(RegisterServerLibrary(server, &error), S_OK) << error;
    }

    void SetUp() override
    {
        // Removes what an earlier test or run stored, since leftover values would be shown instead
        // of a test's defaults. The result is not checked because the tree may not exist yet.
        RegDeleteTree(HKEY_CURRENT_USER, "Software\\Vendrel\\Quorin");
        // Hands out two references, the object and its ISettings, and TearDown releases both.
        ASSERT_EQ(CreateComponent(CLSID_Prefserv, IID_ISettings, &m_object, reinterpret_cast<void**>(&settings)),
                  S_OK);
        settings->SetRoot(kRoot);
        settings->SetSizes(225, 300, 370);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT in SetUp, when these pointers may still be
        // null.
        if (settings)
            settings->Release();
        if (m_object)
            m_object->Release();
        app.language = kLanguageDutch;
    }

    // Shows the dialog; act runs on it once it is up and ends it.
    void show(const std::function<void(QWidget*)>& act)
    {
        // Must be armed before ShowDialog, which returns only once the modal dialog has closed. An
        // act that leaves the dialog open would hang the test. S_OK is expected after Cancel as
        // well as after OK.
        whenModal(act);
        EXPECT_EQ(settings->ShowDialog(), S_OK);
    }
    void pressOk()
    {
        // Widgets are named "ctl_" plus their control id: 1 is "&OK", 2 is "&Annuleren" and 4034
        // is "&Toepassen", the same ids as in the text table.
        show([](QWidget* dialog) { dialog->findChild<QPushButton*>("ctl_1")->click(); });
    }

    TestApplication app;
    ISettings* settings = nullptr;

private:
    IUnknown* m_object = nullptr;
};

TEST_F(PrefservTest, DeclaringCreatesTheKeysAndRefusesUnknownKindsAndIds)
{
    EXPECT_EQ(settings->AddItem("General|Autoload", "Algemeen", 1, 1, "", 1), S_OK);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS) << "keys exist before any save";
    RegCloseKey(key);
    EXPECT_FALSE(readValue(kKey, "Autoload")) << "but no value";

    // 0 and 13 lie just outside the kinds 1 to 12.
    EXPECT_EQ(settings->AddItem("General|Zero", "Algemeen", 0, 2, "", 1), E_FAIL);
    EXPECT_EQ(settings->AddItem("General|Thirteen", "Algemeen", 13, 3, "", 1), E_FAIL);
    // Id 2 was used in the refused call with kind 0, so this also shows that a refused AddItem
    // leaves no item behind.
    EXPECT_EQ(settings->SetLabel(2, "never added"), E_FAIL);
    EXPECT_EQ(settings->SetDefaultInt(99, 1), E_FAIL);
    // Both ends of a dependency must exist: first the watched item is unknown, then the dependent
    // one.
    EXPECT_EQ(settings->AddDependency(1, 99, 1, 0), E_FAIL);
    EXPECT_EQ(settings->AddDependency(99, 1, 1, 0), E_FAIL);
    // An option name that the item's kind does not know is accepted, unlike an unknown id.
    EXPECT_EQ(settings->SetItemOption(1, "unknown to a check item", 5), S_OK);
}

TEST_F(PrefservTest, ItemsAreLaidOutAndSavedInIdOrder)
{
    // One value for three items: the last written, the highest id, wins.
    for (int id : {5, 1, 3}) {
        // Added as 5, 1, 3 with a default of its own for each id. If the order of adding counted,
        // item 5 would be on top and "from 3" would be saved.
        settings->AddItem("General|Shared", "Algemeen", 4, id, "", 1);
        settings->SetDefaultText(id, ("from " + std::to_string(id)).c_str());
    }
    show([](QWidget* dialog) {
        const int y1 = dialog->findChild<QWidget*>("item_1")->y();
        const int y3 = dialog->findChild<QWidget*>("item_3")->y();
        const int y5 = dialog->findChild<QWidget*>("item_5")->y();
        // Item 1 takes the top place although it was added second.
        EXPECT_EQ(y1, 5);
        EXPECT_LT(y1, y3);
        EXPECT_LT(y3, y5);
        dialog->findChild<QPushButton*>("ctl_1")->click();
    });
    EXPECT_EQ(readValue(kKey, "Shared")->text, "from 5");
}

TEST_F(PrefservTest, AStoredValueKeepsItsTypeAndANewOneTakesTheKindsType)
{
    // A text where a check item would store a number. The "12" is not taken as a state: the
    // default 1 is shown, and OK writes it back as the text "1".
    writeText(kKey, "Check", "12");
    settings->AddItem("General|Check", "Algemeen", 1, 1, "", 1);
    settings->SetDefaultInt(1, 1);
    settings->AddItem("General|NewCheck", "Algemeen", 1, 2, "", 1);
    settings->SetDefaultInt(2, 0);
    settings->AddItem("General|NewEdit", "Algemeen", 4, 3, "", 1);
    // An edit item given a number as its default stores it as text, so 8 becomes "8" plus its NUL.
    settings->SetDefaultInt(3, 8);
    pressOk();

    const auto check = readValue(kKey, "Check");
    EXPECT_EQ(check->type, REG_SZ) << "a text on a check item stays a text";
    EXPECT_EQ(check->text, "1") << "and shows the default";
    const auto newCheck = readValue(kKey, "NewCheck");
    EXPECT_EQ(newCheck->type, REG_DWORD);
    EXPECT_EQ(newCheck->number, 0);
    const auto newEdit = readValue(kKey, "NewEdit");
    EXPECT_EQ(newEdit->type, REG_SZ);
    EXPECT_EQ(newEdit->text, "8");
    EXPECT_EQ(newEdit->size, 2u) << "with its NUL";
}

TEST_F(PrefservTest, DropDownValuesMatchTheirOptions)
{
    // "Rat" shares three letters with "Ratio" (2) but one with "Rente" (3), so it resolves to 2.
    // "Winst" shares a W with "Waarde" (0) but fully matches option 1. "Xyz" shares no start with
    // an option.
    writeText(kKey, "Measure", "Rat");
    writeText(kKey, "Profit", "Winst");
    writeText(kKey, "Other", "Xyz");
    writeNumber(kKey, "Free", 9);
    writeNumber(kKey, "FreeOption", 1);
    const char* names[] = {"Measure", "Profit", "Other", "Free", "FreeOption"};
    for (int id = 1; id <= 5; ++id) {
        settings->AddItem((std::string("General|") + names[id - 1]).c_str(), "Algemeen", 5, id, "", 1);
        // Only items 4 and 5 take free text; the first three must settle on an option or keep what
        // is stored.
        if (id >= 4)
            settings->SetItemOption(id, "@@FreeText@@", 1);
        const char* options[] = {"Waarde", "Winst", "Ratio", "Rente"};
        for (int value = 0; value < 4; ++value)
            settings->SetItemOption(id, options[value], value);
        // Options come before the value is read for the last time.
        settings->SetDefaultText(id, "");
    }
    show([](QWidget* dialog) {
        auto freeText = [dialog](int id) {
            // Both free-text items contain a ctl_4011, so the search starts in the item's own
            // widget rather than in the dialog.
            return dialog->findChild<QWidget*>(QStringLiteral("item_%1").arg(id))->findChild<QComboBox*>("ctl_4011")
                ->currentText();
        };
        EXPECT_EQ(freeText(4), "9") << "a number beyond the options stays the number";
        EXPECT_EQ(freeText(5), "Winst") << "a number names an option's position";
        dialog->findChild<QPushButton*>("ctl_1")->click();
    });
    // A matched text is replaced by its option's value, written as text: "Rat" becomes "2".
    EXPECT_EQ(readValue(kKey, "Measure")->text, "2") << "the longest shared start wins";
    EXPECT_EQ(readValue(kKey, "Profit")->text, "1");
    EXPECT_EQ(readValue(kKey, "Other")->text, "Xyz") << "an untouched value that matches nothing stays";
}

TEST_F(PrefservTest, GroupsOfValuesForLocationAndGridColours)
{
    const char* locsize = "Software\\Vendrel\\Quorin\\Locsize";
    // Four of the five values are stored and M_type is left out. An incomplete set is not mixed
    // with the default, so none of these sevens may come back.
    for (const char* name : {"M_left", "M_top", "M_width", "M_height"})
        writeNumber(locsize, name, 7);
    settings->AddItem("Locsize|M", "Locatie", 6, 1, "", 1);
    // The pieces stand for left, top, width, height and type, in that order.
    settings->SetDefaultText(1, "10|10|500|400|3");
    settings->AddItem("View|Grid", "Weergave", 12, 2, "", 1);
    settings->SetDefaultText(2, "1|2|3|4|5|6|7|8|");
    pressOk();

    const int expected[] = {10, 10, 500, 400, 3};
    const char* names[] = {"M_left", "M_top", "M_width", "M_height", "M_type"};
    for (int i = 0; i < 5; ++i) {
        const auto value = readValue(locsize, names[i]);
        ASSERT_TRUE(value) << names[i];
        EXPECT_EQ(value->type, REG_DWORD);
        EXPECT_EQ(value->number, expected[i]) << "a set without M_type shows the default for all five";
    }
    // The grid colours are looked for in a subkey named after the item, whereas a location puts
    // its item name in front of the value names, as in M_left.
    EXPECT_FALSE(readValue("Software\\Vendrel\\Quorin\\View\\Grid", "ForeColor")) << "eight pieces write nothing";
}

TEST_F(PrefservTest, AppliedValuesStayWhenTheDialogIsCancelled)
{
    settings->AddItem("General|Lines", "Algemeen", 4, 1, "", 1);
    settings->SetDefaultText(1, "250");
    show([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("ctl_4007")->setText("100");
        // Apply stores 100 and keeps the dialog open. The 300 typed next is never applied, so
        // Cancel drops it and 100 remains.
        dialog->findChild<QPushButton*>("ctl_4034")->click();
        dialog->findChild<QLineEdit*>("ctl_4007")->setText("300");
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    EXPECT_EQ(readValue(kKey, "Lines")->text, "100");

    // A second dialog starts afresh from the stored value.
    show([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("ctl_4007")->text(), "100");
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
}

// The host's answer to the lists of selection-list items.
class ListSink final : public IAuxSink {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IAuxSink ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, because the sink lives on the test's stack and must not be deleted by its last
    // Release.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT ShowHelp(int) override { return S_OK; }
    HRESULT GetInfo(int kind, int id, char* buffer, int size) override
    {
        // Kept so the test can check what the component asked for; all zeros would mean it never
        // asked.
        asked = {kind, id, size};
        // The names are separated by bars, and snprintf cuts them to the size of the caller's
        // buffer.
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", "Oost|IDX|Noord");
        return S_OK;
    }
    HRESULT PostStatus(HWND, const char*) override { return S_OK; }
    HRESULT PostProgress(HWND, const char*) override { return S_OK; }

    std::array<int, 3> asked{};
};

TEST_F(PrefservTest, ASelectionListAsksTheHostForItsNames)
{
    ListSink sink;
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(settings->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(container->FindConnectionPoint(IID_IAuxSink, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    // The connection point holds its own reference, so the container can go at once.
    container->Release();

    // The stored names are separated by commas, and "oost" differs in case from the host's "Oost".
    // It must still be recognised, and is saved in the host's spelling.
    writeText(kKey, "Funds", "IDX,oost");
    settings->AddItem("General|Funds", "Algemeen", 8, 1, "", 1);
    settings->SetLabel(1, "Fondsen...");
    settings->SetItemOption(1, "SinkId", 17);
    show([](QWidget* dialog) {
        // The list dialog opens inside the button's press: confirm it as it is.
        auto* timer = new QTimer;
        // The click on ctl_4023 does not return while the list dialog is open, so the timer
        // confirms the list from inside that dialog's event loop.
        QObject::connect(timer, &QTimer::timeout, [timer] {
            QWidget* list = QApplication::activeModalWidget();
            // Until the list is up, the active modal widget can be the settings dialog, so ticks
            // without the list widget are ignored.
            if (!list || !list->findChild<QListWidget*>("ctl_4024"))
                return;
            // The timer is deleted later, not here, because this code runs from its own signal.
            timer->deleteLater();
            timer->stop();
            list->findChild<QPushButton*>("ctl_1")->click();
        });
        timer->start(5);
        dialog->findChild<QPushButton*>("ctl_4023")->click();
        // Reached after the list has closed; this OK saves the chosen names.
        dialog->findChild<QPushButton*>("ctl_1")->click();
    });
    // 17 is the SinkId set above, and 10000 is the buffer size the component offers.
    EXPECT_EQ(sink.asked, (std::array<int, 3>{4, 17, 10000}));
    EXPECT_EQ(readValue(kKey, "Funds")->text, "IDX,Oost");
    // The sink is a local, so it must be disconnected before the test ends; TearDown releases the
    // component only after that.
    point->Unadvise(cookie);
    point->Release();
}

TEST_F(PrefservTest, TheEnglishModuleSwitchesTheDialogsTexts)
{
    // A second interface of the same object, with its own reference that is released at the end.
    ILanguage* language = nullptr;
    ASSERT_EQ(settings->QueryInterface(IID_ILanguage, reinterpret_cast<void**>(&language)), S_OK);
    settings->AddItem("General|Colours", "Weergave", 12, 1, "", 1);
    // The application object still answers Dutch, so this explicit call is what makes the dialog
    // English.
    language->SetLanguage(kLanguageEnglish);
    show([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Settings");
        EXPECT_EQ(dialog->findChild<QPushButton*>("ctl_2")->text(), "&Cancel");
        EXPECT_EQ(dialog->findChild<QPushButton*>("ctl_4043")->text(), "Change colour");
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    // The same component is shown again, which proves that its texts are fetched anew for each
    // dialog and that the built-in Dutch returns.
    language->SetLanguage(kLanguageDutch);
    show([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Instellingen");
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    language->Release();
}

} // namespace
