/*
 * Describes the settings dialog as one constant table and replays that table as calls on an
 * ISettings object. Items() builds the table once, and DeclareSettingsPages first declares root,
 * sizes and help file, then walks the table and hands each entry to declare(). declare() adds the
 * item and then sends its label, default, options, strings, dependencies and links, all addressed
 * by the item's id. Texts are not in the table: an id or page number is turned into a resource id
 * and loaded while declaring, so the language has to be chosen before the call. No state changes
 * here after the table is built.
 */
#include "settings_pages.h"

#include "interfaces/settings.h"
#include "resource_module.h"
#include "strings_settings_pages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using res_ids::SettingsHeaderId;
using res_ids::SettingsLabelId;
using res_ids::SettingsOptionId;
using res_ids::SettingsPageId;
using res_ids::SettingsTipId;
using res_ids::SettingsTitleId;

// The settings component's item kinds.
enum Kind : int {
    // These numbers go to AddItem unchanged, so they have to agree with the component's own
    // numbering. A new kind needs the component's number, not just the next free one.
    kCheck = 1, kRadio = 2, kFileName = 3, kEdit = 4, kDropDown = 5, kPlacement = 6,
    kTextLine = 7, kSelectionList = 8, kFont = 9, kColour = 10,
};

// The pages of the tree; a page path names one or two of them.
enum Page : int {
    // The number is the argument of SettingsPageId and so picks the page's text. Renumbering a
    // page gives it another page's name. kNoPage is only a marker, and pagePath() never looks up a
    // text for it.
    kGeneral = 0, kPortfolio = 1, kData = 2, kPrices = 3, kPlaces = 4, kMainWindow = 5, kStrategyOverview = 6,
    kStrategyFuture = 7, kStrategyToday = 8, kStatistics = 9, kModule = 10, kConstructions = 11, kSector = 12,
    kImportWizard = 13, kQuestions = 14, kPreferred = 15, kStrategy = 16, kModules = 17, kChart = 18, kMargin = 19,
    kExport = 20, kNoPage = -1,
};

// A path with only first set is a node at the top of the tree. With both set, second lies beneath
// first: {kPlaces, kPortfolio} is another page than {kPortfolio}, though both end in the same
// text.
struct PagePath {
    Page first;
    Page second = kNoPage;
};

// The type decides which call is made. None makes no call at all, which is different from
// Text(""), where an empty default is declared explicitly.
struct Default {
    enum Type { None, Number, Text } type = None;
    int number = 0;
    const char* text = "";
};
// The text member is ignored for a number. The type has to match how the item is declared: Int(4)
// leads to SetDefaultInt, Text("1") to SetDefaultText, even where the text looks like a number.
constexpr Default Int(int value) { return {Default::Number, value, ""}; }
constexpr Default Text(const char* value) { return {Default::Text, 0, value}; }

// An option shows its text (the item's option text n, n counting the shown
// options, or a language text) unless it is one of the component's named
// switches ("open", "map", "@@FreeText@@", "SinkId", "Rulee", "relative").
struct Option {
    // The number sent with the option, independent of its position. Item 8 lists 1, -1, 0, so its
    // option texts 0, 1 and 2 stand for the values 1, -1 and 0.
    int value;
    // Takes precedence over languageKey. A switch does not use up an option text number.
    const char* switchName = nullptr;
    // Looked up through SettingsContext::languageText instead of the resources, and it uses up no
    // option text number either. Item 103 takes texts 0 to 6 for its first seven options and the
    // key "Margin" for the eighth.
    const char* languageKey = nullptr;
};
// The arguments are in the order name, value, the reverse of Option's members.
Option Switch(const char* name, int value) { return {value, name}; }

// A named text of the item: the chooser's start folder, a fixed text, or the
// item's title or header text.
struct NamedString {
    // Tells declare() where to take the text from. Only Fixed carries its text in the table; the
    // others are filled in from the context or from a resource chosen by the item's id.
    enum Source { BaseFolder, Fixed, TitleText, HeaderText } source;
    // The name under which SetItemString receives the text, passed on literally.
    const char* name;
    // Must be set when source is Fixed, because declare() makes a std::string of it without a null
    // check. The other sources do not read it.
    const char* fixed = nullptr;
};
const NamedString kBasedir{NamedString::BaseFolder, "Basedir"};
const NamedString kTitle{NamedString::TitleText, "Title"};
const NamedString kHeader{NamedString::HeaderText, "Header"};
NamedString Extension(const char* extension) { return {NamedString::Fixed, "Extension", extension}; }

// The item is available while the item otherId has this value. Several dependencies must all hold:
// item 5 has {1, 1} and {2, 2}, so it shows only when item 1 is 1 and item 2 is 2.
struct Dependency {
    int otherId;
    int value;
    int mode;  // 0 hidden, 1 disabled while the other item's value differs
};
constexpr int kHide = 0;
constexpr int kDisable = 1;

// One row of the table. The table uses designated initializers, which must follow the order of the
// members, so moving a member here stops the table from compiling. Members left out keep the
// defaults below, which describe the common case: labelled, without tip, options or dependencies.
struct Item {
    // Identifies the item in every later call and in dependencies, and also selects its label,
    // tip, title, header and option texts. A new id therefore needs resource texts for each of
    // those it uses.
    int id;
    const char* valuePath;
    PagePath page;
    int kind;
    // When false, declare() neither loads a label text nor calls SetLabel.
    bool label = true;
    // When false, AddItem gets an empty tip and no tip text is loaded, so such an id needs none in
    // the resources.
    bool tip = false;
    Default byDefault = {};
    std::vector<Option> options = {};
    std::vector<NamedString> strings = {};
    std::vector<Dependency> dependencies = {};
    // 0 means that SetHelpId is not called. In the table the first item of each page carries one.
    int helpId = 0;
    // Passed to AddItem as it is. It is 2 for the two count fields 301 and 303, each followed
    // directly by its unlabelled period list.
    int rowShare = 1;
    bool defaultButton = false;  // the page gets the component's "Standaard" button
};

// Every placement item: the program's default placement, the main window as
// reference, placed relative to it unless it is the main window itself.
Item Placement(int id, Page under, const char* valuePath, bool tip = false)
{
    // The kind is what makes declare() link the item to the main window later on. There is no
    // label, so a placement item needs no label text in the resources.
    Item item{.id = id, .valuePath = valuePath, .page = {kPlaces, under}, .kind = kPlacement, .label = false,
              .tip = tip, .byDefault = Text("10|10|500|400|3"), .helpId = 131004};
    // 401 is the id that Items() gives to the main window's placement. The two must change
    // together, or the main window would get the switches for placement relative to itself.
    if (id != 401)
        item.options = {Switch("Rulee", 0), Switch("relative", 1)};
    return item;
}

// Shared by items 302 and 304, but only the values are shared: option texts are looked up by item
// id, so each item has its own four texts. Items() copies this vector when it is first called, so
// it must not be called while globals of other source files are still being initialized.
const std::vector<Option> kPeriods = {{0}, {1}, {2}, {3}};

// The defaults are those the program reads for a missing value.
const std::vector<Item>& Items()
{
    // Built on the first call and reused afterwards. The order of the rows is the order of the
    // declarations. Items 422 to 425 edit only two values: 422 and 423 show while item 421 is 0,
    // 424 and 425 while it is 1, so the same value can have a different label in each arrangement.
    // Each dependency names an item that stands earlier in the table.
    static const std::vector<Item> items = {
        {.id = 1, .valuePath = "General|Autoload", .page = {kGeneral}, .kind = kCheck, .tip = true,
         .byDefault = Int(0), .helpId = 131000},
        {.id = 2, .valuePath = "General|State", .page = {kGeneral}, .kind = kRadio, .byDefault = Int(0),
         .options = {{0}, {1}, {2}}, .dependencies = {{1, 1, kDisable}}},
        {.id = 5, .valuePath = "General|Filename", .page = {kGeneral}, .kind = kFileName, .label = false,
         .options = {Switch("open", 1)}, .strings = {kBasedir, Extension("qrd"), kTitle},
         .dependencies = {{1, 1, kHide}, {2, 2, kHide}}},
        {.id = 6, .valuePath = "General|StartStock", .page = {kGeneral}, .kind = kEdit, .tip = true,
         .byDefault = Text("")},
        {.id = 7, .valuePath = "General|MruCount", .page = {kGeneral}, .kind = kEdit, .tip = true,
         .byDefault = Int(4)},
        {.id = 8, .valuePath = "General|StatBar", .page = {kGeneral}, .kind = kRadio, .tip = true,
         .byDefault = Int(-1), .options = {{1}, {-1}, {0}}},
        {.id = 9, .valuePath = "Settings|SuppressIntro", .page = {kGeneral}, .kind = kCheck, .tip = true,
         .byDefault = Int(0)},

        {.id = 101, .valuePath = "Depot|Autoload", .page = {kPortfolio}, .kind = kCheck, .tip = true,
         .byDefault = Int(0), .helpId = 131001},
        {.id = 102, .valuePath = "Depot|Filename", .page = {kPortfolio}, .kind = kFileName, .label = false,
         .options = {Switch("open", 1)}, .strings = {kBasedir, Extension("pfd"), kTitle},
         .dependencies = {{101, 1, kHide}}},
        {.id = 103, .valuePath = "Depot|Viewtype", .page = {kPortfolio}, .kind = kDropDown, .tip = true,
         .byDefault = Int(0), .options = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7, nullptr, "Margin"}}},
        {.id = 104, .valuePath = "Depot|Gainshow", .page = {kPortfolio}, .kind = kCheck, .tip = true,
         .byDefault = Int(1)},
        {.id = 105, .valuePath = "Depot|ShowTrans", .page = {kPortfolio}, .kind = kCheck, .tip = true,
         .byDefault = Int(0)},
        {.id = 106, .valuePath = "Depot|DivCorr", .page = {kPortfolio}, .kind = kCheck, .tip = true,
         .byDefault = Int(0)},

        {.id = 201, .valuePath = "Data|Directory", .page = {kData}, .kind = kFileName, .tip = true,
         .options = {Switch("map", 1)}, .strings = {kBasedir, kTitle}, .helpId = 131002},
        {.id = 202, .valuePath = "Data|Autoinfo", .page = {kData}, .kind = kFileName, .tip = true,
         .options = {Switch("map", 1)}, .strings = {kBasedir, kTitle}},
        {.id = 203, .valuePath = "Data|QDRbackup", .page = {kData}, .kind = kCheck, .tip = true, .byDefault = Int(1)},
        {.id = 204, .valuePath = "Data|PFDbackup", .page = {kData}, .kind = kCheck, .byDefault = Int(1)},
        {.id = 205, .valuePath = "Data|MDLbackup", .page = {kData}, .kind = kCheck, .byDefault = Int(1)},
        {.id = 206, .valuePath = "Data|DownloadServer", .page = {kData}, .kind = kEdit, .tip = true,
         .byDefault = Text("")},

        {.id = 301, .valuePath = "ShowVal|Count", .page = {kPrices}, .kind = kEdit, .tip = true,
         .byDefault = Int(100), .helpId = 131003, .rowShare = 2},
        {.id = 302, .valuePath = "ShowVal|Period", .page = {kPrices}, .kind = kDropDown, .label = false,
         .byDefault = Int(3), .options = kPeriods},
        {.id = 303, .valuePath = "ShowVal|Count2", .page = {kPrices}, .kind = kEdit, .byDefault = Int(1),
         .rowShare = 2},
        {.id = 304, .valuePath = "ShowVal|Period2", .page = {kPrices}, .kind = kDropDown, .label = false,
         .byDefault = Int(0), .options = kPeriods},
        {.id = 305, .valuePath = "ShowVal|Candle", .page = {kPrices}, .kind = kCheck, .tip = true,
         .byDefault = Int(0)},
        {.id = 306, .valuePath = "ShowVal|UseOptionPrevValue", .page = {kPrices}, .kind = kEdit, .tip = true,
         .byDefault = Int(0)},

        Placement(401, kMainWindow, "Locsize|M", true),
        Placement(410, kPrices, "Locsize|K"),
        {.id = 411, .valuePath = "Locsize|K_tekstvak", .page = {kPlaces, kPrices}, .kind = kEdit,
         .byDefault = Int(125)},
        Placement(420, kPortfolio, "Locsize|P"),
        {.id = 421, .valuePath = "Locsize|P_naast", .page = {kPlaces, kPortfolio}, .kind = kCheck,
         .byDefault = Int(0)},
        {.id = 422, .valuePath = "Locsize|P_huidigvak", .page = {kPlaces, kPortfolio}, .kind = kEdit,
         .byDefault = Int(150), .dependencies = {{421, 0, kHide}}},
        {.id = 423, .valuePath = "Locsize|P_histvak", .page = {kPlaces, kPortfolio}, .kind = kEdit,
         .byDefault = Int(150), .dependencies = {{421, 0, kHide}}},
        {.id = 424, .valuePath = "Locsize|P_huidigvak", .page = {kPlaces, kPortfolio}, .kind = kEdit,
         .byDefault = Int(150), .dependencies = {{421, 1, kHide}}},
        {.id = 425, .valuePath = "Locsize|P_histvak", .page = {kPlaces, kPortfolio}, .kind = kEdit,
         .byDefault = Int(150), .dependencies = {{421, 1, kHide}}},
        Placement(430, kStrategyOverview, "Locsize|O"),
        Placement(440, kStrategyFuture, "Locsize|F"),
        Placement(450, kStrategyToday, "Locsize|T"),
        Placement(460, kStatistics, "Locsize|S"),
        Placement(470, kModule, "Locsize|D"),
        {.id = 471, .valuePath = "Locsize|M_structWidth", .page = {kPlaces, kModule}, .kind = kEdit,
         .byDefault = Int(220)},
        {.id = 472, .valuePath = "Locsize|M_leftHeight", .page = {kPlaces, kModule}, .kind = kEdit,
         .byDefault = Int(230)},
        {.id = 473, .valuePath = "Locsize|M_rightHeight", .page = {kPlaces, kModule}, .kind = kEdit,
         .byDefault = Int(200)},
        Placement(480, kConstructions, "Locsize|C"),
        Placement(490, kSector, "Locsize|A"),
        {.id = 491, .valuePath = "Locsize|A_leftWidth", .page = {kPlaces, kSector}, .kind = kEdit,
         .byDefault = Int(250)},
        {.id = 492, .valuePath = "Locsize|A_rightHeight", .page = {kPlaces, kSector}, .kind = kEdit,
         .byDefault = Int(200)},

        {.id = 600, .valuePath = "AutoInput|Current", .page = {kImportWizard, kQuestions}, .kind = kRadio,
         .tip = true, .byDefault = Int(1), .options = {{0}, {1}}, .helpId = 131005},
        {.id = 601, .valuePath = "AutoInput|Previous", .page = {kImportWizard, kQuestions}, .kind = kRadio,
         .byDefault = Int(2), .options = {{0}, {1}, {2}}},
        {.id = 602, .valuePath = "AutoInput|What", .page = {kImportWizard, kQuestions}, .kind = kRadio,
         .byDefault = Int(1), .options = {{0}, {1}}},

        {.id = 610, .valuePath = "", .page = {kImportWizard, kPreferred}, .kind = kTextLine, .tip = true,
         .helpId = 131005},
        {.id = 611, .valuePath = "Autoinput|Teletekst", .page = {kImportWizard, kPreferred}, .kind = kCheck,
         .byDefault = Int(1)},
        {.id = 612, .valuePath = "Autoinput|Workdate", .page = {kImportWizard, kPreferred}, .kind = kCheck,
         .byDefault = Int(0)},
        {.id = 613, .valuePath = "Autoinput|All", .page = {kImportWizard, kPreferred}, .kind = kCheck,
         .byDefault = Int(0)},
        {.id = 614, .valuePath = "Autoinput|Selected", .page = {kImportWizard, kPreferred}, .kind = kCheck,
         .byDefault = Int(0)},
        {.id = 615, .valuePath = "Autoinput|List", .page = {kImportWizard, kPreferred}, .kind = kSelectionList,
         .byDefault = Text(""), .options = {Switch("SinkId", 615)}, .strings = {kHeader},
         .dependencies = {{614, 1, kHide}}},

        {.id = 700, .valuePath = "Strategy|Evaluation", .page = {kStrategy}, .kind = kRadio, .tip = true,
         .byDefault = Int(0), .options = {{0}, {1}, {2}}, .helpId = 131006},
        {.id = 701, .valuePath = "Strategy|TRANSMAX", .page = {kStrategy}, .kind = kEdit, .byDefault = Text("500.0")},
        {.id = 702, .valuePath = "Strategy|AmountStart", .page = {kStrategy}, .kind = kEdit, .byDefault = Int(2500)},
        {.id = 703, .valuePath = "Strategy|Days", .page = {kStrategy}, .kind = kEdit, .byDefault = Int(100)},
        {.id = 704, .valuePath = "Strategy|Consistency", .page = {kStrategy}, .kind = kEdit, .byDefault = Text("1")},
        {.id = 705, .valuePath = "Strategy|Loc", .page = {kStrategy}, .kind = kFileName,
         .options = {Switch("map", 1)}, .strings = {kBasedir, kTitle}},
        {.id = 706, .valuePath = "RS|RefStock", .page = {kStrategy}, .kind = kSelectionList, .byDefault = Text(""),
         .options = {Switch("SinkId", 706)}, .strings = {kHeader}},

        {.id = 801, .valuePath = "Module|Autoload", .page = {kModules}, .kind = kCheck, .tip = true,
         .byDefault = Int(0), .helpId = 131007},
        {.id = 802, .valuePath = "Module|Filename", .page = {kModules}, .kind = kFileName, .label = false,
         .options = {Switch("open", 1)}, .strings = {kBasedir, Extension("mdl"), kTitle},
         .dependencies = {{801, 1, kHide}}},
        {.id = 803, .valuePath = "Module|stockFollow", .page = {kModules}, .kind = kCheck, .byDefault = Int(1)},

        {.id = 900, .valuePath = "Graph|Font", .page = {kChart}, .kind = kFont, .tip = true, .byDefault = Text(""),
         .helpId = 131008},
        {.id = 901, .valuePath = "Graph|Hor", .page = {kChart}, .kind = kCheck, .tip = true, .byDefault = Int(0)},
        {.id = 902, .valuePath = "Graph|Ver", .page = {kChart}, .kind = kCheck, .byDefault = Int(0)},
        {.id = 903, .valuePath = "Graph|ShowMouse", .page = {kChart}, .kind = kCheck, .byDefault = Int(0)},
        {.id = 904, .valuePath = "Graph|ShowTooltip", .page = {kChart}, .kind = kCheck, .byDefault = Int(0)},
        {.id = 905, .valuePath = "Graph|Color", .page = {kChart}, .kind = kColour, .tip = true,
         .byDefault = Int(14215660), .options = {{13158600}, {14215660}}},

        {.id = 1000, .valuePath = "Margin|Min", .page = {kMargin}, .kind = kEdit, .tip = true, .byDefault = Text("0"),
         .helpId = 131009, .defaultButton = true},
        {.id = 1001, .valuePath = "Margin|Extra", .page = {kMargin}, .kind = kEdit, .byDefault = Text("0")},
        {.id = 1002, .valuePath = "Margin|Long", .page = {kMargin}, .kind = kCheck, .byDefault = Int(1)},
        {.id = 1003, .valuePath = "Margin|Straddle", .page = {kMargin}, .kind = kCheck, .byDefault = Int(1)},
        {.id = 1004, .valuePath = "Margin|Block", .page = {kMargin}, .kind = kCheck, .byDefault = Int(1)},

        {.id = 1100, .valuePath = "Export|System", .page = {kExport}, .kind = kRadio, .tip = true,
         .byDefault = Int(0), .options = {{0}, {1}}, .helpId = 131010, .defaultButton = true},
        {.id = 1101, .valuePath = "Export|Separator", .page = {kExport}, .kind = kDropDown, .byDefault = Text(","),
         .options = {{0}, {1}, {2}, {3}, Switch("@@FreeText@@", 1)}, .dependencies = {{1100, 0, kDisable}}},
        {.id = 1102, .valuePath = "Export|Decimal", .page = {kExport}, .kind = kDropDown, .byDefault = Text("."),
         .options = {{0}, {1}, Switch("@@FreeText@@", 1)}, .dependencies = {{1100, 0, kDisable}}},
        {.id = 1103, .valuePath = "Export|Extension", .page = {kExport}, .kind = kDropDown, .byDefault = Text(""),
         .options = {{0}, {1}, Switch("@@FreeText@@", 1)}},
    };
    // The reference stays valid until the program ends, and the table holds pointers to string
    // literals only.
    return items;
}

// Loads from the language in use at this moment. Texts already declared do not follow a later
// change of language.
std::string text(unsigned id)
{
    return LoadResString(id);
}

// Joins the page texts with '|', in the form AddItem expects. In English {kPlaces, kPortfolio}
// becomes "Position/size|Portfolio", and {kGeneral} just "General".
std::string pagePath(const PagePath& page)
{
    std::string path = text(SettingsPageId(page.first));
    if (page.second != kNoPage)
        path += '|' + text(SettingsPageId(page.second));
    return path;
}

// Sends one row as a series of calls. AddItem goes first because the others know the item only by
// its id. Many texts are passed as pointers into temporary strings that are gone after the call,
// so an ISettings implementation must copy what it wants to keep. The results of the calls are not
// examined. The test compares the calls line by line, so changing their order here also changes
// the expected list.
void declare(ISettings& settings, const Item& item, const SettingsContext& context)
{
    const int id = item.id;
    // Kept for the whole function, so that AddItem and AddDefaultButtonPage are given exactly the
    // same path.
    const std::string page = pagePath(item.page);
    const std::string tip = item.tip ? text(SettingsTipId(id)) : std::string();
    settings.AddItem(item.valuePath, page.c_str(), item.kind, id, tip.c_str(), item.rowShare);
    if (item.label)
        settings.SetLabel(id, text(SettingsLabelId(id)).c_str());
    if (item.byDefault.type == Default::Number)
        settings.SetDefaultInt(id, item.byDefault.number);
    else if (item.byDefault.type == Default::Text)
        settings.SetDefaultText(id, item.byDefault.text);
    // Counts only options whose text comes from the item's resources, so switches and language
    // texts leave no gap in the numbering. Item 1101 uses texts 0 to 3, and its "@@FreeText@@"
    // switch leaves the count at 4.
    int shown = 0;
    for (const Option& option : item.options) {
        std::string optionText;
        // A switch name is passed on untranslated. Without a languageText function the key itself
        // is shown, since calling an empty std::function would throw.
        if (option.switchName)
            optionText = option.switchName;
        else if (option.languageKey)
            optionText = context.languageText ? context.languageText(option.languageKey) : option.languageKey;
        else
            optionText = text(SettingsOptionId(id, shown++));
        // The value comes from the table and not from the count, so the same text number can stand
        // for any value.
        settings.SetItemOption(id, optionText.c_str(), option.value);
    }
    for (const NamedString& string : item.strings) {
        std::string value;
        // Resource texts are loaded only in the case that needs them, so an item without kTitle or
        // kHeader needs no such text.
        switch (string.source) {
        case NamedString::BaseFolder:
            value = context.baseFolder;
            break;
        case NamedString::Fixed:
            value = string.fixed;
            break;
        case NamedString::TitleText:
            value = text(SettingsTitleId(id));
            break;
        case NamedString::HeaderText:
            value = text(SettingsHeaderId(id));
            break;
        }
        settings.SetItemString(id, string.name, value.c_str());
    }
    // The other item has already been added at this point, because the table only refers back to
    // earlier rows.
    for (const Dependency& dependency : item.dependencies)
        settings.AddDependency(id, dependency.otherId, dependency.value, dependency.mode);
    // Applies to every placement item, the main window's own included. The handle is passed on
    // even when the context leaves it at 0.
    if (item.kind == kPlacement)
        settings.SetItemLink(id, "Ruler", context.mainWindow);
    if (item.helpId != 0)
        settings.SetHelpId(id, item.helpId);
    // Concerns the page rather than the item, so one item per page is enough to ask for it: 1000
    // for the margin page, 1100 for the export page.
    if (item.defaultButton)
        settings.AddDefaultButtonPage(page.c_str());
}

}  // namespace

// Call this once on a new settings object, before ShowDialog. A second call on the same object
// would add every item again.
void DeclareSettingsPages(ISettings& settings, const SettingsContext& context)
{
    // Sizes for a line height of kSettingsDesignFontHeight; scaled() adapts them to the actual
    // font.
    constexpr int kTreeWidth = 225;
    constexpr int kPageWidth = 300;
    constexpr int kHeight = 370;
    settings.SetRoot(kSettingsRoot);
    // A smaller or unset font height counts as 13, so the dialog never gets smaller than designed.
    // Multiplying before dividing keeps the fraction: at height 16 the tree is 225 * 16 / 13 = 276
    // wide, whereas 16 / 13 worked out first would be 1 and leave it at 225.
    const auto scaled = [&context](int size) {
        return size * std::max(context.fontHeight, kSettingsDesignFontHeight) / kSettingsDesignFontHeight;
    };
    settings.SetSizes(scaled(kTreeWidth), scaled(kPageWidth), scaled(kHeight));
    settings.SetHelpFile(context.helpFile.c_str());
    // Table order is kept, which gives the page by page order and lets dependencies refer to items
    // already declared.
    for (const Item& item : Items())
        declare(settings, item, context);
}
