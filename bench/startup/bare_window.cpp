// The peer: about the least a Qt program does to show a window with text.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit(QStringLiteral("20260101:   10.00")));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
