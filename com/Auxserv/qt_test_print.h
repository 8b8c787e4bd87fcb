#pragma once
// Lets GoogleTest print Qt strings in failure messages, and finds the
// folder the test program and the libraries built beside it are in.
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (const QString& item : list)
        *out << '"' << item.toStdString() << "\" ";
    *out << '}';
}

inline QString builtFile(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}
