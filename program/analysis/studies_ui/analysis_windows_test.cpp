#include "analysis_commands.h"
#include "black_scholes_dialog.h"
#include "correlation_dialog.h"
#include "stat_dialog.h"
#include "study_chart.h"

#include "com_runtime.h"
#include "flex_grid.h"
#include "message_box.h"
#include "pf_entry.h"
#include "modal_test_helper.h"
#include "price_doc_commands.h"
#include "profile.h"
#include "program_resources.h"
#include "quorin_doc_host.h"
#include "recording_chart.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

using pricedata_testing::MakeDate;

namespace {

template <class Widget>
Widget* Find(const QWidget& dialog, unsigned id)
{
    auto* widget = dialog.findChild<Widget*>(QStringLiteral("ctl_%1").arg(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

[[maybe_unused]] QString PdfText(const std::filesystem::path& pdf)
{
    QProcess process;
    process.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class AnalysisWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    }
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        quorin::testing::freshSettings();
        LanguageResources().UseDutch();
        GetQuorinDocHost().SetWorkingDate(MakeDate(2026, 12, 17));
    }
    // Closes on every day from first to last of 100 + the day's place, with a swing.
    ZStock* AddStock(const std::string& name, ZDate first, ZDate last, int base)
    {
        ZStock* stock = NewStock(name);
        for (unsigned day = first.GetDayNumber(); day <= last.GetDayNumber(); ++day)
            stock->SetPrice(day, base + int(day % 37) * (name[0] % 5 + 1));
        doc.AddStock(stock);
        return stock;
    }

    CQuorinDocUi doc;
    MessageCapture messages;
};

}  // namespace

TEST_F(AnalysisWindows, BlackScholesValuesTheOptionAndTellsWhatIsWrong)
{
    AddStock("KPN", MakeDate(2026, 1, 2), MakeDate(2026, 12, 16), 4000);
    ZBlackScholes dialog(&doc);
    EXPECT_EQ(Find<QComboBox>(dialog, 1073)->currentText(), "KPN");
    EXPECT_EQ(Find<QLineEdit>(dialog, 1075)->text(), "20261217");
    const std::string close = pf_entry::CentsText(doc.FindStock("KPN")->prices->GetValueAt(MakeDate(2026, 12, 16)));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1074)->text().toStdString(), close) << "the last close before today";
    EXPECT_EQ(Find<QComboBox>(dialog, 1082)->currentText(), "DEC");
    EXPECT_EQ(Find<QComboBox>(dialog, 1083)->currentText(), "2026");

    const struct {
        unsigned field;
        const char* text;
        const char* message;
    } cases[] = {
        {1075, "2026121", "Datum is incorrect"},
        {1075, "202612160", "Datum is incorrect"},
        {1084, "", "Vul de uitoefenprijs in"},
    };
    for (const auto& c : cases) {
        Find<QLineEdit>(dialog, 1075)->setText("20261216");
        Find<QLineEdit>(dialog, 1084)->setText("40");
        Find<QLineEdit>(dialog, c.field)->setText(c.text);
        messages.clear();
        Find<QPushButton>(dialog, 1078)->click();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.text;
    }
    Find<QLineEdit>(dialog, 1075)->setText("20261216");
    Find<QLineEdit>(dialog, 1084)->setText("40");
    Find<QComboBox>(dialog, 1083)->setCurrentText("2027");
    messages.clear();
    Find<QPushButton>(dialog, 1078)->click();
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(Find<QLabel>(dialog, 1076)->text().isEmpty());
    EXPECT_FALSE(Find<QLabel>(dialog, 1077)->text().isEmpty());
}
