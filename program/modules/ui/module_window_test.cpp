/*
 * Drives the module window as a user would: a document gets a small tree, a frame is opened on it,
 * and the tests work its tree, property, information and graph panes or call the rule functions
 * behind them directly. Each test starts from the fixture's fresh tree, so it may change nodes
 * freely. Tests with a window prepare the tree first, call Open(), select a module through the
 * document and look up the pane among the document's views. The last two tests need no frame: they
 * open a dialog on a string and check the text written back through its pointer.
 */
#include "mdl_advice_dialogs.h"
#include "mdl_graph_view.h"
#include "mdl_info_rows.h"
#include "mdl_info_view.h"
#include "mdl_prop_rules.h"
#include "mdl_prop_view.h"
#include "mdl_tree_rules.h"
#include "mdl_tree_view.h"
#include "module_frame.h"
#include "module_test_support.h"

#include "com_runtime.h"
#include "export_format.h"
#include "flex_grid.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "portfolio.h"
#include "program_resources.h"
#include "resource_module.h"
#include "strategy_host.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

using namespace module_testing;
namespace props = module_props;

namespace {

// The root holds four children: the schema container with "Kort", the portfolio container with
// "P1" and the empty container "Binnen", sub-module A with A2 and S1, and sub-module B. The
// expected counts, names and drop results below depend on this shape and on the order of adding.
class ModuleWindow : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        SetResourceModule(&BuiltInResources());
        doc = NewDoc();
        root = doc->Root();
        schemas = Child(root, kStratContainerModule);
        portfolios = Child(root, kPfContainerModule);
        schema = Add<ZStratModule>(schemas, "Kort");
        a = Add<ZSubModule>(root, "A");
        // Only A names the schema. S1 has none of its own, which lets the property test see "Kort"
        // as an inherited value and the information test find it in a row.
        a->SetOrAddProperty(props::kSchema, "Kort", kUserAdded);
        b = Add<ZSubModule>(root, "B");
        a2 = Add<ZSubModule>(a, "A2");
        stock = Add<ZStockModule>(a, "S1");
        pf = Add<ZPfModule>(portfolios, "P1");
        nested = Add<ZPfContainerModule>(portfolios, "Binnen");
    }

    // Goes through frame creation by hand: the context names the document, OnCreateClient builds
    // the panes on it, and InitialUpdateFrame fills them. Pending events are handled before
    // returning, so that splitter sizes and item rectangles can be read at once.
    std::unique_ptr<ZModuleFrame> Open()
    {
        auto frame = std::make_unique<ZModuleFrame>();
        // The unique_ptr owns the frame. With delete-on-close left on, closing the window would
        // delete it a second time.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        CCreateContext context;
        context.m_pCurrentDoc = doc.get();
        EXPECT_TRUE(frame->OnCreateClient(context));
        frame->resize(900, 700);
        frame->InitialUpdateFrame(doc.get(), true);
        QApplication::processEvents();
        return frame;
    }

    // Finds a pane by its type and gives the first match in the document's list, or null when
    // there is none. With two frames open on one document it cannot tell their panes apart.
    template <class View>
    View* ViewOf() const
    {
        for (DocumentView* view : doc->GetViews())
            if (auto* found = dynamic_cast<View*>(view))
                return found;
        return nullptr;
    }

    // Declared in the fixture while the frames are locals of the tests, so a frame and its views
    // are destroyed before the document they show.
    std::unique_ptr<ZModuleDoc> doc;
    ZMainModule* root = nullptr;
    ZModule* schemas = nullptr;
    ZModule* portfolios = nullptr;
    ZModule* schema = nullptr;
    ZModule* a = nullptr;
    ZModule* b = nullptr;
    ZModule* a2 = nullptr;
    ZModule* stock = nullptr;
    ZModule* pf = nullptr;
    ZModule* nested = nullptr;
};

// Covers the rule that decides whether a drag may end on a node. Kind and place both count: A2 may
// go to the root because its parent is A, while B may not because it is there already. The node
// itself, its present parent, a node below it and a null target are refused.
TEST_F(ModuleWindow, DropRules)
{
    // The last column is printed when a row fails, since the pointers alone would not tell which
    // case it was.
    const struct {
        const ZModule* source;
        const ZModule* target;
        bool allowed;
        const char* why;
    } cases[] = {
        {stock, b, true, "a stock module into another sub-module"},
        {stock, a2, true, "a stock module into a nested sub-module"},
        {stock, a, false, "its own parent"},
        {stock, root, false, "a stock module never into the root"},
        {stock, portfolios, false, "a stock module never into a portfolio container"},
        {stock, stock, false, "itself"},
        {a, b, true, "a sub-module into another"},
        {b, root, false, "b's parent is the root"},
        {a2, root, true, "a nested sub-module up into the root"},
        {a, a2, false, "a sub-module into its own sub-module"},
        {pf, nested, true, "a portfolio node into a nested container"},
        {pf, portfolios, false, "a portfolio node into its own container"},
        {pf, b, false, "a portfolio node into a sub-module"},
        {nested, nested, false, "a container onto itself"},
        {schema, schemas, false, "a strategy schema is never dragged"},
        {root, b, false, "the root is never dragged"},
        {stock, nullptr, false, "no target"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanDropModule(*doc, c.source, c.target), c.allowed) << c.why;
}

// Follows a drag through BeginDrag, DragTo and EndDrag, once with each button. A left drop acts at
// once; a right drop only remembers source and target until a menu command decides.
TEST_F(ModuleWindow, TreeShowsTheModuleAndALeftDropCopiesWhileMoveMoves)
{
    const auto frame = Open();
    ZMdlTreeView* tree = frame->TreeView();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(doc->GetViews().front(), tree) << "the tree is the first view";
    QTreeWidgetItem* top = tree->Tree()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isExpanded());
    // The two containers plus A and B; the deeper nodes do not count here.
    EXPECT_EQ(top->childCount(), 4);

    // Asserted rather than expected, because a drag that did start here would still be under way
    // when the next one begins.
    ASSERT_FALSE(tree->BeginDrag(tree->ItemOf(schema), ZMdlTreeView::kLeftDrag)) << "schemas stay where they are";
    ASSERT_TRUE(tree->BeginDrag(tree->ItemOf(stock), ZMdlTreeView::kLeftDrag));
    // DragTo takes a point in the tree's viewport, which is what visualItemRect gives; the centre
    // of the row avoids its edges, where a neighbour could be hit.
    tree->DragTo(tree->Tree()->visualItemRect(tree->ItemOf(root)).center());
    EXPECT_EQ(tree->DropTarget(), nullptr) << "the root is no target for a stock module";
    tree->DragTo(tree->Tree()->visualItemRect(tree->ItemOf(b)).center());
    EXPECT_EQ(tree->DropTarget(), b);
    tree->EndDrag({});
    // B was empty, so one child named S1 proves the drop, and S1 still being under A tells a copy
    // from a move.
    ASSERT_EQ(b->GetChildren().size(), 1u);
    EXPECT_EQ(b->GetChildren().front()->Name(), "S1");
    EXPECT_TRUE(Contains(*a, stock)) << "a left drop copies";

    // A right drop asks; "&Verplaatsen" moves.
    tree->Tree()->expandAll();
    // P1 and Binnen lie inside the portfolio container. An item under a collapsed parent has no
    // usable rectangle, so the tree had to be expanded before these points could be taken.
    ASSERT_TRUE(tree->BeginDrag(tree->ItemOf(pf), ZMdlTreeView::kRightDrag));
    tree->DragTo(tree->Tree()->visualItemRect(tree->ItemOf(nested)).center());
    // Unlike the left drop, this one gets a screen position, as it opens a popup menu there.
    tree->EndDrag(frame->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(Contains(*portfolios, pf) && doc->FindParent(pf) == portfolios) << "nothing moves before the choice";
    // Runs the command directly instead of clicking the menu entry; the drop of the finished drag
    // must still be remembered at this point.
    EXPECT_TRUE(tree->ExecuteCommand(ZModuleDoc::kMove));
    ASSERT_EQ(nested->GetChildren().size(), 1u);
    EXPECT_EQ(nested->GetChildren().front()->Name(), "P1");
    // Compared with the node now inside Binnen and not with pf, so the test holds whether a move
    // keeps the object or builds a new one.
    EXPECT_EQ(doc->FindPortfolioNode("P1"), nested->GetChildren().front().get());
    // Nobody answered the popup, so it is still open. The test has no pointer to it and finds it
    // among the top-level windows.
    for (QWidget* popup : QApplication::topLevelWidgets())
        if (popup->inherits("QMenu"))
            popup->close();
}

// Checks the sizes twice: first with nothing stored, then with a stored width that is too small.
TEST_F(ModuleWindow, FrameSplitsIntoFourPanesOfTheDefaultSizes)
{
    // A null entry name removes the whole section, so sizes kept by an earlier window cannot take
    // the place of the defaults.
    WriteProfileString("LocSize", nullptr, nullptr);
    const auto frame = Open();
    EXPECT_EQ(frame->MainSplitter()->sizes().front(), 275);
    EXPECT_EQ(frame->LeftSplitter()->sizes().front(), 150);
    EXPECT_EQ(frame->RightSplitter()->sizes().front(), 200);
    ASSERT_EQ(doc->GetViews().size(), 4u);
    EXPECT_NE(ViewOf<ZMdlPropView>(), nullptr);
    EXPECT_NE(ViewOf<ZMdlInfoView>(), nullptr);
    EXPECT_NE(ViewOf<ZMdlGraphView>(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), frame->TreeView());
    EXPECT_EQ(doc->GetSelectedModule(), root) << "a window opens on the whole module";

    // 20 lies below the smallest width of the left column, so the second frame must open with 50
    // and not with the stored value.
    WriteProfileInt("LocSize", "M_structWidth", 20);
    WriteProfileInt("LocSize", "D_type", 0);
    const auto placed = Open();
    EXPECT_EQ(placed->MainSplitter()->sizes().front(), 50) << "the left column keeps its minimum";
    // The test stores no position or size under this prefix, only D_type, yet the placement must
    // give a complete rectangle: corner 10,10 and size 500 by 400.
    ZFramePlacement placement("D_");
    ASSERT_TRUE(placement.Geometry().has_value());
    EXPECT_EQ(*placement.Geometry(), QRect(10, 10, 500, 400));
}

// Checks values as a date and as a strategy parameter. A date needs eight digits that form a real
// day: 20240229 passes, 20230231 does not. There is also a lower bound, as 19960115 is refused and
// 19960301 taken. A parameter must be a whole number in its plainest form, so "+5", "007" and "12
// " fail, and 99999999999 is too large. 202403011 has nine digits: no date, but a fitting number.
TEST_F(ModuleWindow, PropertyCellsTakeOnlyWhatTypingWould)
{
    const struct {
        const char* text;
        bool date;
        bool parameter;
    } cases[] = {
        {"19960301", true, true},    {"20240229", true, true},  {"1996-03-01", false, false},
        {"20230231", false, true},   {"19960115", false, true}, {"202403011", false, true},
        {"", false, false},          {"-12", false, true},      {"007", false, false},
        {"+5", false, false},        {"12.5", false, false},    {"12 ", false, false},
        {"99999999999", false, false}, {"0", false, true},
    };
    for (const auto& c : cases) {
        // The flag tells a property row from a parameter row, so the same text is judged by a
        // different rule in the next check.
        EXPECT_EQ(AcceptsValue(*stock, props::kDate, false, c.text), c.date) << "Datum " << c.text;
        EXPECT_EQ(AcceptsValue(*stock, "Lengte", true, c.text), c.parameter) << "parameter " << c.text;
    }
    EXPECT_TRUE(AcceptsValue(*stock, props::kStock, false, "")) << "other rows take any text";
    EXPECT_FALSE(AcceptsValue(*schema, props::kPeriod, false, "")) << "a schema keeps every value";
}

// A free name comes back unchanged; a taken one gets the first free number in brackets. The names
// of portfolio nodes and their containers count at every depth.
TEST_F(ModuleWindow, PortfolioNamesAreMadeUnique)
{
    EXPECT_EQ(MakeUniqueName(*root, "Nieuwe"), "Nieuwe");
    EXPECT_EQ(MakeUniqueName(*root, "Binnen"), "Binnen(1)") << "a container's name counts";
    EXPECT_EQ(MakeUniqueName(*root, "P1"), "P1(1)") << "also the node's own current name";
    // P1 and P1(1) are now both taken, the second one inside the nested container, so the count
    // has to go on to 2.
    Add<ZPfModule>(nested, "P1(1)");
    EXPECT_EQ(MakeUniqueName(*root, "P1"), "P1(2)");
    EXPECT_EQ(MakeUniqueName(*root, "A"), "A") << "sub-modules do not count";
}

// Follows a value from an inherited cell to an own property, first by typing and then by pasting,
// and checks both the grid and the module behind it.
TEST_F(ModuleWindow, PropertyViewShowsInheritedValuesInRedAndTypingMakesThemOwn)
{
    // Added before the window opens, so that the property grid is filled with a row for it.
    static_cast<ZStockModule*>(stock)->AddParameter("Lengte", 20);
    const auto frame = Open();
    doc->SelectModule(stock);
    auto* view = ViewOf<ZMdlPropView>();
    CvsFlexGrid* grid = view->Grid();
    int schemaRow = -1, dateRow = -1, parameterRow = -1;
    // Row 0 is the header. Rows are found by name, so the test does not depend on their order; a
    // schema or parameter row that is missing stays at -1 and fails the checks below.
    for (int r = 1; r < grid->GetRows(); ++r) {
        const std::string name = grid->GetTextMatrix(r, 0);
        if (name == props::kSchema)
            schemaRow = r;
        else if (name == props::kDate)
            dateRow = r;
        else if (name == "Lengte")
            parameterRow = r;
    }
    ASSERT_GT(schemaRow, 0);
    ASSERT_GT(parameterRow, 0);
    EXPECT_EQ(grid->GetTextMatrix(schemaRow, 1), "Kort");
    EXPECT_EQ(grid->GetCellForeColor(schemaRow, 1), QColor(Qt::red));
    EXPECT_EQ(grid->GetCellForeColor(parameterRow, 0), ZMdlPropView::kParameterColour);

    // Setting the text changes only the cell. The signal, sent by hand here, is what makes the
    // view store the value in the module, as after real typing.
    grid->SetTextMatrix(schemaRow, 1, "Lang");
    emit grid->CellEdited(schemaRow, 1);
    EXPECT_EQ(stock->GetProperty(props::kSchema), "Lang");
    EXPECT_EQ(grid->GetCellForeColor(schemaRow, 1), QColor(Qt::black));
    EXPECT_TRUE(doc->IsModified());

    // Pasting goes through the checks of typing.
    const struct {
        int row;
        const char* text;
        bool taken;
    } pastes[] = {{parameterRow, "12.5", false}, {parameterRow, "-12", true}, {dateRow, "2024-02-29", false},
                  {dateRow, "20240229", true}};
    // The command counts as handled even when the text is refused. For "12.5" the cell keeps 20
    // and a message appears; "-12" is stored in silence. The messages are cleared in every round,
    // so each paste is judged by its own.
    for (const auto& paste : pastes) {
        QApplication::clipboard()->setText(paste.text);
        grid->Select(paste.row, 1);
        messages.clear();
        EXPECT_TRUE(view->ExecuteCommand(ZMdlPropView::kPaste));
        EXPECT_EQ(grid->GetTextMatrix(paste.row, 1) == paste.text, paste.taken) << paste.text;
        EXPECT_EQ(messages.texts().empty(), paste.taken) << paste.text;
    }
    // The module must hold the last accepted values, not just the cells: -12 as a number and the
    // date as its text.
    EXPECT_EQ(static_cast<ZStockModule*>(stock)->Parameters().front().value, -12);
    EXPECT_EQ(stock->GetProperty(props::kDate), "20240229");

    // Copying an empty cell says so.
    int valueRow = -1;
    for (int r = 1; r < grid->GetRows(); ++r)
        if (grid->GetTextMatrix(r, 0) == props::kValue)
            valueRow = r;
    ASSERT_GT(valueRow, 0);
    // S1 never got a value, so this cell is empty and there is nothing to put on the clipboard.
    grid->Select(valueRow, 1);
    messages.clear();
    view->ExecuteCommand(ZMdlPropView::kCopy);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Er is niets te kopiëren !"});
}

// Looks at the information rows three ways: as collected from the tree, as shown in the grid, and
// as written to an export file.
TEST_F(ModuleWindow, InformationShowsATripleOnceAndExportsWithTheUsersSigns)
{
    // Set on A and not on the stock modules, so that everything below A inherits the same stock
    // and strategy.
    a->SetOrAddProperty(props::kStock, "KPN", kUserAdded);
    a->SetOrAddProperty(props::kStrategy, "MA-A", kUserAdded);
    // The same triple one level down comes first in tree order: its row stands.
    Add<ZStockModule>(a2, "S2")->SetProperty(props::kValue, "12.50");
    // S1 and S2 both resolve to KPN, Kort and MA-A, so they share one row. A2 was added to A
    // before S1, which makes S2 the first one met; its 12.50 is the value the export shows below.
    const std::vector<ZInfoStockRow> rows = CollectStockRows(*doc, a);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().stock, "KPN");
    EXPECT_EQ(rows.front().schema, "Kort");

    const auto frame = Open();
    doc->SelectModule(stock);
    auto* view = ViewOf<ZMdlInfoView>();
    EXPECT_EQ(view->GetMode(), ZMdlInfoView::kStockMode);
    // The header and the single row shared by S1 and S2.
    ASSERT_EQ(view->Grid()->GetRows(), 2) << "a stock module shows the rows of its parent";
    // The field sign differs from the decimal sign, so 12.50 must be written as 12,50 and still be
    // one field.
    WriteProfileString("Export", "Separator", ";");
    WriteProfileString("Export", "Decimal", ",");
    WriteProfileString("Export", "Extension", "txt");
    // The path asks for csv, but the extension from the settings wins: the result is read from
    // info.txt.
    const std::filesystem::path path = dataDir / "info.csv";
    EXPECT_TRUE(view->ExportTo(path.string()));
    // Opened as binary, otherwise a platform that translates line ends would hide the "\r\n"
    // checked below.
    std::ifstream in(dataDir / "info.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(";12,50;"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\r\n"), std::string::npos) << "lines as a spreadsheet reads them";

    // The same view changes its mode with the selection; no new view is made for a portfolio.
    doc->SelectModule(pf);
    EXPECT_EQ(view->GetMode(), ZMdlInfoView::kPortfolioMode);
    EXPECT_EQ(view->Grid()->GetCols(), 9);
}

// An empty cell can have two causes: a measure that was never asked for, and a return that has no
// invested capital to be divided by. Both are covered here.
TEST_F(ModuleWindow, NothingInvestedLeavesTheReturnEmpty)
{
    ZPortfolio empty(&prices);
    auto& node = *static_cast<ZPfModule*>(pf);
    // Marks every measure as not computed first, so those that the call below does not fill can be
    // recognised.
    node.measures.fill(ZPfModule::kNotComputed);
    // Only the value measures are requested, which is why the fourth cell keeps its marker and
    // stays empty.
    ComputeMeasures(node, empty, GetQuorinDocHost().GetWorkingDate(), kMeasureValue, 5);
    const auto cells = MeasureCells(node);
    EXPECT_EQ(cells[0], "0.00");
    EXPECT_EQ(cells[1], "0.00");
    EXPECT_EQ(cells[2], "") << "no return without invested capital";
    EXPECT_EQ(cells[3], "") << "not computed";
}

// The kinds 100 up to 105 each have a portfolio graph; -1 means there is none, as for 0 and for
// 106 just past the range.
TEST_F(ModuleWindow, GraphKindsDrawTheirPortfolioGraphs)
{
    const std::pair<int, int> kinds[] = {{100, kGraphValue}, {101, kGraphProfit}, {102, kGraphPerformance},
                                         {103, kGraphReturnRisk}, {104, kGraphEvenness}, {105, kGraphMargin},
                                         {0, -1}, {106, -1}};
    for (const auto& [kind, drawn] : kinds)
        EXPECT_EQ(ZMdlGraphView::PortfolioGraphKind(kind), drawn) << kind;
}

// The print bitmaps, wherever a print command may put them.
QStringList PrintBitmaps()
{
    QStringList found;
    // Names come sorted within each folder and the folders have a fixed order, so two calls give
    // equal lists when the same files are present.
    for (const QString& folder : {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                  QString::fromStdString(GetStrategyHost().GetDataPath(""))})
        for (const QString& name : QDir(folder).entryList({"qrnprt*"}, QDir::Files))
            found << folder + "/" + name;
    return found;
}

// Waits up to 30 seconds and returns what the program printed. A program that cannot be started
// gives an empty text, which then fails the check of the caller.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints through the real print dialog and inspects the PDF with outside tools: pdftotext for the
// header, pdfimages for the graph.
TEST_F(ModuleWindow, PrintingTheGraphGivesAPdfUnderItsHeaderAndLeavesNoBitmap)
{
    std::string error;
    // The chart and print servers must be registered before the window opens and the command runs,
    // as both are created through the runtime.
    for (const char* library : {"libChartserv.so", "libPrintserv.so"})
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / library, &error), S_OK) << error;
    MessageCapture messages;
    const auto frame = Open();
    ZMdlGraphView* graph = ViewOf<ZMdlGraphView>();
    ASSERT_NE(graph, nullptr);
    // Taken before printing, so that bitmaps left by something else do not count against this run.
    const QStringList before = PrintBitmaps();
    const auto pdf = quorin::testing::makeTempDir("mdlprint") / "graph.pdf";
    // Prepared before the command is given, because the command does not return until its dialog
    // is closed. The callback puts the PDF path in the last row of the settings and then presses
    // the two buttons in order.
    whenModal([&pdf](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>("ctl_2002");
        ASSERT_NE(grid, nullptr);
        grid->item(grid->rowCount() - 1, 1)->setText(QString::fromStdString(pdf.string()));
        dialog->findChild<QPushButton*>("ctl_2003")->click();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    EXPECT_TRUE(RouteCommand(*graph, ZMdlGraphView::kPrintCommand));
    // The PDF sets "fi" as one ligature glyph.
    const QString printed =
        RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).replace(QChar(0xFB01), QStringLiteral("fi"));
    EXPECT_TRUE(messages.texts().empty());
    for (const QString& expected : {QString("Module grafiek"), QString::fromStdString(ZCalendar::Today().Format())})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    // The listing has one line per picture with the word "image" between spaces, so a count of at
    // least one shows that the graph is in the PDF.
    EXPECT_GE(RunTool("pdfimages", {"-list", QString::fromStdString(pdf.string())}).count(" image "), 1);
    EXPECT_EQ(PrintBitmaps(), before);
}

}  // namespace

namespace {

// The text has the name on its first line and six numbers separated by commas on the second.
// Fields 1552 to 1557 take these numbers in order, and accepting without a change must give back
// the identical text.
TEST_F(ModuleWindow, CombinedSignalDialogOpensInItsFieldsAndWritesTheSameText)
{
    std::string text = "Standaard\n150,50,125,50,-125,-50";
    ZMdlCombiSig dialog(&text, nullptr);
    // Controls carry their id in the object name, so id 1551 is found as "ctl_1551".
    const auto field = [&](unsigned id) {
        return dialog.findChild<QLineEdit*>(QString("ctl_%1").arg(id))->text().toStdString();
    };
    EXPECT_EQ(field(1551), "Standaard");
    const std::pair<unsigned, const char*> expected[] = {{1552, "150"}, {1553, "50"},   {1554, "125"},
                                                         {1555, "50"},  {1556, "-125"}, {1557, "-50"}};
    for (const auto& [id, value] : expected)
        EXPECT_EQ(field(id), value) << id;
    dialog.accept();
    EXPECT_EQ(dialog.ModalResult(), IDOK);
    EXPECT_EQ(text, "Standaard\n150,50,125,50,-125,-50");

    std::string cleared = "Weg\n1,2,3,4,5,6";
    ZMdlCombiSig empty(&cleared, nullptr);
    empty.findChild<QLineEdit*>("ctl_1551")->clear();
    // The answer must be ready before accept(), which asks its question while it runs.
    messages.setAnswer(1);
    empty.accept();
    EXPECT_EQ(cleared, "") << "clearing the name and answering yes clears the setting";
}

// The second line of this text holds a portfolio label, a number and a two-letter code. The labels
// set on A and B are what the dialog can offer for the first part.
TEST_F(ModuleWindow, AdviceMethodDialogReadsAndWritesItsText)
{
    a->SetOrAddProperty(props::kPortfolioLabel, "Gemiddelden", kUserAdded);
    b->SetOrAddProperty(props::kPortfolioLabel, "Uitbraak", kUserAdded);
    std::string text = "Beste\nUitbraak,5,AV";
    ZMdlAdvMethod dialog(*root, &text, nullptr);
    auto* best = dialog.findChild<QRadioButton*>("ctl_1540");
    auto* fixed = dialog.findChild<QRadioButton*>("ctl_1542");
    auto* weighted = dialog.findChild<QRadioButton*>("ctl_1543");
    // The best choice and the fixed choice are checked together, so they belong to different
    // groups. Best switches off both fixed and weighted and puts the choice on fixed.
    EXPECT_TRUE(best->isChecked());
    EXPECT_FALSE(fixed->isEnabled());
    EXPECT_FALSE(weighted->isEnabled());
    EXPECT_TRUE(fixed->isChecked());
    EXPECT_EQ(dialog.findChild<QComboBox*>("ctl_1534")->currentText(), "Uitbraak");
    // Nothing was edited, yet AV becomes AF, because opening with the best choice already moved
    // the selection to fixed.
    dialog.accept();
    EXPECT_EQ(text, "Beste\nUitbraak,5,AF");

    // No sub-module carries the label "Verdwenen", so no module is selected. Accepting then gives
    // the message and leaves the text as it was.
    std::string lost = "Oud\nVerdwenen,1,CF";
    ZMdlAdvMethod gone(*root, &lost, nullptr);
    messages.clear();
    gone.accept();
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Kies de module, die voor dit advies gebruikt moet worden."});
    EXPECT_EQ(lost, "Oud\nVerdwenen,1,CF");
}

}  // namespace
