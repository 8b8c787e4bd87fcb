// The wizard's analysis and type-definition pages, the import management
// dialog and the per-stock import settings, driven offscreen.
#include "auto_info.h"
#include "flex_grid.h"
#include "import_test_support.h"
#include "iw_definition_pages.h"
#include "iw_pages.h"
#include "man_imp.h"
#include "price_doc_commands.h"
#include "message_box.h"
#include "profile.h"
#include "english_resources.h"
#include "program_resources.h"
#include "run_import.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace import_testing;

namespace {

// Gives each test its own data folder with a copy of the fixture's import.ini, and a document with
// two stocks. Members are destroyed in reverse order, so doc goes before the folder and the host.
// A wizard holds a pointer to doc, which is why the tests keep it as a local variable that ends
// before the fixture does.
class ImportPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare Dutch texts, so the language is set for each one, whatever an earlier
        // test left behind.
        LanguageResources().UseDutch();
        pricedata_testing::InitTestCalendar();
        // LastDate() hands out a reference to state outside the fixture, as the profile below is
        // too. Both are given known values here, or one test could influence the next.
        ZDataInput::LastDate() = ZDate();
        WriteProfileInt("AutoInput", "All", 0);
        WriteProfileInt("AutoInput", "Teletekst", 1);
        std::filesystem::copy_file(Fixture("import.ini"), data.Path("import.ini"));
        // The second field holds the abbreviations and the third the names used in files. The test
        // data relies on both: "Polderbank NV" stands in the delimited file, POLB is the name of
        // the download.
        polderbank = AddTestStock(doc, {"Polderbank", {"POLB"}, {"Polderbank NV", "Polderbank"}});
        dijkwerk = AddTestStock(doc, {"Dijkwerk", {"DIJK"}, {"Dijkwerk Holding", "Dijkwerk"}});
    }

    // The caller owns the wizard, which is already shown and works on the fixture's document and
    // data folder.
    std::unique_ptr<ZImpWiz> Wizard()
    {
        auto wizard = std::make_unique<ZImpWiz>(&doc, nullptr, nullptr, nullptr, data.Path());
        wizard->show();
        return wizard;
    }
    template <class W>
    static W* Find(QWidget& parent, unsigned id)
    {
        // findChild searches the whole tree below parent, so a control of a page can also be found
        // from the wizard. A missing one is reported with its number, and null goes back to the
        // caller.
        W* widget = parent.findChild<W*>(QStringLiteral("ctl_%1").arg(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    static void Next(ZImpWiz& wizard) { Find<QPushButton>(wizard, 12324)->click(); }
    static void Choose(QWidget& page, unsigned id, int column)
    {
        QComboBox* list = Find<QComboBox>(page, id);
        // The entry is found by its data, the column number, and not by its place in the list. A
        // column that is not there gives -1, which leaves the list without a choice.
        list->setCurrentIndex(list->findData(column));
    }
    static void Type(QWidget& page, unsigned id, const char* text) { Find<QLineEdit>(page, id)->setText(text); }
    // The wizard analyses the file; its delimited-text page, null when it shows another.
    static ZiwSpreadsheet* SpreadsheetFor(ZImpWiz& wizard, const std::string& file)
    {
        // AnalyseFile stops at the analysis page; the move to the page that suits the content
        // comes from the stepper, so it has to be pumped before the active page is looked at.
        wizard.AnalyseFile(file);
        wizard.Stepper().Pump(1);
        return wizard.GetActiveIndex() == ZImpWiz::kSpreadsheet ? wizard.SpreadsheetPage() : nullptr;
    }

    // The file goes from the start page through the import; the type it was recognised by.
    std::string ImportThroughWizard(ZImpWiz& wizard, const std::string& file)
    {
        // The wizard must stand at the start page. After a type has been stored, Next has brought
        // it back there, so the same wizard can go on with the import.
        EXPECT_EQ(wizard.GetActiveIndex(), ZImpWiz::kStart);
        EXPECT_TRUE(wizard.StartPage()->SelectPath(file));
        Next(wizard);
        EXPECT_EQ(wizard.GetActiveIndex(), ZImpWiz::kFile);
        // Read while the file page is active, before Next moves the wizard on.
        const std::string type = wizard.FilePage()->Type();
        Next(wizard);
        wizard.Stepper().Pump();
        EXPECT_EQ(wizard.GetActiveIndex(), ZImpWiz::kNoload);
        // A second Next and pump leave the kNoload page; the tests look at the prices after this.
        Next(wizard);
        wizard.Stepper().Pump();
        return type;
    }

    // What was added to import.ini since its size was fromSize, or an empty string when nothing
    // was. This works because new types come at the end. Had the file become shorter, substr would
    // throw.
    std::string IniTail(std::size_t fromSize) const { return ReadFile(data.Path("import.ini")).substr(fromSize); }

    TestDocHost host;
    TempFolder data;
    CQuorinDoc doc;
    ZStock* polderbank = nullptr;
    ZStock* dijkwerk = nullptr;
};

}  // namespace

// Runs one file of each kind through a new wizard and checks the page it ends on and the message
// it gives. The content decides here: pagina.txt reaches the HTML page in spite of its extension.
TEST_F(ImportPages, AnalysisSendsEachKindOfFileOnItsWay)
{
    WriteProfileString("Import", "SupportAddress", "hulp@quorin.test");
    struct Case {
        const char* name;
        // The two binary cases give their length, because a string made from a plain literal ends
        // at the first zero byte: "PNG\0\x01\x02" would be 3 bytes long and not 6.
        std::string bytes;
        int page;
        const char* message;  // the start of the one message, or none
    } cases[] = {
        {"puntkomma.dat", "kop\nA;1;2\nB;3;4\nC;5;6\n", ZImpWiz::kSpreadsheet, nullptr},
        {"pagina.txt", "<html><body><table><tr><td>x</td></tr></table></body></html>\n", ZImpWiz::kHtml, nullptr},
        {"kolommen.prn", "ABC 12 13\nDEF 14 15\nGHI 16 17\n", ZImpWiz::kSpreadsheet, nullptr},
        {"plaatje.bin", std::string("PNG\0\x01\x02", 6), ZImpWiz::kStart, "Dit is een binair bestand."},
        {"oud.qrd", std::string("QRD\0\x01", 5), ZImpWiz::kStart, "Dit is een Quorin koersbestand."},
        {"proza.txt", "een twee drie\nvier\nvijf zes\nzeven acht negen tien\n", ZImpWiz::kAnalyse, nullptr},
    };
    // The .prn file has three words on each line and counts as columns. The prose has 3, 1, 2 and
    // 4, so no fixed number of columns, and the wizard stays at the analysis page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the messages in place of a user and answers them with 1. A new one for each case
        // keeps the texts of the cases apart.
        MessageCapture capture(1);
        auto wizard = Wizard();
        wizard->AnalyseFile(data.Write(c.name, c.bytes));
        EXPECT_EQ(wizard->GetActiveIndex(), ZImpWiz::kAnalyse);
        wizard->Stepper().Pump(1);
        EXPECT_EQ(wizard->GetActiveIndex(), c.page);
        if (c.message) {
            // An ASSERT, since front() on an empty vector is undefined.
            ASSERT_EQ(capture.texts().size(), 1u);
            EXPECT_TRUE(capture.texts().front().starts_with(c.message)) << capture.texts().front();
        }
        if (c.page == ZImpWiz::kAnalyse) {
            EXPECT_TRUE(wizard->AnalysePage()->ShowsNotRecognised());
            EXPECT_EQ(Find<QLabel>(*wizard, 1503)->text(), "Neem contact op met hulp@quorin.test");
        }
    }
    // The binary message names the support address of the installation.
    MessageCapture capture(1);
    auto wizard = Wizard();
    // The loop above left this file in the data folder.
    wizard->AnalyseFile(data.Path("plaatje.bin"));
    EXPECT_EQ(capture.texts().at(0), "Dit is een binair bestand.\nQuorin kan dit niet importeren.\n\n"
                                     "Neem contact op met hulp@quorin.test");
    capture.clear();
    // Without a file in the work list the analysis page cannot be entered: the wizard gives the
    // message and returns to the start page.
    wizard->workList.clear();
    wizard->SetActivePage(ZImpWiz::kAnalyse);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Selecteer eerst een bestand"}));
    EXPECT_EQ(wizard->GetActiveIndex(), ZImpWiz::kStart);
    // The profile outlasts this test, so the address is taken out again.
    WriteProfileString("Import", "SupportAddress", "");
}

// Follows one file along the whole route: its type is defined on the page, written to import.ini,
// then recognised by the wizard and used to import the same file.
TEST_F(ImportPages, DelimitedTypeIsDefinedRecognisedAndImported)
{
    const std::string file = data.Write("export/slot.txt", "Polderbank NV\t05-03-2004\t12,40\t12,60\t12,50\t1000\n"
                                                           "Dijkwerk Holding\t05-03-2004\t3,00\t3,20\t3,10\t500\n");
    // Taken before the wizard can write, so that IniTail shows just what it adds.
    const std::size_t iniSize = ReadFile(data.Path("import.ini")).size();
    MessageCapture capture(1);
    auto wizard = Wizard();
    ZiwSpreadsheet* const analysed = SpreadsheetFor(*wizard, file);
    ASSERT_NE(analysed, nullptr);
    ZiwSpreadsheet& page = *analysed;
    EXPECT_EQ(page.Separator(), '\t');
    // Row 0 holds the column titles, so two lines of data make three rows.
    EXPECT_EQ(page.Grid()->GetRows(), 3);
    EXPECT_EQ(page.Grid()->GetTextMatrix(0, 5), "Kolom 6");
    EXPECT_EQ(page.Grid()->GetTextMatrix(2, 0), "Dijkwerk Holding");
    // The proposals: names in column 1, a date in column 2, the last small number as the price.
    EXPECT_EQ(Find<QComboBox>(page, 1470)->currentData().toInt(), 1);
    EXPECT_TRUE(Find<QRadioButton>(page, 1471)->isChecked());
    EXPECT_EQ(Find<QComboBox>(page, 1473)->currentData().toInt(), 2);
    // 05-03-2004 can be read in both ways and the proposal takes 05 for the month. The test types
    // dd-mm-jjjj below to make it 5 March.
    EXPECT_EQ(Find<QLineEdit>(page, 1474)->text(), "mm-dd-jjjj");
    // Column 6 holds 1000 and 500; the prices that the test wants are in column 5, so the proposal
    // is changed below.
    EXPECT_EQ(Find<QComboBox>(page, 1476)->currentData().toInt(), 6);
    EXPECT_TRUE(Find<QRadioButton>(page, 1489)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(page, 1478)->isChecked());
    EXPECT_FALSE(Find<QComboBox>(page, 1477)->isEnabled());
    EXPECT_EQ(Find<QLabel>(page, 1469)->text(), "Niet aanwezig");

    // Each missing piece is named and nothing is written.
    Next(*wizard);
    EXPECT_EQ(capture.texts().back(), "Kies een typering van het importbestand.");
    // The option box and the type name are set together: with the name present, the next attempt
    // gets as far as the missing option format.
    Find<QCheckBox>(page, 1478)->setChecked(true);
    Type(page, 1481, "Tabexport");
    Next(*wizard);
    EXPECT_EQ(capture.texts().back(), "Bepaal eerst het optie formaat.");
    // Two refused attempts have added nothing to the file.
    EXPECT_EQ(IniTail(iniSize), "");
    EXPECT_EQ(wizard->GetActiveIndex(), ZImpWiz::kSpreadsheet);

    Find<QCheckBox>(page, 1478)->setChecked(false);
    Type(page, 1474, "dd-mm-jjjj");
    Choose(page, 1476, 5);
    // Drops the two earlier messages, so that the check after Next speaks of this attempt alone.
    capture.clear();
    Next(*wizard);
    EXPECT_TRUE(capture.texts().empty());
    // In Format, 0x09 is the tab, 1L the name column with button 1471 chosen, and 2 the date
    // column; then come the date format and price column 5. The extension txt is that of the
    // analysed file.
    EXPECT_EQ(IniTail(iniSize), "[Tabexport]\nRecognizeBy=Extension\nExtension=txt\nMethod=Spreadsheet\nHistory=0\n"
                                "Format=#Wizard#0x091L2N#dd-mm-jjjj#5N\nOrderDependent=0\n");
    EXPECT_EQ(ImportThroughWizard(*wizard, file), "Tabexport");
    // Prices are kept in hundredths: 12,50 in column 5 becomes 1250.
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250);
    EXPECT_EQ(dijkwerk->prices->GetValueAt(MakeDate(2004, 3, 5)), 310);
}

// In English the date field proposes and takes y for the year; the type
// stores the j it always had, and its file comes in.
TEST_F(ImportPages, EnglishDateLettersAreTakenAndStoredAsTheTypesOwn)
{
    LanguageResources english;
    // An ASSERT, because the texts expected below exist only with the English resources in use.
    ASSERT_TRUE(english.UseEnglish()) << english.LastError();
    const std::string file = data.Write("export/slot.txt", "Polderbank NV\t05-03-2004\t12,40\t12,60\t12,50\t1000\n"
                                                           "Dijkwerk Holding\t05-03-2004\t3,00\t3,20\t3,10\t500\n");
    const std::size_t iniSize = ReadFile(data.Path("import.ini")).size();
    MessageCapture capture(1);
    auto wizard = Wizard();
    ZiwSpreadsheet* const analysed = SpreadsheetFor(*wizard, file);
    ASSERT_NE(analysed, nullptr) << (capture.texts().empty() ? "" : capture.texts().back());
    ZiwSpreadsheet& page = *analysed;
    EXPECT_EQ(Find<QLineEdit>(page, 1474)->text(), "mm-dd-yyyy");
    Type(page, 1474, "dd-mm-yyyy");
    Type(page, 1481, "Tabexport");
    Choose(page, 1476, 5);
    Next(*wizard);
    // Only the Format line matters here: yyyy was typed, but jjjj must be in the file.
    EXPECT_NE(IniTail(iniSize).find("Format=#Wizard#0x091L2N#dd-mm-jjjj#5N\n"), std::string::npos) << IniTail(iniSize);
    EXPECT_EQ(ImportThroughWizard(*wizard, file), "Tabexport");
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250);
    english.UseDutch();
}

// A quote site's download with a header line comes in with the page's proposals untouched.
TEST_F(ImportPages, DownloadWithHeaderLineIsImportedAsProposed)
{
    // No column names the stock; the link is the file name, POLB, which is Polderbank's
    // abbreviation.
    const std::string file = data.Write("download/POLB.csv", "Date,Open,High,Low,Close,Adj Close,Volume\n"
                                                             "2024-03-01,12.30,12.50,12.10,12.40,11.91,98200\n"
                                                             "2024-03-04,12.45,12.60,12.40,12.55,12.06,120100\n");
    MessageCapture capture(1);
    auto wizard = Wizard();
    ZiwSpreadsheet* const analysed = SpreadsheetFor(*wizard, file);
    ASSERT_NE(analysed, nullptr);
    ZiwSpreadsheet& page = *analysed;
    // The label shows the line found above the data; for a file without one it says "Niet
    // aanwezig".
    EXPECT_EQ(Find<QLabel>(page, 1469)->text(), "Date,Open,High,Low,Close,Adj Close,Volume");
    EXPECT_EQ(page.Grid()->GetRows(), 3) << "the header line is no data";
    EXPECT_EQ(Find<QLineEdit>(page, 1474)->text(), "jjjj-mm-dd");
    // Column 5 is Close. Adj Close and Volume come after it and must not be proposed.
    EXPECT_EQ(Find<QComboBox>(page, 1476)->currentData().toInt(), 5);
    EXPECT_TRUE(Find<QRadioButton>(page, 1488)->isChecked()) << "many dates: a history";
    Type(page, 1481, "Koerssite");
    Next(*wizard);
    // The text after << is evaluated only when the check fails, so back() is not called on an
    // empty vector.
    EXPECT_TRUE(capture.texts().empty()) << capture.texts().back();
    EXPECT_EQ(ImportThroughWizard(*wizard, file), "Koerssite");
    // The decimal point is understood as well as the comma: 12.40 becomes 1240.
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2024, 3, 1)), 1240);
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2024, 3, 4)), 1255);
}

TEST_F(ImportPages, SpreadsheetPageReadsTheFileOnceWithinThreeSeconds)
{
    const std::string file = data.Write("a.csv", "kop\nA;1;2\nB;3;4\n");
    auto wizard = Wizard();
    wizard->AnalyseFile(file);
    wizard->Stepper().Pump(1);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kSpreadsheet);
    // The title row and two lines of data; "kop" is taken as the header line and shown in the
    // label.
    EXPECT_EQ(wizard->SpreadsheetPage()->Grid()->GetRows(), 3);
    EXPECT_EQ(Find<QLabel>(*wizard, 1469)->text(), "kop");
    // Removing the file is the probe: if the page went to the disk again it could not fill the
    // grid, so three rows show that the first reading still stands.
    std::filesystem::remove(file);
    wizard->SetActivePage(ZImpWiz::kSpreadsheet);
    EXPECT_EQ(wizard->SpreadsheetPage()->Grid()->GetRows(), 3) << "not read again";
    // Another file is read at once.
    wizard->workList = {{data.Write("b.csv", "A;1\nB;2\nC;3\nD;4\n"), ""}};
    // Four lines of data and the title row make five.
    wizard->SetActivePage(ZImpWiz::kSpreadsheet);
    EXPECT_EQ(wizard->SpreadsheetPage()->Grid()->GetRows(), 5);
    // Back to the removed file. The page has read another one since, so it must open this one
    // again, and that fails with a message.
    wizard->workList = {{file, ""}};
    wizard->Stepper().Pump();
    MessageCapture capture(1);
    wizard->SetActivePage(ZImpWiz::kSpreadsheet);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Kan bestand " + file + " niet openen"}));
}

TEST_F(ImportPages, HtmlTypeIsDefinedRecognisedAndImported)
{
    // The first table is a menu of 4 cells, the second has 4 rows of 3, so 12 cells. Molenaar is
    // no stock of the test document; its row stands among the others when the file is imported.
    const std::string file = data.Write("beurs/slot.2004.html",
                                        "<html><head><title>Slotkoersen Noordbeurs</title></head><body>\n"
                                        "<table><tr><td>Home</td><td>Koersen</td><td>Nieuws</td><td>Contact</td></tr></table>\n"
                                        "<table><tr><th>Fonds</th><th>Slot</th><th>Datum</th></tr>\n"
                                        "<tr><td>Polderbank</td><td>12,50</td><td>05-03-2004</td></tr>\n"
                                        "<tr><td>Dijkwerk</td><td>3,10</td><td>05-03-2004</td></tr>\n"
                                        "<tr><td>Molenaar</td><td>0,00</td><td>05-03-2004</td></tr>\n"
                                        "</table></body></html>\n");
    const std::size_t iniSize = ReadFile(data.Path("import.ini")).size();
    MessageCapture capture(1);
    auto wizard = Wizard();
    wizard->AnalyseFile(file);
    wizard->Stepper().Pump(1);
    ASSERT_EQ(wizard->GetActiveIndex(), ZImpWiz::kHtml);
    ZiwHTML& page = *wizard->HtmlPage();
    EXPECT_TRUE(page.HoldsReader());
    QComboBox* tables = Find<QComboBox>(page, 1492);
    ASSERT_EQ(tables->count(), 2);
    // The larger table comes first in the list although it is the second in the file.
    EXPECT_EQ(tables->currentText(), "Tabel 0") << "the table with the most cells";
    EXPECT_EQ(Find<QLabel>(page, 1504)->text(), "Slotkoersen Noordbeurs");
    // Four table rows and the title row. Unlike the header line of a delimited file, the row with
    // "Fonds" stays in the grid as data.
    EXPECT_EQ(page.Grid()->GetRows(), 5);
    EXPECT_EQ(page.Grid()->GetTextMatrix(1, 0), "Fonds");
    EXPECT_EQ(page.Grid()->GetTextMatrix(2, 1), "12,50");
    EXPECT_EQ(Find<QComboBox>(page, 1494)->currentData().toInt(), 1);
    EXPECT_TRUE(Find<QRadioButton>(page, 1497)->isChecked());
    tables->setCurrentIndex(1);
    EXPECT_EQ(page.Grid()->GetTextMatrix(1, 3), "Contact");
    // The menu table has four columns, so the list holds one entry besides them.
    EXPECT_EQ(Find<QComboBox>(page, 1496)->count(), 5);
    tables->setCurrentIndex(0);
    EXPECT_EQ(Find<QComboBox>(page, 1494)->currentIndex(), -1) << "the lists are filled anew";

    // The proposals went when the table was changed, so the columns are chosen again: 1494 ends up
    // as Scol, 1495 as Dcol and 1496 as Vcol.
    Choose(page, 1494, 1);
    Choose(page, 1495, 3);
    Choose(page, 1496, 2);
    Choose(page, 1562, 0);
    Type(page, 1501, "Noordbeurs");
    // The page names one missing piece at a time, first the date format and then the way of
    // recognising. In neither case does it write to import.ini.
    Next(*wizard);
    EXPECT_EQ(capture.texts().back(), "Bepaal eerst het datum formaat.");
    Type(page, 1499, "dd-mm-jjjj");
    Next(*wizard);
    EXPECT_EQ(capture.texts().back(), "Geef de wijze van herkenning aan.");
    EXPECT_EQ(IniTail(iniSize), "");
    Find<QRadioButton>(page, 1507)->setChecked(true);
    capture.clear();
    Next(*wizard);
    EXPECT_TRUE(capture.texts().empty());
    // The reader is kept during the refused attempts and let go once the type is stored.
    EXPECT_FALSE(page.HoldsReader());
    // Filename is the part before the first dot: slot.2004.html gives slot. Title is the text of
    // the page's title element.
    EXPECT_EQ(IniTail(iniSize), "[Noordbeurs]\nRecognizeBy=FilenameTitle\nFilename=slot\nTitle=Slotkoersen Noordbeurs\n"
                                "Method=HTML\nScol=1\nSlong=1\nDcol=3\nVcol=2\nOCFormat=\nOCcol=0\nOPFormat=\nOPcol=0\n"
                                "DFormat=dd-mm-jjjj\n");
    EXPECT_EQ(ImportThroughWizard(*wizard, file), "Noordbeurs");
    EXPECT_EQ(polderbank->prices->GetValueAt(MakeDate(2004, 3, 5)), 1250);
    EXPECT_EQ(dijkwerk->prices->GetValueAt(MakeDate(2004, 3, 5)), 310);
}

TEST_F(ImportPages, ManagementFiltersEditsDeletesAndSaves)
{
    // Replaces the fixture's import.ini. The types differ in letter case on purpose: Een has TXT,
    // Drie has txt, and Twee writes its keys in small letters.
    const std::string path = data.Write("import.ini", "[Een]\nRecognizeBy=Extension\nExtension=TXT\nMethod=Spreadsheet\n"
                                                      "Format=#Wizard#0x3B1L2N#dd-mm-jjjj#6N\n\n"
                                                      "[Twee]\nrecognizeby=extension\nextension=TXT\nmethod=html\nScol=1\n"
                                                      "[Drie]\nRecognizeBy=Extension\nExtension=txt\nMethod=Spreadsheet\n"
                                                      "[Vier]\nRecognizeBy=Content\nContent=NOS\nMethod=Teletekst\n");
    const std::string before = ReadFile(path);
    ZManImp dialog(data.Path(), nullptr);
    QComboBox* types = Find<QComboBox>(dialog, 1736);
    const auto typeNames = [types] {
        std::vector<std::string> names;
        for (int i = 0; i < types->count(); ++i)
            names.push_back(types->itemText(i).toStdString());
        return names;
    };
    // The list is in alphabetical order, not in that of the file, so Drie comes first and is the
    // type shown.
    EXPECT_EQ(typeNames(), (std::vector<std::string>{"Drie", "Een", "Twee", "Vier"}));
    // Button 1313 stays disabled until OnChange has taken in a change.
    EXPECT_FALSE(Find<QPushButton>(dialog, 1313)->isEnabled());
    EXPECT_EQ(Find<QComboBox>(dialog, 1741)->currentData(), "Spreadsheet");
    EXPECT_EQ(Find<QComboBox>(dialog, 1740)->currentText(), "Extensie");

    // Key and value compare exactly; the value list holds TXT and txt once.
    Find<QComboBox>(dialog, 1738)->setCurrentText("Extensie");
    // Switches the filter on; 1738 holds its key and 1739 its value.
    Find<QCheckBox>(dialog, 1737)->setChecked(true);
    QComboBox* values = Find<QComboBox>(dialog, 1739);
    ASSERT_EQ(values->count(), 1);
    EXPECT_EQ(values->currentText(), "TXT");
    // Drie drops out because txt is not TXT, Twee because its key is extension and not Extension.
    EXPECT_EQ(typeNames(), (std::vector<std::string>{"Een"}));

    // A change goes into the type; the list then shows its first type again.
    QTableWidget* keys = Find<QTableWidget>(dialog, 1756);
    // RecognizeBy and Method have lists of their own, which leaves Extension and Format for the
    // table.
    ASSERT_EQ(keys->rowCount(), 2);
    EXPECT_EQ(keys->item(0, 0)->text(), "Extensie");
    EXPECT_EQ(keys->item(1, 0)->text(), "Formaat");
    keys->item(1, 1)->setText("#Wizard#0x3B1L2N#dd-mm-jjjj#5N");
    Find<QComboBox>(dialog, 1741)->setCurrentText("HTML");
    // Takes the edited cell and the chosen method into the type; import.ini itself is written by
    // OnSave.
    dialog.OnChange();
    EXPECT_EQ(typeNames(), (std::vector<std::string>{"Een"}));
    Find<QCheckBox>(dialog, 1737)->setChecked(false);
    EXPECT_EQ(types->currentText(), "Drie");
    EXPECT_TRUE(Find<QPushButton>(dialog, 1313)->isEnabled());
    // Entries() keeps the order of the file, so Een is at 0 although the list shows Drie first.
    // The keys keep their order too.
    EXPECT_EQ(dialog.Entries()[0].keys,
              (ImportIni::KeyValues{{"RecognizeBy", "Extension"}, {"Extension", "TXT"}, {"Method", "HTML"},
                                    {"Format", "#Wizard#0x3B1L2N#dd-mm-jjjj#5N"}}));
    {
        MessageCapture capture(1);
        dialog.OnSave();
        EXPECT_EQ(capture.texts().at(0), "Wijzigingen zijn opgeslagen in\n" + path +
                                             "\n\nEr is een backup gemaakt in\n" + path + ".backup");
    }
    // The backup is the file as it was before the save, byte for byte.
    EXPECT_EQ(ReadFile(path + ".backup"), before);
    // The first 100 characters are the whole of Een, the blank line after it and the heading of
    // Twee. The number must be counted again when these texts change.
    EXPECT_EQ(ReadFile(path).substr(0, 100), "[Een]\nRecognizeBy=Extension\nExtension=TXT\nMethod=HTML\n"
                                             "Format=#Wizard#0x3B1L2N#dd-mm-jjjj#5N\n\n[Twee]\n");

    // "No" keeps a type; "Yes" deletes every one; the empty file is saved after the backup.
    MessageCapture capture(0);
    dialog.OnDelete();
    EXPECT_EQ(types->count(), 4);
    EXPECT_EQ(capture.texts().at(0), "Weet u zeker dat u\nDrie\nwilt verwijderen?");
    capture.setAnswer(1);
    // Ends only if each OnDelete removes a type, which is why the answer is set to 1 first.
    while (types->count())
        dialog.OnDelete();
    EXPECT_TRUE(dialog.Entries().empty());
    // isVisibleTo asks whether the table would show if the dialog did; the dialog is not shown
    // here, so isVisible would be false in any case.
    EXPECT_FALSE(Find<QTableWidget>(dialog, 1756)->isVisibleTo(&dialog));
    // Read before the save, which replaces both the file and the earlier backup: the new backup
    // holds the last saved state, not the first one.
    const std::string saved = ReadFile(path);
    dialog.OnSave();
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(ReadFile(path + ".backup"), saved);
}

// The file's own words are shown in the user's language and stored as they are.
TEST_F(ImportPages, ManagementShowsTheFilesWordsInEnglishAndStoresThemUnchanged)
{
    data.Write("import.ini", "[Een]\nRecognizeBy=Content\nContent=NOS\nMethod=Teletekst\nOrderDependent=1\nEigen=x\n");
    quorin::testing::EnglishResources english;
    ZManImp dialog(data.Path(), nullptr);
    QComboBox* recognizeBy = Find<QComboBox>(dialog, 1740);
    QComboBox* method = Find<QComboBox>(dialog, 1741);
    EXPECT_EQ(recognizeBy->currentText(), "Content");
    EXPECT_EQ(method->currentText(), "Teletext");
    QTableWidget* keys = Find<QTableWidget>(dialog, 1756);
    // Content, OrderDependent and Eigen. The first two have words in the user's language; Eigen is
    // not a known key and appears as it is written.
    ASSERT_EQ(keys->rowCount(), 3);
    EXPECT_EQ(keys->item(1, 0)->text(), "Fixed order");
    EXPECT_EQ(keys->item(2, 0)->text(), "Eigen");
    // Chosen by its English text, but stored as the file's own word, FilenameTitle.
    recognizeBy->setCurrentText("File name and title");
    dialog.OnChange();
    // Method was shown as Teletext and OnChange has run, yet the file's word Teletekst is kept.
    EXPECT_EQ(dialog.Entries()[0].keys,
              (ImportIni::KeyValues{{"RecognizeBy", "FilenameTitle"}, {"Content", "NOS"}, {"Method", "Teletekst"},
                                    {"OrderDependent", "1"}, {"Eigen", "x"}}));
}

TEST_F(ImportPages, ManagementReportsAFailedSave)
{
    // A folder where the file should be: the save cannot put the file in place.
    std::filesystem::create_directories(data.Path("kapot/import.ini/bezet"));
    ZManImp dialog(data.Path("kapot"), nullptr);
    MessageCapture capture(1);
    dialog.OnSave();
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_TRUE(capture.texts()[0].starts_with("De wijzigingen zijn niet opgeslagen.\n")) << capture.texts()[0];
    // The inner folder is still there, so the failed save has not cleared away what stood in its
    // place.
    EXPECT_TRUE(std::filesystem::is_directory(data.Path("kapot/import.ini/bezet")));
}

TEST_F(ImportPages, PerStockSettingsEditAndStore)
{
    // Filled before the dialog is made, since the checks below expect these values in its grid at
    // once.
    polderbank->importNames = {"ABC", "ABC NV"};
    polderbank->teletextPage = 521;
    polderbank->loadType = kLoadStandardOption;
    ZAutoInfo dialog(&doc, nullptr);
    dialog.show();
    CvsFlexGrid* grid = dialog.Grid();
    ASSERT_EQ(grid->GetRows(), 3);
    // The document keeps its stocks by name.
    const int pb = 2, dk = 1;
    // The rest of the test goes by row number, so this stops it if the order of the stocks is
    // different.
    ASSERT_EQ(grid->GetTextMatrix(pb, ZAutoInfo::kStock), "Polderbank");
    EXPECT_EQ(grid->GetTextMatrix(0, ZAutoInfo::kTeletextPage), "TT-pag.");
    EXPECT_EQ(grid->GetTextMatrix(pb, ZAutoInfo::kImportNames), "ABC,ABC NV");
    EXPECT_EQ(grid->GetTextMatrix(pb, ZAutoInfo::kAutomatic), "Ja");
    EXPECT_EQ(grid->GetTextMatrix(pb, ZAutoInfo::kTeletextPage), "521");
    EXPECT_EQ(grid->GetTextMatrix(pb, ZAutoInfo::kLoadType), "1 standaard optiefonds");
    EXPECT_EQ(grid->GetTextMatrix(dk, ZAutoInfo::kTeletextPage), "");

    // Edits a cell as the user would, through the delegate, and returns the text the grid then
    // holds, so a refused value shows as the old one. The model has no title row: grid row 2 is
    // model row 1.
    const auto edit = [grid](int row, int col, const QString& text) {
        QAbstractItemDelegate* delegate = grid->itemDelegate();
        const QModelIndex index = grid->model()->index(row - 1, col);
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), QStyleOptionViewItem(), index));
        // Columns with a fixed choice get a list as their editor, the others a line of text.
        if (auto* combo = qobject_cast<QComboBox*>(editor.get()))
            combo->setCurrentIndex(combo->findText(text));
        else
            qobject_cast<QLineEdit*>(editor.get())->setText(text);
        delegate->setModelData(editor.get(), grid->model(), index);
        return grid->GetTextMatrix(row, col);
    };
    MessageCapture capture(1);
    // A page must be written as a plain number: a minus sign is accepted, while a leading zero, a
    // plus sign, letters and an empty text are refused, as is 99999.
    struct PageCase {
        const char* typed;
        bool accepted;
    } pages[] = {{"575", true}, {"-5", true}, {"0575", false}, {"+5", false}, {"57a", false}, {"", false},
                 {"99999", false}};
    for (const PageCase& c : pages) {
        capture.clear();
        // The last accepted value stays. First 575 goes in, then -5, and the five refused entries
        // leave -5, which is what the stock holds at the end.
        const std::string before = grid->GetTextMatrix(pb, ZAutoInfo::kTeletextPage);
        const std::string after = edit(pb, ZAutoInfo::kTeletextPage, c.typed);
        EXPECT_EQ(after, c.accepted ? c.typed : before) << c.typed;
        EXPECT_EQ(capture.texts(), c.accepted ? std::vector<std::string>{}
                                              : std::vector<std::string>{"Ongeldige waarde"}) << c.typed;
    }
    // A name the document does not know is refused and the old name comes back.
    EXPECT_EQ(edit(pb, ZAutoInfo::kStock, "Onbekend NV"), "Polderbank");
    EXPECT_EQ(capture.texts().back(), "Fonds is onbekend");

    // Columns 3, 4 and 6 edit through their lists.
    EXPECT_EQ(edit(dk, ZAutoInfo::kOptions, "Ja"), "Ja");
    EXPECT_EQ(edit(pb, ZAutoInfo::kLoadType, "4 standaard niet-optiefonds"), "4 standaard niet-optiefonds");
    // The grid still holds the choices of the cell edited last, separated by bars.
    EXPECT_EQ(grid->GetComboList(), "0 import fonds|1 standaard optiefonds|2 optiefonds h/l|3 optiefonds h/l c/p|"
                                    "4 standaard niet-optiefonds|5 enkelwaardig fonds");
    // "Nee" empties the page, resets the type and closes both cells.
    EXPECT_EQ(edit(dk, ZAutoInfo::kAutomatic, "Nee"), "Nee");
    EXPECT_EQ(grid->GetTextMatrix(dk, ZAutoInfo::kLoadType), "0 import fonds");
    // The cells are closed for the row of Dijkwerk alone; the same columns stay open for
    // Polderbank.
    for (int col : {ZAutoInfo::kTeletextPage, ZAutoInfo::kLoadType}) {
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(dk - 1, col)) & Qt::ItemIsEditable) << col;
        EXPECT_TRUE(grid->model()->flags(grid->model()->index(pb - 1, col)) & Qt::ItemIsEditable) << col;
    }

    // The text is split at the commas and empty parts are dropped, but spaces stay: the second
    // name becomes " ABC NV".
    edit(pb, ZAutoInfo::kImportNames, "ABC, ABC NV,,");
    edit(dk, ZAutoInfo::kAbbreviations, "");
    // Carries the contents of the grid over to the stocks and marks the document as modified.
    dialog.accept();
    EXPECT_EQ(dialog.ModalResult(), IDOK);
    EXPECT_EQ(polderbank->importNames, (std::vector<std::string>{"ABC", " ABC NV"}));
    EXPECT_EQ(polderbank->teletextPage, -5);
    EXPECT_EQ(polderbank->loadType, kLoadStandardNoOption);
    EXPECT_TRUE(dijkwerk->abbreviations.empty());
    EXPECT_EQ(dijkwerk->hasOptions, 1);
    EXPECT_EQ(dijkwerk->autoImport, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ImportPages, CancelStoresNothing)
{
    ZAutoInfo dialog(&doc, nullptr);
    // Writes straight into the grid, without the delegate. Row 2 is Polderbank, and reject() must
    // leave its abbreviation alone.
    dialog.Grid()->SetTextMatrix(2, ZAutoInfo::kAbbreviations, "NIEUW");
    dialog.reject();
    EXPECT_EQ(polderbank->abbreviations, (std::vector<std::string>{"POLB"}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ImportPages, ExchangeExportWithTitleLinesIsDefinedAndImported)
{
    // A bank's export as saved: title lines, quoted fields, a BOM, a '-' for no price.
    for (const char* name : {"ALDERHAVEN", "BRUGWERF", "TULPENHOF"})
        AddTestStock(doc, {name, {std::string(name).substr(0, 4)}, {}});
    // Written under a name of its own in the data folder, so that the fixture file stays out of
    // the wizard's hands.
    const std::string file = data.Write("export/damrak.csv", ReadFile(Fixture("damrak_export.csv")));
    MessageCapture capture(1);
    auto wizard = Wizard();
    ZiwSpreadsheet* const analysed = SpreadsheetFor(*wizard, file);
    ASSERT_NE(analysed, nullptr);
    ZiwSpreadsheet& page = *analysed;
    EXPECT_EQ(page.Separator(), ';');
    // The grid shows the fields with their quotes. ALDE is the abbreviation given to ALDERHAVEN
    // above, so column 3 can serve to find the stocks.
    EXPECT_EQ(page.Grid()->GetTextMatrix(5, 2), "\"ALDE\"");
    Choose(page, 1470, 3);
    // Button 1472 in place of 1471 makes the letter after the name column K and not L.
    Find<QRadioButton>(page, 1472)->setChecked(true);
    Choose(page, 1473, 4);
    Type(page, 1474, "dd-mm-jjjj");
    Choose(page, 1476, 8);
    Type(page, 1481, "Damrak export");
    Next(*wizard);
    EXPECT_TRUE(capture.texts().empty());
    // 0x3B is the semicolon, 3K the column of abbreviations, 4 the date column and 8 the price
    // column, as chosen above.
    EXPECT_EQ(wizard->Ini().ReadKey("Damrak export", "Format"), "#Wizard#0x3B3K4N#dd-mm-jjjj#8N");
    EXPECT_EQ(ImportThroughWizard(*wizard, file), "Damrak export");
    for (const auto& [name, price] : {std::pair{"ALDERHAVEN", 2162}, {"BRUGWERF", 1780}, {"TULPENHOF", 2741}})
        EXPECT_EQ(doc.FindStock(name)->prices->GetValueAt(MakeDate(2004, 3, 5)), price) << name;
}

TEST(ImportCommands, InstalledWithTheWizardAndOpenTheirDialogs)
{
    LanguageResources().UseDutch();
    TempFolder data;
    CQuorinDocUi doc;
    using C = CQuorinDocUi;
    // Asks the document for the state of a command in the way a menu does.
    auto enabled = [&doc](unsigned id) {
        CCmdUI ui(id);
        RouteUpdateUI(doc, ui);
        return ui.IsEnabled();
    };
    EXPECT_FALSE(enabled(C::kImportDefinitions));
    // Passes a function that gives the data folder. It refers to the local data, so it has to be
    // taken out before the test ends.
    InstallImportCommand([&data] { return data.Path(); });
    std::vector<unsigned> opened;
    {
        // Stands in for the user with the dialogs that open, and notes the template number of
        // each. The block ends it once both commands have run.
        ZDialogDriver driver([&opened](ZDialog& dialog) { opened.push_back(dialog.TemplateId()); });
        for (unsigned command : {C::kImportDefinitions, C::kAutoInfo}) {
            EXPECT_TRUE(enabled(command)) << command;
            EXPECT_TRUE(RouteCommand(doc, command)) << command;
        }
    }
    // One dialog for each command, in the order in which they were sent.
    EXPECT_EQ(opened, (std::vector<unsigned>{350, 186}));
    // An empty function takes the installation back, and the command is disabled again.
    InstallImportCommand({});
    EXPECT_FALSE(enabled(C::kAutoInfo));
}
