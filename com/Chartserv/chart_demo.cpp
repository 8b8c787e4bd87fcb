// Shows a two-pane chart with made-up prices, an average and volume bars,
// for looking at the chart as a user does: chartserv_demo [--english]
#include "graph_chart.h"

#include <QApplication>
#include <QDate>
#include <QWidget>

#include <cmath>
#include <cstring>

namespace {

// Labels as the program's chart host gives them: day numbers as dates.
class DemoLabels : public ZGraphEvents {
public:
    std::string FireFormatLabel(int, int axis, double value) override
    {
        // An empty text makes the axis write the plain number, so prices need no formatting here.
        if (axis == 1)
            return {};
        return QDate(1996, 3, 1).addDays(static_cast<qint64>(value + 0.5)).toString("yyyyMMdd").toStdString();
    }
    void FireCommand(int) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool english = argc > 1 && std::strcmp(argv[1], "--english") == 0;

    QWidget host;
    host.setWindowTitle(QStringLiteral("Chartserv"));
    host.resize(1000, 700);
    // Declared before the chart, which is given its address, so it is destroyed after the chart.
    DemoLabels labels;
    ZGraphChart chart(&labels);
    QWidget* window = nullptr;
    chart.Create(&host, 4700, english ? 3 : 2, 1, nullptr, &window);
    chart.SetPaneCount(2);
    chart.SetOptions(true, true, true, true);
    chart.SetBackColor(14215660, -1);
    chart.SetAxisDates(0, true);
    chart.SetAxisTitle(1, english ? "Price" : "Koers", 0);
    chart.SetAxisTitle(1, "Volume", 1);
    chart.SetAxisTitle(0, english ? "Date" : "Datum", 1);

    double price = 100;
    for (int day = 3600; day < 4200; ++day) {
        // The daily factor stays between about 0.988 and 1.012, so the price wanders smoothly with
        // a slight upward drift.
        price *= 1 + 0.012 * std::sin(day * 0.37) * std::cos(day * 0.051) + 0.0004;
        chart.AddBasePoint(day, price);
        chart.AddPoint("gemiddelde", day, price * (1 + 0.03 * std::sin(day / 40.0)), 0);
        // Every tenth day gets a bar seven days wide, leaving gaps of three; 600 days give 60
        // bars. The colour word 0xB07030 is red 0x30, green 0x70, blue 0xB0.
        if (day % 10 == 0)
            chart.AddBar(day, 0, day + 7, 40 + 30 * std::sin(day / 23.0) + day % 17, 0xB07030, 1);
    }
    // Both points have x 3900, so this series spans 90 to 160 on a single day.
    chart.AddPoint("signaal", 3900, 90, 0);
    chart.AddPoint("signaal", 3900, 160, 0);
    // A pane ignores a colour for a name it does not hold, so the points come first.
    chart.SetSeriesColor("gemiddelde", 0x0000C0, 0);
    chart.SetSeriesColor("signaal", 0x008000, 0);

    window->setGeometry(0, 0, host.width(), host.height());
    host.show();
    return app.exec();
}
