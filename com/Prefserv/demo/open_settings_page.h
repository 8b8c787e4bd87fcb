#pragma once
// For the demos that open the settings dialog: shows one page of it at once.
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QTreeWidget>

// Selects the tree node named page once the settings dialog shows.
inline void OpenSettingsPageWhenShown(const QString& page)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, page] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* tree = dialog ? dialog->findChild<QTreeWidget*>("ctl_4001") : nullptr;
        if (!tree)
            return;
        timer->deleteLater();
        timer->stop();
        const auto found = tree->findItems(page, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            tree->setCurrentItem(found.front());
    });
    timer->start();
}
